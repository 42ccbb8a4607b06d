#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.h"
#include "model/kinds.h"
#include "script/scripted.h"

namespace talvex {

class Canvas;
struct Color;
class CSim;
class CSimObject;
class WorldServices;

// Most objects a world may hold at once, all types together.
inline constexpr int kMaxObjects = 500;

// An object type: owns its objects in a creation-ordered list and holds what
// they share.
class CObjType : public CScripted {
 public:
  // The name keyword's row, which every type's table starts with.
  // Read as written (an empty name is refused, not padded).
  static constexpr ParamDesc kNameParam{"name", ValueType::String, Role::Parameter, kw::name, 0,
                                        24};

  CObjType(WorldServices* world, int category);
  // Deletes the objects still in the list.
  ~CObjType() override;

  const std::string& Name() const { return m_name; }
  int Category() const { return m_category; }
  WorldServices* World() const { return m_world; }
  bool Moves() const { return m_moves; }
  bool Interacts() const { return m_interacts; }
  bool SnapsToGrid() const { return m_snapToGrid; }
  long LastId() const { return m_lastId; }
  void RaiseLastId(long id);

  // The object list, in creation order. Objects are owned by the type.
  CSimObject* FirstObject() const { return m_first; }
  CSimObject* LastObject() const { return m_last; }
  int ObjectCount() const { return m_count; }
  // The same list as one array, for passes over every object: walking the
  // links would wait on each object before finding the next. Valid until the
  // list changes.
  const std::vector<CSimObject*>& Objects() const;

  // A new, empty object of this kind bound to this type (not yet in the list).
  virtual std::unique_ptr<CSimObject> NewObject() = 0;

  // Adds an object that was read successfully: gives it an id when it has
  // none, registers its quantities and counts it against the world's limit.
  // Returns the object, or null when the limit refused it (it is then deleted).
  CSimObject* AddObject(std::unique_ptr<CSimObject> object);
  // First object with that id, in list order, or null.
  CSimObject* FindObject(long id) const;
  // Takes an object of this type out of the world: off the selection, out of
  // whatever refers to it (its hot spots included), out of the type's list and
  // the object count. Hands the object back; dropping it destroys it.
  std::unique_ptr<CSimObject> RemoveObject(CSimObject* object);
  // Removes and destroys every object of the type in list order.
  void DeleteAllObjects();

  // Virtual operations shared by all types, in their fixed order.
  // Called before the type is deleted: deletes its objects (and whatever
  // depends on it); the world then takes it out of its lists.
  virtual void Withdraw();
  virtual void DrawObjects(Canvas& canvas);
  // Before the person draws objects of the type: true when drawing may start
  // now. A type that asks first returns false and arms the drawing itself
  // when the answer comes (CSim::ArmCreation).
  virtual bool PrepareCreate() { return true; }
  // The type's dialog; closed runs once it is closed and its lines are in
  // (the dialog that opened it shows the type again then).
  void EditTypeProperties(std::function<void()> closed = {}) {
    EditTypePropertiesThen(std::move(closed));
  }
  virtual void EditTypePropertiesThen(std::function<void()> closed) {
    if (closed) closed();
  }
  // Object > New Type Of: the kind's dialog for a new type on a proposed
  // name; on OK the objtype command. Asked of a scratch type the world does
  // not hold.
  virtual void EditNewType(const std::string& /*name*/) {}
  virtual bool SelectInRect(double left, double bottom, double right, double top,
                            bool onlyUnselected, bool stopAtFirst);
  // While drawing: the cross at the (snapped) mouse and, once dragging, the
  // rectangle from the button-down point, inverted so they show on white.
  virtual void DrawCreateFeedback(Canvas& canvas);
  virtual void CreateMouseMove();
  virtual int CreateButtonDown();
  virtual int CreateButtonUp();
  virtual void RecalcScaling() {}
  virtual void AdvancePositions() {}
  virtual double BeginStep() { return 0; }
  virtual void UpdateVelocities() {}
  // A step ended early (a reaction): of the kick UpdateVelocities gave for a
  // whole step, the part for the unused time (ns) is taken back, so that the
  // impulse equals force times the time actually advanced.
  virtual void TakeBackKick(double /*unusedTime*/) {}
  virtual void SyncWithWorld() {}

  // Hooks through which the world reaches what only some kinds do.
  // Whether EndOfStep is called after every step (monitors measure, graphs sample).
  virtual bool FollowsSteps() const { return false; }
  // elapsedTime: ns at the end of the step; stepTime: ns the step advanced,
  // less than the time step when a reaction ended it early.
  virtual void EndOfStep(double /*elapsedTime*/, double /*stepTime*/) {}
  // An object of any type is being destroyed: drop every pointer to it.
  virtual void ForgetObject(const CSimObject* /*object*/) {}
  // A new type has read its first line: false (with a message) refuses it.
  virtual bool ValidateNew(std::string& /*msgs*/) { return true; }
  // Appends to a recorded creation line what a replay needs besides the id.
  virtual void CompleteRecordedCommand(const CSimObject& /*object*/,
                                       std::string& /*command*/) const {}
  // The fillmol command: close-packed objects in a rectangle. Kinds that
  // cannot be packed refuse it.
  virtual Status FillRectangle(std::string_view /*options*/, std::string& msgs, long& /*firstId*/,
                               long& /*lastId*/, bool& /*usedSupplied*/) {
    msgs += "this kind cannot be filled; ";
    return kError;
  }

  // The kind word of a category ("mol", "wall", ...).
  static const char* KindWord(int category);
  // The category a kind word names, or -1.
  static int CategoryOfKindWord(std::string_view word);

 protected:
  // The creation feedback's parts: the cross of two 20-pixel lines at the
  // mouse point (snapped to the grid when it is on), and the button-down and
  // current points of a drag, as the view snapped them for this type (false
  // until the mouse is dragged).
  void DrawCreateCross(Canvas& canvas) const;
  // The cross and, once dragging, the rectangle dragged out, showing in
  // `shown` on white.
  void DrawCreateRubberBand(Canvas& canvas, const Color& shown, int widthInPixels) const;
  bool CreateDragPoints(Point& down, Point& current) const;

  // The name keyword, which every type has.
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
  Status GetKeywordValue(KeywordId id, ParamValue& value) const override;

  friend class CSimObject;
  void Unlink(CSimObject* object);

  std::string m_name = "no_name";
  int m_category;
  WorldServices* m_world;
  bool m_moves = false;
  bool m_interacts = false;
  bool m_snapToGrid = true;

 private:
  CSimObject* m_first = nullptr;
  CSimObject* m_last = nullptr;
  int m_count = 0;
  long m_lastId = 0;
  mutable std::vector<CSimObject*> m_objects;
  mutable bool m_objectsStale = true;
};

}  // namespace talvex
