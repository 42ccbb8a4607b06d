// Physical laws that the stepping must obey, checked on whole worlds.
#include "support/physics.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace talvex {
namespace {

using Physics = testing::TestWorld;

// The four walls of a square box from -half to half.
std::vector<std::string> Box(double half, const char* wallType) {
  const std::string h = std::to_string(half), m = std::to_string(-half);
  return {"wall " + std::string(wallType) + " x1 " + m + " y1 " + m + " x2 " + h + " y2 " + m,
          "wall " + std::string(wallType) + " x1 " + h + " y1 " + m + " x2 " + h + " y2 " + h,
          "wall " + std::string(wallType) + " x1 " + h + " y1 " + h + " x2 " + m + " y2 " + h,
          "wall " + std::string(wallType) + " x1 " + m + " y1 " + h + " x2 " + m + " y2 " + m};
}

void RunLines(CSim& sim, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) sim.RunCommand(line);
}

TEST_F(Physics, HardDiscsInAnElasticBoxConserveEnergyAndStayApartAndInside) {
  Run({"temperature 300", "objtype mol name A radius 0.08 mass 40",
       "objtype mol name B radius 0.05 mass 10", "objtype wall name W elastic"});
  RunLines(*sim, Box(1.5, "W"));
  Run({"fillmol A left -1.4 top 1.4 right 0 bottom -1.4 speed_sys_thermal direction_random",
       "fillmol B left 0.05 top 1.4 right 1.4 bottom -1.4 speed_thermal 600 direction_random"});
  sim->SetRunState(RunState::Running);
  const double energy = testing::KineticEnergy(*sim);
  double worstGap = 1e30, worstOutside = 0;
  while (sim->Stepping().EventCount() < 12000) {
    sim->Stepping().StepHeadless();
    worstGap = std::min(worstGap, testing::SmallestGapRatio(*sim));
    testing::ForEachMolecule(*sim, [&](const CMol& m) {
      const double limit = 1.5 - m.MolType()->radius;
      worstOutside = std::max({worstOutside, std::fabs(m.x) - limit, std::fabs(m.y) - limit});
    });
  }
  EXPECT_NEAR(testing::KineticEnergy(*sim) / energy, 1.0, 1e-9);
  EXPECT_GT(worstGap, 1 - 1e-6);
  EXPECT_LT(worstOutside, 1e-9);
  ExpectConsistent();
}

TEST_F(Physics, FreeFlightCollisionsConserveMomentum) {
  // No walls: a crowded block of discs flies apart, colliding on the way.
  Run({"objtype mol name A radius 0.05 mass 12", "objtype mol name B radius 0.07 mass 35",
       "fillmol A left -1 top 1 right 0 bottom -1 speed_thermal 300 direction_random",
       "fillmol B left 0.01 top 1 right 1 bottom -1 speed_thermal 900 direction_random"});
  sim->SetRunState(RunState::Running);
  const testing::Momentum before = testing::TotalMomentum(*sim);
  const double energy = testing::KineticEnergy(*sim);
  for (int step = 0; step < 3000; ++step) sim->Stepping().StepHeadless();
  ASSERT_GT(sim->Stepping().EventCount(), 1000u);
  const testing::Momentum after = testing::TotalMomentum(*sim);
  EXPECT_NEAR(after.x, before.x, 1e-9 * before.magnitudeSum);
  EXPECT_NEAR(after.y, before.y, 1e-9 * before.magnitudeSum);
  EXPECT_NEAR(testing::KineticEnergy(*sim) / energy, 1.0, 1e-9);
}

// Relaxes a dilute gas in a box of thermal walls at 300 K and returns its
// kinetic temperature averaged over the second half of the run, with speed
// samples taken along the way.
double RelaxedTemperature(CSim& sim, std::vector<double>* speeds) {
  sim.SetRunState(RunState::Running);
  double sum = 0;
  int samples = 0;
  for (int step = 0; step < 40000; ++step) {
    sim.Stepping().StepHeadless();
    if (step >= 20000 && step % 100 == 0) {
      sum += testing::KineticTemperature(sim);
      ++samples;
      if (speeds != nullptr && step % 500 == 0) {
        testing::ForEachMolecule(sim, [&](const CMol& m) { speeds->push_back(m.speed); });
      }
    }
  }
  return sum / samples;
}

