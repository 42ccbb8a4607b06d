// Dialogs answered later, as a page answers them: the answer finds its
// object or type again, drops itself when they are gone, and belongs to the
// change that asked.
#include <gtest/gtest.h>

#include "engine/ask_then.h"
#include "engine/interaction_chooser.h"
#include "engine/menu_commands.h"
#include "engine/world_dialogs.h"
#include "interactions/lennard_jones_values.h"
#include "model/quantity.h"
#include "objects/molecule.h"
#include "objects/molecule_values.h"
#include "objects/wall.h"
#include "objects/wall_values.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// A host that keeps each request open until the test answers it.
class LaterHost : public ScriptedUiHost {
 public:
  // One unanswered question. The request is shared with the code that asked, which finds the
  // edited values and the accepted flag in it once done runs.
  struct Pending {
    std::shared_ptr<DialogRequest> request;
    std::function<void()> done;
  };
  // Returns without calling done, so the code that asked runs to its end, and its scopes close,
  // before any answer arrives.
  void AskLater(std::shared_ptr<DialogRequest> request, std::function<void()> done) override {
    pending.push_back({std::move(request), std::move(done)});
  }
  // Edits go straight into the newest request, which is the innermost dialog when one opens
  // another. The reference points into what the request holds and not into the vector, so it stays
  // good when a further dialog makes pending grow.
  template <class Values>
  Values& Open() {
    EXPECT_FALSE(pending.empty());
    Values* values = pending.back().request->Get<Values>();
    EXPECT_NE(values, nullptr);
    return *values;
  }
  void Answer(bool accepted) {
    // The entry is taken off the list before done runs, because done may open another dialog and
    // so push onto pending. The flag is set first, since done takes no argument and can learn the
    // answer only from the request.
    Pending next = std::move(pending.back());
    pending.pop_back();
    next.request->accepted = accepted;
    next.done();
  }
  std::vector<Pending> pending;
};

class AskLaterTest : public ::testing::Test {
 protected:
  AskLaterTest() : sim(&host) {
    sim.RunCommand("objtype wall name Side");
    sim.RunCommand("wall Side x1 0.5 y1 0.5 x2 2 y2 0.5");
    sim.RunCommand("objtype mol name Argon");
  }
  // Looked up anew on each call, so no test keeps a pointer across a del_all or an undo.
  CSimObject* Wall() { return sim.FindType("Side")->Objects().front(); }
  std::string LastLine() const { return sim.History().Entries().back().text; }

  // Declared before sim, which is given its address: members are built in this order and destroyed
  // in reverse, so the host outlives the simulation.
  LaterHost host;
  CSim sim;
};

TEST_F(AskLaterTest, AnAnswerForAnObjectThatIsGoneChangesNothing) {
  Wall()->EditProperties();
  ASSERT_EQ(host.pending.size(), 1u);
  host.Open<WallValues>().x2 = 2.5;
  sim.RunCommand("del_all");  // meanwhile, by a replayed line say
  const size_t before = sim.History().Entries().size();
  host.Answer(true);
  EXPECT_EQ(sim.History().Entries().size(), before);
  EXPECT_EQ(sim.ObjectCount(), 0);
}

TEST_F(AskLaterTest, ALateAnswerIsOneUndoStepWithTheMenuCommandThatAsked) {
  ASSERT_TRUE(sim.RunCommand("select Side 1") == kOk);
  PerformMenuCommand(sim, MenuCommand::Properties);  // the scope closes before the answer
  ASSERT_EQ(host.pending.size(), 1u);
  host.Open<WallValues>().x2 = 2.5;
  host.Answer(true);
  EXPECT_NE(LastLine().find("x2 2.5"), std::string::npos) << LastLine();
  // The label is that of the menu command although its scope has closed by now, so the change made
  // by the answer was filed under the command that asked.
  EXPECT_EQ(sim.Undos().UndoLabel(), "Properties");
  sim.Undo();
  EXPECT_DOUBLE_EQ(KindCast<CWall>(Wall())->x2, 2.0);
}

