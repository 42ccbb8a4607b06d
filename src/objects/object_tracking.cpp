// Where each kind's selection tracker sits on screen, and the command a
// finished tracker drag of one object submits. The commands name only what
// changed, by id, so that a refused command leaves the object as it was.
#include "engine/sim.h"
#include "objects/graph.h"
#include "objects/molecule.h"
#include "objects/monitor.h"
#include "objects/piston.h"
#include "objects/slider.h"
#include "objects/textbox.h"
#include "objects/wall.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

bool RectCorners(const CSim& sim, double xleft, double ytop, double xright, double ybottom,
                 LogicalPoint& corner1, LogicalPoint& corner2) {
  corner1 = sim.Mapping().ToView(xleft, ytop);
  corner2 = sim.Mapping().ToView(xright, ybottom);
  return true;
}

// "change KIND "type" " and the object's written form as it would be with the
// given edges. The object's own edges are put back at once, so that it changes
// only if the command is accepted.
template <class Object>
std::string ChangeRect(const char* kind, Object& object, double left, double top, double right,
                       double bottom) {
  const double saved[4] = {object.xleft, object.ytop, object.xright, object.ybottom};
  object.xleft = left, object.ytop = top, object.xright = right, object.ybottom = bottom;
  std::string params;
  object.WriteParams(params);
  object.xleft = saved[0], object.ytop = saved[1], object.xright = saved[2],
  object.ybottom = saved[3];
  return Format("change %s \"", kind) + object.Type()->Name() + "\" " + params;
}

// One coordinate after a drag: a corner the drag left in its pixel keeps its
// exact value; one that moved takes the tracked value (on the grid when it
// snaps).
double Tracked(double now, double newValue, double oldValue) {
  return newValue == oldValue ? now : newValue;
}

// The four edges after a drag: a move keeps the size exactly.
struct Edges {
  double left, top, right, bottom;
};
Edges TrackedEdges(Edges now, double newX1, double newY1, double newX2, double newY2, double oldX1,
                   double oldY1, double oldX2, double oldY2, bool resized) {
  if (!resized) {
    const double dx = newX1 - oldX1, dy = newY1 - oldY1;
    return {now.left + dx, now.top + dy, now.right + dx, now.bottom + dy};
  }
  return {Tracked(now.left, newX1, oldX1), Tracked(now.top, newY1, oldY1),
          Tracked(now.right, newX2, oldX2), Tracked(now.bottom, newY2, oldY2)};
}

// A rectangle object's change after a drag of its tracker.
template <class Object>
void ApplyTrackedEdges(const char* kind, Object& object, double newX1, double newY1, double newX2,
                       double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                       bool resized) {
  const Edges e = TrackedEdges({object.xleft, object.ytop, object.xright, object.ybottom}, newX1,
                               newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2, resized);
  object.Sim()->RunCommand(ChangeRect(kind, object, e.left, e.top, e.right, e.bottom));
}

}  // namespace

// ---- Molecules: a square that only moves --------------------------------------

Tracker CMol::NewTracker() const { return Tracker{TrackerHandles::Corners, false}; }

bool CMol::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  const CMolType* type = MolType();
  const LogicalPoint centre = m_sim->Mapping().ToView(x, y);
  corner1 = {centre.x - type->radiusPx, centre.y + type->radiusPx};
  corner2 = {corner1.x + type->diameterPx, corner1.y - type->diameterPx};
  return true;
}

// ---- Walls: a handle on each end ------------------------------------------------

Tracker CWall::NewTracker() const { return Tracker{TrackerHandles::Ends, true}; }

bool CWall::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  corner1 = m_sim->Mapping().ToView(x1, y1);
  corner2 = m_sim->Mapping().ToView(x2, y2);
  return true;
}

void CWall::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double newX2, double newY2,
                             double oldX1, double oldY1, double oldX2, double oldY2, bool resized) {
  const Edges ends = TrackedEdges({x1, y1, x2, y2}, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2,
                                  oldY2, resized);
  m_sim->RunCommand("change wall \"" + m_type->Name() +
                    Format("\" id %ld x1 %g y1 %g x2 %g y2 %g", m_id, ends.left, ends.top,
                           ends.right, ends.bottom));
}

// ---- Monitors, graphs, sliders: their rectangle --------------------------------------

