#include "interactions/contact_kernels.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/vector_units.h"

namespace talvex {
namespace {

// Discs in a box, some overlapping, some at rest, some in step, paired at
// random: every branch of the contact rule occurs.
struct Discs {
  std::vector<double> x, y, vx, vy;
  std::vector<int32_t> firsts, seconds;
  std::vector<DiscMotion> Motions() const {
    std::vector<DiscMotion> motions;
    for (size_t k = 0; k < x.size(); ++k) motions.push_back({x[k], y[k], vx[k], vy[k]});
    return motions;
  }
};

Discs RandomDiscs(unsigned seed, size_t discs, size_t pairs) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> place(0, 1.2), speed(-900, 900);
  Discs d;
  for (size_t k = 0; k < discs; ++k) {
    d.x.push_back(place(random));
    d.y.push_back(place(random));
    const bool resting = k % 7 == 0;
    d.vx.push_back(resting ? 0 : speed(random));
    d.vy.push_back(resting ? 0 : speed(random));
  }
  d.vx[1] = d.vx[2], d.vy[1] = d.vy[2];  // moving together: no approach
  d.x[3] = d.x[4], d.y[3] = d.y[4];      // on top of each other
  std::uniform_int_distribution<int32_t> pick(0, static_cast<int32_t>(discs) - 1);
  for (size_t k = 0; k < pairs; ++k) {
    int32_t a = pick(random), b = pick(random);
    if (a == b) b = (b + 1) % static_cast<int32_t>(discs);
    d.firsts.push_back(a);
    d.seconds.push_back(b);
  }
  d.firsts.insert(d.firsts.end(), {1, 3});
  d.seconds.insert(d.seconds.end(), {2, 4});
  return d;
}

struct Meetings {
  std::vector<uint32_t> pairs;
  std::vector<double> times;
};

Meetings RunKernel(bool vector, const Discs& d, double contactSquared, double now,
                   double deltatime) {
  AllowVectorKernels(vector);
  Meetings m;
  m.pairs.resize(d.firsts.size() + 8);
  m.times.resize(d.firsts.size() + 8);
  const std::vector<DiscMotion> motions = d.Motions();
  const size_t found =
      PairsMeetingWithin(d.firsts.size(), d.firsts.data(), d.seconds.data(), motions.data(),
                         contactSquared, now, deltatime, m.pairs.data(), m.times.data());
  m.pairs.resize(found);
  m.times.resize(found);
  AllowVectorKernels(true);
  return m;
}

// What the one-pair rule says of each listed pair, for comparison.
Meetings ByContactTime(const Discs& d, double contactSquared, double now, double deltatime) {
  Meetings m;
  for (size_t k = 0; k < d.firsts.size(); ++k) {
    const auto a = static_cast<size_t>(d.firsts[k]), b = static_cast<size_t>(d.seconds[k]);
    double t = 0;
    if (ContactTime(0, d.x[b] - d.x[a], d.y[b] - d.y[a], d.vx[b] - d.vx[a], d.vy[b] - d.vy[a],
                    contactSquared, t) &&
        t > now && t <= deltatime) {
      m.pairs.push_back(static_cast<uint32_t>(k));
      m.times.push_back(t);
    }
  }
  return m;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Every listed pair's verdict and time are those of the one-pair rule, in
// list order, whichever version runs and however the list ends (1 to 8
// pairs in the last group of eight).
TEST(ContactKernels, BothVersionsGiveTheOnePairRulesTimesBitForBit) {
  const double contactSquared = 0.14 * 0.14, deltatime = 1e-3;
  size_t met = 0, listed = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    for (size_t pairs : {0u, 1u, 7u, 64u, 1001u}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", pairs " << pairs);
      const Discs d = RandomDiscs(seed, 60, pairs);
      for (double now : {0.0, 2e-4}) {
        const Meetings expected = ByContactTime(d, contactSquared, now, deltatime);
        met += expected.pairs.size();
        listed += d.firsts.size();
        const Meetings scalar = RunKernel(false, d, contactSquared, now, deltatime);
        EXPECT_EQ(scalar.pairs, expected.pairs);
        EXPECT_TRUE(SameBits(scalar.times, expected.times));
        if (!VectorKernelsActive()) continue;
        const Meetings vector = RunKernel(true, d, contactSquared, now, deltatime);
        EXPECT_EQ(vector.pairs, expected.pairs);
        EXPECT_TRUE(SameBits(vector.times, expected.times));
      }
    }
  }
  // Many pairs meet and many do not.
  EXPECT_GT(met, listed / 20);
  EXPECT_LT(met, listed / 2);
}

// The rule itself: head-on discs 0.3 nm apart (contact at 0.14 nm) closing
// at 200 m/s (200 nm/ns) touch when the gap of 0.16 nm is closed; passing
// and receding discs never do.
TEST(ContactKernels, TheRuleMeetsHeadOnDiscsWhenTheyTouch) {
  double t = 0;
  ASSERT_TRUE(ContactTime(0, 0.3, 0, -200, 0, 0.14 * 0.14, t));
  EXPECT_NEAR(t, (0.3 - 0.14) / 200, 1e-15);
  EXPECT_FALSE(ContactTime(0, 0.3, 0, 200, 0, 0.14 * 0.14, t));     // receding
  EXPECT_FALSE(ContactTime(0, 0.3, 0.2, -200, 0, 0.14 * 0.14, t));  // passes by
  // Overlapping discs that approach meet at once (within a 0.1 % shrink).
  ASSERT_TRUE(ContactTime(0, 0.1, 0, -200, 0, 0.14 * 0.14, t));
  EXPECT_LT(t, 1e-6);
}

}  // namespace
}  // namespace talvex
