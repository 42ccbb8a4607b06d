/*
 * Turns mouse events in device pixels into selections, drags and commands. Press settles who gets
 * the gesture: a hot spot, the drawing of a new object, a tracker of the selection or a rubber
 * band. Move and Release then act on the state Press left in the members. The held hot spot and
 * the drag owner are kept as handles and resolved at each event, since either may have gone. A
 * tracker drag sends no command from here until Release, where FinishTrackerDrag turns the
 * distance into a command or hands the rectangles to the object.
 */
#include "engine/view_mouse.h"

#include <algorithm>
#include <cstdlib>

#include "engine/click_selection.h"
#include "engine/sim.h"
#include "model/hot_spot.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

// The right and bottom edges lie outside: a spot from 10 to 20 holds x 10 and 19 but not 20, so
// two adjoining spots do not share a pixel.
bool Over(const HotSpot& spot, int32_t x, int32_t y) {
  return x >= spot.left && x < spot.right && y >= spot.top && y < spot.bottom;
}

bool Listed(const std::vector<HotSpot*>& spots, const HotSpot* spot) {
  return std::find(spots.begin(), spots.end(), spot) != spots.end();
}

ViewCursor HandleCursor(TrackerHit hit) {
  switch (hit) {
    case TrackerHit::TopLeft:
    case TrackerHit::BottomRight: return ViewCursor::SizeFalling;
    case TrackerHit::TopRight:
    case TrackerHit::BottomLeft: return ViewCursor::SizeRising;
    case TrackerHit::Top:
    case TrackerHit::Bottom: return ViewCursor::SizeUpDown;
    case TrackerHit::Left:
    case TrackerHit::Right: return ViewCursor::SizeSideways;
    default: return ViewCursor::Move;
  }
}

}  // namespace

Point ViewMouse::ToWorld(const Canvas& view, int32_t x, int32_t y, bool snap) const {
  Point p;
  m_sim.Mapping().ToWorld(view.ToLogical({x, y}), p.x, p.y);
  // A grid size of 1e-20 or less counts as no grid, and the point is returned unsnapped.
  if (snap && m_sim.GridOn() && m_sim.Params().gridsize > 1e-20) p = m_sim.SnapToGrid(p);
  return p;
}

// The grid lies in world units, so the pixel is converted, snapped there and converted back.
void ViewMouse::SnapDevicePoint(const Canvas& view, int32_t& x, int32_t& y) const {
  const Point p = ToWorld(view, x, y, true);
  const LogicalPoint device = view.ToDevice(m_sim.Mapping().ToView(p.x, p.y));
  x = device.x, y = device.y;
}

bool ViewMouse::Snaps(const CSimObject* object) const {
  return object->Type()->SnapsToGrid() && m_sim.GridOn() && m_sim.Params().gridsize > 1e-20;
}

HotSpot* ViewMouse::Captured() const { return m_captured.Resolve(m_sim); }

CSimObject* ViewMouse::DragOwner() const { return m_dragOwner.Resolve(m_sim); }

// The tracker is found again by its index at each call instead of being kept as a pointer, because
// the owner may be gone or its list shorter by now. An owner that is no longer selected, or a
// tracker that has stopped dragging, also gives null.
Tracker* ViewMouse::DragTracker() const {
  if (m_sim.GetRunState() != RunState::Stopped) return nullptr;
  CSimObject* owner = DragOwner();
  if (owner == nullptr || !owner->Selected()) return nullptr;
  const std::vector<Tracker*> trackers = owner->Trackers();
  if (m_dragTrackerIndex >= trackers.size()) return nullptr;
  Tracker* tracker = trackers[m_dragTrackerIndex];
  return tracker->Dragging() ? tracker : nullptr;
}

// Callers check that creation.type is set, as it is used here without a test.
void ViewMouse::UpdateCreation(const Canvas& view, MouseInput in) {
  CreationState& creation = m_sim.Creation();
  creation.current = ToWorld(view, in.x, in.y, creation.type->SnapsToGrid());
  creation.currentDevice = {in.x, in.y};
}

// ---- Press, move, release ---------------------------------------------------------

