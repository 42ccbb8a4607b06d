#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace talvex {

// The contact time of two hard discs that are at a common time t0 with
// separation (dx, dy) (second minus first) and relative velocity (dvx, dvy);
// false when they do not approach to contact. Overlapping discs meet as soon
// as they come any closer.
inline bool ContactTime(double t0, double dx, double dy, double dvx, double dvy,
                        double contactSquared, double& t) {
  const double r2 = dx * dx + dy * dy;
  const double target = r2 <= contactSquared ? 0.999 * r2 : contactSquared;
  const double vv = dvx * dvx + dvy * dvy;
  const double b2 = 2 * (dx * dvx + dy * dvy);
  // Separating discs (b2 >= 0) could only meet before t0, which is never
  // later than the current event time.
  if (b2 >= 0) return false;
  const double discriminant = b2 * b2 - 4 * (r2 - target) * vv;
  if (discriminant < 0 || vv <= 1e-20) return false;
  t = t0 + (-b2 - std::sqrt(discriminant)) * 0.5 / vv;
  return true;
}

// The motion of a disc at one moment, kept together so that one load
// fetches all of it.
struct alignas(32) DiscMotion {
  double x, y, vx, vy;
};

// ContactTime from t0 = 0 for each listed pair (firsts[k], seconds[k],
// indices into motions): the pairs that meet within (now, deltatime] are
// written as their list positions into `meeting` and their times into
// `times`, in list order; returns how many. The outputs need room for
// count + 8 entries. Computed one pair at a time, or eight at once where the
// processor can (AllowVectorKernels); both give the same times bit for bit.
size_t PairsMeetingWithin(size_t count, const int32_t* firsts, const int32_t* seconds,
                          const DiscMotion* motions, double contactSquared, double now,
                          double deltatime, uint32_t* meeting, double* times);

}  // namespace talvex
