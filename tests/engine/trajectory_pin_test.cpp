// Pins short trajectories of the reference worlds: an optimisation that
// changes the order of events or the arithmetic shows up here.
#include <cstring>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/physics.h"
#include "support/test_paths.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// FNV-1a over the bytes of every molecule's position and velocity, in list order.
uint64_t TrajectoryDigest(const CSim& sim) {
  uint64_t hash = 1469598103934665603ull;
  testing::ForEachMolecule(sim, [&](const CMol& m) {
    for (double value : {m.x, m.y, m.vx, m.vy}) {
      unsigned char bytes[sizeof(double)];
      std::memcpy(bytes, &value, sizeof bytes);
      for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    }
  });
  return hash;
}

struct PinCase {
  const char* name;
  const char* world;
  int steps;
  uint64_t digest;
};

void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }

class TrajectoryPin : public ::testing::TestWithParam<PinCase> {};

TEST_P(TrajectoryPin, ReferenceWorldFollowsItsPinnedTrajectory) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  ASSERT_TRUE(sim.LoadScript(testing::BenchWorldsDir() + "/" + GetParam().world));
  sim.SetRunState(RunState::Running);
  for (int step = 0; step < GetParam().steps; ++step) sim.Stepping().StepHeadless();
  EXPECT_EQ(TrajectoryDigest(sim), GetParam().digest) << std::hex << TrajectoryDigest(sim);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, TrajectoryPin,
    ::testing::Values(PinCase{"dilute_gas", "dilute-gas.vxw", 400, 0x67708b19a4ba4cdfull},
                      PinCase{"dense_fluid", "dense-fluid.vxw", 400, 0xbff7b26ba48cd7faull},
                      PinCase{"lennard_jones_liquid", "lj-liquid.vxw", 400, 0xf65060424929ae3aull},
                      PinCase{"mixed", "mixed.vxw", 400, 0x734a1017466f6d75ull}),
    testing::CaseName());

}  // namespace
}  // namespace talvex
