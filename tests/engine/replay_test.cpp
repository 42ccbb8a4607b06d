#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "commands.h"
#include "engine/world_view.h"
#include "model/interaction.h"
#include "objects/molecule.h"
#include "platform/clock.h"
#include "support/test_paths.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class Replay : public testing::TestWorld {
 protected:
  Replay() { sim = std::make_unique<CSim>(&host, &clock); }

  // Fast Forward or Play from Here, then headless steps until the replay is
  // over (at most 50).
  void PlayOn(bool fastForward) {
    if (fastForward) {
      sim->History().FastForward();
    } else {
      sim->History().PlayFromHere();
    }
    for (int k = 0; k < 50 && sim->History().State() != ReplayState::Idle; ++k) {
      sim->History().HeadlessStep();
    }
  }
  // Idle batches for ms of wall-clock time, tick by tick.
  void Idle(int ms, int tick = 10) {
    for (int elapsed = 0; elapsed < ms; elapsed += tick) {
      clock.Advance(static_cast<uint64_t>(tick));
      sim->Stepping().IdleStep();
    }
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const HistoryEntry& entry : sim->History().Entries()) {
      if (entry.kind == HistoryKind::Command) commands.push_back(entry.text);
    }
    return commands;
  }
  std::string StateSection() {
    std::ostringstream out;
    sim->WriteScript(out);
    return out.str().substr(0, out.str().find("end_state"));
  }

  ManualClock clock{5000};
};

TEST_F(Replay, RecordingARunPutsTheElapsedTimeBetweenCommandsAsADelay) {
  Run("objtype mol name A");
  sim->Stepping().IdleStep();
  Run("run");
  Idle(1000);  // one second of wall-clock time: one picosecond simulated
  Run("stop");
  const std::vector<std::string> commands = Commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[1], "run");
  EXPECT_EQ(commands[2], "delay 1");
  EXPECT_EQ(commands[3], "stop");
}

TEST_F(Replay, ATypedCommandSplitsAReplayedDelay) {
  sim->ExecuteScriptText("begin_history; temperature 200; delay 10; temperature 400; end_history;");
  sim->Stepping().IdleStep();
  sim->History().ReplayFromStart();
  Idle(10);  // the first batch replays up to the delay
  Idle(4000);
  EXPECT_TRUE(sim->History().DelayActive());
  EXPECT_EQ(sim->Params().temperature, 200);
  Run("gravity 5");
  EXPECT_EQ(Commands(), (std::vector<std::string>{"temperature 200", "delay 4", "gravity 5",
                                                  "delay 6", "temperature 400"}));
  Idle(5900);
  EXPECT_EQ(sim->Params().temperature, 200);
  Idle(200);
  EXPECT_EQ(sim->Params().temperature, 400);
  EXPECT_EQ(sim->History().State(), ReplayState::Idle);
}

TEST_F(Replay, APauseWaitsForAKeyAndNewCommandsGoInAtThePosition) {
  sim->ExecuteScriptText("begin_history; temperature 200; pause; temperature 400; end_history;");
  sim->Stepping().IdleStep();
  sim->History().ReplayFromStart();
  Idle(100);
  EXPECT_EQ(sim->History().State(), ReplayState::Paused);
  EXPECT_EQ(sim->Params().temperature, 200);
  Run("gravity 3");
  Idle(1000);
  EXPECT_EQ(sim->Params().temperature, 200);
  sim->History().OnKey(' ');
  Idle(100);
  EXPECT_EQ(sim->Params().temperature, 400);
  EXPECT_EQ(Commands(),
            (std::vector<std::string>{"temperature 200", "gravity 3", "pause", "temperature 400"}));
}

