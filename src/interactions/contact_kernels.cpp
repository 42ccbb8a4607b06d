#include "interactions/contact_kernels.h"

#include <bit>

#include "numerics/avx512_support.h"
#include "numerics/vector_units.h"

namespace talvex {
namespace {

size_t MeetingScalar(size_t count, const int32_t* firsts, const int32_t* seconds,
                     const DiscMotions& m, double contactSquared, double now, double deltatime,
                     uint32_t* meeting, double* times) {
  size_t found = 0;
  for (size_t k = 0; k < count; ++k) {
    const int32_t a = firsts[k], b = seconds[k];
    double t = 0;
    if (ContactTime(0, m.x[b] - m.x[a], m.y[b] - m.y[a], m.vx[b] - m.vx[a], m.vy[b] - m.vy[a],
                    contactSquared, t) &&
        t > now && t <= deltatime) {
      meeting[found] = static_cast<uint32_t>(k);
      times[found] = t;
      ++found;
    }
  }
  return found;
}

#ifdef TALVEX_HAVE_AVX512_KERNELS
// Eight pairs at once, each lane with ContactTime's operations in its order;
// lanes that ContactTime would turn away compute on and are dropped.
TALVEX_AVX512 size_t MeetingAvx512(size_t count, const int32_t* firsts, const int32_t* seconds,
                                   const DiscMotions& m, double contactSquared, double now,
                                   double deltatime, uint32_t* meeting, double* times) {
  const __m512d contact = _mm512_set1_pd(contactSquared);
  const __m512d shrink = _mm512_set1_pd(0.999), two = _mm512_set1_pd(2), four = _mm512_set1_pd(4);
  const __m512d half = _mm512_set1_pd(0.5), zero = _mm512_setzero_pd();
  const __m512d slow = _mm512_set1_pd(1e-20), from = _mm512_set1_pd(now);
  const __m512d until = _mm512_set1_pd(deltatime);
  const __m512d sign = _mm512_set1_pd(-0.0);
  const __m256i laneNumbers = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  size_t found = 0;
  for (size_t k = 0; k < count; k += 8) {
    const __mmask8 live = count - k >= 8 ? static_cast<__mmask8>(0xFF)
                                         : static_cast<__mmask8>((1u << (count - k)) - 1);
    // Lanes past the end read disc 0, which exists when there is any pair.
    const __m256i a = _mm256_maskz_loadu_epi32(live, firsts + k);
    const __m256i b = _mm256_maskz_loadu_epi32(live, seconds + k);
    const __m512d dx =
        _mm512_sub_pd(_mm512_i32gather_pd(b, m.x, 8), _mm512_i32gather_pd(a, m.x, 8));
    const __m512d dy =
        _mm512_sub_pd(_mm512_i32gather_pd(b, m.y, 8), _mm512_i32gather_pd(a, m.y, 8));
    const __m512d dvx =
        _mm512_sub_pd(_mm512_i32gather_pd(b, m.vx, 8), _mm512_i32gather_pd(a, m.vx, 8));
    const __m512d dvy =
        _mm512_sub_pd(_mm512_i32gather_pd(b, m.vy, 8), _mm512_i32gather_pd(a, m.vy, 8));
    const __m512d r2 = _mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy));
    const __mmask8 overlapping = _mm512_cmp_pd_mask(r2, contact, _CMP_LE_OQ);
    const __m512d target = _mm512_mask_blend_pd(overlapping, contact, _mm512_mul_pd(shrink, r2));
    const __m512d vv = _mm512_add_pd(_mm512_mul_pd(dvx, dvx), _mm512_mul_pd(dvy, dvy));
    const __m512d b2 =
        _mm512_mul_pd(two, _mm512_add_pd(_mm512_mul_pd(dx, dvx), _mm512_mul_pd(dy, dvy)));
    const __m512d discriminant = _mm512_sub_pd(
        _mm512_mul_pd(b2, b2), _mm512_mul_pd(_mm512_mul_pd(four, _mm512_sub_pd(r2, target)), vv));
    const __m512d root = _mm512_sqrt_pd(_mm512_max_pd(discriminant, zero));
    const __m512d negated =
        _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(b2), _mm512_castpd_si512(sign)));
    const __m512d t =
        _mm512_add_pd(zero, _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(negated, root), half), vv));
    __mmask8 meets = live & _mm512_cmp_pd_mask(b2, zero, _CMP_LT_OQ);
    meets &= _mm512_cmp_pd_mask(discriminant, zero, _CMP_GE_OQ);
    meets &= _mm512_cmp_pd_mask(vv, slow, _CMP_GT_OQ);
    meets &= _mm512_cmp_pd_mask(t, from, _CMP_GT_OQ);
    meets &= _mm512_cmp_pd_mask(t, until, _CMP_LE_OQ);
    if (meets == 0) continue;
    const __m256i positions = _mm256_add_epi32(laneNumbers, _mm256_set1_epi32(static_cast<int>(k)));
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
                          const DiscMotions& motions, double contactSquared, double now,
                          double deltatime, uint32_t* meeting, double* times) {
#ifdef TALVEX_HAVE_AVX512_KERNELS
  if (VectorKernelsActive()) {
    return MeetingAvx512(count, firsts, seconds, motions, contactSquared, now, deltatime, meeting,
                         times);
  }
#endif
  return MeetingScalar(count, firsts, seconds, motions, contactSquared, now, deltatime, meeting,
                       times);
}

}  // namespace talvex
