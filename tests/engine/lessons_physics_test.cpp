// The lessons of examples/ played through, then checked against the physics
// their textboxes teach.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/interaction.h"
#include "objects/molecule.h"
#include "support/physics.h"
#include "support/test_paths.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class Lessons : public testing::TestWorld {
 protected:
  // Loads a lesson and plays its whole history without a display.
  void Play(const std::string& file) {
    ASSERT_TRUE(sim->LoadScript(testing::ExamplesDir() + "/" + file)) << file;
    sim->History().SetRecording(false);
    sim->History().ReplayFromStart();
    while (sim->History().State() != ReplayState::Idle) sim->History().HeadlessStep();
    ASSERT_TRUE(sim->History().Errors().empty()) << sim->History().Errors().front().text;
    sim->SetRunState(RunState::Running);
  }
  // A fresh program on another random sequence, replaying a lesson from its start.
  void StartLesson(const std::string& file, int seed) {
    sim = std::make_unique<CSim>(&host);
    SeedRandom(seed);
    ASSERT_TRUE(sim->LoadScript(testing::ExamplesDir() + "/" + file)) << file;
    sim->History().SetRecording(false);
    sim->History().ReplayFromStart();
  }
  // Steps on for a span of simulated time, calling each after every step.
  template <class Each>
  void RunFor(double ns, Each each) {
    const double end = sim->ElapsedTime() + ns;
    while (sim->ElapsedTime() < end) {
      sim->Stepping().StepHeadless();
      each();
    }
  }
  void RunFor(double ns) {
    RunFor(ns, [] {});
  }
};

// Under the piston the gas in the gauge obeys P A = N k T, corrected for the
// area the discs take up (second virial coefficient of hard discs, pi d^2 / 2),
// and its pressure balances the piston's push.
TEST_F(Lessons, PistonGasObeysTheGasLawAndBalancesThePush) {
  Play("piston-lesson.vxw");
  RunFor(0.05);                                     // settle at 600 K and 0.1 N/m
  const double area = (2.0 - 0.4) * (0.62 - 0.32);  // nm^2, the gauge, clear of the walls
  double pa = 0, nkt = 0, pressure = 0, number = 0;
  double samples = 0;
  RunFor(0.3, [&] {
    pa += Value("gauge:1:total_pressure") * area * 1e-18;
    nkt += Value("gauge:1:number") * testing::kBoltzmann * Value("gauge:1:temperature");
    pressure += Value("gauge:1:total_pressure");
    number += Value("gauge:1:number");
    ++samples;
  });
  const double density = number / samples / area;
  const double d = 0.08;
  EXPECT_NEAR(pa / nkt, 1 + M_PI * d * d / 2 * density, 0.08);
  EXPECT_NEAR(pressure / samples, Value("lid:const_press"), 0.15 * Value("lid:const_press"));
  ExpectConsistent();
}

