// Monitors, their control kinds, pistons and reactions, checked against physics.
#include <cmath>

#include <gtest/gtest.h>

#include "interactions/mol_mol_reactive.h"
#include "objects/graph.h"
#include "objects/monitor.h"
#include "objects/piston.h"
#include "support/physics.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class MeasureControl : public testing::TestWorld {
 protected:
  void Box(double half, const char* wallType) {
    const std::string h = std::to_string(half), m = std::to_string(-half);
    const std::string w = std::string("wall ") + wallType;
    Run({w + " x1 " + m + " y1 " + m + " x2 " + h + " y2 " + m,
         w + " x1 " + h + " y1 " + m + " x2 " + h + " y2 " + h,
         w + " x1 " + h + " y1 " + h + " x2 " + m + " y2 " + h,
         w + " x1 " + m + " y1 " + h + " x2 " + m + " y2 " + m});
  }
  void Keep(const char* type, int count) {
    CObjType* kept = sim->FindType(type);
    while (Count(type) > count) kept->RemoveObject(kept->LastObject());
  }
  // Kinetic energy plus formation energy of all molecules, kJ/mol.
  double TotalEnergy() {
    double total = 0;
    testing::ForEachMolecule(*sim, [&](const CMol& m) {
      total += m.MolType()->mass * (m.vx * m.vx + m.vy * m.vy) * 4.998285599999999e-7 +
               m.MolType()->formationEnergy;
    });
    return total;
  }
};

TEST_F(MeasureControl, DiluteGasObeysTheTwoDimensionalGasLaw) {
  // P A = N k T (1 + B2 n), with B2 = pi sigma^2 / 2 the second virial
  // coefficient of hard discs of diameter sigma.
  Run({"temperature 300", "objtype mol name A radius 0.04 mass 40", "objtype wall name W thermal",
       "objtype monitor name M", "monitor M xleft -2 xright 2 ytop 2 ybottom -2"});
  Box(4, "W");
  Run("fillmol A left -3.8 top 3.8 right 3.8 bottom -3.8 speed_thermal 300 direction_random");
  Keep("A", 100);
  Run("run");
  double pressureTimesArea = 0, nkt = 0, smoothedTemperature = 0;
  int samples = 0;
  for (int step = 0; step < 60000; ++step) {
    sim->Stepping().StepHeadless();
    if (step < 5000) continue;
    pressureTimesArea += Value("M:1:total_pressure") * 16e-18;
    nkt += Value("M:1:number") * testing::kBoltzmann * Value("M:1:temperature");
    smoothedTemperature += Value("M:1:temperature_s");
    ++samples;
  }
  const double expected = 1 + M_PI * 0.08 * 0.08 / 2 * (100 / 64.0);
  EXPECT_NEAR(pressureTimesArea / nkt, expected, 0.03);
  // Thermal walls at the system's 300 K: the gas in the monitor holds 300 K.
  EXPECT_NEAR(smoothedTemperature / samples, 300, 15);
  ExpectConsistent();
}

TEST_F(MeasureControl, MonitorCountsCrossingsBySide) {
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.01",
       "objtype monitor name M", "monitor M xleft 0 xright 1 ytop 1 ybottom 0",
       "mol A x 0.5 y 1.05 vx 0 vy -1000", "run"});
  sim->Stepping().StepHeadless();  // enters through the top within the step
  EXPECT_EQ(Value("M:1:A:number"), 1);
  EXPECT_EQ(Value("M:1:A:exits_top"), -1);
  Run("change mol A id 1 x 0.95 y 0.5 vx 1000 vy 0");
  sim->Stepping()
      .StepHeadless();  // the change rebuilds: counted inside, then leaves through the right
  EXPECT_EQ(Value("M:1:A:exits_right"), 1);
  EXPECT_EQ(Value("M:1:A:number"), 0);
}

