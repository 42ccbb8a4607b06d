#pragma once

#include <cmath>
#include <cstddef>

namespace talvex {

// A molecule keeps its velocity also as a speed and the cosine and sine of
// its direction; one at rest points along x.
inline void SpeedAndDirection(double vx, double vy, double& speed, double& cosine, double& sine) {
  speed = std::sqrt(vx * vx + vy * vy);
  if (speed > 1e-20) {
    cosine = vx / speed;
    sine = vy / speed;
  } else {
    cosine = 1;
    sine = 0;
  }
}

// The same for count velocities at once, on the vector units where the
// processor has them, with the same numbers bit for bit.
void SpeedsAndDirections(size_t count, const double* vxs, const double* vys, double* speeds,
                         double* cosines, double* sines);

}  // namespace talvex
