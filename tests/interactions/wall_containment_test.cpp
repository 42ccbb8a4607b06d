// A closed box of walls is never crossed, however hard a molecule is pushed
// into it: hostile worlds that once squeezed molecules out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "objects/molecule.h"
#include "script/text_format.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// The lower left corner is at the origin, so these are also the coordinates of the right and upper
// walls.
struct Box {
  double width, height;
};

// A test defines its object types first, because BuildBox refers to wall types by name, then adds
// the molecules, runs for a while and checks the final positions.
class WallContainment : public testing::TestWorld {
 protected:
  // Four walls of `sides` around [0, width] x [0, height], with `top` as the upper one.
  void BuildBox(Box box, std::string_view sides, std::string_view top) {
    // The walls run head to tail: floor to the right, right side up, top to the left, left side
    // down. %g rounds to six digits, but each corner is printed from the same numbers in both of
    // its walls, so the corners still meet. The string_views are copied because %s needs a
    // terminated string.
    const double w = box.width, h = box.height;
    Run({Format("wall %s x1 0 y1 0 x2 %g y2 0", std::string(sides).c_str(), w),
         Format("wall %s x1 %g y1 0 x2 %g y2 %g", std::string(sides).c_str(), w, w, h),
         Format("wall %s x1 %g y1 %g x2 0 y2 %g", std::string(top).c_str(), w, h, h),
         Format("wall %s x1 0 y1 %g x2 0 y2 0", std::string(sides).c_str(), h)});
  }

  void RunFor(double ns) {
    sim->SetRunState(RunState::Running);
    // The run is measured in simulated time, since most of these tests leave the step length to
    // the engine. The 1e-12 margin in the loop stops a rounding shortfall in the summed time from
    // costing an extra step.
    const double end = sim->Params().elapsedTime + ns;
    while (sim->Params().elapsedTime < end - 1e-12) sim->Stepping().StepHeadless();
    sim->SetRunState(RunState::Stopped);
  }

  // Every molecule's centre is inside the box, and every value is finite.
  void ExpectAllInside(Box box) {
    // Counted so that a world that lost all its molecules fails instead of passing with nothing to
    // check.
    int count = 0;
    for (int index = 0; index < sim->TypeCount(); ++index) {
      CObjType* type = sim->TypeAt(index);
      if (type->Category() != kMolecule) continue;
      for (CSimObject* object : type->Objects()) {
        const auto* mol = static_cast<const CMol*>(object);
        ++count;
        // The strict comparisons are also false for NaN and infinity, so a broken coordinate fails
        // here too, as does a centre exactly on a wall line.
        EXPECT_TRUE(mol->x > 0 && mol->x < box.width && mol->y > 0 && mol->y < box.height)
            << type->Name() << " " << mol->Id() << " at " << mol->x << ", " << mol->y;
      }
    }
    EXPECT_GT(count, 0);
    ExpectConsistent();
  }
};

TEST_F(WallContainment, FiveFastDiscsAmongColdThermalWalls) {
  const Box box{6, 4};
  Run({"objtype mol name L radius 0.1 mass 1", "objtype mol name H radius 0.2 mass 100",
       "objtype wall name T temperature 5 thermal"});
  BuildBox(box, "T", "T");
  Run({"mol L x 1 y 1 vx 10000 vy 3000", "mol L x 2 y 3 vx -7000 vy 7000",
       "mol L x 5 y 2 vx 2000 vy -9000", "mol H x 3 y 2 vx 1000 vy 500",
       "mol H x 4.5 y 1 vx -800 vy 900"});
  // 1 m/s is 1 nm/ns, so a molecule at 10000 m/s could cover 50 nm in this time, over eight box
  // widths.
  RunFor(0.005);
  ExpectAllInside(box);
}

TEST_F(WallContainment, AHeavyMoleculeDrivesALightOneOntoAThermalWall) {
  const Box box{3, 3};
  Run({"objtype mol name L radius 0.1 mass 1", "objtype mol name H radius 0.3 mass 1000",
       "objtype wall name T temperature 300 thermal"});
  BuildBox(box, "T", "T");
  // The light disc starts 0.02 above the floor, straight below the heavy one. They touch when the
  // centres are 0.4 apart, after the heavy disc has fallen 0.98, about 0.00033 ns into the run.
  Run({"mol L x 1.5 y 0.12 vx 0 vy 0", "mol H x 1.5 y 1.5 vx 0 vy -3000"});
  RunFor(0.005);
  ExpectAllInside(box);
}

