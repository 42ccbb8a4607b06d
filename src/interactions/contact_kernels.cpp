/*
 * Finds which of a list of disc pairs come into contact within a time window, by a plain loop or
 * eight pairs at a time with AVX-512. PairsMeetingWithin picks the kernel at run time; both read
 * the same motion records and write the same compact lists of positions and times. The vector
 * kernel repeats the arithmetic of ContactTime step by step, so a change to that function has to
 * be made here as well or the two results drift apart.
 */
#include "interactions/contact_kernels.h"

#include <bit>

#include "numerics/avx512_support.h"
#include "numerics/vector_units.h"

namespace talvex {
namespace {

size_t MeetingScalar(size_t count, const int32_t* firsts, const int32_t* seconds,
                     const DiscMotion* m, double contactSquared, double now, double deltatime,
                     uint32_t* meeting, double* times) {
  size_t found = 0;
  for (size_t k = 0; k < count; ++k) {
    const int32_t a = firsts[k], b = seconds[k];
    double t = 0;
    // Time 0 is the moment the motions describe, and now and deltatime count from it. Discs 3
    // apart closing at speed 1 with contactSquared 1 give r2 = 9, b2 = -6, vv = 1, discriminant 4
    // and t = 2. The call comes first in the condition because t is set only when it returns true.
    if (ContactTime(0, m[b].x - m[a].x, m[b].y - m[a].y, m[b].vx - m[a].vx, m[b].vy - m[a].vy,
                    contactSquared, t) &&
        t > now && t <= deltatime) {
      // The position in the pair list is stored, not a disc index, so the caller can look up both
      // discs.
      meeting[found] = static_cast<uint32_t>(k);
      times[found] = t;
      ++found;
    }
  }
  return found;
}

#ifdef TALVEX_HAVE_AVX512_KERNELS
// The motions of eight discs as one vector per coordinate: each disc's
// record is one load, and the records are transposed in registers. This
// processor family gathers single values far more slowly.
struct Lanes {
  __m512d x, y, vx, vy;
};

TALVEX_AVX512 inline Lanes LoadMotions(const int32_t* discs, const DiscMotion* m) {
  // The address of x is the start of a record of four doubles. The aligned load below relies on
  // DiscMotion being aligned to 32 bytes.
  const auto at = [m, discs](size_t lane) { return &m[static_cast<size_t>(discs[lane])].x; };
  const auto pair = [&](size_t lane) TALVEX_AVX512 {
    return _mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_load_pd(at(lane))),
                              _mm256_load_pd(at(lane + 1)), 1);
  };
  // z0 = [x0 y0 vx0 vy0 x1 y1 vx1 vy1], and so on for discs 2 to 7.
  const __m512d z0 = pair(0), z1 = pair(2), z2 = pair(4), z3 = pair(6);
  // [x0 x2 vx0 vx2 x1 x3 vx1 vx3] and [y0 y2 vy0 vy2 y1 y3 vy1 vy3], then discs 4 to 7.
  const __m512d xs0 = _mm512_unpacklo_pd(z0, z1), ys0 = _mm512_unpackhi_pd(z0, z1);
  const __m512d xs1 = _mm512_unpacklo_pd(z2, z3), ys1 = _mm512_unpackhi_pd(z2, z3);
  // Indices 0 to 7 pick from the first operand, 8 to 15 from the second. Applied to the xs
  // vectors, 0, 4, 1, 5 takes x0, x1, x2, x3 and 8, 12, 9, 13 takes x4 to x7, which restores the
  // lane order.
  const __m512i positions = _mm512_setr_epi64(0, 4, 1, 5, 8, 12, 9, 13);
  const __m512i velocities = _mm512_setr_epi64(2, 6, 3, 7, 10, 14, 11, 15);
  return {_mm512_permutex2var_pd(xs0, positions, xs1), _mm512_permutex2var_pd(ys0, positions, ys1),
          _mm512_permutex2var_pd(xs0, velocities, xs1),
          _mm512_permutex2var_pd(ys0, velocities, ys1)};
}