TEST_F(AskLaterTest, DrawingStartsWhenTheDrawDialogIsAcceptedAndNotBefore) {
  const int argon = sim.TypeIndex("Argon");
  sim.ChooseCreateType(argon);
  EXPECT_EQ(sim.Creation().state, CreateState::Idle);  // still asking
  host.Open<DrawMoleculesValues>().speed = 250;
  host.Open<DrawMoleculesValues>().speedMode = DrawMoleculesValues::kFixed;
  host.Answer(true);
  EXPECT_EQ(sim.Creation().state, CreateState::Armed);
  EXPECT_EQ(sim.Creation().type, sim.TypeAt(argon));
  // Ends the first round, so the last check starts from Idle and shows that a refusal arms
  // nothing.
  sim.Creation().Disarm();
  sim.ChooseCreateType(argon);
  host.Answer(false);
  EXPECT_EQ(sim.Creation().state, CreateState::Idle);
}

TEST_F(AskLaterTest, ATypeRenamedWhileItsDialogWasOpenKeepsItsNewName) {
  sim.EditTypeOf(sim.TypeIndex("Argon"));
  ASSERT_EQ(host.pending.size(), 1u);
  ASSERT_EQ(sim.RunCommand("objtype mol name Argon name Neon"), kOk);
  const size_t before = sim.History().Entries().size();
  // The dialog opened under the old name is accepted unedited: nothing is recorded, and Argon does
  // not come back.
  host.Answer(true);
  EXPECT_EQ(sim.History().Entries().size(), before);
  EXPECT_GE(sim.TypeIndex("Neon"), 0);
  EXPECT_LT(sim.TypeIndex("Argon"), 0);
}

// A gallery interaction's dialog outlives the clone that asked: its answer
// still puts the interaction in place, and the chooser beneath it shows it.
TEST_F(AskLaterTest, ANestedInteractionDialogAnsweredLaterPutsItsInteractionInPlace) {
  sim.RunCommand("objtype mol name Krypton");
  SpecifyInteractions(sim);
  ASSERT_EQ(host.pending.size(), 1u);
  InteractionChoices& choices = host.Open<InteractionChoices>();
  const std::vector<std::string>& names = choices.TypeNames();
  const auto at = [&](const char* name) {
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  choices.ChoosePair(at("Argon"), at("Krypton"));
  int lennardJones = -1;
  for (size_t k = 0; k < choices.Entries().size(); ++k) {
    if (choices.Entries()[k].find("lennard_jones") != std::string::npos) {
      lennardJones = static_cast<int>(k);
    }
  }
  ASSERT_GE(lennardJones, 0);
  // Opens a second dialog on top of the chooser, so from here Open and Answer reach the
  // Lennard-Jones request until it is answered.
  choices.MakeActive(lennardJones);
  ASSERT_EQ(host.pending.size(), 2u);
  host.Open<LennardJonesValues>().welldepth = 1.5;
  host.Answer(true);
  EXPECT_EQ(LastLine().rfind("interaction", 0), 0u) << LastLine();
  EXPECT_NE(LastLine().find("1.5"), std::string::npos) << LastLine();
  EXPECT_EQ(choices.ActiveIndex(), lennardJones);
  host.Answer(false);  // the Interactions dialog closes
  EXPECT_TRUE(host.pending.empty());
}

TEST_F(AskLaterTest, AQuantityChosenLaterReachesTheDialogThatAskedForIt) {
  std::string picked;
  // The callback writes to a local by reference, which works because the answer arrives before
  // picked goes out of scope.
  ChooseQuantity(sim, Quantity::kReadable, "",
                 [&picked](const QuantityInfo& q) { picked = q.name; });
  QuantityChoice& choice = host.Open<QuantityChoice>();
  EXPECT_TRUE(picked.empty());
  for (size_t k = 0; k < choice.quantities.size(); ++k) {
    if (choice.quantities[k].name == "sim:temperature") choice.selected = k;
  }
  host.Answer(true);
  EXPECT_EQ(picked, "sim:temperature");
}

}  // namespace
}  // namespace talvex
