#include "engine/neighbour_grid.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

int32_t NeighbourGrid::CellX(double x) const { return CellIndex(x - m_minX, m_cellSize, m_columns); }

int32_t NeighbourGrid::CellY(double y) const { return CellIndex(y - m_minY, m_cellSize, m_rows); }

void NeighbourGrid::Build(const std::vector<double>& xs, const std::vector<double>& ys, double reach) {
  m_xs = &xs;
  m_ys = &ys;
  const size_t count = xs.size();
  double maxX = 0, maxY = 0;
  m_minX = m_minY = 0;
  if (count > 0) {
    m_minX = maxX = xs[0];
    m_minY = maxY = ys[0];
    for (size_t k = 1; k < count; ++k) {
      m_minX = std::min(m_minX, xs[k]), maxX = std::max(maxX, xs[k]);
      m_minY = std::min(m_minY, ys[k]), maxY = std::max(maxY, ys[k]);
    }
  }
  const double extent = std::max(maxX - m_minX, maxY - m_minY);
  m_cellSize = std::max({reach, extent / kMaxCellsPerSide, 1e-9});
  m_columns = static_cast<int32_t>(std::clamp((maxX - m_minX) / m_cellSize, 0.0, double{kMaxCellsPerSide})) + 1;
  m_rows = static_cast<int32_t>(std::clamp((maxY - m_minY) / m_cellSize, 0.0, double{kMaxCellsPerSide})) + 1;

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
  m_fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
  for (size_t k = 0; k < count; ++k) {
    m_order[static_cast<size_t>(m_fill[static_cast<size_t>(m_cellOf[k])]++)] = static_cast<int32_t>(k);
  }
}

void NeighbourGrid::Near(double x, double y, double reachSquared, int32_t firstIndex,
                         std::vector<int32_t>& out) const {
  out.clear();
  const int32_t cx = CellX(x), cy = CellY(y);
  const std::vector<double>& xs = *m_xs;
  const std::vector<double>& ys = *m_ys;
  for (int32_t row = std::max(cy - 1, 0); row <= std::min(cy + 1, m_rows - 1); ++row) {
    for (int32_t column = std::max(cx - 1, 0); column <= std::min(cx + 1, m_columns - 1); ++column) {
      const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
      // Indices ascend within a cell: start at the first one wanted.
      const auto begin = m_order.begin() + m_cellStart[cell], end = m_order.begin() + m_cellStart[cell + 1];
      for (auto e = std::lower_bound(begin, end, firstIndex); e != end; ++e) {
        const int32_t j = *e;
        const double dx = x - xs[static_cast<size_t>(j)], dy = y - ys[static_cast<size_t>(j)];
        if (dx * dx + dy * dy <= reachSquared) out.push_back(j);
      }
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace talvex
