// The Simulation and Object menus: what is enabled and ticked in each state,
// and what the commands that need no dialog do.
#include "engine/menu_commands.h"

#include <gtest/gtest.h>

#include "engine/interaction_choices.h"
#include "engine/world_dialog_values.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// Puts the world into a state with script lines, SetRunState or History().SetState, then checks
// either the enabled and ticked flags from MenuState or what PerformMenuCommand did to the world
// and its history. Message answers and dialog callbacks are set on host before the command that
// uses them, because the command runs to its end within the call. State asks MenuState afresh each
// time, so a check reflects the latest change to sim.
class Menus : public testing::TestWorld {
 protected:
  MenuItemState State(MenuCommand command) { return MenuState(*sim, command); }
};

TEST_F(Menus, EnablingFollowsTheRunStateAndTheSelection) {
  Run({"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0", "mol A x 2 y 1 vx 0 vy 0"});
  struct Row {
    MenuCommand command;
    MenuItemState stopped, running, paused;
  };
  // The initializers give enabled first and checked second, so ticked means enabled as well as
  // checked.
  const MenuItemState on{true, false}, off{false, false}, ticked{true, true};
  const Row rows[] = {
      {MenuCommand::RunSimulation, on, ticked, off},
      {MenuCommand::Draw, on, off, on},
      {MenuCommand::Reset, on, off, off},
      {MenuCommand::DeleteAll, on, off, off},
      {MenuCommand::Interactions, on, off, off},
      {MenuCommand::ReplayFromStart, on, on, on},
      {MenuCommand::SystemProperties, on, on, on},
      {MenuCommand::StopReplay, off, off, off},
      {MenuCommand::StartScriptAndSimulation, on, off, off},
      {MenuCommand::StopScriptAndSimulation, off, off, off},
  };
  // The run state is set directly, without the menu command, so a row tests MenuState alone. The
  // command's number is printed because the comparison itself does not tell which row failed.
  for (const Row& row : rows) {
    sim->SetRunState(RunState::Stopped);
    EXPECT_EQ(State(row.command), row.stopped) << static_cast<int>(row.command);
    sim->SetRunState(RunState::Running);
    EXPECT_EQ(State(row.command), row.running) << static_cast<int>(row.command);
    sim->SetRunState(RunState::Paused);
    EXPECT_EQ(State(row.command), row.paused) << static_cast<int>(row.command);
  }
  // The loop leaves the world paused; the selection checks and the deletion below are made on a
  // stopped one.
  sim->SetRunState(RunState::Stopped);
  EXPECT_EQ(State(MenuCommand::Properties), off);
  EXPECT_EQ(State(MenuCommand::DeleteSelected), off);
  Run("select A 1");
  EXPECT_EQ(State(MenuCommand::Properties), on);
  EXPECT_EQ(State(MenuCommand::DeleteSelected), on);
  EXPECT_EQ(State(MenuCommand::ResolveMultipleSelection), off);
  // Selecting a second molecule adds to the selection. With two selected, Properties has no single
  // object to show and goes off, while DeleteSelected removes both, taking the object count from 2
  // to 0.
  Run("select A 2");
  EXPECT_EQ(State(MenuCommand::Properties), off);
  EXPECT_EQ(State(MenuCommand::ResolveMultipleSelection), on);
  EXPECT_TRUE(PerformMenuCommand(*sim, MenuCommand::DeleteSelected));
  EXPECT_EQ(sim->ObjectCount(), 0);
}

