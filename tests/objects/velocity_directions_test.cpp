/*
 * Checks that the vector and scalar versions of SpeedsAndDirections return identical bits, then
 * checks the numbers against the velocities they came from. Compute picks the version through the
 * AllowVectorKernels switch and collects the three output arrays, which SameBits compares as raw
 * memory. Once the versions agree, testing the vector result alone covers both.
 */
#include "objects/velocity_directions.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/vector_units.h"

namespace talvex {
namespace {

struct Directions {
  std::vector<double> speeds, cosines, sines;
};

Directions Compute(bool vector, const std::vector<double>& vxs, const std::vector<double>& vys) {
  AllowVectorKernels(vector);
  Directions out{std::vector<double>(vxs.size()), std::vector<double>(vxs.size()),
                 std::vector<double>(vxs.size())};
  SpeedsAndDirections(vxs.size(), vxs.data(), vys.data(), out.speeds.data(), out.cosines.data(),
                      out.sines.data());
  // The switch outlives this call, so it is turned back on for whatever runs next.
  AllowVectorKernels(true);
  return out;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  // Comparing bytes tells -0.0 from 0.0, which == would not. The empty case is split off because
  // data() may then be null, which memcmp must not be given.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Random velocities with molecules at rest, nearly at rest and moving along
// an axis among them, for every tail length: both versions agree bit for
// bit, and give the speed and a unit direction (along x at rest).
TEST(VelocityDirections, BothVersionsFollowTheOneAtATimeRule) {
  std::mt19937_64 random(11);
  std::normal_distribution<double> component(0, 300);
  for (size_t count : {0, 1, 7, 8, 9, 64, 131}) {
    std::vector<double> vxs(count), vys(count);
    for (size_t k = 0; k < count; ++k) vxs[k] = component(random), vys[k] = component(random);
    const double specials[][2] = {{0, 0}, {1e-21, 0}, {-0.0, 0}, {0, -250}, {1e-20, 0}};
    // Doubling the index scatters the specials among moving molecules. With count 7 they land in
    // slots 0, 2, 4, 6 and 1; with count 8 the fifth wraps round and replaces the first in slot 0.
    for (size_t k = 0; k < count && k < 5; ++k) {
      vxs[2 * k % count] = specials[k][0];
      vys[2 * k % count] = specials[k][1];
    }
    const Directions vector = Compute(true, vxs, vys);
    const Directions scalar = Compute(false, vxs, vys);
    EXPECT_TRUE(SameBits(vector.speeds, scalar.speeds)) << count;
    EXPECT_TRUE(SameBits(vector.cosines, scalar.cosines)) << count;
    EXPECT_TRUE(SameBits(vector.sines, scalar.sines)) << count;
    for (size_t k = 0; k < count; ++k) {
      const double speed = vector.speeds[k], cosine = vector.cosines[k], sine = vector.sines[k];
      EXPECT_NEAR(cosine * cosine + sine * sine, 1, 1e-15);
      if (speed > 1e-20) {
        EXPECT_NEAR(speed * cosine, vxs[k], 1e-12 * speed);
        EXPECT_NEAR(speed * sine, vys[k], 1e-12 * speed);
      } else {
        EXPECT_EQ(cosine, 1);
        EXPECT_EQ(sine, 0);
      }
    }
  }
}

}  // namespace
}  // namespace talvex
