/*
 * Combines a process-wide switch with a processor check to decide whether the AVX-512 loops run.
 */
#include "numerics/vector_units.h"

#include "numerics/avx512_support.h"

namespace talvex {
namespace {
bool g_vectorAllowed = true;
}  // namespace

void AllowVectorKernels(bool allowed) { g_vectorAllowed = allowed; }

bool VectorKernelsActive() {
#ifdef TALVEX_HAVE_AVX512_KERNELS
  // The processor is asked once, the switch on each call.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
  return g_vectorAllowed && has;
#else
  return false;
#endif
}

}  // namespace talvex
