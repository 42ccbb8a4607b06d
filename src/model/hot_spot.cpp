#include "model/hot_spot.h"

#include "model/world_services.h"

namespace talvex {

HotSpot::~HotSpot() {
  if (m_world != nullptr) m_world->RemoveHotSpot(this);
}

void HotSpot::Register(WorldServices* world) {
  m_world = world;
  world->AddHotSpot(this);
}

}  // namespace talvex
