// Specify Interactions and the two interaction dialogs, answered by a
// scripted host: what they offer, and the lines they record.
#include "interactions/interaction_editing.h"

#include <gtest/gtest.h>

#include "engine/interaction_chooser.h"
#include "interactions/lennard_jones.h"
#include "interactions/mol_mol_reactive.h"
#include "objects/molecule.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// Drives the interaction chooser as a user would, choosing a pair of types, then an entry, then
// answering a dialog, and checks what was offered and which history lines came out. The scripted
// host stands in for the dialogs: a test registers an answer before the call that opens one, and
// Recorded collects the lines written meanwhile. ReactionEditing adds four molecule types whose
// masses, radii and energies are chosen so that sums can be checked by hand. The reaction texts
// and commands are also tested directly, without a chooser.
class InteractionEditing : public testing::TestWorld {
 protected:
  // History lines recorded while f runs.
  template <class F>
  std::vector<std::string> Recorded(F f) {
    // Throws away what was recorded earlier, since NewEntries returns the entries added since it
    // was last called. Without this the set-up lines would be counted as f's.
    NewEntries();
    f();
    return NewEntries();
  }
};

TEST_F(InteractionEditing, ListsOnlyTypesThatInteractAndPairsWithTheirGallery) {
  Run({"objtype mol name A", "objtype textbox name T", "objtype wall name W", "objtype mol name B",
       "objtype graph name G", "objtype slider name S"});
  InteractionChooser chooser(*sim);
  // Textbox, graph and slider types are left out. The order is not that of definition: W was
  // defined before B. First, Second and ChoosePair use positions in this list.
  EXPECT_EQ(chooser.TypeNames(), (std::vector<std::string>{"A", "B", "W"}));
  EXPECT_EQ(chooser.First(), 0);
  EXPECT_EQ(chooser.Second(), 0);
  EXPECT_EQ(chooser.Entries(),
            (std::vector<std::string>{"null", "mol_mol_hard_int  (currently active)",
                                      "mol_mol_reactive_int", "lennard_jones_int"}));
  // An index into this pair's entries, not a gallery id: the same number means another interaction
  // once the pair changes.
  EXPECT_EQ(chooser.ActiveIndex(), 1);
  chooser.ChoosePair(2, 0);  // wall and molecule, either way round
  EXPECT_EQ(chooser.Entries(),
            (std::vector<std::string>{"null", "wall_mol_default  (currently active)"}));
  EXPECT_EQ(chooser.Description(0),
            "Objects do not interact at all; they pass straight through each other.");
  EXPECT_EQ(chooser.Description(-1), "(none selected)");
  // This pair has two entries, so 2 is just past the end. Any index the dialog may hold, even -1
  // for no selection, must give a text.
  EXPECT_EQ(chooser.Description(2), "no description");
  EXPECT_TRUE(chooser.CanMakeActive(0));
  EXPECT_FALSE(chooser.CanMakeActive(1));   // already active
  EXPECT_FALSE(chooser.CanEditDetails(1));  // has no details
}

TEST_F(InteractionEditing, NextPairWalksEveryUnorderedPairAndWraps) {
  Run({"objtype mol name A", "objtype mol name B", "objtype wall name W"});
  InteractionChooser chooser(*sim);
  // Three types make six unordered pairs. The walk starts from (0, 0), so that pair comes sixth,
  // and the seventh step shows that the cycle begins again.
  const std::pair<int, int> expected[] = {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}, {0, 0}, {0, 1}};
  for (const auto& [first, second] : expected) {
    chooser.ShowNextPair();
    EXPECT_EQ(chooser.First(), first);
    EXPECT_EQ(chooser.Second(), second);
  }
  chooser.ChoosePair(2, 1);  // taken in order: (1, 2) comes next to (2, 2)
  chooser.ShowNextPair();
  EXPECT_EQ(std::make_pair(chooser.First(), chooser.Second()), std::make_pair(2, 2));
  chooser.ShowFirstPair();
  EXPECT_EQ(std::make_pair(chooser.First(), chooser.Second()), std::make_pair(0, 0));

  // After a reset there are no types and thus no pairs. Stepping must still return, and the active
  // index must be one that Description takes as no selection.
  Run("reset");
  InteractionChooser empty(*sim);
  empty.ShowNextPair();
  EXPECT_TRUE(empty.Entries().empty());
  EXPECT_EQ(empty.Description(empty.ActiveIndex()), "(none selected)");
}

