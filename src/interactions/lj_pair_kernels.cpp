#include "interactions/lj_pair_kernels.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "numerics/avx512_support.h"

namespace talvex {
namespace {

// Inside r_cap the force is constant along the line of centres; two
// molecules at the same spot are pushed apart along the diagonal.
PairTerms InnerTerms(double dx, double dy, double r2, const LennardJonesConstants& c) {
  double r = 0, ex = 0.7071067811865, ey = 0.7071067811865;
  if (r2 > 1e-20) {
    r = std::sqrt(r2);
    ex = dx / r;
    ey = dy / r;
  }
  return {c.innerForce * ex, c.innerForce * ey, -0.5 * r * c.innerForce,
          0.5 * (c.maxPeJ + c.innerForce * r)};
}

PairTerms OnePairTerms(double dx, double dy, double r2, const LennardJonesConstants& c) {
  if (!(r2 >= c.innerDistanceSquared)) return InnerTerms(dx, dy, r2, c);
  // With x = (sigma / r)^6, r times the force is 24 eps (2 x^2 - x), the
  // virial minus half of that and the pair's energy 4 eps (x^2 - x), half of
  // it to each molecule: one division, and x^2 - x serves both.
  const double inverse = 1 / r2;
  const double x = c.sigma6 * (inverse * inverse * inverse);
  const double squared = x * x;
  const double excess = squared - x;
  const double scaled = (squared + excess) * (24 * c.welldepthJ);
  const double t = -scaled * inverse;
  return {t * dx, t * dy, 0.5 * scaled, excess * (2 * c.welldepthJ)};
}

size_t SelectScalar(size_t count, const int32_t* firsts, const int32_t* seconds, const double* xy,
                    double cutoffSquared, int32_t* nearFirsts, int32_t* nearSeconds, double* dxs,
                    double* dys) {
  // Every pair is written and only those within the cut-off are kept: most
  // listed pairs lie in the margin, in no order a branch could predict.
  size_t near = 0;
  for (size_t k = 0; k < count; ++k) {
    const int32_t a = firsts[k], b = seconds[k];
    const double* pa = xy + 2 * static_cast<size_t>(a);
    const double* pb = xy + 2 * static_cast<size_t>(b);
    const double dx = pb[0] - pa[0], dy = pb[1] - pa[1];
    const double r2 = dx * dx + dy * dy;
    nearFirsts[near] = a, nearSeconds[near] = b;
    if (dxs != nullptr) dxs[near] = dx, dys[near] = dy;
    near += static_cast<size_t>(r2 < cutoffSquared);
  }
  return near;
}

void TermsScalar(size_t count, const double* dxs, const double* dys, const LennardJonesConstants& c,
                 PairTerms* terms) {
  for (size_t k = 0; k < count; ++k) {
    const double dx = dxs[k], dy = dys[k];
    terms[k] = OnePairTerms(dx, dy, dx * dx + dy * dy, c);
  }
}

void AccumulateScalar(size_t count, const int32_t* firsts, const int32_t* seconds,
                      const PairTerms* terms, ForceSums* sums) {
  // The first molecule of a group appears in no other pair of the group: its
  // sums stay in registers, added in the same order as in memory.
  int32_t current = -1;
  ForceSums sum{};
  for (size_t k = 0; k < count; ++k) {
    if (firsts[k] != current) {
      if (current >= 0) sums[current] = sum;
      current = firsts[k];
      sum = sums[current];
    }
    const PairTerms& t = terms[k];
    sum.forceX += t.forceX;
    sum.forceY += t.forceY;
    sum.virial += t.virial;
    sum.energy += t.energy;
    ForceSums& b = sums[seconds[k]];
    b.forceX -= t.forceX;
    b.forceY -= t.forceY;
    b.virial += t.virial;
    b.energy += t.energy;
  }
  if (current >= 0) sums[current] = sum;
}

#ifdef TALVEX_HAVE_AVX512_KERNELS
// The positions of eight molecules as the vectors of their x and of their
// y. Eight loads of one x, y pair each: this processor family gathers eight
// single values far more slowly.
TALVEX_AVX512 inline void LoadPositions(const int32_t* indices, const double* xy, __m512d& x,
                                        __m512d& y) {
  const auto at = [xy, indices](size_t lane) {
    return xy + 2 * static_cast<size_t>(indices[lane]);
  };
  const __m256d l0 =
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(at(0))), _mm_loadu_pd(at(1)), 1);
  const __m256d l1 =
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(at(2))), _mm_loadu_pd(at(3)), 1);
  const __m256d l2 =
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(at(4))), _mm_loadu_pd(at(5)), 1);
  const __m256d l3 =
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(at(6))), _mm_loadu_pd(at(7)), 1);
  const __m512d low = _mm512_insertf64x4(_mm512_castpd256_pd512(l0), l1, 1);
  const __m512d high = _mm512_insertf64x4(_mm512_castpd256_pd512(l2), l3, 1);
  x = _mm512_permutex2var_pd(low, _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0), high);
  y = _mm512_permutex2var_pd(low, _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1), high);
}

