#pragma once

#include <cstdint>
#include <vector>

namespace talvex {

// Bins points into square cells at least `reach` wide, so that the points
// within reach of any position are found in the 3 x 3 cells around it.
// Pair lists are built with it in time proportional to the number of points.
class NeighbourGrid {
 public:
  // Bins the points (xs[k], ys[k]); both vectors must outlive the queries.
  void Build(const std::vector<double>& xs, const std::vector<double>& ys, double reach);

  // Replaces `out` with the indices j >= firstIndex, in ascending order, of
  // the points whose squared distance from (x, y) is at most reachSquared.
  void Near(double x, double y, double reachSquared, int32_t firstIndex, std::vector<int32_t>& out) const;

 private:
  int32_t CellX(double x) const;
  int32_t CellY(double y) const;

  const std::vector<double>* m_xs = nullptr;
  const std::vector<double>* m_ys = nullptr;
  double m_minX = 0, m_minY = 0, m_cellSize = 1;
  int32_t m_columns = 1, m_rows = 1;
  std::vector<int32_t> m_cellStart;  // first entry of each cell in m_order, plus the end
  std::vector<int32_t> m_order;      // point indices sorted by cell, ascending within a cell
  std::vector<int32_t> m_cellOf, m_fill;  // working space of Build, kept to avoid reallocation
};

}  // namespace talvex