TEST_F(MeasureControl, ReadOutsOfAWorldAtRestAreMeasuredAndKept) {
  Run({"objtype mol name A radius 0.02 mass 40", "objtype mol name B radius 0.02 mass 4",
       "objtype wall name W elastic", "objtype monitor name M",
       "monitor M xleft -1 xright 1 ytop 1 ybottom -1"});
  Box(1.5, "W");
  // Before any step: four A at 300 m/s and one B at 900 m/s inside, one A outside.
  Run({"mol A x -0.5 y 0 vx 300 vy 0", "mol A x 0 y 0.5 vx 0 vy -300",
       "mol A x 0.5 y 0 vx -300 vy 0", "mol A x 0 y -0.5 vx 0 vy 300",
       "mol A x 1.3 y 1.3 vx 2000 vy 0", "mol B x 0 y 0 vx 900 vy 0"});
  const double kT_A = 40 * testing::kAmu * 300 * 300 / 2;  // one degree of freedom per axis
  EXPECT_EQ(Value("M:1:A:number"), 4);
  EXPECT_EQ(Value("M:1:number"), 5);
  EXPECT_NEAR(Value("M:1:A:temperature") * testing::kBoltzmann, kT_A, 1e-6 * kT_A);
  EXPECT_NEAR(Value("M:1:A:temperature_s") * testing::kBoltzmann, kT_A, 1e-6 * kT_A);
  // Ideal-gas pressure in two dimensions, P = N k T / A, until a step has collisions in it.
  EXPECT_NEAR(Value("M:1:A:partial_p"), 4 * kT_A / 4e-18, 1e-6 * 4 * kT_A / 4e-18);
  EXPECT_GT(Value("M:1:temperature"), 0);

  Run("run");
  for (int step = 0; step < 3000; ++step) sim->Stepping().StepHeadless();
  const std::vector<std::string> names = {
      "M:1:number",        "M:1:A:number",      "M:1:A:temperature", "M:1:A:temperature_s",
      "M:1:B:partial_p_s", "M:1:temperature_s", "M:1:A:exits_right", "M:1:total_pressure"};
  std::vector<double> running;
  for (const std::string& name : names) running.push_back(Value(name));
  Run("stop");
  for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(Value(names[k]), running[k]) << names[k];

  // A molecule drawn in while stopped is counted at once.
  const double before = Value("M:1:B:number");
  EXPECT_EQ(Run("mol B x 0.2 y 0.2 vx 0 vy 0"), kOk);
  EXPECT_EQ(Value("M:1:B:number"), before + 1);

  // A dialog pauses a running world and a line runs meanwhile: when the world
  // goes on without rebuilding its pair lists, the monitor still counts what
  // is inside.
  Run("run");
  sim->Stepping().StepHeadless();
  sim->SetRunState(RunState::Paused);
  Run("gridsize 0.2");
  sim->SetRunState(RunState::Running);
  sim->Stepping().StepHeadless();
  int inside = 0;
  testing::ForEachMolecule(
      *sim, [&](const CMol& m) { inside += (-1 < m.x && m.x < 1 && -1 < m.y && m.y < 1) ? 1 : 0; });
  EXPECT_EQ(Value("M:1:number"), inside);
  ExpectConsistent();
}

TEST_F(MeasureControl, FixerHoldsDensityAndTemperature) {
  Run({"temperature 300", "objtype mol name A radius 0.05 mass 40", "objtype wall name W elastic",
       "objtype monitor name F fixer",
       "monitor F xleft -1 xright 1 ytop 1 ybottom -1 moltype A fixt 150 fixdens 5"});
  Box(2, "W");
  Run("run");
  for (int step = 0; step < 5000; ++step) {
    sim->Stepping().StepHeadless();
    if (step > 200 && step % 50 == 0) {
      EXPECT_NEAR(Value("F:1:A:number"), 5 * 4, 1.0) << "step " << step;
    }
  }
  // Molecules it made carry ids from its unique number.
  bool made = false;
  testing::ForEachMolecule(*sim, [&](const CMol& m) { made = made || m.Id() > 1000000; });
  EXPECT_TRUE(made);
  EXPECT_NEAR(Value("F:1:A:temperature"), 150, 1e-6);
  ExpectConsistent();
}

TEST_F(MeasureControl, DensityFixerThresholds) {
  // One molecule short in a 1 nm^2 box is made up; 0.3 short is left alone;
  // 0.9 over removes the earliest listed.
  struct Case {
    double fixdens;
    int expected;
  };
  for (const Case& c : {Case{10, 10}, Case{9.3, 9}, Case{8.1, 8}}) {
    sim = std::make_unique<CSim>(&host);
    Run({"objtype mol name A radius 0.02", "objtype monitor name F fixer",
         "monitor F xleft 0 xright 1 ytop 1 ybottom 0 moltype A fixdens " +
             std::to_string(c.fixdens),
         "fillmol A left 0.1 top 0.9 right 0.9 bottom 0.1 speed_fixed 0 direction_fixed 0"});
    Keep("A", 9);
    Run("run");
    sim->Stepping().StepHeadless();
    EXPECT_EQ(Count("A"), c.expected) << c.fixdens;
  }
}

