#pragma once

#include "interactions/interaction.h"

namespace talvex {

// Objects do not interact at all.
class CNullInt : public CInteraction {
 public:
  explicit CNullInt(CSim* sim);
  std::unique_ptr<CInteraction> Clone() const override;
};

}  // namespace talvex