// Ticks and enabling that follow the replay state (1 none, 2 paused at a
// pause, 3 replaying, 4 fast-forwarding, 6 paused outside a replay).
TEST_F(Menus, ReplayCommandsFollowTheReplayState) {
  struct Row {
    ReplayState replay;
    // startEnabled holds for a stopped world only: the command is also disabled while the
    // simulation runs or is paused, whatever the replay state.
    bool playTicked, fastTicked, pauseTicked, stopEnabled, stopTicked, startEnabled;
  };
  const Row rows[] = {
      {ReplayState::Idle, false, false, false, false, false, true},
      {ReplayState::Paused, true, false, true, true, false, true},
      {ReplayState::Replaying, true, false, false, true, false, false},
      {ReplayState::FastForward, true, true, false, true, false, true},
      {ReplayState::PausedOutside, false, false, true, true, true, true},
  };
  for (const Row& row : rows) {
    sim->History().SetState(row.replay);
    const int state = static_cast<int>(row.replay);
    EXPECT_EQ(State(MenuCommand::PlayFromHere).checked, row.playTicked) << state;
    EXPECT_EQ(State(MenuCommand::FastForward).checked, row.fastTicked) << state;
    EXPECT_EQ(State(MenuCommand::PauseScript).checked, row.pauseTicked) << state;
    EXPECT_EQ(State(MenuCommand::StopReplay).enabled, row.stopEnabled) << state;
    EXPECT_EQ(State(MenuCommand::StopReplay).checked, row.stopTicked) << state;
    EXPECT_EQ(State(MenuCommand::StartScriptAndSimulation).enabled, row.startEnabled) << state;
    // Stop Script and Simulation needs a run and a replay state other than none.
    sim->SetRunState(RunState::Running);
    EXPECT_EQ(State(MenuCommand::StopScriptAndSimulation).enabled, row.replay != ReplayState::Idle)
        << state;
    // Without this the next row would be checked in a running world, where
    // StartScriptAndSimulation is off, and its startEnabled value of true would fail.
    sim->SetRunState(RunState::Stopped);
  }
}

TEST_F(Menus, RunTogglesAndResetAsksFirst) {
  Run("temperature 250");
  EXPECT_TRUE(PerformMenuCommand(*sim, MenuCommand::RunSimulation));
  EXPECT_EQ(sim->GetRunState(), RunState::Running);
  EXPECT_TRUE(State(MenuCommand::RunSimulation).checked);
  EXPECT_TRUE(PerformMenuCommand(*sim, MenuCommand::RunSimulation));
  EXPECT_EQ(sim->GetRunState(), RunState::Stopped);
  // The answer has to be queued before Reset asks. No must leave the 250 set above; after Yes the
  // test only requires some other temperature, so it does not depend on the default value.
  host.QueueAnswer(MessageAnswer::No);
  PerformMenuCommand(*sim, MenuCommand::Reset);
  EXPECT_EQ(sim->Params().temperature, 250);
  host.QueueAnswer(MessageAnswer::Yes);
  PerformMenuCommand(*sim, MenuCommand::Reset);
  EXPECT_NE(sim->Params().temperature, 250);
  // Set Simulation Size applies each size as a sim_size line while it is open.
  host.Open<SimulationSizeRequest>([](SimulationSizeRequest& request) {
    request.width = 5;
    // The request is applied from inside the callback, while the dialog counts as open, so the
    // width of 5 has to reach the world through apply itself.
    request.apply(request);
  });
  EXPECT_TRUE(PerformMenuCommand(*sim, MenuCommand::SizeAndScaling));
  EXPECT_EQ(sim->GetWorldRect().width, 5);
  // Counting the calls shows that the dialog opened exactly once, which the command's return value
  // would not tell.
  int shown = 0;
  host.Open<InteractionChoices>([&](InteractionChoices&) { ++shown; });
  EXPECT_TRUE(PerformMenuCommand(*sim, MenuCommand::Interactions));
  EXPECT_EQ(shown, 1);
}

