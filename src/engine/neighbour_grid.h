#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace talvex {

// A pair of indices: `first` into a first list of points, `second` into a
// second one (or the same one).
struct IndexPair {
  int32_t first, second;
};

// Bins points into square cells at least `reach` wide, so that the points
// within reach of any position are found in the 3 x 3 cells around it.
// Pair lists are built with it in time proportional to the number of points.
class NeighbourGrid {
 public:
  // Bins the points (xs[k], ys[k]).
  void Build(const std::vector<double>& xs, const std::vector<double>& ys, double reach);

  // Replaces `pairs` with every pair (i, j) of a binned point i and a point j
  // of (otherXs, otherYs) whose squared distance is at most reachSquared;
  // when `sameList` the other points are the binned ones and only j > i is
  // listed. The pairs come ordered by i, then by j.
  void FindPairs(const std::vector<double>& otherXs, const std::vector<double>& otherYs,
                 double reachSquared, bool sameList, std::vector<IndexPair>& pairs);

 private:
  int32_t CellX(double x) const;
  int32_t CellY(double y) const;

  double m_minX = 0, m_minY = 0, m_cellSize = 1;
  int32_t m_columns = 1, m_rows = 1;
  std::vector<int32_t> m_cellStart;  // first entry of each cell in m_order, plus the end
  std::vector<int32_t> m_order;      // point indices sorted by cell, ascending within a cell
  std::vector<double> m_sortedX, m_sortedY;  // the points' coordinates in m_order
  // Working space, kept to avoid reallocation.
  std::vector<int32_t> m_cellOf, m_fill;
  // Room for every candidate pair, of which only those found are written:
  // left uninitialised, the pages never reached are never touched.
  std::unique_ptr<IndexPair[]> m_found;
  size_t m_foundRoom = 0;
};

}  // namespace talvex
