/*
 * Drives a world by command lines and checks the tables it keeps in step: types, the interaction
 * for each pair of types, object ids and counts, and named quantities. Types are addressed by
 * position, which shifts when one is added or deleted, so several tests look up the same pair
 * before and after such a change. Many tests end with ExpectConsistent, which guards against
 * damage their own checks would miss. The view mapping tests use a bare world without a host and
 * check plain arithmetic.
 */
#include "engine/sim.h"

#include <gtest/gtest.h>

#include "engine/alive_registry.h"
#include "model/interaction.h"
#include "objects/molecule.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using World = testing::TestWorld;

// Takes positions in the type order, not the order of entry. The result of At is used unchecked,
// so both positions must exist.
std::string InteractionName(const CSim& sim, int i, int j) {
  return sim.Interactions().At(i, j)->Name();
}

TEST_F(World, TypesAreOrderedByCategoryAndTheTableHoldsDefaults) {
  // B is entered after the wall W but must come before it, which moves W from position 1 to 2
  // along with its interactions.
  EXPECT_EQ(Run({"objtype mol name A", "objtype wall name W", "objtype mol name B"}), kOk);
  ASSERT_EQ(sim->TypeCount(), 3);
  EXPECT_EQ(sim->TypeAt(0)->Name(), "A");
  EXPECT_EQ(sim->TypeAt(1)->Name(), "B");
  EXPECT_EQ(sim->TypeAt(2)->Name(), "W");
  EXPECT_EQ(InteractionName(*sim, 0, 0), "mol_mol_hard_int");
  EXPECT_EQ(InteractionName(*sim, 0, 1), "mol_mol_hard_int");
  EXPECT_EQ(InteractionName(*sim, 1, 1), "mol_mol_hard_int");
  EXPECT_EQ(InteractionName(*sim, 0, 2), "wall_mol_default");
  EXPECT_EQ(InteractionName(*sim, 1, 2), "wall_mol_default");
  // "null" is the name of an interaction; the table still holds an object for this pair.
  EXPECT_EQ(InteractionName(*sim, 2, 2), "null");
  ExpectConsistent();
}

TEST_F(World, DefaultInteractionsFollowTheCategories) {
  Run({"objtype mol name M", "objtype wall name W", "objtype piston name P walltype W",
       "objtype monitor name Q", "objtype textbox name T", "objtype graph name G",
       "objtype slider name S"});
  // M takes position 0, W 1, P 2, Q 3 and the text box, graph and slider 4 to 6, so row 0 shows
  // what a molecule does with each other category.
  ASSERT_EQ(sim->TypeCount(), 7);
  EXPECT_EQ(InteractionName(*sim, 0, 1), "wall_mol_default");
  EXPECT_EQ(InteractionName(*sim, 0, 2), "piston_mol_hard_int");
  EXPECT_EQ(InteractionName(*sim, 0, 3), "mon_mol_default");
  for (int j = 4; j < 7; ++j) EXPECT_EQ(InteractionName(*sim, 0, j), "null");
  EXPECT_EQ(InteractionName(*sim, 1, 2), "null");
  EXPECT_EQ(InteractionName(*sim, 3, 3), "null");
  ExpectConsistent();
}

TEST_F(World, DeletingTheMiddleTypeKeepsTheOtherInteractions) {
  Run({"objtype mol name A", "objtype mol name B", "objtype mol name C",
       "interaction lennard_jones_int objtype1 A objtype2 C welldepth 2",
       "interaction null objtype1 A objtype2 A"});
  // Removing B moves C from position 2 to 1, so the A and C entry must move from (0, 2) to (0, 1).
  // The two interactions set by hand differ from the default, which makes a misplaced entry
  // visible.
  EXPECT_EQ(Run("deltype B"), kOk);
  ASSERT_EQ(sim->TypeCount(), 2);
  EXPECT_EQ(InteractionName(*sim, 0, 0), "null");
  EXPECT_EQ(InteractionName(*sim, 0, 1), "lennard_jones_int");
  EXPECT_EQ(InteractionName(*sim, 1, 1), "mol_mol_hard_int");
  EXPECT_NE(sim->Quantities().Find("interaction:A:C:welldepth"), nullptr);
  ExpectConsistent();
}

