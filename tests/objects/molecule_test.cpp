/*
 * Runs molecule commands and the creation routines behind them, then compares the resulting
 * velocities, ids and messages with worked values. Each test starts by defining a molecule type,
 * which makes the molecules, numbers them and packs them into rectangles. The mouse tests put the
 * creation state in place by hand and answer the dialogs through the host, so no window is needed.
 */
#include "objects/molecule.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/physical_constants.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using Molecules = testing::TestWorld;

// The direction is in degrees, counted from the x axis: 90 sends the whole speed into vy and gives
// a sine of 1. The tolerances absorb the rounding of the cosine.
TEST_F(Molecules, SpeedAndDirectionGiveTheVelocity) {
  Run("objtype mol name A");
  EXPECT_EQ(Run("mol A x 1 y 1 speed_fixed 100 direction_fixed 90"), kOk);
  const CMol* mol = Object<CMol>("A", 1);
  EXPECT_NEAR(mol->vx, 0, 1e-6);
  EXPECT_NEAR(mol->vy, 100, 1e-9);
  EXPECT_NEAR(mol->speed, 100, 1e-9);
  EXPECT_NEAR(mol->sine, 1, 1e-12);
}

// Only vx is given, so vy still comes from the speed and direction: 100 times the sine of 0.
TEST_F(Molecules, AnExplicitVelocityComponentWinsOverSpeedAndDirection) {
  Run("objtype mol name A");
  Run("mol A x 1 y 1 vx 5 speed_fixed 100 direction_fixed 0");
  const CMol* mol = Object<CMol>("A", 1);
  EXPECT_EQ(mol->vx, 5);
  EXPECT_NEAR(mol->vy, 0, 1e-12);
}

TEST_F(Molecules, MissingValuesWarnInOrder) {
  Run("objtype mol name A");
  NewEntries();
  EXPECT_EQ(Run("mol A vy 3"), kWarning);
  EXPECT_EQ(NewEntries().back(),
            "! warning: supplied 0 as missing x co-ord; supplied 0 as missing y co-ord; inserted 0 "
            "as missing x-vel; ");
}

TEST_F(Molecules, ThermalSpeedFollowsTheTemperature) {
  Run({"objtype mol name A mass 40", "temperature 300"});
  // <m v^2 / 2> = kT in two dimensions, over many molecules.
  double sumSquares = 0;
  // Two directions of motion hold kT/2 each, so the mean kinetic energy should be kT. For a
  // thermal distribution the mean of 400 molecules scatters by about 5 percent, half the band
  // allowed below.
  for (int k = 0; k < 400; ++k) Run("mol A x 0 y 0 speed_sys_thermal direction_random");
  for (CSimObject* o = sim->FindType("A")->FirstObject(); o; o = o->Next()) {
    const auto* mol = static_cast<CMol*>(o);
    sumSquares += mol->vx * mol->vx + mol->vy * mol->vy;
  }
  // The mass of 40 is in atomic mass units and is turned into kilograms, so that the energy can be
  // divided by Boltzmann's constant times 300 K.
  const double kinetic = 0.5 * 40 * physics::kAmu * sumSquares / 400;
  EXPECT_NEAR(kinetic / (physics::kBoltzmann * 300), 1.0, 0.1);
}

TEST_F(Molecules, AnErrorCreatesNothing) {
  Run("objtype mol name A");
  // The mol command does not accept left, though fillmol does. The valid x and y before it must
  // not leave a molecule behind.
  EXPECT_EQ(Run("mol A x 1 y 1 left 3"), kError);
  EXPECT_EQ(sim->ObjectCount(), 0);
  EXPECT_EQ(Run("mol A x 1 y 1 nonsense 3"), kError);
  EXPECT_EQ(sim->ObjectCount(), 0);
}

