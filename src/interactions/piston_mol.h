#pragma once

#include "interactions/interaction.h"

namespace talvex {

// Molecules bounce off pistons, which recoil along their allowed direction.
class CPistonMolHardInt : public CInteraction {
 public:
  explicit CPistonMolHardInt(CSim* sim);
  std::unique_ptr<CInteraction> Clone() const override;
};

}  // namespace talvex
