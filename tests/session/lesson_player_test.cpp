/*
 * Plays whole lessons and bench worlds through LessonPlayer as a page would: load text, answer the
 * autorun offer, tick, then send keys and mouse events. Time comes from a manual clock, so nothing
 * moves until a test advances it and ticks, or calls Step. Tests that need the lesson's objects
 * first answer the offer and tick to the first pause, since the history that creates them plays
 * only then. Results are read back through the player's quantities, texts, banners and
 * fingerprint, or from the simulation behind it.
 */
#include "session/lesson_player.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "model/kinds.h"
#include "objects/molecule.h"
#include "objects/slider.h"
#include "platform/clock.h"
#include "platform/recording_canvas.h"
#include "support/test_paths.h"

namespace talvex {
namespace {

// Binary mode keeps line ends as they are in the file. A file that can't be opened gives an empty
// string, not an error, so a wrong path shows up only in the checks that follow.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Lesson() { return ReadFile(testing::ExamplesDir() + "/piston-lesson.vxw"); }

class Player : public ::testing::Test {
 protected:
  // Idle turns with the clock moving 40 ms each, until done() or the limit.
  template <class Done>
  bool TickUntil(Done done, int limit = 5000) {
    // The condition is tested before each turn, so one that already holds costs no time. The
    // default limit is 5000 turns of 40 ms, or 200 seconds on the manual clock; running out
    // returns false, which is why callers assert the result.
    for (int k = 0; k < limit && !done(); ++k) {
      clock.Advance(40);
      player.Tick();
    }
    return done();
  }

