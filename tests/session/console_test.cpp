// The console as every front end drives it: a submitted line, the entry's
// state, and what the list must show again.
#include "session/console.h"

#include <gtest/gtest.h>

#include "engine/sim.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class Console : public testing::TestWorld {};

TEST_F(Console, APastedLineIsOneCommandAndAMistakeStaysToBeMended) {
  // The line break inside the text separates the keyword from its value as a blank would, and the
  // trailing carriage return does no harm, so the whole is one command.
  const ConsoleSubmission done = SubmitConsoleLine(*sim, "temperature\n250\r");
  EXPECT_TRUE(done.clearEntry);
  EXPECT_TRUE(done.status.empty());
  EXPECT_EQ(sim->Params().temperature, 250);
  const ConsoleSubmission mistake = SubmitConsoleLine(*sim, "temprature 300");
  // The entry is kept so the misspelt word can be corrected in place, and the temperature stays at
  // 250.
  EXPECT_FALSE(mistake.clearEntry);
  EXPECT_EQ(mistake.status, "Command error or warning (see history)");
  EXPECT_EQ(sim->Params().temperature, 250);
}

TEST_F(Console, AStudentLessonTakesNoCommands) {
  EXPECT_TRUE(ConsoleEntry(*sim).enabled);
  Run("student_lesson 1");
  ASSERT_TRUE(sim->StudentLesson());
  const ConsoleEntryState entry = ConsoleEntry(*sim);
  EXPECT_FALSE(entry.enabled);
  EXPECT_NE(entry.placeholder.find("Unlock Lesson"), std::string::npos);
  const double before = sim->Params().temperature;
  // The refused line is not cleared, and the temperature is compared with its earlier value to
  // show that the command never ran.
  EXPECT_FALSE(SubmitConsoleLine(*sim, "temperature 500").clearEntry);
  EXPECT_EQ(sim->Params().temperature, before);
}

TEST_F(Console, TheWatchSaysWhenToAddLinesAndWhenToShowThemAfresh) {
  ConsoleWatch watch;
  std::vector<ConsoleLine> lines;
  Run("temperature 250");
  // The first update has no earlier state to add to, so it asks for a rewrite. Later calls are
  // given the same vector, and the watch extends it.
  EXPECT_EQ(watch.Update(*sim, lines), ConsoleWatch::Change::Rewrite);
  const size_t first = lines.size();
  EXPECT_EQ(watch.Update(*sim, lines), ConsoleWatch::Change::None);
  Run("temprature 300");  // a message in red
  EXPECT_EQ(watch.Update(*sim, lines), ConsoleWatch::Change::Append);
  // The failed command must have made the list longer, with its message as the last line.
  ASSERT_GT(lines.size(), first);
  EXPECT_EQ(lines.back().style, ConsoleLineStyle::Message);
  Run("gravity 1");
  EXPECT_EQ(watch.Update(*sim, lines), ConsoleWatch::Change::Append);
  EXPECT_EQ(lines.back().text, "gravity 1");
  EXPECT_EQ(lines.back().style, ConsoleLineStyle::Command);
}

}  // namespace
}  // namespace talvex
