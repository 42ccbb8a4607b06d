// A long randomised run of a world with every kind of object and interaction,
// driven by a pseudo-random stream of user commands between steps. Run by
// `make soak` (TALVEX_SOAK_STEPS steps, one million by default).
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/invariants.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "objects/molecule.h"
#include "platform/scripted_ui_host.h"
#include "support/busy_world.h"

namespace talvex {
namespace {

// The second number in statm counts pages, hence the page size in kB as factor: 2500 pages of 4096
// bytes give 10000 kB. If the file can't be read, the result is 0.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark that never falls, so the soak test
// prints it and sets no limit on it.
long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// atol turns text that is not a number into 0, so "abc", "0" and "-5" all fall back to one million
// steps.
long SoakSteps() {
  const char* text = std::getenv("TALVEX_SOAK_STEPS");
  const long steps = text ? std::atol(text) : 1000000;
  return steps > 0 ? steps : 1000000;
}

TEST(Soak, EveryKindUnderAStreamOfUserCommands) {
  // This and the fixed seed of the command stream below make a failing step number worth looking
  // for again in another run.
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  ASSERT_TRUE(testing::LoadBusyWorld(sim));
  const std::vector<std::string>& actions = testing::BusyWorldActions();
  std::mt19937 random(20261216);
  const long steps = SoakSteps();
  long residentEarly = 0, peakEarly = 0;
  for (long step = 0; step < steps; ++step) {
    // "stop" is among the actions, so the world may have been halted by the last command and has
    // to be started again before it steps.
    if (sim.GetRunState() != RunState::Running) sim.RunCommand("run");
    sim.Stepping().StepHeadless();
    if (step % 500 == 0) {
      // The status is ignored on purpose of the mix: an action may name an object that an earlier
      // one deleted. Only the invariants and a finite clock are judged.
      sim.RunCommand(actions[random() % actions.size()]);
      const std::string broken = CheckInvariants(sim);
      ASSERT_EQ(broken, "") << "at step " << step;
      ASSERT_TRUE(std::isfinite(sim.ElapsedTime()));
    }
    // The world keeps between 100 and 400 molecules.
    if (step % 5000 == 0 && sim.ObjectCount() > 420) sim.RunCommand("del_objs \"C\"");
    // The baseline is taken after a tenth of the run, at step 100000 by default, so that growth
    // while the world fills up does not count as a leak.
    if (step == steps / 10)
      residentEarly = ResidentKilobytes(), peakEarly = PeakResidentKilobytes();
  }
  const long residentEnd = ResidentKilobytes();
  std::printf(
      "soak: %ld steps, %g ns, %llu events, resident %ld kB at 10%% and %ld kB at the end, "
      "peak resident %ld kB at 10%% and %ld kB at the end\n",
      steps, sim.ElapsedTime(), static_cast<unsigned long long>(sim.Stepping().EventCount()),
      residentEarly, residentEnd, peakEarly, PeakResidentKilobytes());
  // The limit is a fifth more than the baseline plus 8192 kB: 50000 kB early on must end below
  // 68192 kB.
  EXPECT_LT(residentEnd, residentEarly + residentEarly / 5 + 8192);
  EXPECT_EQ(CheckInvariants(sim), "");
}

TEST(Soak, AClosedElasticBoxKeepsItsEnergyThroughout) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  for (const char* line :
       {"objtype mol name A radius 0.06 mass 30", "objtype mol name B radius 0.04 mass 8",
        "objtype wall name W elastic", "wall W x1 -2 y1 -2 x2 2 y2 -2",
        "wall W x1 2 y1 -2 x2 2 y2 2", "wall W x1 2 y1 2 x2 -2 y2 2",
        "wall W x1 -2 y1 2 x2 -2 y2 -2",
        "fillmol A left -1.9 top 1.9 right 0 bottom -1.9 speed_thermal 400 direction_random",
        "fillmol B left 0.05 top 1.9 right 1.9 bottom -1.9 speed_thermal 400 direction_random",
        "run"}) {
    sim.RunCommand(line);
  }
  // The factor one half and the units are left out, because the sum is only ever divided by its
  // own starting value.
  const auto energy = [&] {
    double total = 0;
    for (int i = 0; i < sim.TypeCount(); ++i) {
      // The cast to CMol below is valid only for types of this category; the walls are objects of
      // the same world.
      if (sim.TypeAt(i)->Category() != kMolecule) continue;
      for (const CSimObject* o = sim.TypeAt(i)->FirstObject(); o; o = o->Next()) {
        const auto* m = static_cast<const CMol*>(o);
        total += m->MolType()->mass * (m->vx * m->vx + m->vy * m->vy);
      }
    }
    return total;
  };
  const double start = energy();
  // By default this is 100000 steps, checked at 0, 10000 and so on to 90000, and once more after
  // the loop.
  const long steps = SoakSteps() / 10;
  for (long step = 0; step < steps; ++step) {
    sim.Stepping().StepHeadless();
    if (step % 10000 == 0) {
      ASSERT_NEAR(energy() / start, 1, 1e-8) << "at step " << step;
    }
  }
  EXPECT_NEAR(energy() / start, 1, 1e-8);
}

}  // namespace
}  // namespace talvex
