#include "engine/neighbour_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "numerics/avx512_support.h"
#include "numerics/vector_units.h"

namespace talvex {
namespace {
// Cells per side at most; a world spread much wider just gets bigger cells.
constexpr int32_t kMaxCellsPerSide = 256;

// The cell coordinate of an offset from the grid's corner, held to [0, count).
int32_t CellIndex(double offset, double cellSize, int32_t count) {
  const double cell = offset / cellSize;
  if (!(cell >= 0)) return 0;
  if (cell >= count - 1) return count - 1;
  return static_cast<int32_t>(cell);
}

// The binned points e in [begin, end) within reach of (x, y) whose index is
// below limit, written as pairs (index, j) at out in order; returns how many.
// Every candidate is written and only those near are kept: whether one is
// follows no pattern a branch could learn.
size_t CollectNearScalar(size_t begin, size_t end, double x, double y, int32_t j, int32_t limit,
                         double reachSquared, const double* sortedX, const double* sortedY,
                         const int32_t* order, IndexPair* out) {
  size_t found = 0;
  for (size_t e = begin; e < end; ++e) {
    const double dx = x - sortedX[e], dy = y - sortedY[e];
    const int32_t i = order[e];
    out[found] = {i, j};
    found += static_cast<size_t>((dx * dx + dy * dy <= reachSquared) & (i < limit));
  }
  return found;
}

#ifdef TALVEX_HAVE_AVX512_KERNELS
// Eight candidates at a time; out needs room for eight more entries than are
// kept.
TALVEX_AVX512 size_t CollectNearAvx512(size_t begin, size_t end, double x, double y, int32_t j,
                                       int32_t limit, double reachSquared, const double* sortedX,
                                       const double* sortedY, const int32_t* order,
                                       IndexPair* out) {
  const __m512d px = _mm512_set1_pd(x), py = _mm512_set1_pd(y);
  const __m512d reach = _mm512_set1_pd(reachSquared);
  const __m256i below = _mm256_set1_epi32(limit);
  // The pair (i, j) as one 64-bit lane: i in the low half, as IndexPair lays it out.
  const __m512i second = _mm512_slli_epi64(_mm512_set1_epi64(static_cast<uint32_t>(j)), 32);
  size_t found = 0;
  for (size_t e = begin; e < end; e += 8) {
    const __mmask8 live = LiveLanes(end - e);
    const __m512d dx = _mm512_sub_pd(px, _mm512_maskz_loadu_pd(live, sortedX + e));
    const __m512d dy = _mm512_sub_pd(py, _mm512_maskz_loadu_pd(live, sortedY + e));
    const __m512d d2 = _mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy));
    const __m256i indices = _mm256_maskz_loadu_epi32(live, order + e);
    const __mmask8 keep = _mm512_mask_cmp_pd_mask(live, d2, reach, _CMP_LE_OQ) &
                          _mm256_cmplt_epi32_mask(indices, below);
    const __m512i pairs = _mm512_or_si512(_mm512_cvtepu32_epi64(indices), second);
    _mm512_storeu_si512(out + found, _mm512_maskz_compress_epi64(keep, pairs));
    found += static_cast<size_t>(std::popcount(static_cast<unsigned>(keep)));
  }
  return found;
}
#endif

size_t CollectNear(size_t begin, size_t end, double x, double y, int32_t j, int32_t limit,
                   double reachSquared, const double* sortedX, const double* sortedY,
                   const int32_t* order, IndexPair* out) {
#ifdef TALVEX_HAVE_AVX512_KERNELS
  if (VectorKernelsActive()) {
    return CollectNearAvx512(begin, end, x, y, j, limit, reachSquared, sortedX, sortedY, order,
                             out);
  }
#endif
  return CollectNearScalar(begin, end, x, y, j, limit, reachSquared, sortedX, sortedY, order, out);
}

}  // namespace

int32_t NeighbourGrid::CellX(double x) const {
  return CellIndex(x - m_minX, m_cellSize, m_columns);
}

int32_t NeighbourGrid::CellY(double y) const { return CellIndex(y - m_minY, m_cellSize, m_rows); }