// Asked for far more discs than fit, the fixer fills the box without placing
// a disc over another: the gas keeps running with ordinary collisions.
TEST_F(MeasureControl, ADensityFixerAskedForTooManyNeverPlacesADiscOverAnother) {
  Run({"objtype mol name A radius 0.5 mass 40", "objtype wall name W elastic",
       "objtype monitor name F fixer",
       "monitor F xleft -2 xright 2 ytop 1 ybottom -1 moltype A fixdens 100"});
  Box(2, "W");
  Run("run");
  for (int step = 0; step < 500; ++step) sim->Stepping().StepHeadless();
  // Discs of radius 0.5 in a 4 x 2 box: close packing holds about nine.
  EXPECT_GT(Count("A"), 3);
  EXPECT_LE(Count("A"), 9);
  std::vector<const CMol*> mols;
  testing::ForEachMolecule(*sim, [&](const CMol& m) { mols.push_back(&m); });
  for (size_t i = 0; i < mols.size(); ++i) {
    for (size_t j = i + 1; j < mols.size(); ++j) {
      EXPECT_GE(std::hypot(mols[i]->x - mols[j]->x, mols[i]->y - mols[j]->y), 1 - 1e-6);
    }
  }
  // A few thousand collisions, not a cascade.
  EXPECT_LT(sim->Stepping().EventCount(), 100000u);
  ExpectConsistent();
}

TEST_F(MeasureControl, HeaterDeliversItsPowerWithinLimits) {
  Run({"temperature 100", "objtype mol name A radius 0.05 mass 40", "objtype wall name W elastic",
       "interaction null objtype1 A objtype2 A", "objtype monitor name H heater",
       "monitor H xleft -1 xright 1 ytop 1 ybottom -1 power_on 2000"});
  Box(1, "W");
  Run("fillmol A left -0.9 top 0.9 right 0.9 bottom -0.9 speed_thermal 100 direction_random");
  Keep("A", 30);
  Run("run");
  sim->Stepping().StepHeadless();  // the first step finds the molecules inside
  const double before = TotalEnergy();
  const int steps = 2000;
  for (int step = 0; step < steps; ++step) sim->Stepping().StepHeadless();
  // P t (kJ/mol over all the molecules inside), less what is still pending, reached them.
  const auto* heater = static_cast<const CMonitor*>(sim->FindType("H")->FirstObject());
  const double expected = 2000 * (steps * sim->Params().deltatime) - heater->pendingHeat / 1000;
  EXPECT_NEAR(TotalEnergy() - before, expected, expected * 0.02);
  // A cooler stops at 5 K.
  Run("change monitor H id 1 xleft -1 xright 1 ytop 1 ybottom -1 power_on -100000");
  for (int step = 0; step < 4000; ++step) sim->Stepping().StepHeadless();
  EXPECT_NEAR(Value("H:1:temperature"), 5, 0.5);
}

TEST_F(MeasureControl, ACoolerOverAWarmTypeAndATypeAtRestLeavesEveryVelocityFinite) {
  Run({"temperature 300", "objtype mol name A radius 0.05 mass 40",
       "objtype mol name B radius 0.05 mass 40", "objtype wall name W elastic",
       "interaction null objtype1 A objtype2 A", "interaction null objtype1 A objtype2 B",
       "interaction null objtype1 B objtype2 B", "objtype monitor name H heater",
       "monitor H xleft -1 xright 1 ytop 1 ybottom -1 power_on -100000"});
  Box(1, "W");
  Run("fillmol A left -0.9 top 0.9 right 0 bottom -0.9 speed_thermal 300 direction_random");
  Keep("A", 20);
  // Type B rests: its record is at 0 K, colder than any change the cooler asks for.
  Run({"mol B x 0.5 y 0.5 vx 0 vy 0", "mol B x 0.6 y -0.5 vx 0 vy 0", "run"});
  for (int step = 0; step < 3000; ++step) sim->Stepping().StepHeadless();
  testing::ForEachMolecule(*sim, [](const CMol& m) {
    EXPECT_TRUE(std::isfinite(m.vx) && std::isfinite(m.vy)) << m.Id();
  });
  EXPECT_GE(Value("H:1:B:temperature"), 0);
  EXPECT_TRUE(std::isfinite(Value("H:1:temperature")));
  ExpectConsistent();
}