TEST_F(InteractionEditing, ChoosingAnInteractionWithoutDetailsRecordsOneLine) {
  Run({"objtype mol name A", "objtype wall name W"});
  InteractionChooser chooser(*sim);
  chooser.ChoosePair(1, 0);
  // The line names the types in the order they were chosen, W first, while the lookup further down
  // finds the same interaction with A first.
  EXPECT_EQ(Recorded([&] { chooser.MakeActive(0); }),
            (std::vector<std::string>{"interaction null objtype1 \"W\" objtype2 \"A\""}));
  EXPECT_EQ(chooser.ActiveIndex(), 0);
  EXPECT_EQ(chooser.Entries()[0], "null  (currently active)");
  EXPECT_TRUE(sim->InteractionFor("A", "W")->IsNull());
  // Choosing the active entry again must not add a line, or the history would fill with commands
  // that change nothing.
  EXPECT_TRUE(Recorded([&] { chooser.MakeActive(0); }).empty());  // already active
}

TEST_F(InteractionEditing, LennardJonesBecomesActiveOnlyWhenItsDialogIsConfirmed) {
  Run({"objtype mol name A radius 0.06", "objtype mol name B radius 0.09"});
  InteractionChooser chooser(*sim);
  chooser.ChoosePair(0, 1);
  // Position in the list for two molecule types, confirmed by the next line before it is used.
  const int lj = 3;
  ASSERT_EQ(chooser.Entries()[lj], "lennard_jones_int");

  // No answer is registered yet, so the dialog is cancelled: nothing is recorded and the old
  // interaction stays in place.
  EXPECT_TRUE(Recorded([&] { chooser.MakeActive(lj); }).empty());  // the host cancels
  EXPECT_STREQ(sim->InteractionFor("A", "B")->Name(), "mol_mol_hard_int");

  LennardJonesValues offered;
  // The handler runs later, inside MakeActive, and writes to offered by reference. A filled
  // optional confirms the dialog with those values, an empty one cancels it.
  host.Answer<LennardJonesValues>([&](const LennardJonesValues& values) {
    offered = values;
    LennardJonesValues answer = values;
    answer.welldepth = 2.5;
    return std::optional(answer);
  });
  const auto lines = Recorded([&] { chooser.MakeActive(lj); });
  // With nothing stored for the pair, the separation offered is 0.06 + 0.09 = 0.15 nm.
  EXPECT_NEAR(offered.separation, 0.15, 1e-12);  // new: the two radii
  EXPECT_EQ(offered.cutoff, 0.5);
  ASSERT_EQ(lines.size(), 1U);
  // Only the start is compared; the parameters that follow are checked through the stored object
  // instead.
  EXPECT_EQ(lines[0].rfind("interaction lennard_jones_int objtype1 \"A\" objtype2 \"B\"", 0), 0U);
  EXPECT_EQ(chooser.ActiveIndex(), lj);
  const auto* active = dynamic_cast<CLennardJonesInt*>(sim->InteractionFor("A", "B"));
  ASSERT_NE(active, nullptr);
  EXPECT_NEAR(active->eqmSepn, 0.15, 1e-12);
  EXPECT_EQ(active->welldepth, 2.5);

  // Editing the details again shows what is stored, not the radii again.
  Run("set interaction:A:B:eqm_sepn 0.3");
  ASSERT_TRUE(chooser.CanEditDetails(lj));
  // Cancels after noting what was offered, so the details can be inspected without changing them.
  host.Answer<LennardJonesValues>([&](const LennardJonesValues& values) {
    offered = values;
    return std::optional<LennardJonesValues>();
  });
  chooser.EditDetails(lj);
  EXPECT_NEAR(offered.separation, 0.3, 1e-12);
  EXPECT_EQ(offered.welldepth, 2.5);
}

class ReactionEditing : public InteractionEditing {
 protected:
  // A and B together have mass 60 and formation energy 15. C with D also has mass 60 but energy
  // 20, so the forward reaction takes up 5 kJ/mol.
  ReactionEditing() {
    Run({"objtype mol name A mass 40 radius 0.1 form_energy 10",
         "objtype mol name B mass 20 radius 0.08 form_energy 5",
         "objtype mol name C mass 30 radius 0.1 form_energy 0",
         "objtype mol name D mass 30 radius 0.05 form_energy 20"});
  }
  // Leaves barrier and reverse at their defaults; a test that needs them sets them on the result.
  ReactionValues Values(std::string p1, std::string p2, bool two) {
    ReactionValues values;
    values.reactant1 = "A";
    values.reactant2 = "B";
    values.product1 = std::move(p1);
    values.product2 = std::move(p2);
    values.twoProducts = two;
    return values;
  }
};

