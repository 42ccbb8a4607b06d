#pragma once

#include "interactions/interaction.h"

namespace talvex {

// Molecules collide as hard discs: elastic collisions at their exact moments of contact.
class CMolMolHardInt : public CInteraction {
 public:
  explicit CMolMolHardInt(CSim* sim);
  std::unique_ptr<CInteraction> Clone() const override;

 protected:
  CMolMolHardInt(CSim* sim, const InteractionTraits& traits) : CInteraction(sim, traits) {}
};

}  // namespace talvex
