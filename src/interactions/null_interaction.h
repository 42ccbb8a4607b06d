#pragma once

#include "engine/world_kind.h"
#include "model/interaction.h"

namespace talvex {

class WorldServices;

// Objects do not interact at all.
class CNullInt : public WithWorld<CInteraction> {
 public:
  explicit CNullInt(WorldServices* world);
  std::unique_ptr<CInteraction> Clone() const override;
};

}  // namespace talvex