TEST_F(MeasureControl, DestructorEmptiesARegionOfCrossingMolecules) {
  Run({"objtype mol name A radius 0.02 mass 20", "objtype wall name W elastic",
       "objtype monitor name D destructor", "monitor D xleft -0.5 xright 0.5 ytop 0.5 ybottom -0.5",
       "objtype monitor name D2 destructor",
       "monitor D2 xleft -0.6 xright 0.6 ytop 0.6 ybottom -0.6"});
  Box(1, "W");
  Run("fillmol A left -0.9 top 0.9 right 0.9 bottom -0.9 speed_thermal 800 direction_random");
  const int start = Count("A");
  Run("run");
  for (int step = 0; step < 20000; ++step) sim->Stepping().StepHeadless();
  // Every molecule eventually crosses both boundaries; each is destroyed once
  // (the sanitizer build would catch a second destruction).
  EXPECT_LT(Count("A"), start / 5);
  ExpectConsistent();
}

TEST_F(MeasureControl, ReactionsConserveEnergyAndEndothermicOnesNeedTheirBarrier) {
  Run({"temperature 600", "objtype mol name A radius 0.05 mass 20 form_energy 10",
       "objtype mol name B radius 0.05 mass 20 form_energy 10",
       "objtype mol name C radius 0.05 mass 30 form_energy -5",
       "objtype mol name D radius 0.04 mass 10 form_energy 0", "objtype wall name W elastic",
       "interaction mol_mol_reactive_int objtype1 A objtype2 B products 2 product1 C product2 D "
       "barrier 2"});
  Box(1.5, "W");
  Run({"fillmol A left -1.4 top 1.4 right 0 bottom -1.4 speed_sys_thermal direction_random"});
  Keep("A", 150);
  Run({"fillmol B left 0.05 top 1.4 right 1.4 bottom -1.4 speed_sys_thermal direction_random"});
  Keep("B", 150);  // well below the object limit, so that every product can be made
  const double before = TotalEnergy();
  Run("run");
  for (int step = 0; step < 4000; ++step) sim->Stepping().StepHeadless();
  EXPECT_GT(Count("C"), 20);
  EXPECT_EQ(Count("C"), Count("D"));
  EXPECT_NEAR(TotalEnergy(), before, std::fabs(before) * 1e-9);
  ExpectConsistent();

  // The reverse reaction needs 25 kJ/mol more plus its barrier: at 100 K never.
  sim = std::make_unique<CSim>(&host);
  Run({"temperature 100", "objtype mol name C radius 0.05 mass 30 form_energy -5",
       "objtype mol name D radius 0.04 mass 10 form_energy 0",
       "objtype mol name A radius 0.05 mass 20 form_energy 10",
       "objtype mol name B radius 0.05 mass 20 form_energy 10", "objtype wall name W elastic",
       "interaction mol_mol_reactive_int objtype1 C objtype2 D products 2 product1 A product2 B "
       "barrier 5"});
  Box(1, "W");
  Run({"fillmol C left -0.9 top 0.9 right 0 bottom -0.9 speed_sys_thermal direction_random",
       "fillmol D left 0.05 top 0.9 right 0.9 bottom -0.9 speed_sys_thermal direction_random",
       "run"});
  for (int step = 0; step < 3000; ++step) sim->Stepping().StepHeadless();
  EXPECT_EQ(Count("A"), 0);
  EXPECT_GT(sim->Stepping().EventCount(), 1000u);
}