TEST_F(WallContainment, LightAndHeavyMoleculesInATallBoxWithInteriorWalls) {
  const Box box{2, 4};
  Run({"objtype mol name L radius 0.05 mass 1", "objtype mol name H radius 0.15 mass 500",
       "objtype wall name E elastic", "objtype wall name T temperature 300 thermal"});
  BuildBox(box, "E", "T");
  // The first two walls leave 0.8 wide openings on opposite sides. The third stands free, and the
  // 0.2 gap above it admits the light discs (0.1 across) but not the heavy ones (0.3 across).
  Run({"wall E x1 0 y1 1.5 x2 1.2 y2 1.5", "wall E x1 0.8 y1 2.7 x2 2 y2 2.7",
       "wall E x1 1 y1 3.2 x2 1 y2 3.8"});
  SeedRandom(7);
  for (int k = 0; k < 13; ++k) {
    // Even k fill a row at y 0.4 and odd k one at 3.5, so neighbours in a row are 0.28 apart and
    // start without overlap.
    Run(Format("mol L x %g y %g speed_fixed 8000 direction_random", 0.1 + 0.14 * k,
               k % 2 == 0 ? 0.4 : 3.5));
  }
  Run({"mol H x 0.5 y 0.9 vx 3000 vy -2000", "mol H x 1.5 y 2.2 vx -2000 vy 3000",
       "mol H x 0.5 y 3.0 vx 2500 vy 2500"});
  RunFor(0.005);
  ExpectAllInside(box);
}

TEST_F(WallContainment, AHeavyPistonSweepsOntoALightMoleculeAboveTheFloor) {
  const Box box{2, 3};
  Run({"objtype mol name L radius 0.1 mass 1", "objtype wall name E elastic",
       "objtype piston name P walltype E vertical mass 10000 const_press 0"});
  BuildBox(box, "E", "E");
  // The piston leaves gaps of 0.01 at the sides, too narrow for a disc 0.2 across, so the molecule
  // cannot slip past. The piston's lower face starts 0.15 above the disc, which has only 0.05 of
  // room beneath it.
  Run({"piston P xleft 0.01 ytop 0.6 xright 1.99 ybottom 0.4 vy -1000",
       "mol L x 1 y 0.15 vx 0 vy 0"});
  RunFor(0.005);
  ExpectAllInside(box);
}

TEST_F(WallContainment, DiscsPlacedOverlappingEachOtherAndTheWalls) {
  const Box box{4, 2};
  Run({"objtype mol name A radius 0.3 mass 10", "objtype wall name E elastic"});
  BuildBox(box, "E", "E");
  SeedRandom(3);
  // Sixty discs of radius 0.3 cover the box twice over: they overlap each
  // other and the walls everywhere.
  for (int k = 0; k < 60; ++k) {
    // For draws between 0 and 1 the centres start at least 0.05 inside the box, though a disc may
    // reach 0.25 past a wall.
    Run(Format("mol A x %g y %g speed_fixed 500 direction_random", 0.05 + 3.9 * Random(),
               0.05 + 1.9 * Random()));
  }
  RunFor(0.002);
  ExpectAllInside(box);
}

TEST_F(WallContainment, AMoleculeExactlyOnAWallLineStaysOnTheSideItCameFrom) {
  const Box box{2, 2};
  Run({"use_auto_deltatime 0", "deltatime 1e-5", "objtype mol name A radius 0.1",
       "objtype wall name E elastic", "interaction null objtype1 A objtype2 A"});
  BuildBox(box, "E", "E");
  // Centres on the floor's line, one moving out through it, one along it.
  Run({"mol A x 1 y 0 vx 0 vy -500", "mol A x 0.5 y 0 vx 300 vy -1"});
  RunFor(0.001);
  ExpectAllInside(box);
}

// Random worlds: molecules of three masses at random places and speeds in
// boxes of every wall behaviour.
class RandomBoxes : public WallContainment, public ::testing::WithParamInterface<int> {};

TEST_P(RandomBoxes, KeepEveryMoleculeInside) {
  const int seed = GetParam();
  // Must precede the box, whose size comes from the same random sequence; the braces of Box fix
  // the order of the draws, width first.
  SeedRandom(seed);
  const Box box{1.5 + 3 * Random(), 1.5 + 3 * Random()};
  Run({"objtype mol name A radius 0.05 mass 1", "objtype mol name B radius 0.15 mass 40",
       "objtype mol name C radius 0.3 mass 2000", "objtype wall name E elastic",
       "objtype wall name T temperature 20 thermal"});
  // Six consecutive seeds cover all four pairings: 1 and 5 are wholly thermal, 2 and 4 have only a
  // thermal top, 3 has only an elastic top, and 6 is wholly elastic.
  BuildBox(box, seed % 2 == 0 ? "E" : "T", seed % 3 == 0 ? "E" : "T");
  const char* types[] = {"A", "B", "C"};
  for (int k = 0; k < 25; ++k) {
    Run(Format("mol %s x %g y %g speed_fixed %g direction_random", types[k % 3],
               0.02 + (box.width - 0.04) * Random(), 0.02 + (box.height - 0.04) * Random(),
               10000 * Random()));
  }
  RunFor(0.003);
  ExpectAllInside(box);
}

// Range leaves out its end, so the seeds are 1 to 60.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomBoxes, ::testing::Range(1, 61));

}  // namespace
}  // namespace talvex