// Eight pairs at once, each lane with ContactTime's operations in its order;
// lanes that ContactTime would turn away compute on and are dropped.
TALVEX_AVX512 size_t MeetingAvx512(size_t count, const int32_t* firsts, const int32_t* seconds,
                                   const DiscMotion* m, double contactSquared, double now,
                                   double deltatime, uint32_t* meeting, double* times) {
  const __m512d contact = _mm512_set1_pd(contactSquared);
  const __m512d shrink = _mm512_set1_pd(0.999), two = _mm512_set1_pd(2), four = _mm512_set1_pd(4);
  const __m512d half = _mm512_set1_pd(0.5), zero = _mm512_setzero_pd();
  const __m512d slow = _mm512_set1_pd(1e-20), from = _mm512_set1_pd(now);
  const __m512d until = _mm512_set1_pd(deltatime);
  // Negative zero has only the sign bit set, so XOR with it negates a lane.
  const __m512d sign = _mm512_set1_pd(-0.0);
  const __m256i laneNumbers = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  size_t found = 0;
  for (size_t k = 0; k < count; k += 8) {
    // The last block may hold fewer than eight pairs: with count 11, k = 8 leaves 3. LoadMotions
    // still reads eight discs from each index array, so the block must supply eight valid indices,
    // and live keeps the surplus lanes out of the result.
    const __mmask8 live = LiveLanes(count - k);
    const PairBlock block(firsts, seconds, count, k);
    const int32_t* a = block.firsts;
    const int32_t* b = block.seconds;
    const Lanes first = LoadMotions(a, m), second = LoadMotions(b, m);
    const __m512d dx = _mm512_sub_pd(second.x, first.x);
    const __m512d dy = _mm512_sub_pd(second.y, first.y);
    const __m512d dvx = _mm512_sub_pd(second.vx, first.vx);
    const __m512d dvy = _mm512_sub_pd(second.vy, first.vy);
    const __m512d r2 = _mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy));
    const __mmask8 overlapping = _mm512_cmp_pd_mask(r2, contact, _CMP_LE_OQ);
    // Where the mask is set the second value is taken. With contact 1, an overlapping pair at r2 =
    // 0.5 aims for 0.4995, so it meets on slight approach; a pair at r2 = 9 aims for 1.
    const __m512d target = _mm512_mask_blend_pd(overlapping, contact, _mm512_mul_pd(shrink, r2));
    const __m512d vv = _mm512_add_pd(_mm512_mul_pd(dvx, dvx), _mm512_mul_pd(dvy, dvy));
    const __m512d b2 =
        _mm512_mul_pd(two, _mm512_add_pd(_mm512_mul_pd(dx, dvx), _mm512_mul_pd(dy, dvy)));
    // Multiplications and subtractions stay separate: a fused operation rounds once and could
    // differ from ContactTime in the last bit.
    const __m512d discriminant = _mm512_sub_pd(
        _mm512_mul_pd(b2, b2), _mm512_mul_pd(_mm512_mul_pd(four, _mm512_sub_pd(r2, target)), vv));
    // The clamp only keeps the root from a negative argument. The mask below tests the unclamped
    // discriminant and drops those lanes.
    const __m512d root = _mm512_sqrt_pd(_mm512_max_pd(discriminant, zero));
    const __m512d negated =
        _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(b2), _mm512_castpd_si512(sign)));
    // Adding zero stands for t0 in ContactTime. A lane with vv of zero divides by zero here and is
    // dropped by the test against slow.
    const __m512d t =
        _mm512_add_pd(zero, _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(negated, root), half), vv));
    // The comparisons are ordered, so they are false for NaN and such a lane never counts as a
    // meeting.
    __mmask8 meets = live & _mm512_cmp_pd_mask(b2, zero, _CMP_LT_OQ);
    meets &= _mm512_cmp_pd_mask(discriminant, zero, _CMP_GE_OQ);
    meets &= _mm512_cmp_pd_mask(vv, slow, _CMP_GT_OQ);
    meets &= _mm512_cmp_pd_mask(t, from, _CMP_GT_OQ);
    meets &= _mm512_cmp_pd_mask(t, until, _CMP_LE_OQ);
    if (meets == 0) continue;
    const __m256i positions = _mm256_add_epi32(laneNumbers, _mm256_set1_epi32(static_cast<int>(k)));
    // Compressing packs the chosen lanes to the front, but all eight are stored, which is why the
    // outputs need spare room. If lanes 0, 2 and 5 meet at k = 8, then 8, 10 and 13 are kept,
    // found grows by 3, and the next store overwrites the padding.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(meeting + found),
                        _mm256_maskz_compress_epi32(meets, positions));
    _mm512_storeu_pd(times + found, _mm512_maskz_compress_pd(meets, t));
    found += static_cast<size_t>(std::popcount(static_cast<unsigned>(meets)));
  }
  return found;
}
#endif

}  // namespace

size_t PairsMeetingWithin(size_t count, const int32_t* firsts, const int32_t* seconds,
                          const DiscMotion* motions, double contactSquared, double now,
                          double deltatime, uint32_t* meeting, double* times) {
#ifdef TALVEX_HAVE_AVX512_KERNELS
  // Asked at run time, since a processor without these instructions cannot execute the kernel even
  // when it is built in.
  if (VectorKernelsActive()) {
    return MeetingAvx512(count, firsts, seconds, motions, contactSquared, now, deltatime, meeting,
                         times);
  }
#endif
  return MeetingScalar(count, firsts, seconds, motions, contactSquared, now, deltatime, meeting,
                       times);
}

}  // namespace talvex
