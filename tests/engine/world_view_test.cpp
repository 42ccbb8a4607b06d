// What the simulation view draws and says, through the recording canvas.
#include "engine/world_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "objects/monitor.h"
#include "objects/textbox.h"
#include "platform/recording_canvas.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// Draws small scripted worlds on a canvas that records its calls as text, then checks those
// strings, the status line, and the idle and printing rules. Run builds a world, Drawn draws it
// once and hands back the calls, and Count and Has search them. Expected positions come from the
// simulation's own mapping, so the view rectangle has to be set first, which the constructor does.
// Drawing also writes to the world: monitor border phases, label sizes and textbox extents are
// read after a draw.
class WorldView : public testing::TestWorld {
 protected:
  WorldView() {
    // 400 x 225 logical units for the default 3.765 x 2.25 nm area: the
    // height fills, with narrow bars left and right.
    sim->SetViewRect(ViewRect{0, -225, 400, 0});
  }
  // A new canvas each time, so the list holds the calls of one draw. The world is not reset
  // between draws, and tests that draw twice rely on that.
  std::vector<std::string> Drawn() {
    RecordingCanvas canvas;
    DrawWorld(*sim, canvas);
    return canvas.Calls();
  }
  // Matches the start of a call. Calls recorded inside a sprite are indented by two spaces, so
  // counting "rect " or "blit " leaves them out.
  static int Count(const std::vector<std::string>& calls, const std::string& start) {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(start, 0) == 0; }));
  }
  // The whole string must match, so position, pen, brush and mode are all pinned at once.
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

TEST_F(WorldView, MoleculesAreOneSpriteCombinedWithAndAndWhiteIsNudged) {
  Run(
      {"objtype mol name A radius 0.1 linethick 0.2 linered 0 linegreen 0 lineblue 0 fillred 255 "
       "fillgreen 255 fillblue 255",
       "mol A x 1 y 1 vx 0 vy 0", "mol A x 2 y 1.5 vx 0 vy 0"});
  const std::vector<std::string> calls = Drawn();
  const double scale = sim->Mapping().Scale();
  // At 100 units per nm this gives r = 10, d = 20 and l = 2: the line thickness is a fraction of
  // the radius here. The ellipse is drawn inset by half its line, from (1,-1) to (19,-19).
  const int r = static_cast<int>(scale * 0.1), d = 2 * r, l = static_cast<int>(r * 0.2);
  // Two molecules of one type share the image: it is built once and copied once for each of them.
  EXPECT_EQ(Count(calls, "image "), 1);
  EXPECT_EQ(Count(calls, "blit "), 2);
  // The copy is placed by its top left corner. View y grows upwards, so the corner is at x - r and
  // y + r.
  const LogicalPoint first = sim->Mapping().ToView(1, 1);
  EXPECT_TRUE(Has(
      calls, "blit (" + std::to_string(first.x - r) + "," + std::to_string(first.y + r) + ") and"));
  // The disc: outlined in the line colour, filled a hair off white.
  EXPECT_TRUE(Has(calls, "  ellipse (" + std::to_string(l / 2) + "," + std::to_string(-l / 2) +
                             ") (" + std::to_string(d - l / 2) + "," + std::to_string(l / 2 - d) +
                             ") pen #000000 " + std::to_string(l) + " brush #fffffe"));
}

TEST_F(WorldView, WallsPistonsAndTheGreyBars) {
  Run({"objtype wall name W linered 10 linegreen 20 lineblue 30 linethick 3",
       "wall W x1 0 y1 0.5 x2 3 y2 0.5", "objtype piston name P walltype W",
       "piston P xleft 1 ytop 2 xright 2 ybottom 1.8 xlrest 1 ytrest 1.5"});
  const std::vector<std::string> calls = Drawn();
  // 3.765 nm wide at 100 units per nm leaves (400 - 377) / 2 = 11 units each side.
  EXPECT_TRUE(Has(calls, "fill (0,0) (11,-225) brush #c0c0c0 copy"));
  // The wall's 3 px pen is its linethick, and #0a141e is its colour 10, 20, 30 in hex.
  const LogicalPoint a = sim->Mapping().ToView(0, 0.5), b = sim->Mapping().ToView(3, 0.5);
  EXPECT_TRUE(Has(calls, "line (" + std::to_string(a.x) + "," + std::to_string(a.y) + ") (" +
                             std::to_string(b.x) + "," + std::to_string(b.y) +
                             ") pen #0a141e 3px copy"));
  EXPECT_EQ(Count(calls, "rect "), 2);
  // The piston names W as its wall type, and its hatching takes W's colour.
  const auto hatched = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
    return c.find("brush bdiagonal #0a141e") != std::string::npos;
  });
  EXPECT_NE(hatched, calls.end());
  // Of the two rectangles one is the hatched body, so just one may be the dotted outline without a
  // brush.
  EXPECT_EQ(Count(calls, "rect ") - 1,
            static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
              return c.find("pen #000000 1px dotted brush none") != std::string::npos;
            })));
}