TEST_F(MeasureControl, StepsEndedByReactionsGiveNoExtraKickToAnythingFarAway) {
  Run({"temperature 600", "gravity 100", "objtype wall name W elastic",
       "objtype mol name A radius 0.1 mass 20", "objtype mol name B radius 0.08 mass 10",
       "objtype mol name Z radius 0.05 mass 40"});
  Box(1.5, "W");
  Run({"fillmol A left -1.4 top 1.4 right 0 bottom -1.4 speed_thermal 600 direction_random",
       "fillmol B left 0 top 1.4 right 1.4 bottom -1.4 speed_thermal 600 direction_random",
       "interaction mol_mol_reactive_int objtype1 A objtype2 B products 2 product1 A product2 B "
       "barrier 0"});
  // Z falls freely far from everything: it takes part in nothing.
  for (const char* other : {"A", "B", "Z", "W"})
    Run(std::string("interaction null objtype1 Z objtype2 ") + other);
  // So does a piston pushed by its constant pressure, far from the gas.
  Run({"objtype piston name P walltype W vertical mass 1000 damp_const 0 const_press 0.01",
       "piston P xleft 5 ytop 5 xright 6 ybottom 4.8"});
  Run({"mol Z x 10 y 10 vx 0 vy 0", "run"});
  const uint64_t eventsBefore = sim->Stepping().EventCount();
  int aborted = 0;
  while (sim->ElapsedTime() < 0.004) {
    sim->Stepping().StepHeadless();
    aborted += sim->Stepping().StepAborted() ? 1 : 0;
  }
  ASSERT_GT(aborted, 50) << "the gas should react all the time";
  ASSERT_GT(sim->Stepping().EventCount(), eventsBefore);
  const CMol* z = Object<CMol>("Z", 1);
  // Free fall: v = -g t, whatever ended the steps.
  EXPECT_NEAR(z->vy, -100 * sim->ElapsedTime(), 1e-9);
  // 0.01 N/m on 1 nm of edge for t ns: v = -F t / M.
  const double pistonSpeed = -0.01 * 1e-18 * sim->ElapsedTime() / (1000 * testing::kAmu);
  EXPECT_NEAR(Object<CPiston>("P", 1)->vy / pistonSpeed, 1, 1e-9);
}

// Steps that reactions end early are measured over the time they advanced: a
// monitor over a gas that reacts in nearly every step still counts what is in
// it and reads its temperature.
TEST_F(MeasureControl, AMonitorOverAConstantlyReactingGasMeasuresEveryStep) {
  Run({"temperature 600", "objtype wall name W elastic", "objtype mol name A radius 0.1 mass 20",
       "objtype mol name B radius 0.08 mass 10"});
  Box(1.5, "W");
  Run({"fillmol A left -1.4 top 1.4 right 0 bottom -1.4 speed_thermal 600 direction_random",
       "fillmol B left 0 top 1.4 right 1.4 bottom -1.4 speed_thermal 600 direction_random",
       "interaction mol_mol_reactive_int objtype1 A objtype2 B products 2 product1 A product2 B "
       "barrier 0",
       "objtype monitor name M", "monitor M xleft -1.5 xright 0 ytop 1.5 ybottom -1.5", "run"});
  int aborted = 0, steps = 0, mismatches = 0;
  double temperature = 0;
  while (sim->ElapsedTime() < 0.002) {
    sim->Stepping().StepHeadless();
    if (!sim->Stepping().StepAborted()) continue;
    ++aborted;
    // Molecules cross the monitor's right edge all the time.
    int inLeftHalf = 0;
    testing::ForEachMolecule(*sim, [&](const CMol& m) { inLeftHalf += m.x < 0; });
    mismatches += Value("M:1:number") != inLeftHalf;
    temperature += Value("M:1:temperature");
    ++steps;
  }
  EXPECT_EQ(mismatches, 0);
  ASSERT_GT(aborted, 50) << "the gas should react all the time";
  // Elastic walls and energy-neutral reactions: the gas keeps its 600 K.
  EXPECT_NEAR(temperature / steps, 600, 60);
}

TEST_F(MeasureControl, OneProductTakesTheMomentumDirectionAndTheEnergy) {
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.1 mass 20",
       "objtype mol name B radius 0.1 mass 20",
       "objtype mol name C radius 0.1 mass 40 form_energy -3",
       "interaction mol_mol_reactive_int objtype1 A objtype2 B product1 C",
       "mol A x 0 y 0 vx 600 vy 100", "mol B x 0.25 y 0 vx -200 vy 100", "run"});
  const double before = TotalEnergy();
  sim->Stepping().StepHeadless();
  ASSERT_EQ(Count("C"), 1);
  const auto* product = static_cast<const CMol*>(sim->FindType("C")->FirstObject());
  EXPECT_EQ(product->Id(), 1000000000);
  EXPECT_NEAR(std::atan2(product->vy, product->vx), std::atan2(200, 400), 1e-12);
  EXPECT_NEAR(TotalEnergy(), before, 1e-9);
  EXPECT_TRUE(sim->Stepping().StepAborted());
}

