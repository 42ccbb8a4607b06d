#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace talvex {

// A rectangle in device pixels of the view (y downwards).
struct DeviceRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;

  DeviceRect Normalized() const;
  bool Contains(int32_t x, int32_t y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  DeviceRect Inflated(int32_t by) const { return {left - by, top - by, right + by, bottom + by}; }
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// Which handles a tracker shows.
enum class TrackerHandles {
  Ends = 1,     // the two ends of a line (walls): top-left and bottom-right
  Corners = 2,  // the four corners
  All = 3,      // corners and edge midpoints
};

// Where a point meets a tracker.
enum class TrackerHit {
  None = -1,
  TopLeft = 0,
  TopRight = 1,
  BottomRight = 2,
  BottomLeft = 3,
  Top = 4,
  Right = 5,
  Bottom = 6,
  Left = 7,
  Middle = 8,
};

// The selection tracker of a selected object while the world is stopped: the
// object's rectangle on screen with small black handles. Dragging the middle
// moves the object, dragging a handle resizes it; the drag itself is followed
// here and turned into a command when it ends.
class Tracker {
 public:
  static constexpr int32_t kHandleSize = 5;

  explicit Tracker(TrackerHandles handles = TrackerHandles::All, bool resizable = true)
      : m_handles(handles), m_resizable(resizable) {}

  TrackerHandles Handles() const { return m_handles; }
  bool Resizable() const { return m_resizable; }

  // Puts the tracker on the object's rectangle (kept as given for line
  // trackers, whose corners are the line's ends; normalised otherwise).
  void Place(DeviceRect rect);
  const DeviceRect& Rect() const { return m_rect; }

  // Fills the layout's handles black.
  void Draw(Canvas& canvas) const;
  // Handle i of the layout (0..7) in device pixels.
  DeviceRect Handle(int index) const;
  TrackerHit HitTest(int32_t x, int32_t y) const;

  // ---- A drag ---------------------------------------------------------------
  // Starts following the mouse from (x, y) on the given part; a group drag or
  // a tracker that cannot resize always moves.
  void BeginDrag(TrackerHit hit, int32_t x, int32_t y, bool group);
  // The mouse is now at (x, y): the dragged rectangle follows.
  void DragTo(int32_t x, int32_t y);
  // Moves the dragged rectangle (an echo of another tracker's drag, or a snap).
  void ShiftDrag(int32_t dx, int32_t dy);
  // Sets the dragged point that the hit part moves (for snapping it).
  void SetDraggedPoint(int32_t x, int32_t y);
  // The point that the grabbed part places: the top-left corner for a move.
  void DraggedPoint(int32_t& x, int32_t& y) const;
  // An echo: this tracker's outline follows another's drag from its rect.
  void BeginEcho();
  void EndDrag() { m_dragging = false; }
  bool Dragging() const { return m_dragging; }
  TrackerHit Grabbed() const { return m_grabbed; }
  const DeviceRect& DragStart() const { return m_start; }
  const DeviceRect& DragRect() const { return m_drag; }
  // The dragged rectangle as it ends: normalised except for line trackers.
  DeviceRect FinalRect() const;
  bool Changed() const { return !(m_drag == m_start); }
  bool Resized() const;

 private:
  TrackerHandles m_handles;
  bool m_resizable;
  DeviceRect m_rect;
  bool m_dragging = false;
  TrackerHit m_grabbed = TrackerHit::None;
  DeviceRect m_start, m_drag;
  int32_t m_anchorX = 0, m_anchorY = 0;
};

}  // namespace talvex