TEST_F(World, IdsCountPerTypeAndNeverGoBack) {
  // An explicit id of 5 lifts the counter, so the molecule without an id gets 6.
  Run({"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0 id 5", "mol A x 1 y 1 vx 0 vy 0"});
  EXPECT_NE(Object<CMol>("A", 5), nullptr);
  EXPECT_NE(Object<CMol>("A", 6), nullptr);
  // The huge id must not drag the counter along: id 7 is in use after these two lines.
  Run("mol A x 1 y 1 vx 0 vy 0 id 2000000");
  Run("mol A x 1 y 1 vx 0 vy 0");
  EXPECT_NE(Object<CMol>("A", 7), nullptr);
  // Deleting the newest does not lower the counter.
  Run({"select A 7", "seln_delete", "mol A x 1 y 1 vx 0 vy 0"});
  EXPECT_EQ(Object<CMol>("A", 7), nullptr);
  EXPECT_NE(Object<CMol>("A", 8), nullptr);
  ExpectConsistent();
}

TEST_F(World, The501stObjectIsRefusedAndTheWarningShownOnce) {
  // The area has room for more than the limit, so the fill itself stops at 500 and causes the one
  // message. The two refused molecules below fail without another.
  Run({"objtype mol name A", "fillmol A left -10 top 10 right 10 bottom -10"});
  ASSERT_EQ(sim->ObjectCount(), 500);
  EXPECT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(Run("mol A x 0 y 0 vx 0 vy 0"), kError);
  EXPECT_EQ(Run("mol A x 0 y 0 vx 0 vy 0"), kError);
  EXPECT_EQ(sim->ObjectCount(), 500);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_NE(host.Messages()[0].find("more than 500 objects"), std::string::npos);
  // The limit counts the objects present, not those ever made, so one deletion makes room for one
  // molecule.
  Run({"select A 1", "seln_delete"});
  EXPECT_EQ(Run("mol A x 0 y 0 vx 0 vy 0"), kOk);
  EXPECT_EQ(sim->ObjectCount(), 500);
  EXPECT_EQ(host.Messages().size(), 1u);
  ExpectConsistent();
}

TEST_F(World, QuantityRegistryIsSortedAndFollowsItsOwners) {
  Run({"objtype mol name zeta", "objtype mol name alpha"});
  const auto& quantities = sim->Quantities().All();
  // The strict comparison rules out duplicate names as well as wrong order.
  for (size_t k = 1; k < quantities.size(); ++k) {
    EXPECT_LT(quantities[k - 1]->Name(), quantities[k]->Name());
  }
  ASSERT_NE(sim->Quantities().Find("alpha:mass"), nullptr);
  // A mere beginning of a name must not match.
  EXPECT_EQ(sim->Quantities().Find("alpha:mas"), nullptr);
  Run("deltype alpha");
  EXPECT_EQ(sim->Quantities().Find("alpha:mass"), nullptr);
  EXPECT_NE(sim->Quantities().Find("zeta:radius"), nullptr);
  EXPECT_NE(sim->Quantities().Find("sim:time"), nullptr);
}

TEST_F(World, ResetEmptiesTheWorldButKeepsHistoryAndWorldRectangle) {
  Run({"temperature 500", "sim_size left 1 bottom 1 width 5 height 4", "objtype mol name A",
       "mol A x 1 y 1 vx 0 vy 0"});
  // Taken before the reset, because the reset adds one entry of its own while keeping the earlier
  // ones.
  const size_t historySize = sim->History().Entries().size();
  EXPECT_EQ(Run("reset"), kOk);
  EXPECT_EQ(sim->TypeCount(), 0);
  EXPECT_EQ(sim->ObjectCount(), 0);
  EXPECT_EQ(sim->Params().temperature, 100);
  EXPECT_EQ(sim->GetWorldRect().width, 5);
  EXPECT_EQ(sim->History().Entries().size(), historySize + 1);
  EXPECT_EQ(sim->History().Entries().back().text, "reset");
  ExpectConsistent();
}