  // Must stay declared before player, which is given its address: members are built in order of
  // declaration and destroyed in reverse, so the clock outlives the player.
  ManualClock clock;
  LessonPlayer player{std::filesystem::temp_directory_path().string(), &clock};
  RecordingCanvas canvas;  // device pixels are logical units, y flipped
};

TEST_F(Player, AnAutorunLessonWaitsForItsAnswerThenPlaysToItsPausesAndAKeyContinues) {
  player.Load(Lesson(), "piston-lesson.vxw");
  EXPECT_TRUE(player.AutorunOffered());
  EXPECT_EQ(player.Sim().ObjectCount(), 0);          // the history has not played yet
  EXPECT_TRUE(player.Host().TakeBanners().empty());  // the offer is the page's to make

  player.AnswerAutorun(true);
  EXPECT_FALSE(player.AutorunOffered());
  // An ASSERT, because without the pause nothing below would mean anything.
  ASSERT_TRUE(TickUntil([&] { return player.WaitingAtPause(); }));
  EXPECT_GT(player.Sim().ObjectCount(), 30);
  EXPECT_TRUE(player.Running());
  const double pausedAt = player.Sim().ElapsedTime();

  player.Key(' ');
  // The key alone ends the wait, before any tick, so the TickUntil that follows can't be satisfied
  // by the old pause and has to reach the next one.
  EXPECT_FALSE(player.WaitingAtPause());
  ASSERT_TRUE(TickUntil([&] { return player.WaitingAtPause(); }));
  EXPECT_GT(player.Sim().ElapsedTime(), pausedAt);
  EXPECT_NE(player.StatusLine(true).find("sim:"), std::string::npos);
  // The read-out's quantities are filled in, for a screen reader.
  bool readOut = false;
  // A dollar sign left in the text would be a quantity that was not filled in. If no text box
  // starts with the heading, readOut stays false and the test fails as well.
  for (const std::string& text : player.TextboxTexts()) {
    if (text.find("In the green box:\n") == 0) readOut = text.find('$') == std::string::npos;
  }
  EXPECT_TRUE(readOut);
}

TEST_F(Player, DeclinedAutorunLeavesTheLessonAtItsEnd) {
  player.Load(Lesson(), "piston-lesson.vxw");
  player.AnswerAutorun(false);
  EXPECT_FALSE(player.AutorunOffered());
  EXPECT_FALSE(player.WaitingAtPause());
  EXPECT_EQ(player.Sim().ObjectCount(), 0);
}

TEST_F(Player, TheSameTextGivesTheSameFingerprintAndEveryBitOfMotionCounts) {
  const std::string world = ReadFile(testing::BenchWorldsDir() + "/mixed.vxw");
  player.Load(world, "mixed.vxw");
  player.Step(50);
  const std::string first = player.Fingerprint();
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  // Sixteen characters must follow it.
  EXPECT_EQ(first.rfind("fingerprint ", 0), 0u);
  EXPECT_EQ(first.size(), std::string("fingerprint ").size() + 16);

  // A second player shows that the fingerprint depends on the text and the steps, not on the
  // player that ran them.
  LessonPlayer again(std::filesystem::temp_directory_path().string(), &clock);
  again.Load(world, "mixed.vxw");
  again.Step(50);
  EXPECT_EQ(again.Fingerprint(), first);

  // One molecule's velocity one bit off is another world.
  for (CSimObject* object : again.Sim().TypeAt(0)->Objects()) {
    CMol& mol = KindCast<CMol>(*object);
    // nextafter gives the very next double towards 1e9, the smallest change vx can have. The break
    // then leaves the other molecules alone, so a single bit must alter the fingerprint.
    mol.vx = std::nextafter(mol.vx, 1e9);
    break;
  }
  EXPECT_NE(again.Fingerprint(), first);
  // A reload starts the random sequence afresh, as a new program would.
  again.Load(world, "mixed.vxw");
  // The same 50 steps after a reload must match the first run, which they could not if the random
  // sequence carried on from where it stood.
  again.Step(50);
  EXPECT_EQ(again.Fingerprint(), first);
}

TEST_F(Player, StepMovesAStoppedWorldAndLeavesItStopped) {
  player.Load(ReadFile(testing::BenchWorldsDir() + "/dilute-gas.vxw"), "dilute-gas.vxw");
  ASSERT_FALSE(player.Running());
  player.Step(10);
  EXPECT_FALSE(player.Running());
  // Ten steps advance the time by ten timesteps, although the manual clock has not moved.
  EXPECT_NEAR(player.Sim().ElapsedTime(), 10 * player.Sim().Params().deltatime, 1e-12);
}

TEST_F(Player, AMalformedLessonSaysSoInABannerAndLeavesAWorkingWorld) {
  // The type "nobody" is not declared and bogus is no command, yet the errors must arrive together
  // in a single banner. Stepping and drawing afterwards show that the world left behind can still
  // be used.
  player.Load("begin_state;\nmol \"nobody\" x 1;\nbogus 3;\n", "broken.vxw");
  const std::vector<std::string> banners = player.Host().TakeBanners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_NE(banners[0].find("error"), std::string::npos);
  player.Step(3);
  player.Draw(canvas);
  EXPECT_FALSE(canvas.Calls().empty());
}

TEST_F(Player, QuantitiesAreReadAndSetAsASliderSetsThem) {
  player.Load(Lesson(), "piston-lesson.vxw");
  player.AnswerAutorun(true);
  ASSERT_TRUE(TickUntil([&] { return player.WaitingAtPause(); }));
  EXPECT_EQ(player.Quantity("lid:const_press"), 0.05);
  EXPECT_TRUE(player.SetQuantity("lid:const_press", 0.125));
  EXPECT_EQ(player.Quantity("lid:const_press"), 0.125);
  EXPECT_FALSE(player.Quantity("no:such").has_value());
  EXPECT_FALSE(player.SetQuantity("no:such", 1));
}

TEST_F(Player, DraggingASliderKnobInDevicePixelsSetsItsQuantity) {
  player.Load(Lesson(), "piston-lesson.vxw");
  player.AnswerAutorun(true);
  ASSERT_TRUE(TickUntil([&] { return player.WaitingAtPause(); }));
  // The knob and value box rectangles read below are filled in by drawing, so without this call
  // the clicks would have no place to aim at.
  player.Draw(canvas);  // places the hot spots
  const CObjType* sliders = player.Sim().FindType("press", kSlider);
  ASSERT_NE(sliders, nullptr);
  const CSlider& slider = KindCast<const CSlider>(*sliders->Objects().front());
  // The centre of the knob can serve directly as a mouse position because this canvas maps device
  // pixels one to one to logical units.
  const int32_t x = (slider.knob.left + slider.knob.right) / 2;
  const int32_t y = (slider.knob.top + slider.knob.bottom) / 2;
  const double before = *player.Quantity("lid:const_press");
  player.MouseDown(canvas, x, y);
  player.MouseMove(canvas, x + 120, y);
  player.MouseUp(canvas, x + 120, y);
  // The exact value depends on the slider's length on the canvas, so the test asks only for a
  // clear rise to the right.
  EXPECT_GT(*player.Quantity("lid:const_press"), before + 0.02);

  // The value box asks for a value; this host leaves the question to the page.
  const int32_t boxX = (slider.valueBox.left + slider.valueBox.right) / 2;
  const int32_t boxY = (slider.valueBox.top + slider.valueBox.bottom) / 2;
  player.MouseDown(canvas, boxX, boxY);
  player.MouseUp(canvas, boxX, boxY);
  // Clicking the box leaves a request with the host, which carries the slider's range of 0.05 to
  // 0.2 for the page to show.
  const std::optional<SliderValueValues> asked = player.Host().TakeValueRequest();
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->quantity, "lid:const_press");
  EXPECT_EQ(asked->minimum, 0.05);
  EXPECT_EQ(asked->maximum, 0.2);
}

TEST_F(Player, ThePagesKeysMoveSlidersRunTheWorldAndAnswerAPause) {
  player.Load(Lesson(), "piston-lesson.vxw");
  player.AnswerAutorun(true);
  ASSERT_TRUE(TickUntil([&] { return player.WaitingAtPause(); }));
  ASSERT_EQ(player.SliderCount(), 1);
  // The slider's scale is 0.05 to 0.2: a hundredth is 0.0015, a tenth 0.015,
  // each value rounded to the slider's figures.
  LessonPlayer::KeyAnswer answer = player.PressKey("ArrowRight");
  EXPECT_TRUE(answer.handled);
  EXPECT_EQ(answer.announce, player.SliderLabel(0));
  // From 0.05 a hundredth of the scale leads to 0.0515, which is rounded to 0.052. The tenth added
  // by PageUp starts from that rounded value: 0.052 + 0.015 = 0.067.
  EXPECT_NEAR(*player.Quantity("lid:const_press"), 0.052, 1e-9);
  EXPECT_TRUE(player.PressKey("PageUp").handled);
  EXPECT_NEAR(*player.Quantity("lid:const_press"), 0.067, 1e-9);
  EXPECT_EQ(player.PressKey("ArrowDown").announce, player.SliderLabel(0));  // the only one
  EXPECT_FALSE(player.PressKey("Shift").handled);                           // the page's own
  const bool running = player.Running();
  EXPECT_TRUE(player.PressKey("r").handled);
  // The r key toggles, in either case of the letter, so pressing r and then R returns to the state
  // before.
  EXPECT_NE(player.Running(), running);
  EXPECT_TRUE(player.PressKey("R").handled);
  EXPECT_EQ(player.Running(), running);
  // Any character continues the lesson from its pause.
  EXPECT_TRUE(player.PressKey(" ").handled);
  // Fifty turns are only 2 seconds of clock time, so the lesson must leave its pause promptly.
  EXPECT_TRUE(TickUntil([&] { return !player.WaitingAtPause(); }, 50));
}

TEST_F(Player, GraphDataAndTheSavedTextComeBackAsText) {
  player.Load(Lesson(), "piston-lesson.vxw");
  player.AnswerAutorun(true);
  ASSERT_TRUE(TickUntil([&] { return player.WaitingAtPause(); }));
  const std::optional<std::string> data = player.GraphData("height", 1);
  ASSERT_TRUE(data.has_value());
  EXPECT_NE(data->find("piston-lesson.vxw"), std::string::npos);
  EXPECT_NE(data->find('\t'), std::string::npos);
  // An index the graph doesn't have and a name that belongs to another kind both give no value,
  // not an empty text.
  EXPECT_FALSE(player.GraphData("height", 9).has_value());
  EXPECT_FALSE(player.GraphData("press", 1).has_value());  // a slider, not a graph

  const std::string saved = player.SaveText();
  EXPECT_NE(saved.find("begin_history"), std::string::npos);
  LessonPlayer reopened(std::filesystem::temp_directory_path().string(), &clock);
  reopened.Load(saved, "again.vxw");
  // The counts agree straight after Load, with no answer and no tick: the saved text holds the
  // objects themselves, so the history need not be played again to get them back.
  EXPECT_EQ(reopened.Sim().ObjectCount(), player.Sim().ObjectCount());
}

}  // namespace
}  // namespace talvex
