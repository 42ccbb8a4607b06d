#pragma once

#include <vector>

#include "engine/neighbour_grid.h"

namespace talvex {

class CMol;
class CObjType;

// The molecules of two types and the pairs of them within a reach of each
// other, found through a neighbour grid: for each molecule of the first type
// in list order, its partners of the second type in list order (only later
// ones when both types are the same).
class MoleculePairs {
 public:
  void Find(const CObjType* type1, const CObjType* type2, double reach);

  const std::vector<CMol*>& First() const { return m_first; }
  // The second type's molecules; the first list again when the types are the same.
  const std::vector<CMol*>& Second() const { return m_sameType ? m_first : m_second; }
  bool SameType() const { return m_sameType; }
  const std::vector<IndexPair>& Pairs() const { return m_pairs; }

 private:
  bool m_sameType = true;
  std::vector<CMol*> m_first, m_second;
  std::vector<double> m_x1, m_y1, m_x2, m_y2;
  NeighbourGrid m_grid;
  std::vector<IndexPair> m_pairs;
};

}  // namespace talvex
