#pragma once

#include <vector>

#include "engine/world_kind.h"
#include "interactions/molecule_pairs.h"
#include "model/interaction.h"

namespace talvex {

class WorldServices;

class CMol;

// Molecules collide as hard discs: the moment of contact of each nearby pair
// is predicted within the step and the elastic collision carried out then.
class CMolMolHardInt : public WithWorld<CInteraction> {
 public:
  explicit CMolMolHardInt(WorldServices* world);
  std::unique_ptr<CInteraction> Clone() const override;

  void BuildPairList() override;
  void PredictEvent(PairRecord& pair) override;
  void ProcessEvent(PairRecord& pair) override;

 protected:
  CMolMolHardInt(WorldServices* world, const InteractionTraits& traits)
      : WithWorld(world, traits) {}
  // Brings both molecules to the event time, exchanges the impulse along the
  // line of centres and re-predicts their other pairs. Returns the impulse
  // (amu m/s) and the centre distance (nm).
  void Collide(PairRecord& pair, double& impulse, double& distance);
  // The elastic collision of two molecules already at the event time.
  void Bounce(PairRecord& pair, double& impulse, double& distance);

  double m_contactDistanceSquared = 0;  // (r1 + r2)^2, set at each rebuild
  // Working space of the rebuild, kept to avoid reallocation.
  MoleculePairs m_pairs;
};

}  // namespace talvex
