// A long randomised run of a world with every kind of object and interaction,
// driven by a pseudo-random stream of user commands between steps. Run by
// `make soak` (TALVEX_SOAK_STEPS steps, one million by default).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/invariants.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "objects/molecule.h"
#include "platform/scripted_ui_host.h"

namespace talvex {
namespace {

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long SoakSteps() {
  const char* text = std::getenv("TALVEX_SOAK_STEPS");
  const long steps = text ? std::atol(text) : 1000000;
  return steps > 0 ? steps : 1000000;
}

TEST(Soak, EveryKindUnderAStreamOfUserCommands) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  ASSERT_TRUE(sim.LoadScript(TALVEX_TEST_DATA "/rich-world.vxw"));
  for (const char* line :
       {"objtype monitor name \"sink\" destructor", "monitor \"sink\" xleft 4 xright 4.8 ytop 3 ybottom 2",
        "interaction mol_mol_reactive_int objtype1 \"C\" objtype2 \"D\" products 2 product1 \"B\" product2 "
        "\"heavy argon\" barrier 1",
        "use_auto_deltatime 1", "run"}) {
    sim.RunCommand(line);
  }
  const std::vector<std::string> actions = {
      "mol \"B\" x 1 y 1 speed_sys_thermal direction_random",
      "mol \"heavy argon\" x 3 y 2 speed_thermal 500 direction_random",
      "fillmol \"C\" left 0 top 3 right 1 bottom 2 speed_sys_thermal direction_random",
      "fillmol \"B\" left 2 top 1 right 3.5 bottom 0 speed_sys_thermal direction_random",
      "seln_reset", "select \"B\" 3", "select \"heavy argon\" 1", "select \"C\" 40", "seln_move x 0.1 y -0.1",
      "seln_delete", "set \"box one:1:B:fixdens\" 6", "set \"heater:1:power_on\" 1", "set \"heater:1:power_value\" -200",
      "set sim:temperature 450", "set sim:temperature 150", "set sim:gravity 5", "set sim:gravity 0",
      "change monitor \"box one\" id 1 xleft 0 xright 1.5 ytop 2 ybottom 0 moltype \"B\" fixt 250 fixdens 4",
      "interaction null objtype1 \"B\" objtype2 \"box one\"", "interaction mon_mol_default objtype1 \"B\" objtype2 \"box one\"",
      "interaction lennard_jones_int objtype1 \"B\" objtype2 \"C\" welldepth 2 eqm_sepn 0.2",
      "interaction mol_mol_hard_int objtype1 \"B\" objtype2 \"C\"", "objtype mol name \"D\" mass 15 radius 0.05",
      "stop", "run", "del_objs \"D\"", "clear_graph \"plot\" 1", "set \"lid:1:ytrest\" 3.1",
      "set \"lid:const_press\" 0.2", "set \"lid:const_press\" 0.01", "change slider \"knob\" id 1 data \"sim:gravity\" "
      "xleft 0 ytop 1 xright 1 ybottom 0.5"};
  std::mt19937 random(20261216);
  const long steps = SoakSteps();
  long residentEarly = 0;
  for (long step = 0; step < steps; ++step) {
    if (sim.GetRunState() != RunState::Running) sim.RunCommand("run");
    sim.StepHeadless();
    if (step % 500 == 0) {
      sim.RunCommand(actions[random() % actions.size()]);
      const std::string broken = CheckInvariants(sim);
      ASSERT_EQ(broken, "") << "at step " << step;
      ASSERT_TRUE(std::isfinite(sim.elapsedTime));
    }
    // The world keeps between 100 and 400 molecules.
    if (step % 5000 == 0 && sim.ObjectCount() > 420) sim.RunCommand("del_objs \"C\"");
    if (step == steps / 10) residentEarly = ResidentKilobytes();
  }
  const long residentEnd = ResidentKilobytes();
  std::printf("soak: %ld steps, %g ns, %llu events, resident %ld kB at 10%% and %ld kB at the end\n", steps,
              sim.elapsedTime, static_cast<unsigned long long>(sim.EventCount()), residentEarly, residentEnd);
  EXPECT_LT(residentEnd, residentEarly + residentEarly / 5 + 8192);
  EXPECT_EQ(CheckInvariants(sim), "");
}

TEST(Soak, AClosedElasticBoxKeepsItsEnergyThroughout) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  for (const char* line :
       {"objtype mol name A radius 0.06 mass 30", "objtype mol name B radius 0.04 mass 8", "objtype wall name W elastic",
        "wall W x1 -2 y1 -2 x2 2 y2 -2", "wall W x1 2 y1 -2 x2 2 y2 2", "wall W x1 2 y1 2 x2 -2 y2 2",
        "wall W x1 -2 y1 2 x2 -2 y2 -2",
        "fillmol A left -1.9 top 1.9 right 0 bottom -1.9 speed_thermal 400 direction_random",
        "fillmol B left 0.05 top 1.9 right 1.9 bottom -1.9 speed_thermal 400 direction_random", "run"}) {
    sim.RunCommand(line);
  }
  const auto energy = [&] {
    double total = 0;
    for (int i = 0; i < sim.TypeCount(); ++i) {
      if (sim.TypeAt(i)->Category() != kMolecule) continue;
      for (const CSimObject* o = sim.TypeAt(i)->FirstObject(); o; o = o->Next()) {
        const auto* m = static_cast<const CMol*>(o);
        total += m->MolType()->mass * (m->vx * m->vx + m->vy * m->vy);
      }
    }
    return total;
  };
  const double start = energy();
  const long steps = SoakSteps() / 10;
  for (long step = 0; step < steps; ++step) {
    sim.StepHeadless();
    if (step % 10000 == 0) {
      ASSERT_NEAR(energy() / start, 1, 1e-8) << "at step " << step;
    }
  }
  EXPECT_NEAR(energy() / start, 1, 1e-8);
}

}  // namespace
}  // namespace talvex
