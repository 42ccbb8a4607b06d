#include <gtest/gtest.h>

#include "interactions/mol_mol_hard.h"
#include "objects/molecule.h"
#include "support/physics.h"
#include "support/test_paths.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using HardSpheres = testing::TestWorld;

// Two molecules on the x axis, far from anything else; one step long enough
// for them to meet.
class TwoDiscs : public testing::TestWorld {
 protected:
  void Make(double massA, double vA, double massB, double vB, double gap = 0.1) {
    Run({"use_auto_deltatime 0", "deltatime 1e-4",
         "objtype mol name A radius 0.1 mass " + std::to_string(massA),
         "objtype mol name B radius 0.1 mass " + std::to_string(massB),
         "mol A x 0 y 0 vy 0 vx " + std::to_string(vA),
         "mol B y 0 vy 0 x " + std::to_string(0.2 + gap) + " vx " + std::to_string(vB)});
    sim->SetRunState(RunState::Running);
  }
  CMol* A() { return Object<CMol>("A", 1); }
  CMol* B() { return Object<CMol>("B", 1); }
};

TEST_F(TwoDiscs, EqualMassesExchangeVelocitiesHeadOn) {
  Make(20, 500, 20, -500);
  sim->Stepping().StepHeadless();
  EXPECT_EQ(sim->Stepping().EventCount(), 1u);
  EXPECT_NEAR(A()->vx, -500, 1e-9);
  EXPECT_NEAR(B()->vx, 500, 1e-9);
  // They met at contact after 0.1 nm / 1000 m/s = 1e-4 ns, the end of the step.
  EXPECT_NEAR(B()->x - A()->x, 0.2, 1e-9);
}

TEST_F(TwoDiscs, LightOnHeavyBouncesBack) {
  Make(1, 100, 3, 0, 0.005);
  sim->Stepping().StepHeadless();
  EXPECT_NEAR(A()->vx, -50, 1e-9);
  EXPECT_NEAR(B()->vx, 50, 1e-9);
  EXPECT_GT(A()->collisionVirial, 0);
}

TEST_F(HardSpheres, AGlancingContactChangesOnlyTheComponentAlongTheLineOfCentres) {
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.1",
       "mol A x 0 y 0 vx 1000 vy 0", "mol A x 0.2 y 0.15 vx 0 vy 0"});
  sim->SetRunState(RunState::Running);
  const double before = testing::KineticEnergy(*sim);
  sim->Stepping().StepHeadless();
  ASSERT_EQ(sim->Stepping().EventCount(), 1u);
  const CMol* a = Object<CMol>("A", 1);
  const CMol* b = Object<CMol>("A", 2);
  // The struck disc moves along the line of centres at contact, the striker
  // perpendicular to it: their velocities are orthogonal.
  EXPECT_NEAR(a->vx * b->vx + a->vy * b->vy, 0, 1e-6);
  EXPECT_NEAR(testing::KineticEnergy(*sim) / before, 1, 1e-12);
}

TEST_F(HardSpheres, OverlappingDiscsMovingApartAreLeftAlone) {
  Run({"use_auto_deltatime 0", "deltatime 1e-5", "objtype mol name A radius 0.1",
       "mol A x 0 y 0 vx -100 vy 0", "mol A x 0.15 y 0 vx 100 vy 0"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  EXPECT_EQ(sim->Stepping().EventCount(), 0u);
  EXPECT_EQ(Object<CMol>("A", 1)->vx, -100);
}

TEST_F(HardSpheres, OverlappingDiscsApproachingCollideAtOnce) {
  Run({"use_auto_deltatime 0", "deltatime 1e-5", "objtype mol name A radius 0.1",
       "mol A x 0 y 0 vx 100 vy 0", "mol A x 0.15 y 0 vx -100 vy 0"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  EXPECT_EQ(sim->Stepping().EventCount(), 1u);
  EXPECT_NEAR(Object<CMol>("A", 1)->vx, -100, 1e-9);
  EXPECT_NEAR(Object<CMol>("A", 2)->vx, 100, 1e-9);
}

TEST_F(HardSpheres, ContactsBeyondTheStepAreLeftForLater) {
  Run({"use_auto_deltatime 0", "deltatime 1e-5", "objtype mol name A radius 0.1",
       "mol A x 0 y 0 vx 100 vy 0", "mol A x 0.3 y 0 vx -100 vy 0"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();  // they close 0.002 nm of the 0.1 nm gap
  EXPECT_EQ(sim->Stepping().EventCount(), 0u);
  for (int k = 0; k < 60; ++k) sim->Stepping().StepHeadless();
  EXPECT_EQ(sim->Stepping().EventCount(), 1u);
}

TEST_F(HardSpheres, ACollisionAboveTheSpeedLimitEndsAtExactlyTheLimit) {
  Run({"use_auto_deltatime 0", "deltatime 1e-5", "objtype mol name A radius 0.1 mass 1000",
       "objtype mol name B radius 0.1 mass 1", "mol A x 0 y 0 vx 9000 vy 0",
       "mol B x 0.2005 y 0 vx -9000 vy 0"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  const CMol* light = Object<CMol>("B", 1);
  EXPECT_NEAR(light->speed, 10000, 1e-9);
  EXPECT_NEAR(light->vx, 10000, 1e-9);
}

TEST_F(HardSpheres, SameTypePairsAreListedOnceAndTypesPairFully) {
  Run({"objtype mol name A radius 0.05", "objtype mol name B radius 0.05",
       "mol A x 0 y 0 vx 0 vy 0", "mol A x 0.2 y 0 vx 0 vy 0", "mol A x 0.4 y 0 vx 0 vy 0",
       "mol B x 0.1 y 0.1 vx 0 vy 0", "mol B x 5 y 5 vx 0 vy 0"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  auto count = [](const CInteraction* interaction) {
    int n = 0;
    for (const PairRecord* p = interaction->FirstPair(); p; p = p->next) ++n;
    return n;
  };
  EXPECT_EQ(count(sim->InteractionFor("A", "A")), 3);  // all three within the 0.5 nm margin
  EXPECT_EQ(count(sim->InteractionFor("A", "B")), 3);  // the far B is paired with none
}

// The dense fluid (area fraction 0.5, about 35 collisions a step) over 3000
// steps: every collision is taken in time order, so no two discs ever
// overlap and none leaves the box (the invariant checker looks every 50 steps).
TEST(DenseFluid, NoDiscsEverOverlapOverALongRun) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  ASSERT_TRUE(sim.LoadScript(testing::BenchWorldsDir() + "/dense-fluid.vxw"));
  sim.SetRunState(RunState::Running);
  const uint64_t eventsBefore = sim.Stepping().EventCount();
  for (int step = 1; step <= 3000; ++step) {
    sim.Stepping().StepHeadless();
    if (step % 50 == 0) {
      ASSERT_EQ(CheckInvariants(sim), "") << "after step " << step;
    }
  }
  EXPECT_GT(sim.Stepping().EventCount() - eventsBefore, 3000u * 20u);
}

}  // namespace
}  // namespace talvex
