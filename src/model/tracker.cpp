/*
 * Works out a selection tracker's handles and follows a drag of them, in device pixels. Place sets
 * the resting rectangle, from which Handle derives the squares that Draw fills and HitTest probes.
 * BeginDrag or BeginEcho copies that rectangle as the start, and DragTo or ShiftDrag computes the
 * dragged one from it. SetDraggedPoint can then correct the grabbed point before FinalRect and
 * Resized give the outcome.
 */
#include "model/tracker.h"

#include <algorithm>

namespace talvex {

DeviceRect DeviceRect::Normalized() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

namespace {

int HandleCount(TrackerHandles handles) {
  switch (handles) {
    case TrackerHandles::Ends: return 2;
    case TrackerHandles::Corners: return 4;
    case TrackerHandles::All: return 8;
  }
  return 0;
}

// The layout's i-th handle number: a line tracker has handles 0 and 2.
int HandleNumber(TrackerHandles handles, int i) {
  return handles == TrackerHandles::Ends ? i * 2 : i;
}

}  // namespace

void Tracker::Place(DeviceRect rect) {
  // A line keeps the order of its ends: normalizing (0, 10)-(10, 0) would give (0, 0)-(10, 10),
  // the other diagonal.
  m_rect = m_handles == TrackerHandles::Ends ? rect : rect.Normalized();
}

DeviceRect Tracker::Handle(int index) const {
  constexpr int32_t h = kHandleSize;
  const DeviceRect& r = m_rect;
  if (m_handles == TrackerHandles::Ends) {
    // Squares centred on the line's ends.
    const int32_t x = index == 0 ? r.left : r.right, y = index == 0 ? r.top : r.bottom;
    return {x - h / 2 - 1, y - h / 2 - 1, x + h / 2 + 2, y + h / 2 + 2};
  }
  // Outside the rectangle, so that the object itself stays visible.
  const int32_t midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
  // Corners are 0 to 3 clockwise from the top left, sides 4 to 7 clockwise from the top, so a
  // count of 4 in HandleCount selects just the corners.
  switch (index) {
    case 0: return {r.left - h, r.top - h, r.left, r.top};
    case 1: return {r.right, r.top - h, r.right + h, r.top};
    case 2: return {r.right, r.bottom, r.right + h, r.bottom + h};
    case 3: return {r.left - h, r.bottom, r.left, r.bottom + h};
    // Adding h after subtracting h / 2 keeps the width at h even when h is odd.
    case 4: return {midX - h / 2, r.top - h, midX - h / 2 + h, r.top};
    case 5: return {r.right, midY - h / 2, r.right + h, midY - h / 2 + h};
    case 6: return {midX - h / 2, r.bottom, midX - h / 2 + h, r.bottom + h};
    default: return {r.left - h, midY - h / 2, r.left, midY - h / 2 + h};
  }
}

void Tracker::Draw(Canvas& canvas) const {
  const Brush black = Brush::Solid(Color{0, 0, 0});
  for (int i = 0; i < HandleCount(m_handles); ++i) {
    const DeviceRect handle = Handle(HandleNumber(m_handles, i));
    canvas.FillDevicePixels(handle.left, handle.top, handle.right, handle.bottom, black);
  }
}

TrackerHit Tracker::HitTest(int32_t x, int32_t y) const {
  // A quick rejection; the margin must cover the reach of the handles, which is h outside a
  // rectangle and h / 2 + 2 around a line's end.
  const DeviceRect outer = m_rect.Normalized().Inflated(kHandleSize + 2);
  if (!outer.Contains(x, y)) return TrackerHit::None;
  for (int i = 0; i < HandleCount(m_handles); ++i) {
    const int number = HandleNumber(m_handles, i);
    // The cast needs TrackerHit to number the handles as Handle does. Handles come before the
    // middle because a line's end squares overlap its bounding rectangle.
    if (Handle(number).Contains(x, y)) return static_cast<TrackerHit>(number);
  }
  return m_rect.Normalized().Inflated(1).Contains(x, y) ? TrackerHit::Middle : TrackerHit::None;
}

void Tracker::BeginDrag(TrackerHit hit, int32_t x, int32_t y, bool group) {
  // In a group, or when resizing is off, grabbing a handle moves the whole rectangle.
  m_grabbed = group || !m_resizable ? TrackerHit::Middle : hit;
  m_start = m_drag = m_rect;
  m_anchorX = x, m_anchorY = y;
  m_dragging = true;
}

void Tracker::BeginEcho() {
  m_grabbed = TrackerHit::Middle;
  m_start = m_drag = m_rect;
  // With the anchor at zero, the arguments of DragTo act as displacements: DragTo(5, -3) shifts
  // the rectangle by 5 and -3.
  m_anchorX = m_anchorY = 0;
  m_dragging = true;
}

void Tracker::DragTo(int32_t x, int32_t y) {
  const int32_t dx = x - m_anchorX, dy = y - m_anchorY;
  // Restarts from the initial rectangle, since dx and dy are totals since the grab. Edges may
  // cross: with left 10 and right 20, moving left by 15 gives 25, and FinalRect returns 20 to 25.
  m_drag = m_start;
  switch (m_grabbed) {
    case TrackerHit::Middle:
      m_drag = {m_start.left + dx, m_start.top + dy, m_start.right + dx, m_start.bottom + dy};
      break;
    case TrackerHit::TopLeft: m_drag.left += dx, m_drag.top += dy; break;
    case TrackerHit::TopRight: m_drag.right += dx, m_drag.top += dy; break;
    case TrackerHit::BottomRight: m_drag.right += dx, m_drag.bottom += dy; break;
    case TrackerHit::BottomLeft: m_drag.left += dx, m_drag.bottom += dy; break;
    case TrackerHit::Top: m_drag.top += dy; break;
    case TrackerHit::Right: m_drag.right += dx; break;
    case TrackerHit::Bottom: m_drag.bottom += dy; break;
    case TrackerHit::Left: m_drag.left += dx; break;
    case TrackerHit::None: break;
  }
}

void Tracker::ShiftDrag(int32_t dx, int32_t dy) {
  // Moves the whole rectangle whichever handle was grabbed; the displacement counts from the
  // start, not from the last call.
  m_drag = {m_start.left + dx, m_start.top + dy, m_start.right + dx, m_start.bottom + dy};
}

void Tracker::DraggedPoint(int32_t& x, int32_t& y) const {
  switch (m_grabbed) {
    case TrackerHit::TopRight: x = m_drag.right, y = m_drag.top; return;
    case TrackerHit::BottomRight: x = m_drag.right, y = m_drag.bottom; return;
    case TrackerHit::BottomLeft: x = m_drag.left, y = m_drag.bottom; return;
    // A side handle moves one coordinate only; the other is filled in from the top or left edge.
    case TrackerHit::Right: x = m_drag.right, y = m_drag.top; return;
    case TrackerHit::Bottom: x = m_drag.left, y = m_drag.bottom; return;
    default: x = m_drag.left, y = m_drag.top; return;
  }
}

void Tracker::SetDraggedPoint(int32_t x, int32_t y) {
  int32_t oldX = 0, oldY = 0;
  DraggedPoint(oldX, oldY);
  // Used only by the middle case, which keeps the size: a rectangle from x 10 to 30 whose point is
  // set to 12 becomes 12 to 32.
  const int32_t dx = x - oldX, dy = y - oldY;
  switch (m_grabbed) {
    case TrackerHit::Middle:
      m_drag.left += dx, m_drag.right += dx, m_drag.top += dy, m_drag.bottom += dy;
      break;
    case TrackerHit::TopLeft: m_drag.left = x, m_drag.top = y; break;
    case TrackerHit::TopRight: m_drag.right = x, m_drag.top = y; break;
    case TrackerHit::BottomRight: m_drag.right = x, m_drag.bottom = y; break;
    case TrackerHit::BottomLeft: m_drag.left = x, m_drag.bottom = y; break;
    case TrackerHit::Top: m_drag.top = y; break;
    case TrackerHit::Right: m_drag.right = x; break;
    case TrackerHit::Bottom: m_drag.bottom = y; break;
    case TrackerHit::Left: m_drag.left = x; break;
    case TrackerHit::None: break;
  }
}

DeviceRect Tracker::FinalRect() const {
  return m_handles == TrackerHandles::Ends ? m_drag : m_drag.Normalized();
}

bool Tracker::Resized() const {
  if (m_grabbed == TrackerHit::Middle || !Changed()) return false;
  const DeviceRect a = m_start.Normalized(), b = m_drag.Normalized();
  // A changed line counts as resized even at equal extents: swinging the second end of (0, 0)-(10,
  // 0) to (-10, 0) leaves the width at 10.
  return a.right - a.left != b.right - b.left || a.bottom - a.top != b.bottom - b.top ||
         m_handles == TrackerHandles::Ends;
}

}  // namespace talvex
