/*
 * Runs interaction commands against small scripted worlds and checks the result code, the history
 * message, the stored interaction and the text it writes of itself. A command looks up its types,
 * reads its parameters and, if that succeeds, replaces the entry for the pair, which
 * InteractionFor finds with the types in either order. Successful replacements may also add named
 * quantities such as interaction:A:B:barrier, through which parameters can be reached later. The
 * last test pins the order of the prototypes, since they are fetched by number.
 */
#include <gtest/gtest.h>

#include "interactions/lennard_jones.h"
#include "interactions/mol_mol_reactive.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using Interactions = testing::TestWorld;

// WriteParams appends to the string it is given, so it starts empty. Each parameter ends in a
// space, which is why the expected texts do too.
std::string Written(const CInteraction* interaction) {
  std::string line;
  interaction->WriteParams(line);
  return line;
}

TEST_F(Interactions, NullBetweenWallAndMoleculeReplacesTheDefault) {
  Run({"objtype mol name M", "objtype wall name W"});
  EXPECT_STREQ(sim->InteractionFor("W", "M")->Name(), "wall_mol_default");
  EXPECT_EQ(Run("interaction null objtype1 W objtype2 M"), kOk);
  const CInteraction* interaction = sim->InteractionFor("M", "W");
  EXPECT_STREQ(interaction->Name(), "null");
  // Types are ordered by type index whichever was named first.
  EXPECT_EQ(interaction->Type1()->Name(), "M");
  EXPECT_EQ(Written(interaction), "objtype1 \"M\" objtype2 \"W\" ");
  ExpectConsistent();
}

TEST_F(Interactions, TypesGoToTheSlotOfTheirCategory) {
  // Null is put in first, so that finding the default afterwards proves the second command
  // replaced it.
  Run({"objtype mol name M", "objtype wall name W", "interaction null objtype1 W objtype2 M"});
  EXPECT_EQ(Run("interaction wall_mol_default objtype1 W objtype2 M"), kOk);
  EXPECT_EQ(sim->InteractionFor("M", "W")->Type1()->Name(), "M");
  EXPECT_EQ(sim->InteractionFor("M", "W")->Type2()->Name(), "W");
}

TEST_F(Interactions, ATypeWithItself) {
  Run({"objtype mol name A", "objtype mol name B"});
  EXPECT_EQ(Run("interaction lennard_jones_int objtype1 B objtype2 B"), kOk);
  EXPECT_STREQ(sim->InteractionFor("B", "B")->Name(), "lennard_jones_int");
  EXPECT_STREQ(sim->InteractionFor("A", "B")->Name(), "mol_mol_hard_int");
  // The pair's quantities appear under its type names, here the same name twice.
  EXPECT_NE(sim->Quantities().Find("interaction:B:B:cutoff"), nullptr);
}

TEST_F(Interactions, LennardJonesReadsClipsAndWritesItsParameters) {
  Run({"objtype mol name A", "objtype mol name B"});
  // The well depth of 80 is cut to 50, and the command still takes effect but returns a warning. B
  // is named first, yet the written form begins with A.
  EXPECT_EQ(Run("interaction lennard_jones_int objtype1 B objtype2 A welldepth 80 eqm_sepn 0.38 "
                "cutoff 0.85 max_pe 200"),
            kWarning);
  const auto* lj = static_cast<const CLennardJonesInt*>(sim->InteractionFor("A", "B"));
  EXPECT_EQ(lj->welldepth, 50);
  EXPECT_EQ(Written(lj),
            "objtype1 \"A\" objtype2 \"B\" welldepth 50 eqm_sepn 0.38 cutoff 0.85 max_pe 200 ");
  // Changes the existing object in place, so the pointer taken above stays valid and sees the new
  // value.
  EXPECT_EQ(Run("set interaction:A:B:welldepth 2"), kOk);
  EXPECT_EQ(lj->welldepth, 2);
  // A failed replacement leaves the table unchanged.
  EXPECT_EQ(Run("interaction lennard_jones_int objtype1 A objtype2 B bogus 3"), kError);
  // The same pointer, not just equal values: a command with an unknown parameter must fail before
  // the old interaction is given up.
  EXPECT_EQ(sim->InteractionFor("A", "B"), lj);
}

