#include "interactions/lennard_jones.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "interactions/lj_pair_kernels.h"
#include "objects/molecule.h"
#include "script/text_format.h"
#include "support/physics.h"
#include "support/test_paths.h"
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
    sim->Stepping().StepHeadless();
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
    EXPECT_NEAR(First().forceVirial, 0.5 * r * lj.PairForce(r),
                std::fabs(r * lj.PairForce(r)) * 1e-9);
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
  sim->Stepping().Prepare();
  sim->Stepping().ChooseTimeStep();
  EXPECT_DOUBLE_EQ(sim->Params().deltatime, 1.451e-6);
  EXPECT_EQ(sim->Stepping().StepsPerBatch(), 35);  // ceil(5e-5 / 1.451e-6)
}

// The Lennard-Jones liquid of the benchmarks with every third molecule made
// a lighter, smaller kind, so that like and unlike pairs, each with its own
// parameters (the neon ones capped over much of their range), all act.
std::string TwoKindLiquid(const std::string& extraLines) {
  std::ifstream in(testing::BenchWorldsDir() + "/lj-liquid.vxw");
  std::ostringstream out;
  std::string line;
  int molecules = 0;
  while (std::getline(in, line)) {
    if (line.rfind("mol \"argon\"", 0) == 0 && ++molecules % 3 == 0) line.replace(5, 5, "neon");
    out << line << "\n";
    if (line.rfind("objtype mol", 0) == 0)
      out << "objtype mol name \"neon\" mass 20 radius 0.15;\n";
    if (line.rfind("interaction lennard_jones_int", 0) == 0) {
      out << "interaction lennard_jones_int objtype1 \"argon\" objtype2 \"neon\" welldepth 0.8 "
             "eqm_sepn 0.34 "
             "cutoff 0.8 max_pe 3;\n"
             "interaction lennard_jones_int objtype1 \"neon\" objtype2 \"neon\" welldepth 0.5 "
             "eqm_sepn 0.3 "
             "cutoff 0.7 max_pe 2;\n";
    }
  }
  return out.str() + extraLines;
}

// The force on each molecule from every other one, pair by pair over all of
// them, at the given positions.
void ExpectForcesFromAllPairs(const CSim& sim, const std::vector<CMol*>& molecules,
                              const std::vector<std::pair<double, double>>& at, int step) {
  const size_t count = molecules.size();
  std::vector<double> fx(count, 0), fy(count, 0), scale(count, 0);
  for (size_t a = 0; a < count; ++a) {
    for (size_t b = a + 1; b < count; ++b) {
      const auto* lj = static_cast<const CLennardJonesInt*>(
          sim.InteractionFor(molecules[a]->Type()->Name(), molecules[b]->Type()->Name()));
      const double dx = at[b].first - at[a].first, dy = at[b].second - at[a].second;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r >= lj->cutoff || r == 0) continue;
      const double f = lj->PairForce(r) / r;  // repulsive positive
      fx[a] -= f * dx, fy[a] -= f * dy;
      fx[b] += f * dx, fy[b] += f * dy;
      scale[a] += std::fabs(f * r), scale[b] += std::fabs(f * r);
    }
  }
  for (size_t k = 0; k < count; ++k) {
    const double tolerance = 1e-9 * scale[k] + 1e-9;
    ASSERT_NEAR(molecules[k]->forceX, fx[k], tolerance) << "molecule " << k << " at step " << step;
    ASSERT_NEAR(molecules[k]->forceY, fy[k], tolerance) << "molecule " << k << " at step " << step;
  }
}

// However far molecules travel between rebuilds of the pair lists, every pair
// closer than its cut-off acts at every step: slow movers (the lists are
// reused for many steps) and fast movers (they are rebuilt all the time), on
// the vector units and without them.
TEST(LennardJonesLists, EveryPairWithinTheCutoffActsAtEveryStep) {
  for (const char* pace : {"", "use_auto_deltatime 0 deltatime 6e-5;"}) {
    for (bool vector : {true, false}) {
      SCOPED_TRACE(std::string(pace) + (vector ? " vector" : " scalar"));
      AllowVectorKernels(vector);
      ResetRandom();
      ScriptedUiHost host;
      CSim sim(&host);
      ASSERT_NE(sim.ExecuteScriptText(TwoKindLiquid(pace)), kError);
      std::vector<CMol*> molecules;
      for (const char* kind : {"argon", "neon"}) {
        for (CSimObject* object : sim.FindType(kind)->Objects())
          molecules.push_back(static_cast<CMol*>(object));
      }
      sim.SetRunState(RunState::Running);
      std::vector<std::pair<double, double>> at(molecules.size());
      for (int step = 0; step < 240; ++step) {
        for (size_t k = 0; k < molecules.size(); ++k) at[k] = {molecules[k]->x, molecules[k]->y};
        sim.Stepping().StepHeadless();
        if (step % 6 == 5) ExpectForcesFromAllPairs(sim, molecules, at, step);
      }
    }
  }
  AllowVectorKernels(true);
}