TEST_F(Replay, FastForwardTurnsDelaysAndPausesIntoShortWaits) {
  sim->ExecuteScriptText(
      "begin_history; temperature 200; delay 100; temperature 300; pause; temperature 400; "
      "end_history;");
  sim->Stepping().IdleStep();
  sim->History().ReplayFromStart();
  sim->History().FastForward();
  Idle(150);
  EXPECT_EQ(sim->Params().temperature, 200);
  Idle(100);
  EXPECT_EQ(sim->Params().temperature, 300);  // the 100 s delay took 0.2 s
  Idle(250);
  EXPECT_EQ(sim->Params().temperature, 400);  // and so did the pause
}

// A world whose window was inactive does not count the time it stood still
// as one batch when it is activated again: its delay goes on where it was.
TEST_F(Replay, AReactivatedWorldDoesNotCountTheTimeItStoodStill) {
  sim->ExecuteScriptText("begin_history; temperature 200; delay 10; temperature 300; end_history;");
  sim->Stepping().IdleStep();
  sim->History().ReplayFromStart();
  Idle(100);
  ASSERT_TRUE(sim->History().DelayActive());
  const double left = sim->History().DelayLeft();
  clock.Advance(60000);  // a minute in another window
  sim->Stepping().RestartIdleClock();
  sim->Stepping().IdleStep();
  EXPECT_EQ(sim->History().DelayLeft(), left);
  EXPECT_EQ(sim->Params().temperature, 200);
}

TEST_F(Replay, ReplayingRebuildsObjectsWithTheirIdsWithoutRecording) {
  Run({"objtype mol name A", "objtype wall name W", "mol A x 1 y 1 vx 1 vy 0",
       "wall W x1 0 y1 0 x2 1 y2 0",
       "fillmol A left 0 top 0.5 right 0.5 bottom 0 speed_fixed 10 direction_fixed 0",
       "interaction null objtype1 A objtype2 W", "objtype monitor name M",
       "monitor M xleft 0 xright 1 ytop 1 ybottom 0", "select A 1", "seln_delete"});
  const std::string before = StateSection();
  const size_t commands = Commands().size();
  sim->Stepping().IdleStep();
  sim->History().ReplayFromStart();
  Idle(100);
  EXPECT_EQ(sim->History().State(), ReplayState::Idle);
  EXPECT_EQ(StateSection(), before);
  EXPECT_EQ(Commands().size(), commands);
  EXPECT_EQ(sim->History().CommandsReplayed(), static_cast<int>(commands));
}

TEST_F(Replay, ATypeMadeWhileAReplayIsPendingLeavesItsIdsFree) {
  sim->ExecuteScriptText(
      "begin_history; objtype mol name A; mol A x 0 y 0 vx 0 vy 0 id 4; "
      "fillmol A left 0 top 1 right 1 bottom 0 first_id 5 last_id 50; end_history;");
  sim->Stepping().IdleStep();
  sim->History().ReplayFromStart();
  sim->History().PauseScript();  // typed "pause": recorded at the position, replay goes on
  EXPECT_EQ(Type<CMolType>("A"), nullptr);
  sim->History().SetState(ReplayState::Idle);
  Run("objtype mol name A");
  EXPECT_EQ(Type<CMolType>("A")->LastId(), 50);
}

TEST_F(Replay, AcceptedAutorunRebuildsTheWorldUnrecordedAndUnmodified) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "talvex-autorun-test.vxw").string();
  {
    CSim author(&host, &clock);
    author.RunCommand("objtype mol name A");
    author.RunCommand("mol A x 1 y 1 vx 0 vy 0");
    author.RunCommand("autorun 1");
    ASSERT_TRUE(author.SaveScript(path));
  }
  host.QueueAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(sim->LoadScript(path));
  EXPECT_EQ(sim->TypeCount(), 0);  // emptied, to be rebuilt by the replay
  EXPECT_EQ(sim->History().State(), ReplayState::Replaying);
  sim->Stepping().IdleStep();
  Idle(100);
  EXPECT_EQ(sim->ObjectCount(), 1);
  EXPECT_FALSE(sim->History().Recording());
  EXPECT_FALSE(host.Modified());
  EXPECT_EQ(Commands().size(), 2u);
  // Saved after it played, it still offers to play.
  ASSERT_TRUE(sim->SaveScript(path));
  std::ifstream saved(path);
  const std::string text((std::istreambuf_iterator<char>(saved)), {});
  std::filesystem::remove(path);
  EXPECT_NE(text.find("autorun 1"), std::string::npos) << text;
}

