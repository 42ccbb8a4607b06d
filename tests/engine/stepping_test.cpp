/*
 * Steps worlds under a clock the tests move by hand, so pacing and time limits can be checked
 * without waiting. IdleStep runs a batch once it is due, while StepHeadless runs a step without
 * that pacing. The host's dispatch callback lets a test act in the middle of a step: stop the run,
 * destroy the world or move the clock. In every test that steps, the first IdleStep after setup
 * only notes the time, so a batch needs a second call.
 */
#include <array>
#include <map>

#include <gtest/gtest.h>

#include "engine/alive_registry.h"
#include "platform/clock.h"
#include "support/physics.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class Stepping : public testing::TestWorld {
 protected:
  // Replaces the fixture's world by one on the manual clock. Members are built before the
  // constructor body runs, so the clock already exists here.
  Stepping() { sim = std::make_unique<CSim>(&host, &clock); }

  // A crowded box: many collisions in every step.
  void Crowd() {
    // Four elastic walls close a square from -1 to 1, and the fill stays 0.05 inside them. The
    // step is fixed at 1e-4, and "run" comes last so that nothing moves during setup.
    Run({"objtype mol name A radius 0.05 mass 10", "objtype wall name W elastic",
         "wall W x1 -1 y1 -1 x2 1 y2 -1", "wall W x1 1 y1 -1 x2 1 y2 1",
         "wall W x1 1 y1 1 x2 -1 y2 1", "wall W x1 -1 y1 1 x2 -1 y2 -1", "use_auto_deltatime 0",
         "deltatime 1e-4",
         "fillmol A left -0.95 top 0.95 right 0.95 bottom -0.95 speed_thermal 1000 "
         "direction_random",
         "run"});
  }

  ManualClock clock{10000};
};

TEST_F(Stepping, DefaultsGiveFiveStepsPerBatchPacedFiftyMillisecondsApart) {
  Run({"objtype mol name A", "mol A x 0 y 0 vx 100 vy 0", "run"});
  EXPECT_TRUE(sim->Stepping().IdleStep());  // the first idle call only notes the time
  EXPECT_EQ(sim->ElapsedTime(), 0);
  EXPECT_TRUE(sim->Stepping().IdleStep());
  EXPECT_EQ(sim->Params().deltatime, 1e-5);
  EXPECT_EQ(sim->Stepping().StepsPerBatch(), 5);
  // Five steps of 1e-5 make 5e-5 per batch, and a second batch brings 1e-4.
  EXPECT_DOUBLE_EQ(sim->ElapsedTime(), 5e-5);
  EXPECT_EQ(sim->Stepping().Threshold(), 0.2);
  EXPECT_EQ(sim->Stepping().Margin(), 0.5);
  EXPECT_EQ(sim->Stepping().NextStepTime(), 10000u + 50);
  // Before the next batch is due nothing happens.
  clock.Advance(49);
  sim->Stepping().IdleStep();
  EXPECT_DOUBLE_EQ(sim->ElapsedTime(), 5e-5);
  clock.Advance(1);
  sim->Stepping().IdleStep();
  EXPECT_DOUBLE_EQ(sim->ElapsedTime(), 1e-4);
  EXPECT_NEAR(Object<CMol>("A", 1)->x, 100 * 1e-4, 1e-12);
}

TEST_F(Stepping, AFixedLongStepWidensTheMargin) {
  Run({"use_auto_deltatime 0", "deltatime 1e-4"});
  sim->Stepping().Prepare();
  sim->Stepping().ChooseTimeStep();
  EXPECT_EQ(sim->Params().deltatime, 1e-4);
  // The step is ten times the automatic 1e-5, and the threshold grows with it from 0.2 to 2. The
  // margin rises from 0.5 to 2 so that it does not fall below the threshold. A batch still holds
  // one step.
  EXPECT_EQ(sim->Stepping().Threshold(), 2);
  EXPECT_EQ(sim->Stepping().Margin(), 2);
  EXPECT_EQ(sim->Stepping().StepsPerBatch(), 1);
}

