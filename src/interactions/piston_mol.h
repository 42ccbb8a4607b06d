#pragma once

#include "engine/world_kind.h"
#include "model/interaction.h"

namespace talvex {

class WorldServices;

// Molecules bounce off the sides and corners of pistons, elastically or
// thermally as the piston type's wall type says; the pistons recoil along
// their allowed direction.
class CPistonMolHardInt : public WithWorld<CInteraction> {
 public:
  explicit CPistonMolHardInt(WorldServices* world);
  std::unique_ptr<CInteraction> Clone() const override;

  void BuildPairList() override;
  void PredictEvent(PairRecord& pair) override;
  void ProcessEvent(PairRecord& pair) override;

  // Where an impact touches the piston (kept in data1).
  enum Kind : int {
    kLeft = 1,
    kRight = 2,
    kBottom = 3,
    kTop = 4,
    kInside = 5,
    kTopLeft = 6,
    kTopRight = 7,
    kBottomRight = 8,
    kBottomLeft = 9,
  };
};

}  // namespace talvex
