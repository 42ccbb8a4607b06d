#pragma once

#include <cstdint>

#include "engine/object_handle.h"
#include "model/geometry.h"
#include "model/tracker.h"
#include "platform/canvas.h"

namespace talvex {

class CSim;
class CSimObject;
class HotSpot;

// The mouse shapes the view asks for.
enum class ViewCursor {
  Arrow,
  TextBeam,      // a value to type (a slider's box)
  SizeSideways,  // a knob, a left or right edge
  SizeUpDown,    // a top or bottom edge
  SizeFalling,   // top-left or bottom-right corner
  SizeRising,    // top-right or bottom-left corner
  Move,          // the middle of a tracker: drag to move
  Cross,         // drawing a new object
};

// One mouse event in device pixels of the view, with the keys held.
struct MouseInput {
  int32_t x = 0, y = 0;
  bool shift = false, ctrl = false;
};

// What the mouse does in the simulation view, decided without a window
// system: hot spots first, then drawing a new object, then the trackers of
// the selection, then click and rubber-band selection. The view passes its
// own canvas for converting device pixels, and draws DrawFeedback over the
// world. Every change to the world is a command line.
class ViewMouse {
 public:
  explicit ViewMouse(CSim& sim) : m_sim(sim) {}

  void Press(const Canvas& view, MouseInput in);
  void Move(const Canvas& view, MouseInput in);
  void Release(const Canvas& view, MouseInput in);
  // Opens the properties of the object under the mouse (when stopped).
  void DoubleClick(const Canvas& view, MouseInput in);
  // Cancels a drag; otherwise selects the object under the mouse (when
  // stopped) and answers true: the view then shows the Object menu there.
  bool RightButton(const Canvas& view, MouseInput in);
  // Esc: cancels a tracker drag or a rubber band; false when there was none.
  bool Cancel();
  // A key pressed in the view. Esc ends a drag of the selection, or else the
  // drawing of an object, with nothing changed; Del deletes the selection as
  // a full stop does; every other key (its character, 0 for none) goes to
  // the lesson, where a replay waiting at a pause goes on.
  enum class Key { Escape, Delete, Other };
  void KeyPress(Key key, int character);

  ViewCursor CursorAt(const Canvas& view, MouseInput in);
  // While true the view keeps the mouse even outside its window.
  bool Holding() const { return !m_captured.Empty() || !m_dragOwner.Empty() || m_bandArmed; }
  // The rubber band and the outlines of a tracker drag.
  void DrawFeedback(Canvas& canvas);

 private:
  // The point in nm, snapped to the grid when asked to and the grid is on.
  Point ToWorld(const Canvas& view, int32_t x, int32_t y, bool snap) const;
  void SnapDevicePoint(const Canvas& view, int32_t& x, int32_t& y) const;
  bool Snaps(const CSimObject* object) const;
  void UpdateCreation(const Canvas& view, MouseInput in);
  // The captured hot spot while it still exists.
  HotSpot* Captured() const;
  // The object whose tracker is dragged, while it is still in the world.
  CSimObject* DragOwner() const;
  // The dragged object and tracker while both still exist and the world is
  // stopped; a replay that deleted or moved them ends the drag.
  Tracker* DragTracker() const;
  bool StartTrackerDrag(const Canvas& view, MouseInput in);
  void FollowTrackerDrag(const Canvas& view, MouseInput in);
  void FinishTrackerDrag(const Canvas& view);
  void EndEchoes();

  CSim& m_sim;
  // What the mouse holds between events, by handle: a line replayed meanwhile
  // may have removed it.
  HotSpotHandle m_captured;
  bool m_bandArmed = false, m_bandActive = false;
  int32_t m_pressX = 0, m_pressY = 0, m_nowX = 0, m_nowY = 0;
  ObjectHandle m_dragOwner;
  size_t m_dragTrackerIndex = 0;
  bool m_groupDrag = false;
};

}  // namespace talvex
