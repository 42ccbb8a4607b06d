#pragma once

// What the AVX-512 kernels share: whether this compiler
// can build them, the intrinsics, the attribute that compiles one function
// for those vector units, and the mask of the lanes still in a list. The
// kernels run only where VectorKernelsActive() says the processor has them.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TALVEX_HAVE_AVX512_KERNELS 1
#include <cstddef>
#include <cstdint>
#include <immintrin.h>
// GCC 12 mistakes the deliberately undefined start values inside the
// gather and compress intrinsics for uninitialised variables.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#define TALVEX_AVX512 __attribute__((target("avx512f,avx512vl")))

namespace talvex {

// The lanes of a group of eight that hold entries when `left` remain.
TALVEX_AVX512 inline __mmask8 LiveLanes(size_t left) {
  return left >= 8 ? static_cast<__mmask8>(0xFF) : static_cast<__mmask8>((1u << left) - 1);
}

// The indices of eight pairs of a list from position k: the list's own
// arrays, or for the last few a copy padded to eight by repeating the last
// pair, so that every lane reads a real molecule.
class PairBlock {
 public:
  PairBlock(const int32_t* allFirsts, const int32_t* allSeconds, size_t count, size_t k)
      : firsts(allFirsts + k), seconds(allSeconds + k) {
    const size_t left = count - k;
    if (left >= 8) return;
    for (size_t lane = 0; lane < 8; ++lane) {
      const size_t from = lane < left ? lane : left - 1;
      m_firsts[lane] = firsts[from], m_seconds[lane] = seconds[from];
    }
    firsts = m_firsts, seconds = m_seconds;
  }
  PairBlock(const PairBlock&) = delete;
  PairBlock& operator=(const PairBlock&) = delete;

  const int32_t* firsts;
  const int32_t* seconds;

 private:
  alignas(32) int32_t m_firsts[8], m_seconds[8];  // filled only for the last few
};

}  // namespace talvex
#endif
