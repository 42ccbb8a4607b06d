#pragma once

#include <cstdint>

namespace talvex {

class CSim;
class CSimObject;
class HotSpot;

// Names an object across events without keeping its address: once the object
// has left the world, the handle resolves to nothing, even when another
// object was made at the same address meanwhile.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(const CSimObject* object);

  // The object, while it is still in the world; null otherwise.
  CSimObject* Resolve(const CSim& sim) const;
  bool Empty() const { return m_serial == 0; }
  void Reset() { m_serial = 0; }

 private:
  uint32_t m_serial = 0;
};

// A hot spot by its owner's handle and its code.
class HotSpotHandle {
 public:
  HotSpotHandle() = default;
  explicit HotSpotHandle(const HotSpot* spot);

  // The hot spot, while its owner is in the world and it is on the view's list.
  HotSpot* Resolve(const CSim& sim) const;
  bool Empty() const { return m_owner.Empty(); }
  void Reset() { m_owner.Reset(); }

 private:
  ObjectHandle m_owner;
  int m_code = 0;
};

}  // namespace talvex
