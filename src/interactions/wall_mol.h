#pragma once

#include "engine/world_kind.h"
#include "model/interaction.h"

namespace talvex {

class WorldServices;

// Molecules bounce off walls, elastically or thermally as the wall type says.
// A molecule touches a wall either on its face or at one of its two ends.
class CWallMolDefaultInt : public WithWorld<CInteraction> {
 public:
  explicit CWallMolDefaultInt(WorldServices* world);
  std::unique_ptr<CInteraction> Clone() const override;

  void BuildPairList() override;
  void PredictEvent(PairRecord& pair) override;
  // Passes over the molecules that cannot reach their wall within the step.
  void PredictAllEvents() override;
  void ProcessEvent(PairRecord& pair) override;

  // Which part of the wall a scheduled event touches (kept in data1); kCrossed
  // puts a molecule found on the wrong side back. data2 keeps the side of the
  // wall's line the molecule belongs to.
  static constexpr int kFace = 0, kEnd1 = 1, kEnd2 = 2, kCrossed = 3;

 private:
  double m_contactDistanceSquared = 0;       // r^2, set at each rebuild
  double m_endNeighbourDistanceSquared = 0;  // (margin / 2 + r)^2, set at each rebuild
};

}  // namespace talvex