// The same for the first molecules of eight pairs. Pairs come grouped by
// their first molecule, so eight of them mostly share one or two: those
// positions are then read as one block of eight molecules.
TALVEX_AVX512 inline void LoadFirstPositions(const int32_t* indices, __m256i firsts,
                                             const double* xy, size_t positions, __m512d& x,
                                             __m512d& y) {
  const auto start = static_cast<size_t>(indices[0]);
  const __m256i offsets = _mm256_sub_epi32(firsts, _mm256_set1_epi32(indices[0]));
  if (_mm256_cmplt_epu32_mask(offsets, _mm256_set1_epi32(8)) != 0xFF) {
    LoadPositions(indices, xy, x, y);
    return;
  }
  const size_t inside = std::min<size_t>(8, positions - start);
  const __mmask8 low = LiveLanes(2 * inside),
                 high = LiveLanes(2 * inside - std::min<size_t>(2 * inside, 8));
  const __m512d block0 = _mm512_maskz_loadu_pd(low, xy + 2 * start);
  const __m512d block1 = _mm512_maskz_loadu_pd(high, xy + 2 * start + 8);
  const __m512i twice = _mm512_slli_epi64(_mm512_cvtepi32_epi64(offsets), 1);
  x = _mm512_permutex2var_pd(block0, twice, block1);
  y = _mm512_permutex2var_pd(block0, _mm512_add_epi64(twice, _mm512_set1_epi64(1)), block1);
}

TALVEX_AVX512 size_t SelectAvx512(size_t count, const int32_t* firsts, const int32_t* seconds,
                                  const double* xy, size_t positions, double cutoffSquared,
                                  int32_t* nearFirsts, int32_t* nearSeconds, double* dxs,
                                  double* dys) {
  const __m512d cut = _mm512_set1_pd(cutoffSquared);
  size_t near = 0;
  for (size_t k = 0; k < count; k += 8) {
    const __mmask8 live = LiveLanes(count - k);
    const PairBlock block(firsts, seconds, count, k);
    const int32_t* a = block.firsts;
    const int32_t* b = block.seconds;
    const __m256i av = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    const __m256i bv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    __m512d ax, ay, bx, by;
    LoadFirstPositions(a, av, xy, positions, ax, ay);
    LoadPositions(b, xy, bx, by);
    const __m512d dx = _mm512_sub_pd(bx, ax), dy = _mm512_sub_pd(by, ay);
    const __m512d r2 = _mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy));
    const __mmask8 keep = _mm512_mask_cmp_pd_mask(live, r2, cut, _CMP_LT_OQ);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(nearFirsts + near),
                        _mm256_maskz_compress_epi32(keep, av));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(nearSeconds + near),
                        _mm256_maskz_compress_epi32(keep, bv));
    if (dxs != nullptr) {
      _mm512_storeu_pd(dxs + near, _mm512_maskz_compress_pd(keep, dx));
      _mm512_storeu_pd(dys + near, _mm512_maskz_compress_pd(keep, dy));
    }
    near += static_cast<size_t>(std::popcount(static_cast<unsigned>(keep)));
  }
  return near;
}

