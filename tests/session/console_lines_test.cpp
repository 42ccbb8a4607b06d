// The console's lines: a teacher sees the whole history; a student sees the
// lesson only as far as it has been played, never a pause's text ahead.
#include "session/console_lines.h"

#include <gtest/gtest.h>

#include "support/saved_text.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class ConsoleLinesTest : public testing::TestWorld {
 protected:
  // The two pauses divide the script into three stretches: the first text, the answer, and a
  // faulty word that leaves an error message as the last entry.
  ConsoleLinesTest() {
    Run({"autorun 1", "objtype textbox name T",
         "textbox T id 1 xleft 0.5 ytop 1.5 text \"First part\"", "pause",
         "change textbox T id 1 xleft 0.5 ytop 1.5 text \"The answer is 42\"", "pause",
         "bogus_word"});
  }
  static bool Shows(const std::vector<ConsoleLine>& lines, std::string_view text) {
    for (const ConsoleLine& line : lines) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(ConsoleLinesTest, ATeacherSeesEveryLineWithItsStyle) {
  const std::vector<ConsoleLine> lines = ConsoleLines(*sim);
  // Must be an ASSERT, because back() and front() below need a list that is not empty.
  ASSERT_EQ(lines.size(), sim->History().Entries().size());
  EXPECT_TRUE(Shows(lines, "The answer is 42"));
  EXPECT_EQ(lines.back().style, ConsoleLineStyle::Message);
  EXPECT_EQ(lines.front().style, ConsoleLineStyle::Command);
}

TEST_F(ConsoleLinesTest, AStudentSeesOnlyWhatHasBeenPlayed) {
  ScriptedUiHost studentHost;
  // Queued before loading, so that the answer is ready when the question comes.
  studentHost.QueueAnswer(MessageAnswer::Yes);  // play it from its start
  CSim lesson(&studentHost);
  lesson.LoadScriptText(testing::Saved(*sim, true));
  ASSERT_TRUE(lesson.StudentLesson());
  // The cap of 100 steps keeps a lesson that never pauses from hanging the test; the ASSERT after
  // the loop then reports it.
  for (int k = 0; k < 100 && lesson.History().State() != ReplayState::Paused; ++k) {
    lesson.History().HeadlessStep();
  }
  ASSERT_EQ(lesson.History().State(), ReplayState::Paused);
  std::vector<ConsoleLine> lines = ConsoleLines(lesson);
  EXPECT_TRUE(Shows(lines, "First part"));
  EXPECT_FALSE(Shows(lines, "The answer is 42"));
  EXPECT_EQ(lines.back().style, ConsoleLineStyle::Current);
  EXPECT_EQ(lines.back().text, "pause");

  // The key takes the lesson out of its pause. Without it the next loop would end at once, still
  // at the first pause.
  lesson.History().OnKey(' ');
  for (int k = 0; k < 100 && lesson.History().State() != ReplayState::Paused; ++k) {
    lesson.History().HeadlessStep();
  }
  lines = ConsoleLines(lesson);
  EXPECT_TRUE(Shows(lines, "The answer is 42"));
  // This word comes after the second pause, where the lesson now stands.
  EXPECT_FALSE(Shows(lines, "bogus_word"));
}

}  // namespace
}  // namespace talvex
