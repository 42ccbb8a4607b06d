/*
 * Computes speed, cosine and sine for arrays of velocities, eight at a time on AVX-512 when those
 * kernels are built in and active, otherwise one by one through SpeedAndDirection.
 */
#include "objects/velocity_directions.h"

#include "numerics/avx512_support.h"
#include "numerics/vector_units.h"

namespace talvex {
namespace {

#ifdef TALVEX_HAVE_AVX512_KERNELS
// Square roots and divisions are correctly rounded in every lane, as in
// the one-at-a-time rule.
TALVEX_AVX512 void DirectionsAvx512(size_t count, const double* vxs, const double* vys,
                                    double* speeds, double* cosines, double* sines) {
  const __m512d resting = _mm512_set1_pd(1e-20);
  for (size_t k = 0; k < count; k += 8) {
    // With 11 velocities the second pass has 3 left; the masked loads and stores touch only live
    // lanes, so nothing past the arrays is read or written.
    const __mmask8 live = LiveLanes(count - k);
    const __m512d vx = _mm512_maskz_loadu_pd(live, vxs + k);
    const __m512d vy = _mm512_maskz_loadu_pd(live, vys + k);
    const __m512d speed =
        _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(vx, vx), _mm512_mul_pd(vy, vy)));
    // The ordered comparison is false for NaN, which then gets cosine 1 and sine 0, as in the
    // scalar else branch.
    const __mmask8 moving = _mm512_mask_cmp_pd_mask(live, speed, resting, _CMP_GT_OQ);
    _mm512_mask_storeu_pd(speeds + k, live, speed);
    _mm512_mask_storeu_pd(cosines + k, live,
                          _mm512_mask_div_pd(_mm512_set1_pd(1), moving, vx, speed));
    _mm512_mask_storeu_pd(sines + k, live, _mm512_maskz_div_pd(moving, vy, speed));
  }
}
#endif

}  // namespace

void SpeedsAndDirections(size_t count, const double* vxs, const double* vys, double* speeds,
                         double* cosines, double* sines) {
#ifdef TALVEX_HAVE_AVX512_KERNELS
  if (VectorKernelsActive()) return DirectionsAvx512(count, vxs, vys, speeds, cosines, sines);
#endif
  for (size_t k = 0; k < count; ++k)
    SpeedAndDirection(vxs[k], vys[k], speeds[k], cosines[k], sines[k]);
}

}  // namespace talvex
