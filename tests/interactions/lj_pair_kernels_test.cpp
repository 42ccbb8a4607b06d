/*
 * Sends one list of molecule pairs through the Lennard-Jones kernels twice, with the vector
 * versions allowed and then not, and requires the same bytes from both. RunKernels chains three
 * stages: selection keeps the pairs within the cut-off, their separations become pair terms, and
 * the terms are added into one sum per molecule. Each stage reads the output of the one before, so
 * the first failing check points to the stage that differs. The vector switch outlives a run, so
 * RunKernels turns it back on before returning.
 */
#include "interactions/lj_pair_kernels.h"

#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace talvex {
namespace {

// Both versions of the kernels on the same input, compared bit for bit.
struct KernelRun {
  std::vector<int32_t> nearFirsts, nearSeconds;
  std::vector<double> dx, dy, r2;
  std::vector<PairTerms> terms;
  std::vector<ForceSums> sums;
};

KernelRun RunKernels(bool vector, const std::vector<int32_t>& firsts,
                     const std::vector<int32_t>& seconds, const std::vector<double>& xs,
                     const std::vector<double>& ys, const LennardJonesConstants& constants) {
  AllowVectorKernels(vector);
  KernelRun run;
  std::vector<double> xy;
  for (size_t k = 0; k < xs.size(); ++k) xy.push_back(xs[k]), xy.push_back(ys[k]);
  // The outputs get kKernelSlack entries beyond the pair count; cutting them to the returned count
  // afterwards keeps leftover contents out of the comparison.
  const size_t room = firsts.size() + kKernelSlack;
  run.nearFirsts.resize(room), run.nearSeconds.resize(room);
  run.dx.resize(room), run.dy.resize(room);
  const size_t near = SelectPairsWithin(firsts.size(), firsts.data(), seconds.data(), xy.data(),
                                        xs.size(), constants.cutoffSquared, run.nearFirsts.data(),
                                        run.nearSeconds.data(), run.dx.data(), run.dy.data());
  for (auto* v : {&run.dx, &run.dy}) v->resize(near);
  for (size_t k = 0; k < near; ++k) run.r2.push_back(run.dx[k] * run.dx[k] + run.dy[k] * run.dy[k]);
  run.nearFirsts.resize(near), run.nearSeconds.resize(near);
  run.terms.resize(near);
  LennardJonesPairTerms(near, run.dx.data(), run.dy.data(), constants, run.terms.data());
  // Nonzero starting sums tell a version that adds to them from one that overwrites them.
  run.sums.assign(xs.size(), ForceSums{0.5, -0.25, 0, 1});
  AccumulatePairTerms(near, run.nearFirsts.data(), run.nearSeconds.data(), run.terms.data(),
                      run.sums.data());
  AllowVectorKernels(true);
  return run;
}

// Stricter than ==: 0.0 and -0.0 differ here. T must have no padding, whose bytes would be
// compared too, and empty vectors skip memcmp because their data() may be null.
template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

TEST(LennardJonesKernels, VectorAndScalarVersionsAgreeBitForBit) {
  AllowVectorKernels(true);
  // Without vector kernels both runs would take the scalar path and agree trivially.
  if (!VectorKernelsActive()) GTEST_SKIP() << "no vector kernels on this processor";
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> position(0, 2);
  // Every tail length, pairs well inside the capped region, coincident
  // molecules and pairs across the cut-off.
  for (size_t count : {0, 1, 5, 8, 9, 16, 17, 300}) {
    const int32_t molecules = 40;
    std::vector<double> xs(molecules), ys(molecules);
    for (int32_t k = 0; k < molecules; ++k) xs[k] = position(random), ys[k] = position(random);
    // The pairs starting at 0, 1 and 2 number 39 + 38 + 37 = 114, so the coincident pair (3, 4)
    // comes 115th and only the count of 300 reaches it.
    xs[3] = xs[4], ys[3] = ys[4];
    std::vector<int32_t> firsts, seconds;
    for (int32_t a = 0; a < molecules && firsts.size() < count; ++a) {
      for (int32_t b = a + 1; b < molecules && firsts.size() < count; ++b) {
        firsts.push_back(a), seconds.push_back(b);
      }
    }
    const LennardJonesConstants constants{1.0, 0.04, 1e-3, 1000, -2.5e5, 5e5};
    const KernelRun vector = RunKernels(true, firsts, seconds, xs, ys, constants);
    const KernelRun scalar = RunKernels(false, firsts, seconds, xs, ys, constants);
    EXPECT_TRUE(SameBits(vector.nearFirsts, scalar.nearFirsts)) << count;
    EXPECT_TRUE(SameBits(vector.nearSeconds, scalar.nearSeconds)) << count;
    EXPECT_TRUE(SameBits(vector.dx, scalar.dx)) << count;
    EXPECT_TRUE(SameBits(vector.dy, scalar.dy)) << count;
    EXPECT_TRUE(SameBits(vector.terms, scalar.terms)) << count;
    EXPECT_TRUE(SameBits(vector.sums, scalar.sums)) << count;
    // Shows that the largest input exercised both special cases: some pairs lay in the capped
    // region and some were dropped at the cut-off.
    if (count == 300) {
      size_t capped = 0;
      for (double r2 : vector.r2) capped += r2 < constants.innerDistanceSquared;
      EXPECT_GT(capped, 0u);
      EXPECT_LT(vector.terms.size(), 300u);
    }
  }
}

}  // namespace
}  // namespace talvex