// The world-wide dialogs submit only what changed, in the world's reading order.
TEST_F(Menus, SystemPropertiesAndGridSubmitOnlyWhatChanged) {
  // Returning the current values untouched stands for pressing OK without an edit, which must
  // submit no line at all.
  host.Answer<SystemPropertiesValues>(
      [](const SystemPropertiesValues& current) { return current; });
  // This call discards the entries gathered so far, so that the next one returns only what the
  // dialog added.
  NewEntries();
  PerformMenuCommand(*sim, MenuCommand::SystemProperties);
  EXPECT_TRUE(NewEntries().empty());
  host.Answer<SystemPropertiesValues>([](SystemPropertiesValues values) {
    // Gravity is assigned first here but expected last below: the order of the lines comes from
    // the dialog code, not from the order of edits. The step of 2e-6 is written as 2e-06 in its
    // line.
    values.gravity = 5;
    values.autoDeltatime = false;
    values.deltatime = 2e-6;
    values.autorun = true;
    return std::optional(values);
  });
  PerformMenuCommand(*sim, MenuCommand::SystemProperties);
  EXPECT_EQ(NewEntries(), (std::vector<std::string>{"use_auto_deltatime 0", "deltatime 2e-06",
                                                    "gravity 5"}));  // autorun is never recorded
  EXPECT_EQ(sim->Params().autorun, 1);
  host.Answer<GridValues>([](GridValues values) {
    values.on = false;
    values.size = 0.25;
    return std::optional(values);
  });
  PerformMenuCommand(*sim, MenuCommand::GridSettings);
  EXPECT_EQ(NewEntries(), (std::vector<std::string>{"grid_on 0", "gridsize 0.25"}));
  host.Answer<GridValues>(nullptr);  // Cancel
  PerformMenuCommand(*sim, MenuCommand::GridSettings);
  EXPECT_TRUE(NewEntries().empty());
}