std::vector<CMol*> AllMolecules(const CSim& sim) {
  std::vector<CMol*> molecules;
  for (const char* kind : {"argon", "neon"}) {
    for (CSimObject* object : sim.FindType(kind)->Objects())
      molecules.push_back(static_cast<CMol*>(object));
  }
  return molecules;
}

// Steps once and checks the forces against every pair.
void StepAndExpectForcesFromAllPairs(CSim& sim, int step) {
  const std::vector<CMol*> molecules = AllMolecules(sim);
  std::vector<std::pair<double, double>> at;
  for (const CMol* m : molecules) at.emplace_back(m->x, m->y);
  sim.Stepping().StepHeadless();
  ExpectForcesFromAllPairs(sim, molecules, at, step);
}

// The pair lists outlive the world's own rebuilds; a molecule that jumps, a
// small shift, new molecules and removed ones still act as they should at
// the very next step.
TEST(LennardJonesLists, JumpsNewcomersAndRemovalsActAtTheNextStep) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  ASSERT_NE(sim.ExecuteScriptText(TwoKindLiquid("")), kError);
  sim.SetRunState(RunState::Running);
  for (int step = 0; step < 30; ++step) sim.Stepping().StepHeadless();
  const auto* lj = static_cast<const CLennardJonesInt*>(sim.InteractionFor("argon", "argon"));
  const uint64_t searches = lj->PairSearches();

  // Across the box by command, and by a direct jump no rebuild is asked for.
  CMol* far = AllMolecules(sim)[5];
  const CMol* target = AllMolecules(sim)[200];
  ASSERT_NE(
      sim.RunCommand(Format("change mol \"%s\" id %ld x %.17g y %.17g", far->Type()->Name().c_str(),
                            far->Id(), target->x + 0.45, target->y)),
      kError);
  StepAndExpectForcesFromAllPairs(sim, 30);
  AllMolecules(sim)[17]->x = AllMolecules(sim)[300]->x + 0.5;
  AllMolecules(sim)[17]->y = AllMolecules(sim)[300]->y;
  StepAndExpectForcesFromAllPairs(sim, 31);
  AllMolecules(sim)[40]->x += 0.05;
  StepAndExpectForcesFromAllPairs(sim, 32);
  EXPECT_GT(lj->PairSearches(), searches);

  sim.SetRunState(RunState::Stopped);
  ASSERT_NE(sim.RunCommand("del_objs \"neon\""), kError);
  ASSERT_TRUE(sim.FindType("neon")->Objects().empty());
  sim.SetRunState(RunState::Running);
  for (int step = 33; step < 36; ++step) StepAndExpectForcesFromAllPairs(sim, step);
  sim.SetRunState(RunState::Stopped);
  const size_t before = AllMolecules(sim).size();
  const CMol* neighbour = AllMolecules(sim)[100];
  ASSERT_NE(sim.RunCommand(Format("mol \"argon\" x %.17g y %.17g vx 0 vy 0", neighbour->x,
                                  neighbour->y + 0.42)),
            kError);
  ASSERT_EQ(AllMolecules(sim).size(), before + 1);
  sim.SetRunState(RunState::Running);
  for (int step = 36; step < 40; ++step) StepAndExpectForcesFromAllPairs(sim, step);
}

// Molecules spread far apart have no pairs; gathered into a crowd by direct
// jumps (no rebuild asked for), they have many more than the list had room
// for, and every one of them acts at the next step.
TEST(LennardJonesLists, ACrowdGatheredAtOnceActsAtTheNextStep) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  std::vector<std::string> lines = {
      "sim_size left -20 bottom -20 width 40 height 40", "objtype mol name A mass 40 radius 0.1",
      "interaction lennard_jones_int objtype1 A objtype2 A welldepth 1 eqm_sepn 0.3 cutoff 0.8"};
  for (int k = 0; k < 64; ++k) {
    lines.push_back(Format("mol A x %d y %d vx 0 vy 0", 4 * (k % 8) - 14, 4 * (k / 8) - 14));
  }
  for (const std::string& line : lines) ASSERT_NE(sim.RunCommand(line), kError) << line;
  sim.SetRunState(RunState::Running);
  sim.Stepping().StepHeadless();
  std::vector<CMol*> molecules;
  for (CSimObject* object : sim.FindType("A")->Objects())
    molecules.push_back(static_cast<CMol*>(object));
  ASSERT_EQ(molecules.size(), 64u);
  for (size_t k = 0; k < molecules.size(); ++k) {
    molecules[k]->x = 0.31 * static_cast<double>(k % 8);
    molecules[k]->y = 0.31 * static_cast<double>(k / 8);
  }
  std::vector<std::pair<double, double>> at;
  for (const CMol* m : molecules) at.emplace_back(m->x, m->y);
  sim.Stepping().StepHeadless();
  ExpectForcesFromAllPairs(sim, molecules, at, 1);
}

}  // namespace
}  // namespace talvex