TEST(ViewMapping, FitsTheWorldIntoTheClientArea) {
  CSim sim;
  // A 400 by 200 client area is wider than the default 3.765 x 2.25 world: fit by height.
  sim.SetViewRect({0, -200, 400, 0});
  // Width would allow 400 / 3.765, about 106, and height 200 / 2.25, about 89. The smaller scale
  // is used so that the whole world fits, which leaves bars at the sides.
  EXPECT_DOUBLE_EQ(sim.Mapping().Scale(), 200 / 2.25);
  EXPECT_TRUE(sim.Mapping().HasBars());
  // The world's centre lands at the client's centre.
  const LogicalPoint centre = sim.Mapping().ToView(3.765 / 2, 0.25 + 2.25 / 2);
  EXPECT_NEAR(centre.x, 200, 1);
  EXPECT_NEAR(centre.y, -100, 1);  // y runs upwards from the top edge at 0
  double x = 0, y = 0;
  sim.Mapping().ToWorld(centre, x, y);
  // One view unit is about 0.011 world units at this scale, so the tolerance is less than two
  // units.
  EXPECT_NEAR(x, 3.765 / 2, 0.02);
  EXPECT_NEAR(y, 0.25 + 2.25 / 2, 0.02);

  // A client area without width would give a scale of 0; a fixed 200 is expected instead.
  sim.SetViewRect({0, 0, 0, 100});
  EXPECT_EQ(sim.Mapping().Scale(), 200);
  sim.SetViewRect({0, 0, 400, 1000});  // tall: fit by width
  EXPECT_DOUBLE_EQ(sim.Mapping().Scale(), 400 / 3.765);
}

TEST(ViewMapping, PointsOutsideThe32BitRangeMapToTheIntegerMinimum) {
  CSim sim;
  // Converting a double beyond the integer range is undefined in C++, so one fixed result is
  // demanded for both directions.
  const LogicalPoint far = sim.Mapping().ToView(1e300, -1e300);
  EXPECT_EQ(far.x, INT32_MIN);
  EXPECT_EQ(far.y, INT32_MIN);
  sim.RunCommand("gridsize 0.25");
  // With a grid of 0.25 the point lies at 1.48 and -0.52 cells, which snap to 1 and -1. Cutting
  // towards zero would turn the second into 0.
  const Point snapped = sim.SnapToGrid({0.37, -0.13});
  EXPECT_DOUBLE_EQ(snapped.x, 0.25);
  EXPECT_DOUBLE_EQ(snapped.y, -0.25);
}

TEST_F(World, ApplicableInteractionsAndUniqueNames) {
  Run({"objtype mol name molecule1", "objtype wall name graph1", "objtype mol name molecule2"});
  std::vector<CInteraction*> list;
  ASSERT_EQ(sim->ApplicableInteractions("graph1", "molecule1", list), kOk);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0]->Name(), "null");
  EXPECT_STREQ(list[1]->Name(), "wall_mol_default");
  // The list still holds two entries from the call before; a size of 4 shows that it is refilled,
  // not extended.
  sim->ApplicableInteractions("molecule1", "molecule2", list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_STREQ(list[3]->Name(), "lennard_jones_int");
  EXPECT_EQ(sim->ApplicableInteractions("nope", "molecule1", list), kError);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(sim->MakeUniqueTypeName("molecule"), "molecule3");
  // The wall named graph1 blocks that name for every category, so the next free number is 2.
  EXPECT_EQ(sim->MakeUniqueTypeName("graph"), "graph2");
}

TEST_F(World, AliveRegistryTracksDestruction) {
  // Copied out first, since the world cannot be asked once it is gone. A later world must get
  // another index, or an old one would seem alive again.
  const size_t index = sim->AliveIndex();
  EXPECT_TRUE(IsAlive(index));
  sim.reset();
  EXPECT_FALSE(IsAlive(index));
  CSim another;
  EXPECT_NE(another.AliveIndex(), index);
}

}  // namespace
}  // namespace talvex
