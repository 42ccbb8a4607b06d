#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "objects/molecule.h"
#include "script/text_format.h"
#include "support/physics.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using WallBounces = testing::TestWorld;

TEST_F(WallBounces, ElasticFaceReversesTheNormalComponent) {
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.1",
       "objtype wall name W elastic", "wall W x1 -1 y1 0 x2 1 y2 0",
       "mol A x 0 y 0.15 vx 30 vy -1000"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  const CMol* mol = Object<CMol>("A", 1);
  EXPECT_EQ(sim->Stepping().EventCount(), 1u);
  EXPECT_NEAR(mol->vx, 30, 1e-9);
  EXPECT_NEAR(mol->vy, 1000, 1e-9);
  // It touched the wall at its radius and came back: 0.05 nm down, 0.05 nm up.
  EXPECT_NEAR(mol->y, 0.15, 1e-9);
  EXPECT_GT(mol->collisionVirial, 0);
}

TEST_F(WallBounces, AnEndScattersLikeADiscOfNoRadius) {
  // Aimed at the end point (1, 0) from the right and a little above it: the
  // new direction is the mirror image about the line from the end to the centre.
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.1",
       "objtype wall name W elastic", "wall W x1 -1 y1 0 x2 1 y2 0",
       "mol A x 1.15 y 0.05 vx -1000 vy 0"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  ASSERT_EQ(sim->Stepping().EventCount(), 1u);
  const CMol* mol = Object<CMol>("A", 1);
  // At contact the centre is (1 + sqrt(0.01 - 0.0025), 0.05) from the end.
  const double nx = std::sqrt(0.0075) / 0.1, ny = 0.05 / 0.1;
  const double vn = -1000 * nx;
  EXPECT_NEAR(mol->vx, -1000 - 2 * vn * nx, 1e-6);
  EXPECT_NEAR(mol->vy, -2 * vn * ny, 1e-6);
  EXPECT_NEAR(mol->speed, 1000, 1e-9);
}

TEST_F(WallBounces, OverlappingAndApproachingBouncesAlmostAtOnce) {
  Run({"use_auto_deltatime 0", "deltatime 1e-5", "objtype mol name A radius 0.1",
       "objtype wall name W elastic", "wall W x1 -1 y1 0 x2 1 y2 0", "mol A x 0 y 0.05 vx 0 vy -10",
       "mol A x 0.5 y 0.05 vx 0 vy 10"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  EXPECT_EQ(sim->Stepping().EventCount(), 1u);
  EXPECT_NEAR(Object<CMol>("A", 1)->vy, 10, 1e-12);
  EXPECT_NEAR(Object<CMol>("A", 1)->y, 0.05 - 10 * 1e-7 + 10 * (1e-5 - 1e-7), 1e-12);
  EXPECT_EQ(Object<CMol>("A", 2)->vy, 10);  // moving away: left alone
}

// A molecule that reaches the wall just before the step ends bounces in that
// step; one that would reach it just after does not, at the face and at the
// ends alike. (Molecules far from their wall are passed over quickly; this is
// where such a shortcut would drop a bounce.)
TEST(WallReach, ABounceJustWithinTheStepHappensAndOneJustBeyondWaits) {
  struct Approach {
    const char* name;
    double startX, startY;  // where the centre would touch the wall, before backing off
    double directionX, directionY;
  };
  const double diagonal = std::sqrt(0.5);
  const Approach approaches[] = {
      {"face head-on", 0.3, 0.1, 0, -1},
      {"face at a slant", 0.3, 0.1, 0.6, -0.8},
      {"end along the wall", 1.1, 0, -1, 0},
      {"end from the diagonal", 1 + 0.1 * diagonal, 0.1 * diagonal, -diagonal, -diagonal},
  };
  const double speed = 1000, deltatime = 1e-4, path = speed * deltatime;
  for (const Approach& approach : approaches) {
    for (double fraction : {0.5, 0.999999, 1.000001, 3.0}) {
      SCOPED_TRACE(std::string(approach.name) + " at " + std::to_string(fraction));
      ResetRandom();
      ScriptedUiHost host;
      CSim sim(&host);
      const double x = approach.startX - approach.directionX * path * fraction;
      const double y = approach.startY - approach.directionY * path * fraction;
      for (const std::string& line :
           {std::string("use_auto_deltatime 0"), std::string("deltatime 1e-4"),
            std::string("objtype mol name A radius 0.1"),
            std::string("objtype wall name W elastic"), std::string("wall W x1 -1 y1 0 x2 1 y2 0"),
            Format("mol A x %.17g y %.17g vx %.17g vy %.17g", x, y, speed * approach.directionX,
                   speed * approach.directionY)}) {
        ASSERT_NE(sim.RunCommand(line), kError) << line;
      }
      sim.SetRunState(RunState::Running);
      sim.Stepping().StepHeadless();
      EXPECT_EQ(sim.Stepping().EventCount(), fraction < 1 ? 1u : 0u);
    }
  }
}

TEST_F(WallBounces, ThermalWallsEmitByTheCosineLawAtTheirTemperature) {
  // A wall at 45 degrees; every molecule hits it once. The emitted speeds
  // carry <v^2> = 3kT/m and the sine of the angle to the normal is uniform.
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.05 mass 40",
       "objtype wall name W temperature 300 thermal", "wall W x1 -10 y1 -10 x2 10 y2 10",
       "interaction null objtype1 A objtype2 A"});
  const double nx = std::sqrt(0.5), ny = -std::sqrt(0.5);  // towards the lower right
  int bins[4] = {0, 0, 0, 0};
  double sumSquares = 0;
  const int n = 400;
  for (int k = 0; k < n; ++k) {
    Run("del_objs A");
    Run("mol A x 0.1 y -0.1 vx -1000 vy 1000");
    sim->SetRunState(RunState::Running);
    sim->Stepping().StepHeadless();
    sim->SetRunState(RunState::Stopped);
    const CMol* mol = Object<CMol>("A", k + 1);
    ASSERT_NE(mol, nullptr);
    const double along = mol->cosine * ny * -1 + mol->sine * nx;  // sine of the angle to the normal
    EXPECT_GT(mol->cosine * nx + mol->sine * ny, 0);              // leaves on its own side
    bins[std::min(3, static_cast<int>((along + 1) * 2))]++;
    sumSquares += mol->speed * mol->speed;
  }
  const double expected = 3 * testing::kBoltzmann * 300 / (40 * testing::kAmu);
  EXPECT_NEAR(sumSquares / n / expected, 1, 0.12);
  for (int bin : bins) EXPECT_NEAR(bin, n / 4, 40);
}

