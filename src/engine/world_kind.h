#pragma once

#include <utility>

#include "engine/sim.h"

namespace talvex {

// The base of a concrete kind of type, object or interaction (Base is
// CObjType, CSimObject or CInteraction). The base classes see their world
// only as WorldServices; a concrete kind, which sits above the engine, works
// with the world itself, and every world is a CSim.
template <class Base>
class WithWorld : public Base {
 public:
  CSim* Sim() const { return m_sim; }

 protected:
  template <class... Args>
  explicit WithWorld(Args&&... args)
      : Base(std::forward<Args>(args)...), m_sim(static_cast<CSim*>(this->World())) {}

  CSim* m_sim;
};

}  // namespace talvex