TEST_F(Physics, ThermalWallsBringAGasToTheirTemperatureFromAboveAndBelow) {
  for (const char* start : {"speed_thermal 50", "speed_thermal 900"}) {
    sim = std::make_unique<CSim>(&host);
    Run({"temperature 300", "objtype mol name A radius 0.08 mass 40",
         "objtype wall name W thermal"});
    RunLines(*sim, Box(2, "W"));
    Run(std::string("fillmol A left -1 top 1 right 1 bottom -1 direction_random ") + start);
    EXPECT_NEAR(RelaxedTemperature(*sim, nullptr), 300, 300 * 0.04) << start;
  }
}

TEST_F(Physics, ThermalGasHasTheTwoDimensionalMaxwellBoltzmannSpeeds) {
  Run({"temperature 300", "objtype mol name A radius 0.08 mass 40", "objtype wall name W thermal"});
  RunLines(*sim, Box(2, "W"));
  Run("fillmol A left -1 top 1 right 1 bottom -1 direction_random speed_thermal 100");
  std::vector<double> speeds;
  RelaxedTemperature(*sim, &speeds);
  ASSERT_GT(speeds.size(), 5000u);
  // Chi-square against F(v) = 1 - exp(-m v^2 / 2kT) in 20 bins of equal probability.
  const double a = 40 * testing::kAmu / (2 * testing::kBoltzmann * 300);
  const int bins = 20;
  std::vector<int> counts(bins, 0);
  for (double v : speeds) {
    const double p = 1 - std::exp(-a * v * v);
    counts[std::min(bins - 1, static_cast<int>(p * bins))]++;
  }
  const double expected = static_cast<double>(speeds.size()) / bins;
  double chiSquare = 0;
  for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  // 19 degrees of freedom: the 0.1 % critical value is 43.8.
  EXPECT_LT(chiSquare, 43.8);
}

TEST_F(Physics, LennardJonesClusterKeepsItsTotalEnergy) {
  // An isolated cluster of argon-like atoms, slightly warm, with the automatic step.
  Run({"objtype mol name Ar radius 0.17 mass 40",
       "interaction lennard_jones_int objtype1 Ar objtype2 Ar welldepth 1 eqm_sepn 0.38 cutoff "
       "0.846 max_pe 500",
       "fillmol Ar left -1.2 top 1.2 right 1.2 bottom -1.2 speed_thermal 30 direction_random"});
  // Open the lattice a little, so that the atoms start near their equilibrium spacing.
  for (CSimObject* o = sim->FindType("Ar")->FirstObject(); o; o = o->Next()) {
    auto* m = static_cast<CMol*>(o);
    m->x *= 1.1;
    m->y *= 1.1;
  }
  sim->SetRunState(RunState::Running);
  const auto totalEnergy = [&] {
    // J per mole of molecules summed: kinetic (m v^2 / 2 per molecule, in J/mol) plus pair energy.
    double kinetic = 0;
    testing::ForEachMolecule(*sim, [&](const CMol& m) {
      kinetic += 0.5 * m.MolType()->mass * physics::kMolarMassPerAmu * (m.vx * m.vx + m.vy * m.vy);
    });
    return std::pair<double, double>(kinetic + testing::PairPotentialEnergy(*sim), kinetic);
  };
  const int steps = 100000, window = 2000;
  double early = 0, late = 0, kinetic = 0;
  for (int step = 0; step < steps; ++step) {
    sim->Stepping().StepHeadless();
    const auto [energy, ke] = totalEnergy();
    if (step >= 2000 && step < 2000 + window) early += energy / window;
    if (step >= steps - window) late += energy / window;
    kinetic += ke / steps;
  }
  EXPECT_EQ(sim->Params().deltatime, 1e-5);
  EXPECT_GT(kinetic, 0);
  EXPECT_LT(std::fabs(late - early), 0.01 * kinetic);
}

}  // namespace
}  // namespace talvex