// What was just recorded has run: Fast Forward and Play from Here start
// after it, so the last command is not given twice.
TEST_F(Replay, PlayingOnAfterRecordingRunsNothingTwice) {
  for (const bool fastForward : {false, true}) {
    sim = std::make_unique<CSim>(&host, &clock);
    Run({"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0"});
    const size_t entries = sim->History().Entries().size();
    PlayOn(fastForward);
    EXPECT_EQ(sim->ObjectCount(), 1);
    EXPECT_EQ(sim->History().Entries().size(), entries);
  }
}

// Every line of a replayed lesson keeps its text, sim_size (never recorded
// itself) included.
TEST_F(Replay, AReplayLeavesNoEmptyLines) {
  host.QueueAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(sim->LoadScript(testing::ExamplesDir() + "/tour.vxw"));
  while (sim->History().State() != ReplayState::Idle) sim->History().HeadlessStep();
  ASSERT_FALSE(sim->History().Entries().empty());
  EXPECT_EQ(sim->History().Entries().front().text.rfind("sim_size", 0), 0u)
      << sim->History().Entries().front().text;
  for (const HistoryEntry& entry : sim->History().Entries()) EXPECT_FALSE(entry.text.empty());
}

// A lesson opened with "No" stands at the end of its history: Play from Here
// has nothing left to play and runs no line again.
TEST_F(Replay, ALessonOpenedWithNoHasNothingLeftToPlayFromHere) {
  {
    sim = std::make_unique<CSim>(&host, &clock);
    host.QueueAnswer(MessageAnswer::No);
    ASSERT_TRUE(sim->LoadScript(testing::ExamplesDir() + "/tour.vxw"));
    const size_t messages = host.Messages().size();
    const size_t entries = sim->History().Entries().size();
    PlayOn(false);
    EXPECT_TRUE(sim->History().Errors().empty()) << sim->History().Errors().front().text;
    EXPECT_EQ(host.Messages().size(), messages) << host.Messages().back();
    EXPECT_EQ(sim->History().Entries().size(), entries);
    EXPECT_EQ(sim->History().State(), ReplayState::Idle);
    // The empty world says how to start it, until it has started.
    EXPECT_NE(StatusLine(*sim, false).find("Replay Script from Start"), std::string::npos);
    sim->History().ReplayFromStart();
    sim->History().HeadlessStep();
    EXPECT_EQ(StatusLine(*sim, false).find("Replay Script from Start"), std::string::npos);
  }
}

// Fast Forward with nothing left to play plays the lesson from its start,
// fast, as a teacher who opened it with "No" expects.
TEST_F(Replay, FastForwardOnALessonOpenedWithNoPlaysItFromItsStart) {
  host.QueueAnswer(MessageAnswer::No);
  ASSERT_TRUE(sim->LoadScript(testing::ExamplesDir() + "/tour.vxw"));
  const size_t entries = sim->History().Entries().size();
  sim->History().FastForward();
  EXPECT_EQ(sim->History().State(), ReplayState::FastForward);
  EXPECT_EQ(sim->ObjectCount(), 0) << "the world starts again from nothing";
  for (int k = 0; k < 200000 && sim->History().State() != ReplayState::Idle; ++k) {
    sim->History().HeadlessStep();
  }
  EXPECT_EQ(sim->History().State(), ReplayState::Idle);
  EXPECT_TRUE(sim->History().Errors().empty()) << sim->History().Errors().front().text;
  EXPECT_GT(sim->History().CommandsReplayed(), 10);
  EXPECT_GT(sim->ObjectCount(), 0);
  EXPECT_EQ(sim->History().Entries().size(), entries);
}