// Thermal walls give the gas their temperature and the two-dimensional
// Maxwell-Boltzmann distribution of speeds, F(v) = 1 - exp(-m v^2 / 2kT).
TEST_F(Lessons, ThermalWallsGiveTheMaxwellBoltzmannSpeeds) {
  Play("thermal-walls.vxw");
  const double t = sim->Params().temperature;
  ASSERT_EQ(t, 600);
  RunFor(0.05);
  std::vector<double> speeds;
  double temperature = 0;
  double samples = 0;
  long step = 0;
  RunFor(0.15, [&] {
    if (++step % 50 != 0) return;
    temperature += testing::KineticTemperature(*sim);
    ++samples;
    testing::ForEachMolecule(*sim, [&](const CMol& m) { speeds.push_back(m.speed); });
  });
  EXPECT_NEAR(temperature / samples, t, 0.04 * t);
  const double a = 40 * testing::kAmu / (2 * testing::kBoltzmann * t);
  const int bins = 20;
  std::vector<double> counts(bins, 0);
  for (const double v : speeds) {
    counts[std::min(bins - 1, static_cast<int>((1 - std::exp(-a * v * v)) * bins))] += 1;
  }
  // Samples 50 steps apart are not independent; the statistic is taken over
  // the number of independent ones, about one per molecule per sample.
  const double expected = static_cast<double>(speeds.size()) / bins;
  double chiSquare = 0;
  for (const double count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  // 19 degrees of freedom: the 0.1 % critical value is 43.8.
  EXPECT_LT(chiSquare, 43.8);
}

// Collision theory in two dimensions: k ~ sqrt(T) exp(-Ea / RT), so the
// reaction is sqrt(2) exp(Ea/R (1/300 - 1/600)) = 7.03 times faster at
// 600 K. Measured in the lesson's flask at equilibrium: C + D react back to
// A + B over the same barrier, so nothing depletes and the speeds stay those
// of the walls' temperature; k = forward reactions / (time <nA nB>), the
// forward reactions counted by the products they make.
TEST_F(Lessons, ReactionRateFollowsCollisionTheory) {
  Play("reaction-rate.vxw");
  const auto rateConstant = [&](double temperature, double duration) {
    Run({"stop", "del_objs C", "del_objs D", "del_objs A", "del_objs B",
         "temperature " + std::to_string(temperature),
         "interaction mol_mol_reactive_int objtype1 C objtype2 D products 2 barrier 8 product1 A "
         "product2 B",
         "fillmol A left 0.3 top 2.7 right 2.7 bottom 2.2 speed_sys_thermal direction_random",
         "fillmol B left 0.3 top 0.8 right 2.7 bottom 0.3 speed_sys_thermal direction_random",
         "run"});
    RunFor(0.02);  // mixed, and near equilibrium
    const long madeBefore = Type<CMolType>("C")->productIdCounter;
    const double t0 = sim->ElapsedTime();
    double pairs = 0, samples = 0;
    RunFor(duration, [&] {
      pairs += static_cast<double>(Count("A")) * Count("B");
      ++samples;
    });
    const double forward = static_cast<double>(Type<CMolType>("C")->productIdCounter - madeBefore);
    return forward / (sim->ElapsedTime() - t0) / (pairs / samples);
  };
  const double cold = rateConstant(300, 0.6);
  const double hot = rateConstant(600, 0.12);
  const double ea = 8000, r = 8.314;
  const double theory = std::sqrt(600.0 / 300) * std::exp(ea / r * (1 / 300.0 - 1 / 600.0));
  // Over ten random sequences one run's ratio scattered by 0.26 about 7.1:
  // three times that either way.
  EXPECT_NEAR(hot / cold, theory, 3 * 0.26) << "cold " << cold << " hot " << hot;
}

// What the lesson asks students to read: the time from switching the
// reaction on until 10 C have formed, at 300 K and at 600 K. On average its
// ratio is the rate constants' ratio, about seven.
TEST_F(Lessons, ReactionRateLessonShowsTheRatioInTheTimeToTenC) {
  std::vector<double> ratios;
  for (int seed = 1; seed <= 6; ++seed) {
    StartLesson("reaction-rate.vxw", seed);
    double switchedOn[2] = {-1, -1}, tenFormed[2] = {-1, -1};
    int phase = -1;
    bool reactive = false;
    while (sim->History().State() != ReplayState::Idle) {
      sim->History().HeadlessStep();
      const bool nowReactive =
          sim->Quantities().Find("count:1:C:number") != nullptr &&
          sim->Interactions().At(0, 1) != nullptr && !sim->Interactions().At(0, 1)->IsNull() &&
          std::string(sim->Interactions().At(0, 1)->Name()) == "mol_mol_reactive_int";
      if (nowReactive && !reactive && phase < 1) switchedOn[++phase] = sim->ElapsedTime();
      reactive = nowReactive;
      if (phase >= 0 && tenFormed[phase] < 0 && Value("count:1:C:number") >= 10) {
        tenFormed[phase] = sim->ElapsedTime();
      }
    }
    ASSERT_EQ(phase, 1) << "seed " << seed;
    ASSERT_GT(tenFormed[0], 0) << "10 C at 300 K within the lesson, seed " << seed;
    ASSERT_GT(tenFormed[1], 0) << "10 C at 600 K within the lesson, seed " << seed;
    ratios.push_back((tenFormed[0] - switchedOn[0]) / (tenFormed[1] - switchedOn[1]));
  }
  // Ten reactions make a short count: one run's ratio scatters widely (from
  // 5.6 to 32 over these six sequences), its logarithm by 0.64. The mean
  // logarithm is held to the rate constants' ratio within three of its
  // standard errors.
  double meanLog = 0;
  std::string all;
  for (double ratio : ratios) meanLog += std::log(ratio), all += " " + std::to_string(ratio);
  meanLog /= static_cast<double>(ratios.size());
  const double theory = std::sqrt(2.0) * std::exp(8000 / 8.314 * (1 / 300.0 - 1 / 600.0));
  EXPECT_NEAR(meanLog, std::log(theory), 3 * 0.64 / std::sqrt(6.0)) << all;
}

// Cold walls condense the Lennard-Jones gas: atoms bind at the equilibrium
// separation and the potential energy per atom falls towards -3 welldepth
// (six neighbours in the plane, each bond shared by two); warm walls
// evaporate it again.
TEST_F(Lessons, CondensationBindsAtTheEquilibriumSeparation) {
  // The gas stage, as its text says: after the lesson's 8 ps the smoothed
  // potential energy per atom is near -1 kJ/mol, never the 0 of no reading.
  for (int seed = 1; seed <= 4; ++seed) {
    StartLesson("condensation.vxw", seed);
    for (int k = 0; k < 100000 && sim->History().State() != ReplayState::Paused; ++k) {
      sim->History().HeadlessStep();
    }
    EXPECT_LT(Value("vessel:1:avg_pe_s"), -100) << "at rest, seed " << seed;
    sim->History().OnKey(' ');
    for (int k = 0; k < 100000 && sim->History().State() != ReplayState::Paused; ++k) {
      sim->History().HeadlessStep();
    }
    EXPECT_NEAR(Value("vessel:1:avg_pe_s"), -1000, 450) << "seed " << seed;
  }
  sim = std::make_unique<CSim>(&host);
  ResetRandom();
  Play("condensation.vxw");
  const double welldepth = 2000;  // J/mol
  Run("temperature 40");
  RunFor(0.3);
  double cold = 0;
  double samples = 0;
  RunFor(0.05, [&] { cold += Value("vessel:1:avg_pe"), ++samples; });
  cold /= samples;
  // Small droplets are mostly surface: at least 3.5 bonds per atom on average.
  EXPECT_LT(cold, -1.75 * welldepth);
  // Nearest neighbours sit at eqm_sepn.
  std::vector<const CMol*> atoms;
  testing::ForEachMolecule(*sim, [&](const CMol& m) { atoms.push_back(&m); });
  double nearestSum = 0;
  for (const CMol* a : atoms) {
    double nearest = 1e9;
    for (const CMol* b : atoms) {
      if (a != b) nearest = std::min(nearest, std::hypot(a->x - b->x, a->y - b->y));
    }
    nearestSum += nearest;
  }
  EXPECT_NEAR(nearestSum / static_cast<double>(atoms.size()), 0.16, 0.016);

  Run("temperature 300");
  RunFor(0.3);
  double warm = 0;
  samples = 0;
  RunFor(0.05, [&] { warm += Value("vessel:1:avg_pe"), ++samples; });
  EXPECT_GT(warm / samples, cold / 2);
}

// Graham's law in the Knudsen regime: the source is held at one density of
// each gas and the atoms pass through each other, so each gas leaks at
// n <v> / pi per length of hole and the counts are in the ratio sqrt(40 / 4).
// The count ratio of one 0.25 ns lesson spreads by 0.096 (3.0 %) between
// random sequences (measured over 30 of them; its mean was 3.168).
TEST_F(Lessons, EffusionFollowsGrahamsLaw) {
  const auto escapedRatio = [this] {
    return Value("gate:1:helium:exits_right") / Value("gate:1:argon:exits_right");
  };
  // The run every class sees, with the program's own sequence.
  Play("effusion.vxw");
  EXPECT_NEAR(escapedRatio(), std::sqrt(10.0), 0.05 * std::sqrt(10.0))
      << Value("gate:1:helium:exits_right") << " helium, " << Value("gate:1:argon:exits_right")
      << " argon";
  ExpectConsistent();

  // Other sequences: their mean within three standard deviations of the mean.
  constexpr int kSequences = 4;
  double sum = 0;
  for (int seed = 1; seed <= kSequences; ++seed) {
    sim = std::make_unique<CSim>(&host);
    SeedRandom(seed);
    Play("effusion.vxw");
    sum += escapedRatio();
  }
  EXPECT_NEAR(sum / kSequences, std::sqrt(10.0), 3 * 0.096 / std::sqrt(kSequences));
}

// A heater's power P (kJ/mol per ns) goes into the gas as a whole: with
// elastic walls its temperature changes at dT/dt = P / (N R), up or down
// (down while the atoms over the plate are not yet at rest).
TEST_F(Lessons, HeaterChangesTheTemperatureAtPOverNR) {
  Play("heating-lesson.vxw");
  for (const double power : {10000.0, -5000.0}) {
    Run("set \"hot plate:1:power_value\" " + std::to_string(power));
    // Heat the plate could not take out of atoms nearly at rest is still owed
    // when the power changes; it is paid first.
    RunFor(0.002);
    const double t0 = sim->ElapsedTime(), before = testing::KineticTemperature(*sim);
    RunFor(0.006);
    const double slope = (testing::KineticTemperature(*sim) - before) / (sim->ElapsedTime() - t0);
    int n = 0;
    testing::ForEachMolecule(*sim, [&](const CMol&) { ++n; });
    const double expected = 1000 * power / (n * 8.314);
    EXPECT_NEAR(slope, expected, 0.05 * std::fabs(expected)) << power;
  }
}

}  // namespace
}  // namespace talvex