void ViewMouse::Press(const Canvas& view, MouseInput in) {
  m_pressX = m_nowX = in.x, m_pressY = m_nowY = in.y;
  // Shift adds 4 and Ctrl adds 8, so both held give 12.
  const int keys = (in.shift ? 4 : 0) | (in.ctrl ? 8 : 0);
  // Hot spots first (graph buttons, slider knobs), in registration order; a
  // click may remove later ones.
  const std::vector<HotSpot*> spots = m_sim.HotSpots();
  // The loop runs over a copy, since a hook that removes spots would upset a walk through the live
  // list. Listed compares addresses only, so it can be asked about a spot that is already deleted.
  for (HotSpot* spot : spots) {
    if (!Listed(m_sim.HotSpots(), spot) || !Over(*spot, in.x, in.y)) continue;
    const int result = spot->Owner()->TrackerClickHook(*spot, keys, in.x, in.y);
    // Result 2 holds the mouse until the release, unless the hook removed its own spot; result 1
    // ends the press without holding it. After another result the next spot under the mouse is
    // tried.
    if (result == 2 && Listed(m_sim.HotSpots(), spot)) m_captured = HotSpotHandle(spot);
    if (result == 1 || result == 2) return;
  }
  // A student lesson's objects are not for the mouse: only its sliders and buttons.
  if (m_sim.StudentLesson()) return;
  CreationState& creation = m_sim.Creation();
  if (creation.state != CreateState::Idle && creation.type != nullptr) {
    UpdateCreation(view, in);
    // While a drag is under way or just released, the first down point is kept and the press
    // updates only the current point.
    if (creation.state != CreateState::Dragging && creation.state != CreateState::Released) {
      creation.down = creation.current;
      creation.downDevice = creation.currentDevice;
    }
    creation.type->CreateButtonDown();
    return;
  }
  if (m_sim.GetRunState() != RunState::Stopped) return;
  // Armed is not yet active: the band appears once Move sees another pixel. A tracker drag started
  // on the next line leaves it armed, but Move and Release look at the drag owner first, and the
  // end of the drag clears both flags.
  m_bandArmed = true;
  if (!in.shift && !in.ctrl && StartTrackerDrag(view, in)) return;
  const int added =
      ClickSelect(m_sim, ToWorld(view, in.x, in.y, false), in.shift || in.ctrl, false);
  if (added >= 2 && m_sim.Host().ResolveAfterClick()) {
    // Left armed, the band would make Holding() keep the mouse while the overlapping objects are
    // being resolved.
    m_bandArmed = false;
    ResolveMultipleSelection(m_sim);
    return;
  }
  // Pressing on what the click selected goes on as a drag of it.
  if (added > 0 && !in.shift && !in.ctrl && StartTrackerDrag(view, in)) m_bandArmed = false;
}

void ViewMouse::Move(const Canvas& view, MouseInput in) {
  m_nowX = in.x, m_nowY = in.y;
  if (HotSpot* spot = Captured()) {
    spot->Owner()->TrackerMoveHook(*spot, 0, in.x, in.y);
    return;
  }
  if (!m_dragOwner.Empty()) {
    FollowTrackerDrag(view, in);
    return;
  }
  CreationState& creation = m_sim.Creation();
  if (creation.state != CreateState::Idle && creation.type != nullptr) {
    UpdateCreation(view, in);
    creation.type->CreateMouseMove();
  } else if (m_bandArmed && (in.x != m_pressX || in.y != m_pressY)) {
    // A click that stays on its pixel does not get here, so its release leaves the selection made
    // by ClickSelect alone.
    m_bandActive = true;
  }
}

void ViewMouse::Release(const Canvas& view, MouseInput in) {
  m_nowX = in.x, m_nowY = in.y;
  // The handle is tested, not the resolved spot: if the spot vanished while held, the release is
  // still used up here and does not reach the drawing or the band.
  if (!m_captured.Empty()) {
    if (HotSpot* spot = Captured()) spot->Owner()->TrackerEndHook(*spot, 0, in.x, in.y);
    m_captured.Reset();
    return;
  }
  if (!m_dragOwner.Empty()) {
    FinishTrackerDrag(view);
    return;
  }
  CreationState& creation = m_sim.Creation();
  if (creation.state != CreateState::Idle && creation.type != nullptr) {
    UpdateCreation(view, in);
    creation.type->CreateButtonUp();
  } else if (m_bandActive && m_sim.GetRunState() == RunState::Stopped) {
    // The pressed corner was kept in pixels and is converted only now, with the same mapping as
    // the released one.
    BandSelect(m_sim, ToWorld(view, m_pressX, m_pressY, false), ToWorld(view, in.x, in.y, false));
  }
  m_bandArmed = m_bandActive = false;
}

void ViewMouse::DoubleClick(const Canvas& view, MouseInput in) {
  if (m_sim.Creation().state != CreateState::Idle || m_sim.StudentLesson()) return;
  if (m_sim.GetRunState() != RunState::Stopped) return;
  ClickSelect(m_sim, ToWorld(view, in.x, in.y, false), false, true);
  // Nothing under the mouse, nothing to open.
  if (!m_sim.Selection().empty()) m_sim.Selection().front()->EditProperties();
}

