#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/tracker.h"
#include "script/scripted.h"

namespace talvex {

class Canvas;
class CObjType;
class CSim;
class HotSpot;
class WorldServices;
struct PairLink;

// One object of a world: a molecule, wall, piston, monitor, textbox, graph or
// slider. Owned by its type, which keeps it in a creation-ordered list.
class CSimObject : public CScripted {
 public:
  // The id keyword's row, which every object's table starts with.
  static constexpr ParamDesc kIdParam{"id", ValueType::Long, Role::Parameter, kw::id, 0, 2e9};

  explicit CSimObject(CObjType* type);
  // Leaves its type's list and the selection, and uncounts itself.
  ~CSimObject() override;

  CObjType* Type() const { return m_type; }
  WorldServices* World() const { return m_world; }
  long Id() const { return m_id; }
  // Never the same for two objects made in this process, even at one address:
  // what holds an object across events holds its serial (ObjectHandle).
  uint32_t Serial() const { return m_serial; }
  void SetId(long id) { m_id = id; }
  CSimObject* Next() const { return m_next; }
  CSimObject* Prev() const { return m_prev; }
  bool InList() const { return m_inList; }
  bool Selected() const { return m_selected; }
  const Tracker* GetTracker() const { return m_tracker.get(); }
  // Whether the object covers an area that a tracker drag must not take
  // away (graphs, sliders, monitors, pistons).
  virtual bool HasArea() const { return false; }

  // Virtual operations shared by all objects, in their fixed order.
  // The selection tracker, shown while the object is selected and the world
  // is stopped.
  virtual void ShowTracker();
  virtual void HideTracker();
  // Places the trackers on the object as the view shows it and draws them.
  void DrawTracker(Canvas& canvas);
  virtual void PlaceTrackers(const Canvas& view);
  // The object's rectangle on screen (logical units) that its tracker goes
  // on: top-left and bottom-right, or a line's two ends. False for none.
  virtual bool TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const;
  // A new tracker of this object's kind: which handles, whether it resizes.
  virtual Tracker NewTracker() const;
  // The trackers shown (a piston has one on its rest position too).
  virtual std::vector<Tracker*> Trackers();
  // The first tracker part under a device point, and which tracker it is.
  TrackerHit TrackerHitTest(int x, int y, Tracker** which);
  // A finished drag of one selected object with one of its trackers: the
  // tracked corners in nm after and before it (corner 1 is the top-left, or
  // a line's first end). The default moves the object by the corner's
  // displacement.
  virtual void ApplyTrackedRect(const Tracker& grabbed, double newX1, double newY1, double newX2,
                                double newY2, double oldX1, double oldY1, double oldX2,
                                double oldY2, bool resized);
  virtual bool IntersectsRect(double left, double bottom, double right, double top) const;
  virtual void EditProperties();
  // Displaces the object by (dx, dy) nm.
  virtual void MoveBy(double dx, double dy);
  virtual bool TrackerCursorHook(HotSpot& spot, int hitCode);
  virtual int TrackerClickHook(HotSpot& spot, int keyFlags, int x, int y);
  virtual void TrackerMoveHook(HotSpot& spot, int keyFlags, int x, int y);
  virtual void TrackerEndHook(HotSpot& spot, int keyFlags, int x, int y);
  // The clear_graph command: forget the collected data (graphs only).
  virtual void ClearData() {}
  // The clickable areas it owns (a graph's buttons, a slider's value box and
  // knob): they join the world's list when the object joins the world and
  // leave it when the object leaves.
  virtual std::vector<HotSpot*> HotSpots() { return {}; }

  // Time within the current step (ns) at which the position was last brought
  // up to date by an event, and whether the position refers to it.
  double positionTime = 0;
  bool atPositionTime = false;
  // Head of the chain of pair links through which this object's pair records
  // are found; valid until the next pair-list rebuild.
  PairLink* pairChain = nullptr;

 protected:
  // The id keyword, which every object has.
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
  Status GetKeywordValue(KeywordId id, ParamValue& value) const override;

  CObjType* m_type;
  WorldServices* m_world;
  long m_id = 0;
  std::unique_ptr<Tracker> m_tracker;

 private:
  friend class CObjType;
  friend class CSim;
  CSimObject* m_next = nullptr;
  CSimObject* m_prev = nullptr;
  // 32 bits fill the padding after the flags: a molecule stays as small as it
  // was. Wrapping round takes billions of objects, and a handle meets its
  // serial again only if the same serial is alive at that moment.
  uint32_t m_serial;
  bool m_inList = false;
  bool m_selected = false;
};

}  // namespace talvex
