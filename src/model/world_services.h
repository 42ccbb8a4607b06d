#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/creation_state.h"
#include "model/geometry.h"
#include "script/status.h"

namespace talvex {

class CObjType;
class CSim;
class CSimObject;
class HotSpot;
class QuantityRegistry;
class UiHost;
class ViewMapping;
struct PairRecord;

// Where a command line comes from: typed or built by the user interface, replayed
// from the history, or read from a script file (whose section keywords act).
enum class CommandSource { User = 1, Replay = 2, File = 3 };

// What the base classes of types, objects, hot spots and interactions need of
// the world they live in. The world (CSim) implements it; the concrete kinds,
// which sit above the engine, use CSim itself.
class WorldServices {
 public:
  virtual Status RunCommand(std::string_view text, CommandSource source = CommandSource::User) = 0;
  virtual UiHost& Host() const = 0;
  virtual QuantityRegistry& Quantities() = 0;

  // The object limit, counted over all types: may `count` more objects be made?
  virtual bool AdmitObjects(long count) = 0;
  virtual void CountObject(int delta) = 0;
  // An object leaves the world: whatever refers to it from elsewhere lets go,
  // and its hot spots leave the view.
  virtual void ForgetObject(const CSimObject* object) = 0;
  virtual const std::vector<CSimObject*>& Selection() const = 0;
  virtual void ToggleSelection(CSimObject* object) = 0;

  virtual CObjType* FindType(std::string_view name) const = 0;
  virtual int TypeIndex(const CObjType* type) const = 0;
  virtual void UnscheduleEvent(PairRecord* record) = 0;

  virtual void AddHotSpot(HotSpot* spot) = 0;

  virtual CreationState& Creation() = 0;
  virtual const ViewMapping& Mapping() const = 0;
  virtual bool GridOn() const = 0;
  virtual Point SnapToGrid(Point p) const = 0;

 protected:
  ~WorldServices() = default;
};

}  // namespace talvex