TEST_F(Replay, TheHistorySurvivesResetAndFailedCommandsAreNotRecorded) {
  Run({"temperature 300", "bogus", "reset"});
  EXPECT_EQ(Commands(), (std::vector<std::string>{"temperature 300", "reset"}));
  sim->Stepping().IdleStep();
  sim->History().ReplayFromStart();
  Idle(50);
  EXPECT_EQ(sim->Params().temperature, 100);  // the replayed reset came last
}

// Types, ids and interactions: what a replay must reproduce even where the
// world ran (positions and velocities may differ then).
std::vector<std::string> Structure(const CSim& world) {
  std::vector<std::string> lines;
  for (int i = 0; i < world.TypeCount(); ++i) {
    std::string line;
    world.TypeAt(i)->WriteParams(line);
    for (const CSimObject* o = world.TypeAt(i)->FirstObject(); o; o = o->Next())
      line += " #" + std::to_string(o->Id());
    lines.push_back(line);
  }
  for (int k = 0; k < world.Interactions().Count(); ++k) {
    std::string line = world.Interactions().AtPosition(k)->Name();
    world.Interactions().AtPosition(k)->WriteParams(line);
    lines.push_back(line);
  }
  return lines;
}

TEST_F(Replay, ARecordedLessonRebuildsTheSameWorldWhenReopened) {
  sim->Stepping().IdleStep();
  Run({"objtype mol name gas radius 0.05 mass 30", "objtype wall name W elastic",
       "wall W x1 0 y1 0 x2 3 y2 0", "wall W x1 3 y1 0 x2 3 y2 2", "wall W x1 3 y1 2 x2 0 y2 2",
       "wall W x1 0 y1 2 x2 0 y2 0",
       "fillmol gas left 0.2 top 1.8 right 1.5 bottom 0.2 speed_sys_thermal direction_random",
       "run"});
  Idle(500);
  Run("temperature 400");
  Idle(500);
  Run({"stop", "objtype monitor name M", "monitor M xleft 0.5 xright 2.5 ytop 1.5 ybottom 0.5",
       "run"});
  Idle(300);
  Run("stop");
  const std::string path =
      (std::filesystem::temp_directory_path() / "talvex-recorded-lesson.vxw").string();
  ASSERT_TRUE(sim->SaveScript(path));

  ScriptedUiHost otherHost;
  ManualClock otherClock{100};
  CSim reopened(&otherHost, &otherClock);
  ASSERT_TRUE(reopened.LoadScript(path));
  std::filesystem::remove(path);
  reopened.Stepping().IdleStep();
  reopened.History().ReplayFromStart();
  for (int tick = 0; tick < 400 && reopened.History().State() != ReplayState::Idle; ++tick) {
    otherClock.Advance(10);
    reopened.Stepping().IdleStep();
  }
  EXPECT_EQ(reopened.History().State(), ReplayState::Idle);
  EXPECT_TRUE(reopened.History().Errors().empty());
  EXPECT_EQ(Structure(reopened), Structure(*sim));
  EXPECT_EQ(reopened.Params().temperature, 400);
}

TEST(LessonChecker, EveryExampleReplaysWithoutAFailingCommand) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testing::ExamplesDir())) {
    if (entry.path().extension() != ".vxw") continue;
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"replay", entry.path().string(), "--fast"}, in, out, err), kExitOk)
        << entry.path() << err.str();
    EXPECT_NE(out.str().find(" 0 failed"), std::string::npos) << out.str();
    // And it opens without a message: a lesson file is read as it was written.
    std::ostringstream console, errors;
    EXPECT_EQ(RunCli({"exec", entry.path().string()}, in, console, errors), kExitOk)
        << entry.path() << errors.str();
    EXPECT_EQ(console.str().find("! "), std::string::npos) << entry.path() << console.str();
    ++checked;
  }
  EXPECT_GE(checked, 6);
}