TEST_F(WorldView, MonitorBorderPatternsShiftOnePixelPerPhase) {
  // Phase 0: pixel (x, y) is foreground when (-1 - x - y) mod 8 >= 4.
  EXPECT_EQ(CMonitorType::BorderPattern(0)[0], 0xf0);
  // The highest bit is the leftmost pixel, so going from 0xf0 to 0x78 moves the stripe one pixel
  // to the right.
  EXPECT_EQ(CMonitorType::BorderPattern(1)[0], 0x78);
  EXPECT_EQ(CMonitorType::BorderPattern(0)[1], 0xe1);
  for (int k = 0; k < 8; ++k) {
    // Each row is the row above turned by one pixel: diagonal stripes.
    const auto rows = CMonitorType::BorderPattern(k);
    for (int y = 1; y < 8; ++y) {
      const int above = rows[static_cast<size_t>(y - 1)];
      // For example 0xf0 shifted left is 0x1e0, the bit that fell out returns as 1, and the mask
      // cuts 0x1e1 to 0xe1. Without the mask the ninth bit would stay in the int.
      EXPECT_EQ(rows[static_cast<size_t>(y)], ((above << 1) | (above >> 7)) & 0xff);
    }
  }
}

TEST_F(WorldView, AnActingMonitorsBorderMovesAndItsLabelIsMeasured) {
  Run({"objtype mol name A", "objtype monitor name F fixer",
       "monitor F xleft 0.5 xright 1.5 ytop 1.5 ybottom 0.5 moltype A fixdens 0",
       "objtype monitor name M", "monitor M xleft 2 xright 3 ytop 1.5 ybottom 0.5"});
  const auto* fixer = Object<CMonitor>("F", 1);
  const auto* plain = Object<CMonitor>("M", 1);
  Drawn();
  Drawn();
  // The phase moves by one per draw, but only for the monitor given a fixdens; the plain one
  // stands still.
  EXPECT_EQ(fixer->borderPhase, 2);
  EXPECT_EQ(plain->borderPhase, 0);
  EXPECT_TRUE(plain->labelDrawn);
  // "M:1" is 3 characters of 6 units and 10 high, plus 4 each way, in nm.
  EXPECT_NEAR(plain->labelWidth, 22 / sim->Mapping().Scale(), 1e-12);
  const std::vector<std::string> calls = Drawn();
  // The three fills taken off are the ground and the two side bars.
  EXPECT_EQ(Count(calls, "fill ") - 3, 8);  // four border strips each, besides ground and bars
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
    return c.find("\"M:1\" Arial 10") != std::string::npos;
  }));
}