TEST_F(WallBounces, WithoutItsOwnTemperatureTheWallUsesTheSystemTemperature) {
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "temperature 5",
       "objtype mol name A radius 0.05 mass 40",
       "objtype wall name W temperature 1000 system_thermal", "wall W x1 -1 y1 0 x2 1 y2 0",
       "mol A x 0 y 0.1 vx 0 vy -1000"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  // At 5 K a 40 amu molecule leaves at well under 200 m/s, at 1000 K near 800.
  EXPECT_LT(Object<CMol>("A", 1)->speed, 200);
}

TEST_F(WallBounces, SlidingTowardsTheFaceStillHitsIt) {
  // Moving mostly along the wall and away from the nearer end, slowly down onto the face.
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.1",
       "objtype wall name W elastic", "wall W x1 0 y1 0 x2 2 y2 0",
       "mol A x 0.05 y 0.105 vx 1000 vy -100"});
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  EXPECT_EQ(sim->Stepping().EventCount(), 1u);
  EXPECT_NEAR(Object<CMol>("A", 1)->vy, 100, 1e-9);
}

// A dilute gas takes the temperature of its walls: molecules that never meet
// each other, emitted by 300 K walls, hold 300 K on time average with the 2D
// Maxwell-Boltzmann share of slow ones (below 5 m/s: 1 - exp(-m v^2 / 2kT)).
TEST_F(WallBounces, ACollisionlessGasTakesTheTemperatureOfItsThermalWalls) {
  Run({"use_auto_deltatime 0", "deltatime 1e-3", "objtype mol name A radius 0.02 mass 40",
       "objtype wall name W temperature 300 thermal", "interaction null objtype1 A objtype2 A",
       "wall W x1 0 y1 0 x2 2 y2 0", "wall W x1 2 y1 0 x2 2 y2 2", "wall W x1 2 y1 2 x2 0 y2 2",
       "wall W x1 0 y1 2 x2 0 y2 0",
       "fillmol A left 0.1 right 1.9 bottom 0.1 top 1.9 speed_thermal 300 direction_random"});
  CObjType* gas = sim->FindType("A");
  while (sim->ObjectCount() > 4 + 400) gas->RemoveObject(gas->LastObject());
  sim->SetRunState(RunState::Running);
  // Settle for 2 ns (many wall visits for all but the slowest), then average over 6 ns.
  for (int step = 0; step < 2000; ++step) sim->Stepping().StepHeadless();
  double temperatureSum = 0;
  long slow = 0, seen = 0;
  int samples = 0;
  for (int step = 0; step < 6000; ++step) {
    sim->Stepping().StepHeadless();
    ++samples;
    temperatureSum += testing::KineticTemperature(*sim);
    testing::ForEachMolecule(*sim, [&](const CMol& m) {
      slow += m.vx * m.vx + m.vy * m.vy < 25;
      ++seen;
    });
  }
  EXPECT_NEAR(temperatureSum / samples, 300, 3);
  // Slow molecules are rare (0.02 % in the box); a few in the statistics, not a pile.
  const double slowShare = 1 - std::exp(-40 * testing::kAmu * 25 / (2 * testing::kBoltzmann * 300));
  EXPECT_LT(static_cast<double>(slow) / static_cast<double>(seen), 5 * slowShare);
}

}  // namespace
}  // namespace talvex