TEST_F(Molecules, TypeParametersAreClippedAndLineThicknessHeldToOne) {
  EXPECT_EQ(Run("objtype mol name A radius 2 linethick 3"), kWarning);
  EXPECT_EQ(Type<CMolType>("A")->radius, 0.5);
  EXPECT_EQ(Type<CMolType>("A")->lineThickness, 1);
  Run("objtype mol name A linethick -1");
  EXPECT_EQ(Type<CMolType>("A")->lineThickness, 0);
  EXPECT_EQ(Run("objtype mol name A top 3"), kError);
}

TEST_F(Molecules, PackingFillsRowsFromTheBottomUp) {
  Run("objtype mol name A radius 0.07");
  const auto* type = Type<CMolType>("A");
  const std::vector<Point> centres = type->PackPositions(1, 1, 0, 0, 0.07);
  // Centres keep 0.071 from the edges, a radius plus 0.001, and lie 0.142 apart in a row. A full
  // row ends at 0.923, as an eighth disc at 1.065 would not fit. Shifted rows start at 0.142 and
  // hold six. Rows rise by 0.071 times the root of 3, about 0.123, so the seventh lies at 0.809
  // and an eighth would pass the top.
  ASSERT_EQ(centres.size(), 46u);  // seven rows of 7, 6, 7, 6, 7, 6, 7
  EXPECT_DOUBLE_EQ(centres[0].x, 0.071);
  EXPECT_DOUBLE_EQ(centres[0].y, 0.071);
  EXPECT_DOUBLE_EQ(centres[7].x, 0.142);
  EXPECT_DOUBLE_EQ(centres[7].y, 0.071 * (1.7320508 + 1));
  // No two discs overlap.
  for (size_t a = 0; a < centres.size(); ++a) {
    for (size_t b = a + 1; b < centres.size(); ++b) {
      EXPECT_GE(std::hypot(centres[a].x - centres[b].x, centres[a].y - centres[b].y), 0.14);
    }
  }
  // The box is 0.1 wide, narrower than a disc of 0.14, and still yields one centre, in the middle
  // of the box.
  const std::vector<Point> single = type->PackPositions(0, 0, 0.1, 2, 0.07);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_DOUBLE_EQ(single[0].x, 0.05);
  EXPECT_DOUBLE_EQ(single[0].y, 1.0);
}

TEST_F(Molecules, CreationRoutinesLimitSpeedAndCountProducts) {
  Run("objtype mol name A");
  auto* type = Type<CMolType>("A");
  // This routine takes its angle in radians, unlike the command line. The speed of 20000 is cut to
  // the limit of 10000.
  const CMol* fast = type->CreateMolecule(0, 0, 20000, M_PI / 2, 0);
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fast->speed, 10000);
  EXPECT_NEAR(fast->vy, 10000, 1e-9);
  EXPECT_EQ(fast->Id(), 1);
  const CMol* product = type->CreateProductMolecule(0, 0, 10, 0);
  // Product molecules are numbered from 1000000000 in a series of their own, so the thermal
  // molecule made after them still gets id 2.
  EXPECT_EQ(product->Id(), 1000000000);
  EXPECT_EQ(type->CreateProductMolecule(0, 0, 10, 0)->Id(), 1000000001);
  EXPECT_EQ(type->LastId(), 1);  // product ids do not move the counter
  const CMol* thermal = type->CreateThermalMolecule(1, 1, 300, 0);
  EXPECT_EQ(thermal->Id(), 2);
  EXPECT_GT(thermal->speed, 0);
  ExpectConsistent();
}

TEST_F(Molecules, LimitSpeedKeepsTheDirection) {
  Run({"objtype mol name A", "mol A x 0 y 0 vx 6000 vy -10000"});
  CMol* mol = Object<CMol>("A", 1);
  EXPECT_NEAR(mol->speed, std::hypot(6000, 10000), 1e-9);  // reading does not limit
  mol->LimitSpeed();
  EXPECT_NEAR(mol->speed, 10000, 1e-9);
  EXPECT_NEAR(std::hypot(mol->vx, mol->vy), 10000, 1e-9);
  // Both components shrink by the same factor, about 0.857, from 6000 and -10000 to about 5145 and
  // -8575, so their ratio stays -0.6.
  EXPECT_NEAR(mol->vx / mol->vy, -0.6, 1e-12);
}