TEST_F(Interactions, ReactionNeedsReactantsAndAProduct) {
  Run({"objtype mol name A", "objtype mol name B", "objtype mol name C", "objtype wall name W"});
  // Empties the list, so that the last entry after each command below is that command's own
  // message.
  NewEntries();
  EXPECT_EQ(Run("interaction mol_mol_reactive_int objtype1 A objtype2 B"), kError);
  EXPECT_EQ(NewEntries().back(), "! at least product1 must be specified");
  EXPECT_EQ(Run("interaction mol_mol_reactive_int objtype1 A product1 C"), kError);
  EXPECT_EQ(NewEntries().back(), "! need both reactant types specified for interaction");
  EXPECT_EQ(Run("interaction mol_mol_reactive_int objtype1 A objtype2 B product1 W"), kError);
  EXPECT_EQ(NewEntries().back(), "! not a molecular type: W");
  // Two products are asked for but one is named. This is corrected to one with a warning, unlike
  // the missing reactant or product above, which are errors.
  EXPECT_EQ(Run("interaction mol_mol_reactive_int objtype1 A objtype2 B product1 C products 2"),
            kWarning);
  EXPECT_EQ(NewEntries().back(), "! warning: changed to 1 product as only one specified");
  const auto* reaction = static_cast<const CMolMolReactiveInt*>(sim->InteractionFor("A", "B"));
  EXPECT_EQ(reaction->products, 1);
  EXPECT_EQ(Written(reaction),
            "objtype1 \"A\" objtype2 \"B\" products 1 barrier 0 product1 \"C\" ");
}

TEST_F(Interactions, TwoProductReactionRoundTripsThroughItsWrittenForm) {
  Run({"objtype mol name A", "objtype mol name B", "objtype mol name C", "objtype mol name D",
       "interaction mol_mol_reactive_int objtype1 B objtype2 A products 2 barrier 12.5 product1 C "
       "product2 D"});
  const std::string written = Written(sim->InteractionFor("A", "B"));
  EXPECT_EQ(written,
            "objtype1 \"A\" objtype2 \"B\" products 2 barrier 12.5 product1 \"C\" product2 \"D\" ");
  // The written parameters, trailing space included, must be readable as a command; writing them
  // again must give the same text, or saved scripts would drift.
  EXPECT_EQ(Run("interaction mol_mol_reactive_int " + written), kOk);
  EXPECT_EQ(Written(sim->InteractionFor("A", "B")), written);
  EXPECT_NE(sim->Quantities().Find("interaction:A:B:barrier"), nullptr);
  // Deleting the second product also falls back to hard spheres.
  Run("deltype D");
  // A and B still exist and so still need an interaction, but the reaction cannot keep a product
  // whose type is gone.
  EXPECT_STREQ(sim->InteractionFor("A", "B")->Name(), "mol_mol_hard_int");
  ExpectConsistent();
}

TEST_F(Interactions, GalleryHasSevenPrototypesInOrder) {
  // The loop indexes this list up to kGallerySize, so a new prototype needs a name here at the
  // same position, or the loop reads past the end.
  const char* names[] = {"null",
                         "wall_mol_default",
                         "mol_mol_hard_int",
                         "mol_mol_reactive_int",
                         "lennard_jones_int",
                         "piston_mol_hard_int",
                         "mon_mol_default"};
  for (int id = 0; id < CSim::kGallerySize; ++id) {
    const CInteraction* prototype = sim->Interactions().Prototype(id);
    EXPECT_STREQ(prototype->Name(), names[id]);
    // Position and id must agree, because the checks below and other callers of Prototype pass the
    // number alone.
    EXPECT_EQ(prototype->GalleryId(), id);
    EXPECT_GT(std::string(prototype->Description()).size(), 20u);
  }
  // By the list above, 4 is lennard_jones_int, 3 is mol_mol_reactive_int and 0 is null, which
  // accepts types of any category.
  EXPECT_TRUE(sim->Interactions().Prototype(4)->Traits().usesForces);
  EXPECT_TRUE(sim->Interactions().Prototype(3)->Traits().hasProperties);
  EXPECT_TRUE(sim->Interactions().Prototype(0)->Traits().anyTypes);
}

}  // namespace
}  // namespace talvex