bool CMonitor::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  return RectCorners(*m_sim, xleft, ytop, xright, ybottom, corner1, corner2);
}

void CMonitor::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double newX2,
                                double newY2, double oldX1, double oldY1, double oldX2,
                                double oldY2, bool resized) {
  ApplyTrackedEdges("monitor", *this, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2,
                    resized);
}

bool CGraph::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  return RectCorners(*m_sim, xleft, ytop, xright, ybottom, corner1, corner2);
}

void CGraph::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double newX2,
                              double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                              bool resized) {
  ApplyTrackedEdges("graph", *this, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2,
                    resized);
}

bool CSlider::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  return RectCorners(*m_sim, xleft, ytop, xright, ybottom, corner1, corner2);
}

void CSlider::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double newX2,
                               double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                               bool resized) {
  ApplyTrackedEdges("slider", *this, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2,
                    resized);
}

// ---- Textboxes: four corners, but a drag always moves ------------------------------

Tracker CTextbox::NewTracker() const { return Tracker{TrackerHandles::Corners, false}; }

bool CTextbox::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  if (extentLeft == extentRight) return false;  // not drawn yet
  corner1 = {extentLeft, extentTop};
  corner2 = {extentRight, extentBottom};
  return true;
}

// ---- Pistons: the piston and its rest position --------------------------------------

void CPiston::ShowTracker() {
  CSimObject::ShowTracker();
  if (!m_restTracker) m_restTracker = std::make_unique<Tracker>();
}

void CPiston::HideTracker() {
  CSimObject::HideTracker();
  m_restTracker.reset();
}

std::vector<Tracker*> CPiston::Trackers() {
  std::vector<Tracker*> trackers = CSimObject::Trackers();
  if (m_restTracker) trackers.push_back(m_restTracker.get());
  return trackers;
}

void CPiston::PlaceTrackers(const Canvas& view) {
  const ViewMapping& mapping = m_sim->Mapping();
  const auto place = [&](Tracker* tracker, double left, double top) {
    if (tracker == nullptr || tracker->Dragging()) return;
    const LogicalPoint a = view.ToDevice(mapping.ToView(left, top));
    const LogicalPoint b = view.ToDevice(mapping.ToView(left + width, top - height));
    tracker->Place({a.x, a.y, b.x, b.y});
  };
  place(m_tracker.get(), xleft, ytop);
  place(m_restTracker.get(), xlrest, ytrest);
}

void CPiston::ApplyTrackedRect(const Tracker& grabbed, double newX1, double newY1, double newX2,
                               double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                               bool resized) {
  const bool restGrabbed = &grabbed == m_restTracker.get();
  const double dx = newX1 - oldX1, dy = newY1 - oldY1;
  double left = xleft, top = ytop, restLeft = xlrest, restTop = ytrest;
  double newWidth = width, newHeight = height;
  if (resized) {
    // The two rectangles share one size; only the grabbed one moves (the
    // piston's rest follows the piston, as when it is moved).
    const Edges grabbedNow = restGrabbed ? Edges{xlrest, ytrest, xlrest + width, ytrest - height}
                                         : Edges{xleft, ytop, xright, ybottom};
    const Edges e =
        TrackedEdges(grabbedNow, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2, true);
    newWidth = e.right - e.left, newHeight = e.top - e.bottom;
    if (restGrabbed) {
      restLeft = e.left, restTop = e.top;
    } else {
      left = e.left, top = e.top, restLeft += e.left - xleft, restTop += e.top - ytop;
    }
  } else {
    const MessageAnswer answer = m_sim->Host().ShowMessage(
        restGrabbed ? "You moved the rest position rectangle of this piston; do you want to move "
                      "the actual piston position along with it?"
                    : "You moved the position of this piston; do you want to move its resting "
                      "position along with it?",
        MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) return;
    const bool both = answer == MessageAnswer::Yes;
    if (both || !restGrabbed) left += dx, top += dy;
    if (both || restGrabbed) restLeft += dx, restTop += dy;
  }
  const double savedRest[2] = {xlrest, ytrest};
  xlrest = restLeft, ytrest = restTop;
  const std::string command =
      ChangeRect("piston", *this, left, top, left + newWidth, top - newHeight);
  xlrest = savedRest[0], ytrest = savedRest[1];
  m_sim->RunCommand(command);
}

}  // namespace talvex