bool ViewMouse::RightButton(const Canvas& view, MouseInput in) {
  if (Cancel()) return false;
  if (m_sim.Creation().state != CreateState::Idle) return false;
  if (m_sim.GetRunState() == RunState::Stopped && !m_sim.StudentLesson()) {
    ClickSelect(m_sim, ToWorld(view, in.x, in.y, false), false, true);
  }
  return true;
}

void ViewMouse::KeyPress(Key key, int character) {
  // Escape is used up by the first thing it can cancel. Only when no drag, band or drawing was
  // ended does it reach the history, as character 27.
  if (key == Key::Escape && (Cancel() || m_sim.CancelDrawing())) return;
  constexpr int kEscape = 27, kFullStop = '.';
  m_sim.History().OnKey(key == Key::Delete ? kFullStop : key == Key::Escape ? kEscape : character);
}

bool ViewMouse::Cancel() {
  if (!m_dragOwner.Empty()) {
    EndEchoes();
    m_dragOwner.Reset();
    m_bandArmed = m_bandActive = false;
    return true;
  }
  if (m_bandActive) {
    m_bandArmed = m_bandActive = false;
    return true;
  }
  // A band that is armed but has not moved is dropped too, yet the answer is false, so Escape and
  // the right button go on to their other work.
  m_bandArmed = false;
  return false;
}

// ---- Tracker drags --------------------------------------------------------------------

bool ViewMouse::StartTrackerDrag(const Canvas& view, MouseInput in) {
  const std::vector<CSimObject*>& selection = m_sim.Selection();
  // Every selected object gets its trackers placed before the first hit test, since a hit ends the
  // search but a group drag takes all of them along.
  for (CSimObject* object : selection) object->PlaceTrackers(view);
  for (CSimObject* object : selection) {
    Tracker* grabbed = nullptr;
    const TrackerHit hit = object->TrackerHitTest(in.x, in.y, &grabbed);
    if (hit == TrackerHit::None) continue;
    const std::vector<Tracker*> trackers = object->Trackers();
    // If the grabbed tracker were not in the list, the index would equal the list's size and
    // DragTracker would answer null.
    m_dragTrackerIndex = static_cast<size_t>(std::find(trackers.begin(), trackers.end(), grabbed) -
                                             trackers.begin());
    m_dragOwner = ObjectHandle(object);
    m_groupDrag = selection.size() > 1;
    grabbed->BeginDrag(hit, in.x, in.y, m_groupDrag);
    if (m_groupDrag) {
      // The other trackers echo the drag, including further ones of the grabbed object; the
      // grabbed one has already begun its own.
      for (CSimObject* other : selection) {
        for (Tracker* tracker : other->Trackers()) {
          if (tracker != grabbed) tracker->BeginEcho();
        }
      }
    }
    return true;
  }
  return false;
}

void ViewMouse::FollowTrackerDrag(const Canvas& view, MouseInput in) {
  Tracker* tracker = DragTracker();
  if (tracker == nullptr) {
    Cancel();
    return;
  }
  tracker->DragTo(in.x, in.y);
  // Snapping follows DragTo because it corrects the point that the mouse position has just set.
  if (Snaps(DragOwner())) {
    int32_t x = 0, y = 0;
    tracker->DraggedPoint(x, y);
    SnapDevicePoint(view, x, y);
    tracker->SetDraggedPoint(x, y);
  }
  if (!m_groupDrag) return;
  // Echoes get the whole shift since the start, not the step since the last move: a left edge gone
  // from 100 to 130 gives 30, however many moves lay between. It is measured after snapping, so
  // they keep pace with the snapped outline.
  const int32_t dx = tracker->DragRect().left - tracker->DragStart().left;
  const int32_t dy = tracker->DragRect().top - tracker->DragStart().top;
  for (CSimObject* other : m_sim.Selection()) {
    for (Tracker* echo : other->Trackers()) {
      if (echo != tracker && echo->Dragging()) echo->ShiftDrag(dx, dy);
    }
  }
}

void ViewMouse::EndEchoes() {
  for (CSimObject* object : m_sim.Selection()) {
    for (Tracker* tracker : object->Trackers()) tracker->EndDrag();
  }
}

