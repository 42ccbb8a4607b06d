/*
 * Drives walls and pistons through script commands and then inspects the resulting objects, types,
 * history entries and quantities. Types are declared before their objects, and a piston type names
 * a wall type that already exists. NewEntries is called before a command under test so that the
 * last entry read afterwards belongs to that command.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "objects/piston.h"
#include "objects/wall.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using Walls = testing::TestWorld;

TEST_F(Walls, MissingEndsBecomeZeroWithWarnings) {
  Run("objtype wall name W");
  NewEntries();
  EXPECT_EQ(Run("wall W x1 1 y1 2"), kWarning);
  EXPECT_EQ(NewEntries().back(),
            "! warning: supplied 0 as missing x2 co-ord; supplied 0 as missing y2 co-ord; ");
  const CWall* wall = Object<CWall>("W", 1);
  EXPECT_EQ(wall->x2, 0);
  // The direction runs from end 1 at (1, 2) to the supplied end 2 at (0, 0), giving (-1, -2) over
  // the length sqrt(5). The normal is that direction turned a quarter clockwise, (uy, -ux).
  EXPECT_NEAR(wall->ux, -1 / std::sqrt(5.0), 1e-12);
  EXPECT_NEAR(wall->uy, -2 / std::sqrt(5.0), 1e-12);
  EXPECT_DOUBLE_EQ(wall->nx, wall->uy);
  EXPECT_DOUBLE_EQ(wall->ny, -wall->ux);
}

TEST_F(Walls, AWallOfNoLengthHasTheUnitVectorOneOne) {
  Run({"objtype wall name W", "wall W x1 1 y1 1 x2 1 y2 1"});
  const CWall* wall = Object<CWall>("W", 1);
  // Equal ends leave no direction to divide out, so both components take the fixed value 1. Code
  // that uses ux and uy must not count on unit length here.
  EXPECT_EQ(wall->length, 0);
  EXPECT_EQ(wall->ux, 1.0);
  EXPECT_EQ(wall->uy, 1.0);
}

TEST_F(Walls, TypeIsWrittenWithItsTemperatureAndBehaviourFirst) {
  Run({"objtype wall name W", "objtype wall name E temperature 250 elastic linethick 3"});
  std::string fresh, elastic;
  Type<CWallType>("W")->WriteParams(fresh);
  Type<CWallType>("E")->WriteParams(elastic);
  EXPECT_EQ(fresh,
            "temperature 100 system_thermal thermal name \"W\" linered 0 lineblue 255 linegreen 0 "
            "linethick 2 ");
  EXPECT_EQ(elastic,
            "temperature 250 elastic name \"E\" linered 0 lineblue 255 linegreen 0 linethick 3 ");
  // Going back to the system's temperature only clears ownTemperature; the stored 250 is kept.
  Run("objtype wall name E system_thermal");
  EXPECT_FALSE(Type<CWallType>("E")->ownTemperature);
  EXPECT_EQ(Type<CWallType>("E")->temperature, 250);
}

TEST_F(Walls, HitTestingUsesTheDrawnBand) {
  Run({"objtype wall name W linethick 2", "wall W x1 0 y1 0 x2 2 y2 0"});
  const CWall* wall = Object<CWall>("W", 1);
  // At the default scale of 200 units per nm the band is 0.005 nm thick.
  EXPECT_TRUE(wall->IntersectsRect(0.9, -0.1, 1.1, 0.1));   // crosses the middle
  // The wall ends at x = 2, which lies inside this rectangle, so no side of the wall needs to run
  // right through it.
  EXPECT_TRUE(wall->IntersectsRect(1.9, -0.1, 2.2, 0.1));   // around an end
  EXPECT_FALSE(wall->IntersectsRect(0.9, 0.01, 1.1, 0.1));  // above it
  EXPECT_FALSE(wall->IntersectsRect(2.1, -0.1, 2.3, 0.1));  // beyond the end
}

using Pistons = testing::TestWorld;

TEST_F(Pistons, MissingCoordinatesAreCompletedWithAWarning) {
  Run({"objtype wall name W", "objtype piston name p walltype W"});
  NewEntries();
  EXPECT_EQ(Run("piston p xleft 1 ytop 2"), kWarning);
  const CPiston* piston = Object<CPiston>("p", 1);
  // A missing right or bottom edge is placed 0.5 from the given one: 1 + 0.5 across and 2 - 0.5
  // down. The rest position starts at the given left and top, and the velocity at 0.
  EXPECT_EQ(piston->xright, 1.5);
  EXPECT_EQ(piston->ybottom, 1.5);
  EXPECT_EQ(piston->xlrest, 1);
  EXPECT_EQ(piston->ytrest, 2);
  EXPECT_EQ(piston->vx, 0);
  EXPECT_EQ(NewEntries().back(), "! warning: supplied one or more missing co-ordinates; ");
}

TEST_F(Pistons, FullCoordinatesWarnOnlyAboutClipping) {
  Run({"objtype wall name W", "objtype piston name p walltype W"});
  NewEntries();
  // All the coordinates are given, so the only cause for a warning is vx, cut from 10000 to its
  // limit of 9000.
  EXPECT_EQ(Run("piston p xleft 0 ytop 1 xright 1 ybottom 0 xlrest 0 ytrest 1 vx 10000"), kWarning);
  EXPECT_EQ(Object<CPiston>("p", 1)->vx, 9000);
  EXPECT_EQ(NewEntries().back(), "! warning: 10000 clipped to 9000 after vx; ");
}

TEST_F(Pistons, ChangingTheDirectionZeroesTheCrossVelocity) {
  Run({"objtype wall name W", "objtype piston name p walltype W vertical",
       "piston p xleft 0 ytop 1 xright 1 ybottom 0 xlrest 0 ytrest 1 vx 5 vy 7"});
  // Repeating objtype for an existing name changes that type in place and reaches the pistons
  // already made from it. Horizontal motion keeps vx = 5 and drops vy = 7.
  Run("objtype piston name p walltype W horizontal");
  EXPECT_EQ(Object<CPiston>("p", 1)->vx, 5);
  EXPECT_EQ(Object<CPiston>("p", 1)->vy, 0);
}

TEST_F(Pistons, TypeIsWrittenWithItsWallTypeTwice) {
  Run({"objtype wall name W",
       "objtype piston name p walltype W spring_press 0.5 mass 200 horizontal"});
  std::string line;
  Type<CPistonType>("p")->WriteParams(line);
  EXPECT_EQ(line,
            "walltype \"W\" spring_press 0.5 horizontal name \"p\" walltype \"W\" damp_const 500 "
            "mass 200 ");
  // A wall type that does not exist is an error, and the piston type keeps the one it had.
  EXPECT_EQ(Run("objtype piston name p walltype Nope"), kError);
  EXPECT_EQ(Type<CPistonType>("p")->wallType, Type<CWallType>("W"));
}

TEST_F(Pistons, QuantitiesAndMoving) {
  Run({"objtype wall name W", "objtype piston name p walltype W",
       "piston p xleft 0 ytop 1 xright 1 ybottom 0 xlrest 0 ytrest 1"});
  EXPECT_NE(sim->Quantities().Find("p:const_press"), nullptr);
  // An object's quantity is named by type, id and field, while a type's own has no id. This must
  // be an ASSERT, as the pointer is dereferenced next.
  ASSERT_NE(sim->Quantities().Find("p:1:ydispl"), nullptr);
  EXPECT_FALSE(sim->Quantities().Find("p:1:ydispl")->Writable());
  EXPECT_TRUE(sim->Quantities().Find("p:1:ytrest")->Writable());
  EXPECT_EQ(Run("set p:1:ytrest 1.5"), kOk);
  CPiston* piston = Object<CPiston>("p", 1);
  // The piston's top is still at 1, below this rectangle's span of 1.2 to 1.3. The hit comes from
  // the rest position, whose top was just set to 1.5.
  EXPECT_TRUE(piston->IntersectsRect(0.5, 1.2, 0.6, 1.3));  // only the rest rectangle is there
  // Moving shifts the rest position together with the piston, so xlrest goes from 0 to 1 as xright
  // goes from 1 to 2.
  piston->MoveBy(1, 0);
  EXPECT_EQ(piston->xlrest, 1);
  EXPECT_EQ(piston->xright, 2);
}

}  // namespace
}  // namespace talvex
