#pragma once

#include <cstdint>
#include <vector>

#include "engine/world_kind.h"
#include "interactions/contact_kernels.h"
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
  // At the start of a step every listed pair is predicted from one copy of
  // the molecules' motion, in list order, as PredictEvent would.
  void PredictAllEvents() override;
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

 private:
  // The listed pairs as indices into the motion columns (the second type's
  // molecules after the first's) and their records, in list order.
  std::vector<int32_t> m_firsts, m_seconds;
  std::vector<PairRecord*> m_listed;
  // The molecules' motion at the start of a step, and the pairs that meet.
  std::vector<DiscMotion> m_motions;
  std::vector<uint32_t> m_meeting;
  std::vector<double> m_times;
};

}  // namespace talvex
