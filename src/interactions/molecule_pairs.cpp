/*
 * Finds the pairs of molecules within a given reach by copying their positions into columns and
 * searching these with a grid.
 */
#include "interactions/molecule_pairs.h"

#include "objects/molecule.h"

namespace talvex {
namespace {

void Positions(const std::vector<CMol*>& molecules, std::vector<double>& xs,
               std::vector<double>& ys) {
  xs.resize(molecules.size());
  ys.resize(molecules.size());
  for (size_t k = 0; k < molecules.size(); ++k) xs[k] = molecules[k]->x, ys[k] = molecules[k]->y;
}

}  // namespace

void MoleculePairs::Find(const CObjType* type1, const CObjType* type2, double reach) {
  m_sameType = type1 == type2;
  CollectMolecules(type1, m_first);
  Positions(m_first, m_x1, m_y1);
  if (m_sameType) {
    m_second.clear();
  } else {
    CollectMolecules(type2, m_second);
    Positions(m_second, m_x2, m_y2);
  }
  m_grid.Build(m_x1, m_y1, reach);
  // The grid holds the first type and is searched with the second, or with the first again when
  // both are the same.
  m_grid.FindPairs(m_sameType ? m_x1 : m_x2, m_sameType ? m_y1 : m_y2, reach * reach, m_sameType,
                   m_pairs);
}

}  // namespace talvex
