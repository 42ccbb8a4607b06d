#pragma once

#include "interactions/interaction.h"

namespace talvex {

// Monitors count, measure and control the molecules inside them.
class CMonMolDefaultInt : public CInteraction {
 public:
  explicit CMonMolDefaultInt(CSim* sim);
  std::unique_ptr<CInteraction> Clone() const override;
};

}  // namespace talvex
