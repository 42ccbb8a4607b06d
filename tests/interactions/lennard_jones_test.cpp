#include "interactions/lennard_jones.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objects/molecule.h"
#include "support/physics.h"
#include "script/text_format.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class LennardJones : public testing::TestWorld {
 protected:
  // Two molecules at distance r along x, at rest; one step computes their forces.
  void Pair(double r, const std::string& parameters = "") {
    Run({"objtype mol name A radius 0.05 mass 40",
         "interaction lennard_jones_int objtype1 A objtype2 A " + parameters,
         "mol A x 0 y 0 vx 0 vy 0", "mol A y 0 vx 0 vy 0 x " + Format("%.17g", r)});
    sim->SetRunState(RunState::Running);
    sim->StepHeadless();
  }
  const CMol& First() { return *Object<CMol>("A", 1); }
  const CMol& Second() { return *Object<CMol>("A", 2); }
  const CLennardJonesInt& Interaction() {
    return *static_cast<const CLennardJonesInt*>(sim->InteractionFor("A", "A"));
  }
};

TEST_F(LennardJones, AtTheEquilibriumSeparationThereIsNoForceAndTheWellDepth) {
  Pair(0.1);
  EXPECT_NEAR(First().forceX, 0, 1e-3);  // J/(mol nm); the stored 2^(-1/6) is not exact
  EXPECT_NEAR(First().pairPotentialEnergy, -500, 1e-6);
  EXPECT_NEAR(Second().pairPotentialEnergy, -500, 1e-6);
}

TEST_F(LennardJones, ForcesAreEqualAndOppositeAndMinusTheEnergySlope) {
  for (double r : {0.08, 0.095, 0.12, 0.2, 0.45}) {
    sim = std::make_unique<CSim>(&host);
    Pair(r);
    EXPECT_DOUBLE_EQ(First().forceX, -Second().forceX);
    const CLennardJonesInt& lj = Interaction();
    const double h = 1e-7;
    const double slope = (lj.PairEnergy(r + h) - lj.PairEnergy(r - h)) / (2 * h);
    // The force on the first molecule points away from the second when repulsive.
    EXPECT_NEAR(First().forceX, slope, std::fabs(slope) * 1e-5 + 1e-6) << "r = " << r;
    EXPECT_NEAR(First().pairPotentialEnergy + Second().pairPotentialEnergy, lj.PairEnergy(r), 1e-6);
    // The virial share is half of r F each.
    EXPECT_NEAR(First().forceVirial, 0.5 * r * lj.PairForce(r), std::fabs(r * lj.PairForce(r)) * 1e-9);
  }
}

TEST_F(LennardJones, NothingAtOrBeyondTheCutoff) {
  Pair(0.5, "cutoff 0.5");
  EXPECT_EQ(First().forceX, 0);
  EXPECT_EQ(First().pairPotentialEnergy, 0);
}

TEST_F(LennardJones, CoincidentMoleculesArePushedApartAlongTheDiagonal) {
  Pair(0, "max_pe 200");
  const double fcap = Interaction().PairForce(0);
  EXPECT_GT(fcap, 0);
  EXPECT_NEAR(First().forceX, -fcap * 0.7071067811865, 1e-6);
  EXPECT_NEAR(First().forceY, -fcap * 0.7071067811865, 1e-6);
  EXPECT_NEAR(Second().forceX, fcap * 0.7071067811865, 1e-6);
  EXPECT_NEAR(First().pairPotentialEnergy, 500 * 200, 1e-6);
}

TEST_F(LennardJones, TheInnerLineMeetsTheCurveAndReachesMaxPe) {
  Pair(0.3, "max_pe 0");
  const CLennardJonesInt& lj = Interaction();
  EXPECT_NEAR(lj.PairEnergy(0), 0, 1e-9);
  // With max_pe 0, (sigma / r_cap)^6 = 14/26; the inner line joins the curve there.
  const double rcap = 0.1 * 0.8908987183858887 / std::pow(14.0 / 26, 1.0 / 6);
  EXPECT_NEAR(lj.PairEnergy(rcap - 1e-12), lj.PairEnergy(rcap + 1e-12), 1e-3);
}

TEST_F(LennardJones, TheAutomaticStepFollowsMassWellDepthAndSeparation) {
  Run({"objtype mol name A mass 40", "objtype mol name B mass 4",
       "interaction lennard_jones_int objtype1 A objtype2 B welldepth 1 eqm_sepn 0.1"});
  sim->Prepare();
  sim->ChooseTimeStep();
  EXPECT_DOUBLE_EQ(sim->deltatime, 1.451e-6);
  EXPECT_EQ(sim->StepsPerBatch(), 35);  // ceil(5e-5 / 1.451e-6)
}

}  // namespace
}  // namespace talvex