TEST_F(MeasureControl, PistonRecoilsAlongItsAxis) {
  // m = M: the molecule stops and the horizontal piston takes its velocity.
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.05 mass 100",
       "objtype wall name W elastic",
       "objtype piston name P walltype W horizontal mass 100 damp_const 0 const_press 0",
       "piston P xleft 0.1 ytop 0.5 xright 0.3 ybottom -0.5", "mol A x 0 y 0 vx 500 vy 0", "run"});
  sim->Stepping().StepHeadless();
  EXPECT_NEAR(Object<CMol>("A", 1)->vx, 0, 1e-9);
  EXPECT_NEAR(Object<CPiston>("P", 1)->vx, 500, 1e-9);
  // A vertical piston is a mirror for this molecule and does not move.
  sim = std::make_unique<CSim>(&host);
  Run({"use_auto_deltatime 0", "deltatime 1e-4", "objtype mol name A radius 0.05 mass 100",
       "objtype wall name W elastic",
       "objtype piston name P walltype W vertical mass 100 damp_const 0 const_press 0",
       "piston P xleft 0.1 ytop 0.5 xright 0.3 ybottom -0.5", "mol A x 0 y 0 vx 500 vy 0", "run"});
  sim->Stepping().StepHeadless();
  EXPECT_NEAR(Object<CMol>("A", 1)->vx, -500, 1e-9);
  EXPECT_EQ(Object<CPiston>("P", 1)->vy, 0);
}

TEST_F(MeasureControl, PistonSettlesWhereTheGasPressureBalancesIt) {
  Run({"temperature 300", "objtype mol name A radius 0.05 mass 40", "objtype wall name W thermal",
       "objtype wall name E elastic",
       "objtype piston name P walltype E vertical mass 2000 damp_const 20 const_press 0.02",
       "wall W x1 -1 y1 0 x2 1 y2 0", "wall W x1 1 y1 0 x2 1 y2 6", "wall W x1 -1 y1 6 x2 -1 y2 0",
       "piston P xleft -0.99 ytop 3.3 xright 0.99 ybottom 3",
       "fillmol A left -0.9 top 2.5 right 0.9 bottom 0.1 speed_thermal 300 direction_random",
       "objtype monitor name M", "monitor M xleft -0.9 xright 0.9 ytop 1.5 ybottom 0.1", "run"});
  Keep("A", 60);
  double pressure = 0;
  int samples = 0;
  for (int step = 0; step < 60000; ++step) {
    sim->Stepping().StepHeadless();
    if (step >= 20000) pressure += Value("M:1:total_pressure"), ++samples;
  }
  EXPECT_NEAR(pressure / samples, 0.02, 0.02 * 0.25);
  ExpectConsistent();
}

TEST_F(MeasureControl, GraphsAverageBucketsAndExport) {
  Run({"objtype graph name G",
       "graph G xleft 0 xright 2 ytop 2 ybottom 0 xdata sim:time ydata sim:temperature "
       "xlabel \"t\" ylabel \"T\"",
       "temperature 250", "run"});
  for (int step = 0; step < 1000; ++step) sim->Stepping().StepHeadless();  // 0.01 ns
  const auto* graph = Object<CGraph>("G", 1);
  ASSERT_GE(graph->points.size(), 9u);
  EXPECT_EQ(graph->points[0].y, 250);
  EXPECT_NEAR(graph->points[1].x, 0.0015, 2e-5);  // the mean time of the second bucket
  std::tm when{};
  when.tm_hour = 14, when.tm_min = 5, when.tm_mday = 3, when.tm_mon = 11, when.tm_year = 103;
  const std::string text = graph->ExportText("lesson.vxw", when);
  EXPECT_EQ(text.substr(0, text.find("0.00")),
            "Data saved from Talvex for Windows document lesson.vxw at 14:05 on 03-Dec-2003\n"
            "sim:time\tsim:temperature\nt\tT\nns\tK\n\n");
  Run("clear_graph G 1");
  EXPECT_TRUE(graph->points.empty());
}

}  // namespace
}  // namespace talvex