TEST_F(ReactionEditing, ForwardAndReverseAreRecordedForwardFirst) {
  InteractionChooser chooser(*sim);
  chooser.ChoosePair(0, 1);
  ReactionValues offered;
  // Starts from the offered values and changes only what a user would, so the reactants stay those
  // of the chosen pair.
  host.Answer<ReactionValues>([&](const ReactionValues& values) {
    offered = values;
    ReactionValues answer = values;
    answer.barrier = 12;
    answer.twoProducts = true;
    answer.reverse = true;
    answer.product1 = "C";
    answer.product2 = "D";
    return std::optional(answer);
  });
  const auto lines = Recorded([&] { chooser.MakeActive(2); });
  EXPECT_EQ(offered.moleculeTypes, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(offered.product1, "A");  // no product yet: the first entry
  // Both lines carry barrier 12, because the barrier is counted from the higher side. Forward the
  // total is 5 + 12 = 17, backward it is 12, and the difference is the 5 kJ/mol of the reaction.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "interaction mol_mol_reactive_int objtype1 \"A\" objtype2 \"B\" products 2 "
                       "barrier 12 product1 \"C\" product2 \"D\"",
                       "interaction mol_mol_reactive_int objtype1 \"C\" objtype2 \"D\" products 2 "
                       "barrier 12 product1 \"A\" product2 \"B\""}));
  const auto* reverse = dynamic_cast<CMolMolReactiveInt*>(sim->InteractionFor("C", "D"));
  ASSERT_NE(reverse, nullptr);
  // Products are held as pointers to the type objects, so identity is compared, not the name.
  EXPECT_EQ(reverse->product1, Type<CMolType>("A"));

  // Edit Details of the stored reaction opens on its products.
  host.Answer<ReactionValues>([&](const ReactionValues& values) {
    offered = values;
    return std::optional<ReactionValues>();
  });
  chooser.EditDetails(2);
  EXPECT_EQ(offered.product1, "C");
  EXPECT_EQ(offered.product2, "D");
  EXPECT_TRUE(offered.twoProducts);
  EXPECT_EQ(offered.barrier, 12);
}

TEST_F(ReactionEditing, TextsFollowTheChosenProducts) {
  struct Row {
    std::string p1, p2;
    bool two;
    double barrier;
    std::string equation, energy, total, notes;
  };
  const std::string massNote = "Warning: mass is not conserved by this reaction. ";
  const std::string fitNote =
      "Warning: products cannot fit into space left by reactants, and may be created "
      "overlapping each other or other objects.";
  // The energy change is products minus reactants, and the total barrier adds that change only
  // when it is positive: 5 + 5 = 10 for C + D, but 7 for C + C, where 0 - 15 = -15. In the second
  // row C is named but ignored, as there is one product, leaving mass 30 against 60. In the last
  // row the masses agree, but radii of 0.1 and 0.1 replace 0.1 and 0.08.
  const Row rows[] = {
      {"C", "D", true, 5, "Equation: A + B --> C + D",
       "Overall energy change in reaction = 5 kJ/mol (i.e. endothermic)",
       "Total energy barrier from reactants to products = 10 kJ/mol", ""},
      {"D", "C", false, 5, "Equation: A + B --> D",
       "Overall energy change in reaction = 5 kJ/mol (i.e. endothermic)",
       "Total energy barrier from reactants to products = 10 kJ/mol", massNote},
      {"A", "B", true, 7, "Equation: A + B --> A + B",
       "Overall energy change in reaction = 0 kJ/mol (i.e. no change)",
       "Total energy barrier from reactants to products = 7 kJ/mol", ""},
      {"C", "C", true, 7, "Equation: A + B --> C + C",
       "Overall energy change in reaction = -15 kJ/mol (i.e. exothermic)",
       "Total energy barrier from reactants to products = 7 kJ/mol", fitNote},
  };
  for (const Row& row : rows) {
    ReactionValues values = Values(row.p1, row.p2, row.two);
    values.barrier = row.barrier;
    const ReactionTexts texts = DescribeReaction(*sim, values);
    EXPECT_EQ(texts.equation, row.equation);
    EXPECT_EQ(texts.energyChange, row.energy) << row.equation;
    EXPECT_EQ(texts.barrier, row.total) << row.equation;
    EXPECT_EQ(texts.notes, row.notes) << row.equation;
  }
  // One product larger than both reactants does not fit either.
  Run("objtype mol name E mass 60 radius 0.2");
  EXPECT_EQ(DescribeReaction(*sim, Values("E", "", false)).notes, fitNote);
}

TEST_F(ReactionEditing, OneProductOrNoReverseRecordsOnlyTheReaction) {
  // D is given but not written, because the single-product form ignores the second name.
  const auto one = ReactionCommands(*sim, Values("C", "D", false));
  EXPECT_EQ(one, (std::vector<std::string>{"interaction mol_mol_reactive_int objtype1 \"A\" "
                                           "objtype2 \"B\" products 1 barrier 0 product1 \"C\""}));
  ReactionValues reverseWithOne = Values("C", "D", false);
  reverseWithOne.reverse = true;  // the reverse needs two products
  EXPECT_EQ(ReactionCommands(*sim, reverseWithOne).size(), 1U);
  // A product name that matches no type yields no commands at all, rather than a line that would
  // fail when run.
  EXPECT_TRUE(ReactionCommands(*sim, Values("gone", "D", true)).empty());
}

}  // namespace
}  // namespace talvex