// Play from Here never runs an entry twice: at a pause it goes on past it,
// and after a replay that ended it has nothing left to play.
TEST_F(Menus, PlayFromHereNeverRunsAnEntryTwice) {
  // The history holds a type, a molecule, a pause and a second molecule, so the object count shows
  // how far playing has come: 1 at the pause, 2 at the end.
  ASSERT_EQ(sim->ExecuteScriptText("begin_history; objtype mol name A; mol A x 1 y 1 vx 0 vy 0; "
                                   "pause; mol A x 2 y 1 vx 0 vy 0; end_history;"),
            kOk);
  sim->History().ReplayFromStart();
  // The limit of 10 rounds keeps a replay that never leaves Replaying from hanging the test; the
  // state check after the loop fails instead.
  for (int k = 0; k < 10 && sim->History().State() == ReplayState::Replaying; ++k) {
    sim->History().Advance(0);
  }
  ASSERT_EQ(sim->History().State(), ReplayState::Paused);
  EXPECT_EQ(sim->ObjectCount(), 1);
  EXPECT_EQ(State(MenuCommand::PlayFromHere), (MenuItemState{true, true}));
  // If the pause entry ran again, the state would fall back to Paused with one object, and the
  // checks for Idle and 2 below would fail.
  PerformMenuCommand(*sim, MenuCommand::PlayFromHere);
  EXPECT_EQ(sim->History().State(), ReplayState::Replaying);
  for (int k = 0; k < 10 && sim->History().State() == ReplayState::Replaying; ++k) {
    sim->History().Advance(0);
  }
  EXPECT_EQ(sim->History().State(), ReplayState::Idle);
  EXPECT_EQ(sim->ObjectCount(), 2);
  // The last entry ran: playing on from here has nothing to run.
  PerformMenuCommand(*sim, MenuCommand::StartScriptAndSimulation);
  for (int k = 0; k < 10 && sim->History().State() == ReplayState::Replaying; ++k) {
    sim->History().Advance(0);
  }
  // A count of 3 would mean that the last molecule entry ran again. The simulation starts even
  // though the script has nothing left to play.
  EXPECT_EQ(sim->ObjectCount(), 2);
  EXPECT_EQ(sim->GetRunState(), RunState::Running);
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

class TypeDeletion : public testing::TestWorld {};

TEST_F(TypeDeletion, DeleteObjectTypesDeletesExactlyTheChosenAndSkipsTypesAlreadyGone) {
  // P names W as its wall type, which ties its existence to W. Only A and B have objects, yet the
  // dialog is expected to list all five types, in order of creation.
  Run({"objtype mol name A", "objtype mol name B", "objtype wall name W",
       "objtype piston name P walltype W vertical", "objtype textbox name T", "mol A x 1 y 1",
       "mol B x 2 y 1"});
  std::vector<std::string> listed, after;
  host.Open<TypeDeletionRequest>([&](const TypeDeletionRequest& request) {
    EXPECT_EQ(request.title, "Delete Object Types");
    listed = request.names();
    // The wall type goes first and takes its piston type along.
    request.deleteNames({"A", "W", "P"});
    // Asking the same request again shows that its names follow the deletions while the dialog is
    // still open.
    after = request.names();
  });
  // Both counts are taken before the command, so the checks below see only what the deletion adds.
  const size_t before = host.Messages().size();
  const size_t entriesBefore = sim->History().Entries().size();
  ASSERT_TRUE(PerformMenuCommand(*sim, MenuCommand::DeleteType));
  EXPECT_EQ(listed, (std::vector<std::string>{"A", "B", "W", "P", "T"}));
  EXPECT_EQ(after, (std::vector<std::string>{"B", "T"}));
  // The last entry is for W, although P was the last name chosen: P was gone by then and was
  // skipped. A and W account for the two new entries.
  EXPECT_EQ(sim->History().Entries().back().text, " deltype \"W\"");
  // Two commands and no error about the piston type deleted along.
  ASSERT_EQ(sim->History().Entries().size(), entriesBefore + 2);
  for (size_t k = entriesBefore; k < sim->History().Entries().size(); ++k) {
    EXPECT_NE(sim->History().Entries()[k].kind, HistoryKind::Message)
        << sim->History().Entries()[k].text;
  }
  EXPECT_EQ(host.Messages().size(), before);
}

TEST_F(TypeDeletion, DeleteAllOfTypeKeepsTheType) {
  Run({"objtype mol name A", "mol A x 1 y 1", "mol A x 2 y 1"});
  // The callback has the same form as for Delete Object Types. The menu command decides what
  // deleteNames does: here it records del_objs, which removes the molecules, and not deltype.
  host.Open<TypeDeletionRequest>(
      [](const TypeDeletionRequest& request) { request.deleteNames({"A"}); });
  ASSERT_TRUE(PerformMenuCommand(*sim, MenuCommand::DeleteAllOfType));
  EXPECT_EQ(sim->ObjectCount(), 0);
  EXPECT_NE(sim->FindType("A"), nullptr);
  EXPECT_EQ(sim->History().Entries().back().text, " del_objs \"A\"");
}

// Nothing brings deleted objects back: Delete All asks, and only Yes deletes.
TEST_F(TypeDeletion, DeleteAllAsksFirst) {
  Run({"objtype mol name A", "mol A x 1 y 1", "mol A x 2 y 1"});
  const size_t asked = host.Messages().size();
  host.QueueAnswer(MessageAnswer::No);
  ASSERT_TRUE(PerformMenuCommand(*sim, MenuCommand::DeleteAll));
  // This must hold before back() is read: it proves that the last message is the question just
  // asked, and that the list is not empty.
  ASSERT_EQ(host.Messages().size(), asked + 1);
  EXPECT_NE(host.Messages().back().find("All 2 objects will be deleted"), std::string::npos);
  EXPECT_EQ(sim->ObjectCount(), 2);
  host.QueueAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(PerformMenuCommand(*sim, MenuCommand::DeleteAll));
  EXPECT_EQ(sim->ObjectCount(), 0);
  EXPECT_NE(sim->FindType("A"), nullptr);
}

}  // namespace
}  // namespace talvex