// The Lennard-Jones constants, one in every lane.
struct VectorConstants {
  __m512d sigma6, welldepth24, welldepth2, inner;
};

TALVEX_AVX512 inline VectorConstants Broadcast(const LennardJonesConstants& c) {
  return {_mm512_set1_pd(c.sigma6), _mm512_set1_pd(24 * c.welldepthJ),
          _mm512_set1_pd(2 * c.welldepthJ), _mm512_set1_pd(c.innerDistanceSquared)};
}

// The terms of eight pairs as four vectors, lane by lane the same operations
// as OnePairTerms (pairs inside r_cap are left to the caller).
struct TermVectors {
  __m512d forceX, forceY, virial, energy;
};

TALVEX_AVX512 inline TermVectors LaneTerms(__m512d dx, __m512d dy, __m512d r2,
                                           const VectorConstants& c) {
  const __m512d inverse = _mm512_div_pd(_mm512_set1_pd(1), r2);
  const __m512d x =
      _mm512_mul_pd(c.sigma6, _mm512_mul_pd(_mm512_mul_pd(inverse, inverse), inverse));
  const __m512d squared = _mm512_mul_pd(x, x);
  const __m512d excess = _mm512_sub_pd(squared, x);
  const __m512d scaled = _mm512_mul_pd(_mm512_add_pd(squared, excess), c.welldepth24);
  const __m512d negated = _mm512_castsi512_pd(
      _mm512_xor_si512(_mm512_castpd_si512(scaled), _mm512_castpd_si512(_mm512_set1_pd(-0.0))));
  const __m512d t = _mm512_mul_pd(negated, inverse);
  return {_mm512_mul_pd(t, dx), _mm512_mul_pd(t, dy), _mm512_mul_pd(_mm512_set1_pd(0.5), scaled),
          _mm512_mul_pd(excess, c.welldepth2)};
}

// Stores the first `count` (at most eight) lanes of four vectors as records
// of four, two records to a vector, straight from the registers.
TALVEX_AVX512 inline void StoreRecords(const TermVectors& v, size_t count, PairTerms* terms) {
  const __m512d fxyLow = _mm512_unpacklo_pd(v.forceX, v.forceY);
  const __m512d fxyHigh = _mm512_unpackhi_pd(v.forceX, v.forceY);
  const __m512d veLow = _mm512_unpacklo_pd(v.virial, v.energy);
  const __m512d veHigh = _mm512_unpackhi_pd(v.virial, v.energy);
  const __m512d p0 = _mm512_shuffle_f64x2(fxyLow, veLow, _MM_SHUFFLE(1, 0, 1, 0));
  const __m512d q0 = _mm512_shuffle_f64x2(fxyHigh, veHigh, _MM_SHUFFLE(1, 0, 1, 0));
  const __m512d p1 = _mm512_shuffle_f64x2(fxyLow, veLow, _MM_SHUFFLE(3, 2, 3, 2));
  const __m512d q1 = _mm512_shuffle_f64x2(fxyHigh, veHigh, _MM_SHUFFLE(3, 2, 3, 2));
  const auto recordLanes = [count](size_t part) -> __mmask8 {
    return static_cast<__mmask8>((2 * part < count ? 0x0Fu : 0u) |
                                 (2 * part + 1 < count ? 0xF0u : 0u));
  };
  double* out = &terms->forceX;
  _mm512_mask_storeu_pd(out, recordLanes(0), _mm512_shuffle_f64x2(p0, q0, _MM_SHUFFLE(2, 0, 2, 0)));
  _mm512_mask_storeu_pd(out + 8, recordLanes(1),
                        _mm512_shuffle_f64x2(p0, q0, _MM_SHUFFLE(3, 1, 3, 1)));
  _mm512_mask_storeu_pd(out + 16, recordLanes(2),
                        _mm512_shuffle_f64x2(p1, q1, _MM_SHUFFLE(2, 0, 2, 0)));
  _mm512_mask_storeu_pd(out + 24, recordLanes(3),
                        _mm512_shuffle_f64x2(p1, q1, _MM_SHUFFLE(3, 1, 3, 1)));
}