TEST(LessonChecker, ReportsFailingCommandsWithTheirPosition) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "talvex-bad-lesson.vxw").string();
  {
    std::ofstream file(path);
    file << "begin_history; temperature 300; mol Nope x 1 y 1; end_history;";
  }
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"replay", path}, in, out, err), kExitFailed);
  std::filesystem::remove(path);
  EXPECT_NE(err.str().find("history entry 2 failed: mol Nope x 1 y 1"), std::string::npos)
      << err.str();
  EXPECT_NE(out.str().find("replayed 2 commands"), std::string::npos);
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

using History = testing::TestWorld;

TEST_F(History, EntriesAreFoundByIndexKindAndPosition) {
  Run({"temperature 300", "bogus", "gravity 1"});
  // Commands 0 and 3, the failure's two messages 1 and 2.
  HistoryEntry entry;
  int position = -1;
  const int commands = static_cast<int>(HistoryKind::Command),
            messages = static_cast<int>(HistoryKind::Message);
  EXPECT_EQ(sim->History().GetEntry(entry, commands, 0, position), 0);
  EXPECT_EQ(entry.text, "temperature 300");
  EXPECT_EQ(sim->History().GetEntry(entry, commands, 1, position), 3);  // a message, not a command
  EXPECT_EQ(sim->History().GetEntry(entry, commands, 9, position), 3);
  EXPECT_EQ(
      sim->History().GetEntry(entry, messages, static_cast<int>(HistoryMode::First), position), 0);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(sim->History().GetEntry(entry, commands, static_cast<int>(HistoryMode::Next), position),
            0);
  EXPECT_EQ(entry.text, "gravity 1");
  EXPECT_EQ(position, 3);
  EXPECT_EQ(sim->History().GetEntry(entry, commands, static_cast<int>(HistoryMode::Next), position),
            4);
  EXPECT_EQ(
      sim->History().GetEntry(entry, messages, static_cast<int>(HistoryMode::Current), position),
      4);
  CSim empty;
  EXPECT_EQ(
      empty.History().GetEntry(entry, commands, static_cast<int>(HistoryMode::First), position), 4);
}

TEST_F(History, KeysAndMenuSwitches) {
  Run({"objtype mol name A", "mol A x 0 y 0 vx 0 vy 0", "select A 1"});
  EXPECT_EQ(sim->History().OnKey('a'), 'a');
  EXPECT_EQ(sim->ObjectCount(), 1);
  sim->History().OnKey('.');  // a full stop deletes the selection
  EXPECT_EQ(sim->ObjectCount(), 0);
  Run("pause");  // typed while no replay runs: waits for a key
  EXPECT_EQ(sim->History().State(), ReplayState::PausedOutside);
  sim->History().OnKey(' ');
  EXPECT_EQ(sim->History().State(), ReplayState::Idle);
  sim->History().PlayFromHere();  // at the end of the history: nothing left to play
  EXPECT_EQ(sim->History().State(), ReplayState::Idle);
  sim->History().ReplayFromStart();
  EXPECT_EQ(sim->History().State(), ReplayState::Replaying);
  sim->History().PlayFromHere();  // a running replay stops
  EXPECT_EQ(sim->History().State(), ReplayState::Idle);
  sim->History().ToggleRecording();
  Run("temperature 300");
  EXPECT_NE(sim->History().Entries().back().text, "temperature 300");
}

TEST_F(Replay, ADelayWhileRunningLastsItsWholeStepsAndNoMore) {
  // 0.2 s at a picosecond a second is 2e-4 ns: twenty steps of 1e-5 ns, whose
  // sum falls short of the delay by a rounding remainder.
  sim->ExecuteScriptText("begin_history; run; delay 0.2; temperature 300; end_history;");
  sim->History().SetRecording(false);
  sim->History().ReplayFromStart();
  for (int calls = 0; sim->Params().temperature != 300 && calls < 100; ++calls) {
    sim->History().HeadlessStep();
  }
  EXPECT_EQ(sim->Params().temperature, 300);
  EXPECT_NEAR(sim->ElapsedTime(), 2e-4, 1e-12);
}

}  // namespace
}  // namespace talvex
