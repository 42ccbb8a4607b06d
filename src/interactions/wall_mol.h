#pragma once

#include "interactions/interaction.h"

namespace talvex {

// Molecules bounce off walls, elastically or thermally as the wall type says.
class CWallMolDefaultInt : public CInteraction {
 public:
  explicit CWallMolDefaultInt(CSim* sim);
  std::unique_ptr<CInteraction> Clone() const override;
};

}  // namespace talvex