void NeighbourGrid::Build(const std::vector<double>& xs, const std::vector<double>& ys,
                          double reach) {
  const size_t count = xs.size();
  // The grid spans the finite coordinates only: one that is not finite (a
  // fault elsewhere) lands in an edge cell instead of sizing the grid.
  double maxX = 0, maxY = 0;
  m_minX = m_minY = 0;
  bool first = true;
  for (size_t k = 0; k < count; ++k) {
    if (!std::isfinite(xs[k]) || !std::isfinite(ys[k])) continue;
    if (first) {
      m_minX = maxX = xs[k];
      m_minY = maxY = ys[k];
      first = false;
    }
    m_minX = std::min(m_minX, xs[k]), maxX = std::max(maxX, xs[k]);
    m_minY = std::min(m_minY, ys[k]), maxY = std::max(maxY, ys[k]);
  }
  const double extent = std::max(maxX - m_minX, maxY - m_minY);
  m_cellSize = std::max({reach, extent / kMaxCellsPerSide, 1e-9});
  m_columns = static_cast<int32_t>(
                  std::clamp((maxX - m_minX) / m_cellSize, 0.0, double{kMaxCellsPerSide})) +
              1;
  m_rows = static_cast<int32_t>(
               std::clamp((maxY - m_minY) / m_cellSize, 0.0, double{kMaxCellsPerSide})) +
           1;

  // Counting sort by cell; indices stay ascending within each cell.
  const size_t cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
  m_cellStart.assign(cells + 1, 0);
  m_cellOf.resize(count);
  for (size_t k = 0; k < count; ++k) {
    m_cellOf[k] = CellY(ys[k]) * m_columns + CellX(xs[k]);
    ++m_cellStart[static_cast<size_t>(m_cellOf[k]) + 1];
  }
  for (size_t c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_order.resize(count);
  m_sortedX.resize(count);
  m_sortedY.resize(count);
  m_fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
  for (size_t k = 0; k < count; ++k) {
    const auto slot = static_cast<size_t>(m_fill[static_cast<size_t>(m_cellOf[k])]++);
    m_order[slot] = static_cast<int32_t>(k);
    m_sortedX[slot] = xs[k];
    m_sortedY[slot] = ys[k];
  }
}

void NeighbourGrid::FindPairs(const std::vector<double>& otherXs,
                              const std::vector<double>& otherYs, double reachSquared,
                              bool sameList, std::vector<IndexPair>& pairs) {
  // Visit the other points in ascending j and note every binned point near
  // each; a stable counting sort by i then orders the pairs by i, then j.
  // Cells of one row lie next to each other in m_order, so the 3 x 3 block
  // is three contiguous runs, scanned without data-dependent branches.
  const int32_t limitAll = static_cast<int32_t>(m_order.size());
  const auto runs = [&](double x, double y, auto&& visit) {
    const int32_t cx = CellX(x), cy = CellY(y);
    const size_t firstColumn = static_cast<size_t>(std::max(cx - 1, 0));
    const size_t lastColumn = static_cast<size_t>(std::min(cx + 1, m_columns - 1));
    for (int32_t row = std::max(cy - 1, 0); row <= std::min(cy + 1, m_rows - 1); ++row) {
      const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(m_columns);
      visit(static_cast<size_t>(m_cellStart[rowStart + firstColumn]),
            static_cast<size_t>(m_cellStart[rowStart + lastColumn + 1]));
    }
  };
  // Room for every candidate, with slack so that the buffer settles.
  size_t candidates = 0;
  for (size_t j = 0; j < otherXs.size(); ++j) {
    runs(otherXs[j], otherYs[j], [&](size_t begin, size_t end) { candidates += end - begin; });
  }
  if (m_foundRoom < candidates + 8) {
    m_foundRoom = candidates + candidates / 2 + 8;
    // Default-initialised, as make_unique_for_overwrite would (not every
    // standard library the browser build uses has it yet).
    m_found.reset(new IndexPair[m_foundRoom]);
  }

  IndexPair* out = m_found.get();
  size_t found = 0;
  for (size_t j = 0; j < otherXs.size(); ++j) {
    const double x = otherXs[j], y = otherYs[j];
    const int32_t limit = sameList ? static_cast<int32_t>(j) : limitAll;
    runs(x, y, [&](size_t begin, size_t end) {
      found += CollectNear(begin, end, x, y, static_cast<int32_t>(j), limit, reachSquared,
                           m_sortedX.data(), m_sortedY.data(), m_order.data(), out + found);
    });
  }

  m_fill.assign(m_order.size() + 1, 0);
  for (size_t k = 0; k < found; ++k) ++m_fill[static_cast<size_t>(m_found[k].first) + 1];
  for (size_t i = 1; i < m_fill.size(); ++i) m_fill[i] += m_fill[i - 1];
  pairs.resize(found);
  for (size_t k = 0; k < found; ++k)
    pairs[static_cast<size_t>(m_fill[static_cast<size_t>(m_found[k].first)]++)] = m_found[k];
}

}  // namespace talvex
