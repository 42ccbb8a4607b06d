// The idle loop's turn as both front ends take it: a world that wants time
// steps, and the news says what to show again.
#include "session/idle_turn.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class IdleTurnTest : public testing::TestWorld {
 protected:
  IdleTurnTest() {
    sim = std::make_unique<CSim>(&host, &clock);
    Run({"objtype mol name A", "mol A x 1 y 1 vx 100 vy 0"});
  }
  ManualClock clock{10000};
};

TEST_F(IdleTurnTest, AStoppedWorldTakesNoTurn) {
  const IdleNews news = IdleTurn(*sim);
  EXPECT_FALSE(news.stepped);
  EXPECT_FALSE(news.wantsMore);
}

TEST_F(IdleTurnTest, ARunningWorldStepsAndWantsMore) {
  Run("run");
  const double before = sim->Params().elapsedTime;
  for (int turn = 0; turn < 5; ++turn) {
    clock.Advance(20);
    const IdleNews news = IdleTurn(*sim);
    EXPECT_TRUE(news.stepped);
    EXPECT_TRUE(news.wantsMore);
    EXPECT_FALSE(news.statesChanged);
  }
  EXPECT_GT(sim->Params().elapsedTime, before);
}

TEST_F(IdleTurnTest, AReplayThatReachesItsEndChangesTheMenus) {
  sim->History().ReplayFromStart();
  ASSERT_TRUE(sim->History().Replaying());
  bool changed = false;
  for (int turn = 0; turn < 200 && !changed; ++turn) {
    clock.Advance(50);
    changed = IdleTurn(*sim).statesChanged;
  }
  EXPECT_TRUE(changed);
  EXPECT_FALSE(sim->History().Replaying());
}

}  // namespace
}  // namespace talvex
