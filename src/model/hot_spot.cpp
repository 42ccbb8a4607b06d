/*
 * Puts a hot spot on the world's list and places it on screen. Withdrawn must run before a
 * registered spot is destroyed, or the destructor's check fails.
 */
#include "model/hot_spot.h"

#include <algorithm>

#include "model/world_services.h"
#include "script/check.h"

namespace talvex {

HotSpot::~HotSpot() {
  TALVEX_CHECK(m_world == nullptr, "a hot spot leaves the world's list with its owner");
}

void HotSpot::Register(WorldServices* world) {
  m_world = world;
  world->AddHotSpot(this);
}

void HotSpot::SetRect(const Canvas& view, LogicalPoint corner, LogicalPoint opposite) {
  const LogicalPoint p = view.ToDevice(corner), q = view.ToDevice(opposite);
  // Sorted after the conversion, whichever way the axes run.
  left = std::min(p.x, q.x), right = std::max(p.x, q.x);
  top = std::min(p.y, q.y), bottom = std::max(p.y, q.y);
}

}  // namespace talvex
