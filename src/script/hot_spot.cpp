/*
 * Ties a hot spot to a simulation: Register adds it, and destruction removes it.
 */
#include "script/hot_spot.h"

#include "engine/sim.h"

namespace talvex {

HotSpot::~HotSpot() {
  if (m_sim != nullptr) m_sim->RemoveHotSpot(this);
}

void HotSpot::Register(CSim* sim) {
  m_sim = sim;
  sim->AddHotSpot(this);
}

}  // namespace talvex
