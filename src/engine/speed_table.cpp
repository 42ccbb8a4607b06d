#include "engine/speed_table.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "model/physical_constants.h"
#include "numerics/portable_math.h"

namespace talvex {
namespace {

// In the reduced speed s = v sqrt(m / 2kT) the flux-weighted distribution is
// (4 / sqrt(pi)) s^2 exp(-s^2); its upper tail, the fraction leaving faster
// than s, has the closed form below (exact also far out, where 1 - F is tiny).
double UpperTail(double s) {
  return portable::Erfc(s) + 2 / std::sqrt(M_PI) * s * portable::Exp(-s * s);
}

// The reduced speed with the given upper tail, by bisection between lo and hi.
double ReducedSpeedWithTail(double tail, double lo, double hi) {
  for (int k = 0; k < 100 && hi - lo > 1e-15 * hi; ++k) {
    const double mid = 0.5 * (lo + hi);
    if (UpperTail(mid) > tail) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// m/s per unit of reduced speed for 1 amu at 1 K: sqrt(2k / amu).
const double kReducedToSpeed = std::sqrt(2 / physics::kAmuOverBoltzmann);
// Far enough out that the tail beyond it (1e-40) is never drawn.
constexpr double kLargestReducedSpeed = 10;

}  // namespace

const SpeedTable& SpeedTable::Standard() {
  static const SpeedTable table;
  return table;
}

void SpeedTable::Build() {
  m_entries[0] = 0;
  double lo = 0;
  for (int i = 1; i < kSize; ++i) {
    const double s = ReducedSpeedWithTail(1 - i * (1.0 / kSize), lo, kLargestReducedSpeed);
    m_entries[static_cast<size_t>(i)] = s * kReducedToSpeed;
    lo = s;
  }
}

double SpeedTable::WallEmissionSpeed(double temperature, double mass) const {
  const double p = Random();
  const double x = p * kSize;
  double speed = 0;
  if (x < 1) {
    // Near zero the distribution grows as s^2, so F grows as s^3: a straight
    // line from zero would make slow molecules far too common, and a slow
    // molecule stays in the box for a long time.
    speed = m_entries[1] * portable::Cbrt(x);
  } else if (x >= kSize - 1) {
    // The last cell is the whole tail: inverted exactly, so fast molecules are
    // not cut off.
    speed =
        ReducedSpeedWithTail(1 - p, m_entries[kSize - 1] / kReducedToSpeed, kLargestReducedSpeed) *
        kReducedToSpeed;
  } else {
    const auto g = static_cast<size_t>(x);
    const double fraction = x - static_cast<double>(g);
    speed = m_entries[g] * (1 - fraction) + m_entries[g + 1] * fraction;
  }
  return std::sqrt(temperature / mass) * speed;
}

}  // namespace talvex
