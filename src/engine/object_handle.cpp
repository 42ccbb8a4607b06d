/*
 * Turns handles back into pointers by searching the world as it stands, so a stale handle gives
 * null and not a dangling address. An object is found by its serial, with 0 reserved for the empty
 * handle. A hot spot takes two steps: its owner first, then the listed spot with that owner and
 * code.
 */
#include "engine/object_handle.h"

#include "engine/sim.h"
#include "model/hot_spot.h"
#include "model/obj_type.h"
#include "model/sim_object.h"

namespace talvex {

ObjectHandle::ObjectHandle(const CSimObject* object)
    : m_serial(object != nullptr ? object->Serial() : 0) {}

CSimObject* ObjectHandle::Resolve(const CSim& sim) const {
  if (m_serial == 0) return nullptr;
  // At most a few hundred objects: a walk costs less than keeping an index.
  for (int index = 0; index < sim.TypeCount(); ++index) {
    for (CSimObject* object = sim.TypeAt(index)->FirstObject(); object != nullptr;
         object = object->Next()) {
      if (object->Serial() == m_serial) return object;
    }
  }
  return nullptr;
}

HotSpotHandle::HotSpotHandle(const HotSpot* spot)
    : m_owner(spot != nullptr ? spot->Owner() : nullptr),
      m_code(spot != nullptr ? spot->Code() : 0) {}

HotSpot* HotSpotHandle::Resolve(const CSim& sim) const {
  const CSimObject* owner = m_owner.Resolve(sim);
  if (owner == nullptr) return nullptr;
  for (HotSpot* spot : sim.HotSpots()) {
    if (spot->Owner() == owner && spot->Code() == m_code) return spot;
  }
  return nullptr;
}

}  // namespace talvex