TEST_F(Stepping, StoppedOrPausedWorldsDoNotMove) {
  Run({"objtype mol name A", "mol A x 0 y 0 vx 100 vy 0"});
  sim->Stepping().IdleStep();
  clock.Advance(100);
  sim->Stepping().IdleStep();
  EXPECT_EQ(sim->ElapsedTime(), 0);
  Run("run");
  sim->SetRunState(RunState::Paused);
  clock.Advance(100);
  sim->Stepping().IdleStep();
  EXPECT_EQ(sim->ElapsedTime(), 0);
}

TEST_F(Stepping, StopDuringACascadeLeavesEveryObjectAtTheEventTime) {
  Crowd();
  // Positions and velocities at the start of the step.
  std::map<const CMol*, std::array<double, 4>> start;
  // Keyed by address, which works because no molecule is added or removed during the step.
  testing::ForEachMolecule(*sim, [&](const CMol& m) { start[&m] = {m.x, m.y, m.vx, m.vy}; });
  int dispatches = 0;
  double stopTime = 0;
  host.OnDispatch([&] {
    // Stops from inside the fifth dispatch, with further events of the step still to come.
    if (++dispatches == 5) {
      stopTime = sim->Stepping().CurrentEventTime();
      sim->RunCommand("stop");
    }
  });
  sim->Stepping().StepHeadless();
  ASSERT_GE(dispatches, 5);
  EXPECT_GT(stopTime, 0);
  EXPECT_LT(stopTime, 1e-4);
  EXPECT_FALSE(sim->Stepping().EventsPending());
  EXPECT_FALSE(sim->Stepping().InHardEvents());
  EXPECT_TRUE(sim->Stepping().StepAborted());
  EXPECT_EQ(sim->GetRunState(), RunState::Stopped);
  EXPECT_DOUBLE_EQ(sim->ElapsedTime(), stopTime);
  // Molecules that no event touched moved in a straight line to the stop time.
  int untouched = 0;
  testing::ForEachMolecule(*sim, [&](const CMol& m) {
    const auto& s = start[&m];
    // A molecule with both velocity components unchanged counts as untouched.
    if (m.vx != s[2] || m.vy != s[3]) return;
    ++untouched;
    EXPECT_NEAR(m.x, s[0] + s[2] * stopTime, 1e-12);
    EXPECT_NEAR(m.y, s[1] + s[3] * stopTime, 1e-12);
  });
  EXPECT_GT(untouched, 10);
  EXPECT_GT(testing::SmallestGapRatio(*sim), 1 - 1e-6);
}

TEST_F(Stepping, ClosingTheDocumentDuringACascadeEndsTheBatch) {
  Crowd();
  const size_t alive = sim->AliveIndex();
  host.OnDispatch([&] { sim.reset(); });
  sim->Stepping().IdleStep();
  // The callback empties sim during the call, so a plain pointer is taken beforehand. Afterwards
  // it points to a destroyed world, and only the saved index may be used.
  CSim* world = sim.get();
  EXPECT_FALSE(world->Stepping().IdleStep());  // destroyed inside: must not touch it again
  EXPECT_EQ(sim, nullptr);
  EXPECT_FALSE(IsAlive(alive));
}

TEST_F(Stepping, ABatchStopsAfterHalfASecondOfWallClockTime) {
  Crowd();
  Run({"use_auto_deltatime 0", "deltatime 1e-6"});  // 50 steps per batch
  sim->Stepping().IdleStep();
  int dispatches = 0;
  host.OnDispatch([&] {
    // Ten milliseconds on every third dispatch make half a second after 150 dispatches, so the
    // collisions themselves use up the batch's time.
    if (++dispatches % 3 == 0) clock.Advance(10);
  });
  sim->Stepping().IdleStep();
  // A full batch would reach 5e-5; a smaller time above zero shows that it began and was cut
  // short.
  EXPECT_LT(sim->ElapsedTime(), 50 * 1e-6);
  EXPECT_GT(sim->ElapsedTime(), 0);
}

}  // namespace
}  // namespace talvex