TEST_F(Molecules, MouseCreationBuildsTheCommand) {
  Run("objtype mol name A");
  auto* type = Type<CMolType>("A");
  // Draw Molecules opens on thermal speeds in random directions; here the
  // person chooses 50 m/s at 45 degrees.
  DrawMoleculesValues offered;
  // The host calls this when the type is chosen. It keeps the values the dialog opened with, for
  // the checks below, and returns changed ones as the person's choice.
  host.Answer<DrawMoleculesValues>([&](const DrawMoleculesValues& current) {
    offered = current;
    DrawMoleculesValues chosen = current;
    chosen.speedMode = DrawMoleculesValues::kFixed;
    chosen.speed = 50;
    chosen.fixedDirection = true;
    chosen.angle = 45;
    return std::optional(chosen);
  });
  ASSERT_TRUE(sim->ChooseCreateType(0));
  EXPECT_EQ(offered.speedMode, DrawMoleculesValues::kSystemThermal);
  EXPECT_FALSE(offered.fixedDirection);
  sim->Creation().current = {1.5, 0.5};
  // Pressing and releasing without moving makes a single molecule at the current point, and
  // creation is armed again for the next one.
  type->CreateButtonDown();
  type->CreateButtonUp();
  EXPECT_EQ(sim->Creation().state, CreateState::Armed);
  EXPECT_EQ(sim->History().Entries().back().text,
            "mol \"A\" x 1.5 y 0.5 speed_fixed 50 direction_fixed 45 id 1");

  // Dragging out a large rectangle asks first; Cancel creates nothing.
  sim->Creation().down = {-5, 5};
  sim->Creation().current = {5, -5};
  sim->Creation().state = CreateState::Dragging;
  host.QueueAnswer(MessageAnswer::Cancel);
  type->CreateButtonUp();
  EXPECT_EQ(sim->ObjectCount(), 1);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_NE(host.Messages()[0].find("close-packed molecules"), std::string::npos);
}

TEST_F(Molecules, CancellingDrawMoleculesDrawsNothing) {
  Run("objtype mol name A");
  ASSERT_TRUE(sim->ChooseCreateType(0));
  // No answer is set up for the dialog here, which counts as cancelling. Choosing the type still
  // returns true, but creation stays idle.
  EXPECT_EQ(sim->Creation().state, CreateState::Idle);
}

TEST_F(Molecules, ALargeFillAsksAboutTheMoleculesThatWillActuallyBeMade) {
  Run({"objtype mol name A radius 0.05", "objtype mol name B radius 0.05",
       "fillmol B left 0 top 1 right 1 bottom 0 speed_sys_thermal direction_random"});
  // The fill with B uses up part of the world's capacity, so the room left is smaller than
  // kMaxObjects. The two checks below make sure that the fill did so and that the room is still
  // large enough for the question to appear.
  const int room = kMaxObjects - sim->ObjectCount();
  ASSERT_GT(room, 151);
  ASSERT_LT(room, kMaxObjects);
  host.Answer<DrawMoleculesValues>([](const DrawMoleculesValues& v) { return std::optional(v); });
  ASSERT_TRUE(sim->ChooseCreateType(0));
  // A rectangle that would hold thousands of discs.
  sim->Creation().down = {-10, 10};
  sim->Creation().current = {10, -10};
  sim->Creation().state = CreateState::Dragging;
  host.QueueAnswer(MessageAnswer::Cancel);
  Type<CMolType>("A")->CreateButtonUp();
  ASSERT_EQ(host.Messages().size(), 1u);
  // The question must name the room that is left, not the far larger number of discs that the 20
  // by 20 rectangle would hold.
  EXPECT_NE(host.Messages()[0].find("create " + std::to_string(room) + " close-packed"),
            std::string::npos)
      << host.Messages()[0];
}

}  // namespace
}  // namespace talvex