void ViewMouse::FinishTrackerDrag(const Canvas& view) {
  // Tracker and owner are looked up before the Reset, which empties the handle both lookups depend
  // on.
  Tracker* tracker = DragTracker();
  CSimObject* owner = DragOwner();
  m_dragOwner.Reset();
  m_bandArmed = m_bandActive = false;
  if (tracker == nullptr) {
    EndEchoes();
    return;
  }
  // The results are read before EndEchoes, which ends the drag of every tracker in the selection,
  // this one included.
  const bool changed = tracker->Changed(), resized = tracker->Resized();
  const DeviceRect start = tracker->DragStart(), end = tracker->FinalRect();
  EndEchoes();
  if (!changed) return;
  const bool snap = Snaps(owner);
  // The first points are the top left corners, the second the bottom right. Start and end are
  // snapped alike; an unsnapped start would add its own distance from the grid to the move.
  const Point new1 = ToWorld(view, end.left, end.top, snap);
  const Point new2 = ToWorld(view, end.right, end.bottom, snap);
  const Point old1 = ToWorld(view, start.left, start.top, snap);
  const Point old2 = ToWorld(view, start.right, start.bottom, snap);
  if (m_groupDrag || !resized) {
    // A resize may leave the top left corner in place while the other one moves, so this test
    // covers only moves and group drags.
    if (new1.x == old1.x && new1.y == old1.y) return;  // snapped back where it was
  }
  if (m_groupDrag) {
    // One command moves the whole selection by the difference: from x 1.2 to 1.5 at an unchanged y
    // it reads "seln_move x 0.3 y 0".
    m_sim.RunCommand(Format("seln_move x %g y %g", new1.x - old1.x, new1.y - old1.y));
    return;
  }
  // World y grows upward, so the height is top minus bottom. Snapping can put two opposite edges
  // on the same grid line; the size of 0 is then refused before the object sees it.
  if (owner->HasArea() && (new2.x - new1.x <= 0 || new1.y - new2.y <= 0)) {
    m_sim.History().AddEntry(
        "A " + owner->Type()->Name() + " cannot be made that small: the drag was not applied.",
        HistoryKind::Message);
    m_sim.Host().RequestRedraw();
    return;
  }
  owner->ApplyTrackedRect(*tracker, new1.x, new1.y, new2.x, new2.y, old1.x, old1.y, old2.x, old2.y,
                          resized);
}

// ---- Cursor and drawing -------------------------------------------------------------------

ViewCursor ViewMouse::CursorAt(const Canvas& view, MouseInput in) {
  if (m_sim.Creation().state != CreateState::Idle) return ViewCursor::Cross;
  for (HotSpot* spot : m_sim.HotSpots()) {
    if (Over(*spot, in.x, in.y) && spot->Owner()->TrackerCursorHook(*spot, 1)) {
      return spot->Code() == 1 ? ViewCursor::TextBeam : ViewCursor::SizeSideways;
    }
  }
  if (m_sim.GetRunState() != RunState::Stopped) return ViewCursor::Arrow;
  const std::vector<CSimObject*>& selection = m_sim.Selection();
  for (CSimObject* object : selection) {
    object->PlaceTrackers(view);
    Tracker* tracker = nullptr;
    const TrackerHit hit = object->TrackerHitTest(in.x, in.y, &tracker);
    if (hit == TrackerHit::None) continue;
    // With several objects selected, dragging a handle only moves the group, so no sizing cursor
    // is offered.
    if (!tracker->Resizable() || selection.size() > 1) return ViewCursor::Move;
    return HandleCursor(hit);
  }
  return ViewCursor::Arrow;
}

void ViewMouse::DrawFeedback(Canvas& canvas) {
  const Pen dotted{Color{0, 0, 0}, 1, true, PenStyle::Dotted};
  if (m_bandActive) {
    canvas.Rect(canvas.ToLogical({m_pressX, m_pressY}), canvas.ToLogical({m_nowX, m_nowY}), dotted,
                Brush::None());
  }
  if (DragTracker() == nullptr) return;
  for (CSimObject* object : m_sim.Selection()) {
    for (const Tracker* tracker : object->Trackers()) {
      if (!tracker->Dragging()) continue;
      DeviceRect r = tracker->DragRect();
      // This kind is drawn as a line between its two points and must not be normalized: a line
      // from (0, 10) to (10, 0) would become (0, 0) to (10, 10) and slope the other way.
      if (tracker->Handles() == TrackerHandles::Ends) {
        canvas.Line(canvas.ToLogical({r.left, r.top}), canvas.ToLogical({r.right, r.bottom}),
                    dotted);
        continue;
      }
      r = r.Normalized();
      if (r.bottom == r.top) r.bottom += 2;  // a flat outline stays visible
      canvas.FocusRect(canvas.ToLogical({r.left, r.top}), canvas.ToLogical({r.right, r.bottom}));
    }
  }
}

}  // namespace talvex
