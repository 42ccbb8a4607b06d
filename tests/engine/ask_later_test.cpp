// Dialogs answered later, as a page answers them: the answer finds its
// object or type again, drops itself when they are gone, and belongs to the
// change that asked.
#include <gtest/gtest.h>

#include "engine/ask_then.h"
#include "engine/menu_commands.h"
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
  struct Pending {
    std::shared_ptr<DialogRequest> request;
    std::function<void()> done;
  };
  void AskLater(std::shared_ptr<DialogRequest> request, std::function<void()> done) override {
    pending.push_back({std::move(request), std::move(done)});
  }
  template <class Values>
  Values& Open() {
    EXPECT_FALSE(pending.empty());
    Values* values = pending.back().request->Get<Values>();
    EXPECT_NE(values, nullptr);
    return *values;
  }
  void Answer(bool accepted) {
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
  CSimObject* Wall() { return sim.FindType("Side")->Objects().front(); }
  std::string LastLine() const { return sim.History().Entries().back().text; }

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
  host.Answer(true);
  EXPECT_EQ(sim.History().Entries().size(), before);
  EXPECT_GE(sim.TypeIndex("Neon"), 0);
  EXPECT_LT(sim.TypeIndex("Argon"), 0);
}

}  // namespace
}  // namespace talvex
