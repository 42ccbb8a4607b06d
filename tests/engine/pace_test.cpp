#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/pace_meter.h"
#include "engine/world_view.h"
#include "platform/clock.h"
#include "support/test_world.h"

namespace talvex {
namespace {

TEST(PaceMeter, ReportsPicosecondsPerSecondOverClosedWindowsOnly) {
  PaceMeter meter;
  meter.Sample(1000, 0.0);
  meter.Sample(1500, 0.0005);
  EXPECT_FALSE(meter.Achieved().has_value());  // half a window
  meter.Sample(2000, 0.001);                   // 1 ps in 1 s
  ASSERT_TRUE(meter.Achieved().has_value());
  EXPECT_DOUBLE_EQ(*meter.Achieved(), 1.0);
  meter.Sample(4000, 0.005);  // 4 ps in 2 s
  EXPECT_DOUBLE_EQ(*meter.Achieved(), 2.0);
  meter.Restart();
  EXPECT_FALSE(meter.Achieved().has_value());
}

// A gas in a box, running, on a clock the test moves.
class Pace : public testing::TestWorld {
 protected:
  Pace() {
    sim = std::make_unique<CSim>(&host, &clock);
    Run({"objtype mol name A", "mol A x 0 y 0 vx 100 vy 0", "run"});
    sim->Stepping().IdleStep();  // notes the time
  }
  // Idle turns for the given wall time, the clock moving by step each turn.
  void RunFor(uint64_t wallMs, uint64_t stepMs) {
    for (uint64_t t = 0; t < wallMs; t += stepMs) {
      clock.Advance(stepMs);
      sim->Stepping().IdleStep();
    }
  }
  std::string Status() const { return StatusLine(*sim, false); }

  ManualClock clock{10000};
};

TEST_F(Pace, AWorldThatKeepsItsPaceSaysNothingMore) {
  RunFor(3000, 10);
  ASSERT_TRUE(sim->Stepping().Pace().Achieved().has_value());
  EXPECT_NEAR(*sim->Stepping().Pace().Achieved(), sim->Stepping().IntendedPace(), 0.05);
  EXPECT_EQ(sim->Stepping().IntendedPace(), 1.0);  // 1 ps of simulation each second
  EXPECT_EQ(Status().find("ps/s"), std::string::npos) << Status();
}

// A page ticks only at its frames, 60 a second with a millisecond of jitter:
// each batch is due a batch's pace after the last was due, so waiting for a
// frame loses nothing and the world keeps 1 ps/s (scheduled from the frame
// instead, a batch that just misses a frame waits for the next, and these
// frames gave 0.84).
TEST_F(Pace, TicksOnlyAtAnimationFramesKeepThePace) {
  const double start = sim->ElapsedTime();
  constexpr uint64_t kFrameGaps[] = {16, 17, 16, 18, 17, 16};  // 16.7 ms on average
  for (size_t frame = 0; frame < 600; ++frame) {               // 10 s
    clock.Advance(kFrameGaps[frame % std::size(kFrameGaps)]);
    sim->Stepping().IdleStep();
  }
  const double picoseconds = (sim->ElapsedTime() - start) * 1000;
  EXPECT_NEAR(picoseconds, 10.0, 0.06);  // within a batch of 0.05 ps
}

TEST_F(Pace, ASlowMachineShowsThePaceItAchieves) {
  // Each batch takes 250 ms of wall time instead of 50: a quarter of the pace.
  RunFor(3000, 250);
  EXPECT_NE(Status().find("0.2 ps/s (slower than the intended 1 ps/s)"), std::string::npos)
      << Status();
  Run("stop");
  sim->Stepping().IdleStep();
  EXPECT_FALSE(sim->Stepping().Pace().Achieved().has_value());
  EXPECT_EQ(Status().find("ps/s"), std::string::npos) << Status();
}

TEST_F(Pace, AsFastAsPossibleRunsBatchAfterBatchAndSaysSo) {
  sim->Stepping().SetAsFastAsPossible(true);
  RunFor(2000, 40);
  ASSERT_TRUE(sim->Stepping().Pace().Achieved().has_value());
  // The test's clock stands still within a batch, so each batch runs its
  // full allowance of steps: far beyond the paced world's 1 ps/s.
  EXPECT_GT(*sim->Stepping().Pace().Achieved(), 100.0);
  EXPECT_NE(Status().find("ps/s, as fast as possible"), std::string::npos) << Status();
  EXPECT_EQ(sim->History().Entries().size(), 3u);  // nothing recorded by the setting
  sim->Stepping().SetAsFastAsPossible(false);
  const double before = sim->ElapsedTime();
  RunFor(1000, 50);
  EXPECT_NEAR(sim->ElapsedTime() - before, 0.001, 1e-4);  // back at 1 ps per second
}

}  // namespace
}  // namespace talvex
