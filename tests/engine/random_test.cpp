#include "engine/random.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/speed_table.h"
#include "model/physical_constants.h"

namespace talvex {
namespace {

using physics::kAmu;
using physics::kBoltzmann;

TEST(Random, StartsWithThePublishedSequenceOfTheShuffledGenerator) {
  ResetRandom();
  // The first outputs of the minimal-standard generator with Bays-Durham
  // shuffle from seed -1, computed by an independent implementation.
  EXPECT_DOUBLE_EQ(Random(), 0.41599935685098144);
  EXPECT_DOUBLE_EQ(Random(), 0.09196489075755929);
  EXPECT_DOUBLE_EQ(Random(), 0.7564104859514211);
  ResetRandom();
  EXPECT_DOUBLE_EQ(Random(), 0.41599935685098144);
}

TEST(Random, StaysInsideItsInterval) {
  ResetRandom();
  double lowest = 1, highest = 0, sum = 0;
  const int n = 200000;
  for (int k = 0; k < n; ++k) {
    const double u = Random();
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    sum += u;
  }
  EXPECT_GT(lowest, 0);
  EXPECT_LE(highest, 0.99999988);
  EXPECT_NEAR(sum / n, 0.5, 0.005);
}

TEST(ThermalSpeed2D, SamplesTheTwoDimensionalMaxwellBoltzmannDistribution) {
  // In two dimensions <m v^2 / 2> = kT and the median speed is sqrt(2 ln 2 kT / m).
  ResetRandom();
  const double temperature = 300, mass = 40;
  const int n = 100000;
  double sumSquares = 0;
  int belowMedian = 0;
  const double median = std::sqrt(2 * std::log(2.0) * kBoltzmann * temperature / (mass * kAmu));
  for (int k = 0; k < n; ++k) {
    const double v = ThermalSpeed2D(temperature, mass);
    sumSquares += v * v;
    if (v < median) ++belowMedian;
  }
  const double meanKinetic = 0.5 * mass * kAmu * sumSquares / n;
  EXPECT_NEAR(meanKinetic / (kBoltzmann * temperature), 1.0, 0.02);
  EXPECT_NEAR(static_cast<double>(belowMedian) / n, 0.5, 0.01);
}

TEST(ThermalSpeed2D, NeverExceedsTheSpeedLimit) {
  ResetRandom();
  for (int k = 0; k < 10000; ++k) EXPECT_LE(ThermalSpeed2D(1000, 1), 10000);
}

TEST(SpeedTable, InvertsTheFluxWeightedDistribution) {
  const SpeedTable table;
  EXPECT_EQ(table.Entry(0), 0);
  for (int i = 1; i < SpeedTable::kSize; ++i) ASSERT_GT(table.Entry(i), table.Entry(i - 1));
  EXPECT_NEAR(table.Entry(500), 140.26, 0.01);
  EXPECT_NEAR(table.Entry(999), 367.76, 0.01);
  // For 40 amu at 300 K the median emission speed scales by sqrt(T / m).
  EXPECT_NEAR(std::sqrt(300.0 / 40.0) * table.Entry(500), 384.1, 0.1);
}

TEST(SpeedTable, WallEmissionHasTheFluxWeightedMeanSquare) {
  // Molecules leaving a thermal wall in 2D carry <v^2> = 3kT/m (flux-weighted
  // distribution v^2 exp(-m v^2 / 2kT)).
  ResetRandom();
  const SpeedTable table;
  const double temperature = 300, mass = 40;
  double sumSquares = 0;
  const int n = 100000;
  for (int k = 0; k < n; ++k) {
    const double v = table.WallEmissionSpeed(temperature, mass);
    sumSquares += v * v;
  }
  const double expected = 3 * kBoltzmann * temperature / (mass * kAmu);
  EXPECT_NEAR(sumSquares / n / expected, 1.0, 0.02);
}

TEST(Rounding, RoundsToMultiplesAndSignificantDigits) {
  EXPECT_DOUBLE_EQ(RoundToSignificant(12345, 2), 12000);
  EXPECT_DOUBLE_EQ(RoundToSignificant(-0.012345, 3), -0.0123);
  EXPECT_EQ(RoundToSignificant(1e-21, 3), 1e-21);
  EXPECT_DOUBLE_EQ(RoundToMultiple(0.26, 0.1), 0.30000000000000004);
  EXPECT_NEAR(RoundToMultiple(0.26, 0.1), 0.3, 1e-15);
  EXPECT_DOUBLE_EQ(RoundToMultiple(-0.26, 0.1), -0.30000000000000004);
}

}  // namespace
}  // namespace talvex
