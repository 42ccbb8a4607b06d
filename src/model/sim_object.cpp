/*
 * Holds the defaults that object kinds inherit: the id keyword, a serial drawn at construction,
 * the selection tracker and the drag hooks of hot spots. DrawTracker first places the tracker
 * through PlaceTrackers, then draws whatever Trackers lists. The default TrackerCorners gives no
 * corners, so a kind must override it for its tracker to be placed. A finished tracker drag
 * becomes a world command instead of changing the object directly.
 */
#include "model/sim_object.h"

#include <atomic>

#include "model/hot_spot.h"
#include "model/obj_type.h"
#include "model/world_services.h"
#include "platform/ui_host.h"
#include "script/check.h"
#include "script/text_format.h"

namespace talvex {

namespace {

uint32_t NextSerial() {
  // Atomic, so that objects made on different threads get different serials. After 4294967295 the
  // counter wraps to 0, which is skipped, and the next serial is 1.
  static std::atomic<uint32_t> last{0};
  uint32_t serial = ++last;
  while (serial == 0) serial = ++last;  // 0 is the empty handle
  return serial;
}

}  // namespace

CSimObject::CSimObject(CObjType* type)
    : m_type(type), m_world(type->World()), m_serial(NextSerial()) {}

CSimObject::~CSimObject() {
  TALVEX_CHECK(!m_inList && !m_selected,
               "an object leaves the world (RemoveObject) before it dies");
}

Status CSimObject::ReadKeyword(const ParamDesc& desc, const ParamValue& value,
                               std::string_view& src, std::string& msgs) {
  if (desc.id != kw::id) return CScripted::ReadKeyword(desc, value, src, msgs);
  m_id = value.l;
  return kOk;
}

Status CSimObject::GetKeywordValue(KeywordId id, ParamValue& value) const {
  // Refuses other keywords, whereas ReadKeyword passes them on to CScripted.
  if (id != kw::id) return kError;
  value.l = m_id;
  return kOk;
}

void CSimObject::ShowTracker() {
  // A second call keeps the existing tracker and any drag under way.
  if (!m_tracker) m_tracker = std::make_unique<Tracker>(NewTracker());
}

void CSimObject::HideTracker() { m_tracker.reset(); }

Tracker CSimObject::NewTracker() const { return Tracker{}; }

bool CSimObject::TrackerCorners(LogicalPoint&, LogicalPoint&) const { return false; }

void CSimObject::PlaceTrackers(const Canvas& view) {
  LogicalPoint corner1, corner2;
  // During a drag the tracker keeps the rectangle it started from.
  if (!m_tracker || m_tracker->Dragging() || !TrackerCorners(corner1, corner2)) return;
  const LogicalPoint a = view.ToDevice(corner1), b = view.ToDevice(corner2);
  m_tracker->Place({a.x, a.y, b.x, b.y});
}

void CSimObject::DrawTracker(Canvas& canvas) {
  PlaceTrackers(canvas);
  for (Tracker* tracker : Trackers()) tracker->Draw(canvas);
}

std::vector<Tracker*> CSimObject::Trackers() {
  if (!m_tracker) return {};
  return {m_tracker.get()};
}

TrackerHit CSimObject::TrackerHitTest(int x, int y, Tracker** which) {
  for (Tracker* tracker : Trackers()) {
    const TrackerHit hit = tracker->HitTest(x, y);
    if (hit != TrackerHit::None) {
      if (which != nullptr) *which = tracker;
      return hit;
    }
  }
  return TrackerHit::None;
}

void CSimObject::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double, double,
                                  double oldX1, double oldY1, double, double, bool) {
  // Only corner 1 counts: moved from (2, 3) to (2.5, 3), it gives "seln_move x 0.5 y 0".
  m_world->RunCommand(Format("seln_move x %g y %g", newX1 - oldX1, newY1 - oldY1));
}

bool CSimObject::IntersectsRect(double, double, double, double) const { return false; }

void CSimObject::EditProperties() {
  m_world->Host().ShowMessage(Format("Object properties for obj at %p", static_cast<void*>(this)),
                              MessageButtons::Ok);
}

void CSimObject::MoveBy(double, double) {}

bool CSimObject::TrackerCursorHook(HotSpot&, int) { return false; }

int CSimObject::TrackerClickHook(HotSpot& spot, int, int x, int y) {
  spot.dragStartX = x;
  spot.dragStartY = y;
  spot.dragLeft = spot.left, spot.dragTop = spot.top;
  spot.dragRight = spot.right, spot.dragBottom = spot.bottom;
  return 2;
}

void CSimObject::TrackerMoveHook(HotSpot& spot, int, int x, int y) {
  // Measured from the press point and the spot's unchanged rectangle, so repeated moves do not add
  // up: pressed at x 10 and now at 14, a spot with left 100 gets dragLeft 104.
  const int dx = x - spot.dragStartX, dy = y - spot.dragStartY;
  spot.dragLeft = spot.left + dx, spot.dragRight = spot.right + dx;
  spot.dragTop = spot.top + dy, spot.dragBottom = spot.bottom + dy;
}

void CSimObject::TrackerEndHook(HotSpot&, int, int, int) {}

}  // namespace talvex
