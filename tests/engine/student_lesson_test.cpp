// Student lessons: saved locked, they read back locked, play their history,
// take only what playing needs from a person, and unlock on purpose.
#include <sstream>

#include <gtest/gtest.h>

#include "engine/menu_commands.h"
#include "support/saved_text.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using testing::Saved;
using testing::StateSection;

class StudentLesson : public testing::TestWorld {
 protected:
  // Builds the teacher's lesson. The pause stands between two temperatures, so the saved state has
  // 500 while a replay that halts at the pause has 300. The tests below rely on this difference.
  StudentLesson() {
    Run({"objtype mol name A", "objtype wall name W", "wall W x1 0 y1 0.3 x2 3 y2 0.3",
         "fillmol A left 0.5 top 1.5 right 2.5 bottom 0.5 speed_fixed 3 direction_random",
         "objtype graph name G",
         "graph G xdata \"sim:time\" ydata \"sim:temperature\" xleft 3 ytop 2 xright 3.7 "
         "ybottom 1",
         "temperature 300", "pause", "temperature 500"});
    host.SetModified(true);
  }
  // The lesson saved for students, opened as a document is.
  std::unique_ptr<CSim> OpenedLocked() {
    // The copy reports to a host of its own, so its messages do not mix with those of the
    // teacher's world.
    auto opened = std::make_unique<CSim>(&otherHost);
    opened->LoadScriptText(Saved(*sim, true));
    return opened;
  }
  ScriptedUiHost otherHost;
};

TEST_F(StudentLesson, IsACopyMarkedInItsStateThatOlderProgramsCallNewer) {
  const std::string ordinary = StateSection(Saved(*sim, false));
  EXPECT_EQ(ordinary.find("student_lesson"), std::string::npos);
  EXPECT_NE(ordinary.find("talvex_ver 2.2 ;"), std::string::npos);
  const std::string locked = StateSection(Saved(*sim, true));
  // The lock raises the written version from 2.2 to 2.3 and puts its own line directly after it.
  EXPECT_NE(locked.find("talvex_ver 2.3 ;\nstudent_lesson 1 ;"), std::string::npos) << locked;
  EXPECT_FALSE(sim->StudentLesson());  // the teacher's world stays open

  const std::unique_ptr<CSim> opened = OpenedLocked();
  EXPECT_TRUE(opened->StudentLesson());
  // GoogleTest evaluates the streamed part only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_EQ(otherHost.Messages().size(), 0u) << otherHost.Messages().front();
  // Its history is the lesson's, and saving it again keeps the lock.
  ASSERT_EQ(opened->History().Entries().size(), sim->History().Entries().size());
  // The copy is saved here without asking for a lock and still comes out locked, because the lock
  // belongs to the world that was loaded.
  EXPECT_EQ(StateSection(Saved(*opened, false)), locked);
}

TEST_F(StudentLesson, RefusesEverythingButPlayingAndLeavesTheWorldAsItWas) {
  const std::unique_ptr<CSim> opened = OpenedLocked();
  const std::string before = StateSection(Saved(*opened, false));
  struct Case {
    const char* line;
    bool allowed;
  };
  // Lines are judged as a whole: an allowed command does not carry a forbidden one along, as "run
  // temperature 900" shows. The lock cannot be lifted by a command line either.
  const Case cases[] = {
      {"run", true},
      {"stop", true},
      {"set \"sim:temperature\" 400", true},
      {"clear_graph \"G\" 1", true},
      {"seln_reset", true},
      {"temperature 900", false},
      {"run temperature 900", false},
      {"set \"sim:temperature\" 400 gravity 5", false},
      {"mol A x 1 y 1 vx 0 vy 0", false},
      {"select \"A\" 1", false},
      {"seln_delete", false},
      {"deltype \"W\"", false},
      {"del_all", false},
      {"reset", false},
      {"student_lesson 0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Status status = opened->RunCommand(c.line);
    // Only an error counts as a refusal; a line that merely warns was let through.
    EXPECT_EQ(status != kError, c.allowed);
  }
  // The allowed "set" above left the temperature at 400. Putting back the lesson's 500 lets the
  // whole state be compared with the text taken before the cases.
  opened->RunCommand("set \"sim:temperature\" 500");
  EXPECT_EQ(StateSection(Saved(*opened, false)), before);
  EXPECT_TRUE(opened->StudentLesson());
}

TEST_F(StudentLesson, OffersOnlyThePlayingMenusAndReplaysLocked) {
  const std::unique_ptr<CSim> opened = OpenedLocked();
  // Commands that would edit the lesson or its history must be greyed out, while those that run or
  // replay it stay available below.
  for (MenuCommand command :
       {MenuCommand::Draw, MenuCommand::NewType, MenuCommand::Reset, MenuCommand::SystemProperties,
        MenuCommand::Interactions, MenuCommand::DeleteAll, MenuCommand::InsertScriptDelay,
        MenuCommand::RecordActions, MenuCommand::SizeAndScaling}) {
    EXPECT_FALSE(MenuState(*opened, command).enabled) << static_cast<int>(command);
  }
  for (MenuCommand command : {MenuCommand::RunSimulation, MenuCommand::ReplayFromStart,
                              MenuCommand::PlayFromHere, MenuCommand::FastForward}) {
    EXPECT_TRUE(MenuState(*opened, command).enabled) << static_cast<int>(command);
  }
  // Restarting plays the lesson's own lines, to its pause, still locked.
  ASSERT_TRUE(PerformMenuCommand(*opened, MenuCommand::ReplayFromStart));
  // The guard ends the loop after 1000 steps, so a replay that never pauses fails the next check
  // instead of hanging the test.
  for (int guard = 0; opened->History().State() == ReplayState::Replaying && guard < 1000;
       ++guard) {
    opened->History().HeadlessStep();
  }
  EXPECT_EQ(opened->History().State(), ReplayState::Paused);
  // The replay has passed "temperature 300" but not the 500 after the pause. The objects were made
  // before the pause, so their number already matches.
  EXPECT_DOUBLE_EQ(opened->Params().temperature, 300);
  EXPECT_EQ(opened->ObjectCount(), sim->ObjectCount());
  EXPECT_TRUE(opened->StudentLesson());
  EXPECT_FALSE(opened->CanUndo());
}

TEST_F(StudentLesson, UnlockedItEditsAndSavesAsAnOrdinaryLesson) {
  const std::unique_ptr<CSim> opened = OpenedLocked();
  // Unlocking goes through this call, as the line "student_lesson 0" is refused while the lesson
  // is locked.
  opened->UnlockStudentLesson();
  EXPECT_FALSE(opened->StudentLesson());
  // The same line is refused in a locked lesson.
  EXPECT_EQ(opened->RunCommand("temperature 900"), kOk);
  const std::string state = StateSection(Saved(*opened, false));
  EXPECT_EQ(state.find("student_lesson"), std::string::npos);
  // Without the lock the version falls back to 2.2, as in a lesson that was never locked.
  EXPECT_NE(state.find("talvex_ver 2.2 ;"), std::string::npos);
  EXPECT_NE(state.find("temperature 900 ;"), std::string::npos);
}

}  // namespace
}  // namespace talvex