TALVEX_AVX512 void TermsAvx512(size_t count, const double* dxs, const double* dys,
                               const LennardJonesConstants& c, PairTerms* terms) {
  const VectorConstants constants = Broadcast(c);
  for (size_t k = 0; k < count; k += 8) {
    const __mmask8 live = LiveLanes(count - k);
    const __m512d dx = _mm512_maskz_loadu_pd(live, dxs + k);
    const __m512d dy = _mm512_maskz_loadu_pd(live, dys + k);
    const __m512d r2 = _mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy));
    StoreRecords(LaneTerms(dx, dy, r2, constants), std::min<size_t>(8, count - k), terms + k);
    // Pairs inside r_cap (rare) take the capped force instead.
    unsigned capped = live & ~_mm512_cmp_pd_mask(r2, constants.inner, _CMP_GE_OQ);
    for (; capped != 0; capped &= capped - 1) {
      const size_t lane = k + static_cast<size_t>(std::countr_zero(capped));
      terms[lane] = InnerTerms(dxs[lane], dys[lane], r2[lane - k], c);
    }
  }
}

TALVEX_AVX512 void AccumulateAvx512(size_t count, const int32_t* firsts, const int32_t* seconds,
                                    const PairTerms* terms, ForceSums* sums) {
  // The second molecule gets (-fx, -fy, virial, energy); adding a negated
  // term is the same operation as subtracting it.
  const __m256d flip = _mm256_set_pd(0.0, 0.0, -0.0, -0.0);
  auto* base = reinterpret_cast<double*>(sums);
  int32_t current = -1;
  __m256d sum = _mm256_setzero_pd();
  for (size_t k = 0; k < count; ++k) {
    if (firsts[k] != current) {
      if (current >= 0) _mm256_storeu_pd(base + 4 * static_cast<size_t>(current), sum);
      current = firsts[k];
      sum = _mm256_loadu_pd(base + 4 * static_cast<size_t>(current));
    }
    const __m256d t = _mm256_loadu_pd(&terms[k].forceX);
    sum = _mm256_add_pd(sum, t);
    double* b = base + 4 * static_cast<size_t>(seconds[k]);
    _mm256_storeu_pd(b, _mm256_add_pd(_mm256_loadu_pd(b), _mm256_xor_pd(t, flip)));
  }
  if (current >= 0) _mm256_storeu_pd(base + 4 * static_cast<size_t>(current), sum);
}
#endif

}  // namespace

size_t SelectPairsWithin(size_t count, const int32_t* firsts, const int32_t* seconds,
                         const double* xy, [[maybe_unused]] size_t positions, double cutoffSquared,
                         int32_t* nearFirsts, int32_t* nearSeconds, double* dxs, double* dys) {
#ifdef TALVEX_HAVE_AVX512_KERNELS
  if (VectorKernelsActive()) {
    return SelectAvx512(count, firsts, seconds, xy, positions, cutoffSquared, nearFirsts,
                        nearSeconds, dxs, dys);
  }
#endif
  return SelectScalar(count, firsts, seconds, xy, cutoffSquared, nearFirsts, nearSeconds, dxs, dys);
}

void LennardJonesPairTerms(size_t count, const double* dxs, const double* dys,
                           const LennardJonesConstants& constants, PairTerms* terms) {
#ifdef TALVEX_HAVE_AVX512_KERNELS
  if (VectorKernelsActive()) return TermsAvx512(count, dxs, dys, constants, terms);
#endif
  TermsScalar(count, dxs, dys, constants, terms);
}

void AccumulatePairTerms(size_t count, const int32_t* firsts, const int32_t* seconds,
                         const PairTerms* terms, ForceSums* sums) {
#ifdef TALVEX_HAVE_AVX512_KERNELS
  if (VectorKernelsActive()) return AccumulateAvx512(count, firsts, seconds, terms, sums);
#endif
  AccumulateScalar(count, firsts, seconds, terms, sums);
}

}  // namespace talvex