TEST_F(WorldView, TextboxesShowLiveQuantitiesAndRecordTheirExtent) {
  Run({"temperature 300", "objtype textbox name T size 12",
       "textbox T xleft 1 ytop 2 text \"T = $sim:temperature$$n$ok\""});
  const std::vector<std::string> calls = Drawn();
  const LogicalPoint at = sim->Mapping().ToView(1, 2);
  // 12 * 100 * 0.005 = 6 units, so the text scales with the view.
  const int height = static_cast<int>(12 * sim->Mapping().Scale() * 0.005);
  const std::string font = " Arial " + std::to_string(height) + " w400 e0 #000000";
  EXPECT_TRUE(Has(calls, "text (" + std::to_string(at.x + 1) + "," + std::to_string(at.y - 1) +
                             ") \"T = \"" + font));
  // The recording canvas counts 6 units per character, so "T = " takes 24 and the live value
  // starts after it. The quantity is written with its unit.
  EXPECT_TRUE(Has(calls, "text (" + std::to_string(at.x + 1 + 24) + "," + std::to_string(at.y - 1) +
                             ") \"300 K\"" + font));
  EXPECT_TRUE(Has(calls, "text (" + std::to_string(at.x + 1) + "," +
                             std::to_string(at.y - 1 - height) + ") \"ok\"" + font));
  const auto* box = Object<CTextbox>("T", 1);
  // The extent starts from the unshifted corner, without the one unit by which the text is inset.
  // "300 K" adds 5 * 6 = 30, and the wider first line decides the right edge.
  EXPECT_EQ(box->extentRight, at.x + 24 + 30);
  EXPECT_EQ(box->extentBottom, at.y - 2 * height);
}

TEST_F(WorldView, StatusLineAndIdleTime) {
  EXPECT_EQ(StatusLine(*sim, true), "sim: 0.000000 ns  delay: 0.000000 ns    Sim stopped  ");
  EXPECT_FALSE(WantsIdleTime(*sim));
  sim->SetRunState(RunState::Running);
  EXPECT_EQ(StatusLine(*sim, true), "sim: 0.000000 ns  delay: 0.000000 ns    Sim running!  ");
  EXPECT_TRUE(WantsIdleTime(*sim));
  // Stopped again, so that the idle time wanted below can come only from creating an object.
  sim->SetRunState(RunState::Stopped);
  // Creating: the mouse position instead of the run state, and the blinking request.
  Run("objtype wall name W");
  ASSERT_TRUE(sim->ChooseCreateType(0));
  sim->Creation().current = {1.5, 0.25};
  EXPECT_TRUE(StatusBlinks(*sim));
  EXPECT_TRUE(WantsIdleTime(*sim));
  EXPECT_EQ(
      StatusLine(*sim, true),
      "sim: 0.000000 ns  delay: 0.000000 ns  x: 1.5 nm  y: 0.25 nm  Press Esc to stop drawing");
  // The second argument is the blink phase: when false the request disappears but the position
  // stays.
  EXPECT_EQ(StatusLine(*sim, false),
            "sim: 0.000000 ns  delay: 0.000000 ns  x: 1.5 nm  y: 0.25 nm  ");
}

TEST_F(WorldView, PrintingPausesARunAndResumesOnlyWhatItPaused) {
  sim->SetRunState(RunState::Running);
  // The result says whether this call did the pausing, and must be handed back to
  // ResumeAfterPrinting.
  const bool paused = PauseForPrinting(*sim);
  EXPECT_TRUE(paused);
  EXPECT_EQ(sim->GetRunState(), RunState::Paused);
  ResumeAfterPrinting(*sim, paused);
  EXPECT_EQ(sim->GetRunState(), RunState::Running);
  // Paused for drawing before printing: it stays paused.
  sim->SetRunState(RunState::Paused);
  const bool again = PauseForPrinting(*sim);
  EXPECT_FALSE(again);
  ResumeAfterPrinting(*sim, again);
  EXPECT_EQ(sim->GetRunState(), RunState::Paused);
}

TEST_F(WorldView, AReplayWaitingAtAPauseAsksForAKey) {
  ASSERT_EQ(sim->ExecuteScriptText("begin_history; temperature 200; pause; temperature 300; "
                                   "end_history;"),
            kOk);
  sim->History().ReplayFromStart();
  // The bound of 20 steps makes a replay that never pauses fail at the assertion below instead of
  // looping forever.
  for (int k = 0; k < 20 && sim->History().State() != ReplayState::Paused; ++k) {
    sim->History().HeadlessStep();
  }
  ASSERT_EQ(sim->History().State(), ReplayState::Paused);
  EXPECT_TRUE(WantsIdleTime(*sim));
  const std::string line = StatusLine(*sim, true);
  // The expected ending is 28 characters long. A shorter line would make substr throw, as the
  // unsigned subtraction wraps round.
  EXPECT_EQ(line.substr(line.size() - 28), "Replay paused -- press a key");
}

}  // namespace
}  // namespace talvex
