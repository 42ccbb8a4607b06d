#pragma once

#include "engine/world_kind.h"
#include "model/interaction.h"

namespace talvex {

class WorldServices;

class CMol;
class CMonitor;
struct MonMolPair;

// Monitors count, measure and control the molecules inside them. For every
// monitor it keeps the molecules of its molecule type that are inside (the
// inside lists of the monitors' records) and predicts when a molecule centre
// crosses a side. It never changes a molecule's motion.
class CMonMolDefaultInt : public WithWorld<CInteraction> {
 public:
  explicit CMonMolDefaultInt(WorldServices* world);
  // Leaves no pair of its own in the monitors' inside lists.
  ~CMonMolDefaultInt() override;
  std::unique_ptr<CInteraction> Clone() const override;

  void BuildPairList() override;
  void PredictEvent(PairRecord& pair) override;
  void ProcessEvent(PairRecord& pair) override;

 private:
  PairRecord* NewRecord() override;
  // Position of the molecule type in the monitor type's referenced list, or -1.
  int RecordIndex() const;
};

}  // namespace talvex
