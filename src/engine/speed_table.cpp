#include "engine/speed_table.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "model/physical_constants.h"

namespace talvex {
namespace {

// m / kT for 1 amu at 1 K, s^2/m^2.
constexpr double kMassOverKT = physics::kAmuOverBoltzmann;

double Density(double v) {
  return std::sqrt(2 / M_PI) * std::pow(kMassOverKT, 1.5) * v * v *
         std::exp(-kMassOverKT * v * v / 2);
}

}  // namespace

void SpeedTable::Build() {
  // Trapezoid-rule cumulative distribution in steps of 1 m/s, inverted by
  // linear interpolation.
  double v = 0;
  double previousF = 0;  // F(v - 1)
  double f = 0;          // F(v)
  for (int i = 0; i < kSize; ++i) {
    const double p = i * 0.001;
    while (f < p) {
      v += 1;
      previousF = f;
      f = previousF + (Density(v - 1) + Density(v)) / 2;
    }
    if (i == 0) {
      m_entries[0] = 0;
      continue;
    }
    m_entries[static_cast<size_t>(i)] = (v - 1) + (p - previousF) / (f - previousF);
  }
}

double SpeedTable::WallEmissionSpeed(double temperature, double mass) const {
  const double x = Random() * 1000;
  const int g = std::min(static_cast<int>(x), kSize - 1);
  const int h = std::min(g + 1, kSize - 1);
  const double fraction = x - std::floor(x);
  return std::sqrt(temperature / mass) * (m_entries[static_cast<size_t>(g)] * (1 - fraction) +
                                          m_entries[static_cast<size_t>(h)] * fraction);
}

}  // namespace talvex
