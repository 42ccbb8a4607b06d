/*
 * Holds quantity pointers in one vector sorted by name, so that lookup is a binary search; a name
 * must not change between Add and Remove.
 */
#include "model/quantity_registry.h"

#include <algorithm>

#include "model/quantity.h"

namespace talvex {

void QuantityRegistry::Add(Quantity* quantity) {
  const auto position =
      std::upper_bound(m_quantities.begin(), m_quantities.end(), quantity,
                       [](const Quantity* a, const Quantity* b) { return a->Name() < b->Name(); });
  m_quantities.insert(position, quantity);
}

void QuantityRegistry::Remove(Quantity* quantity) {
  m_quantities.erase(std::remove(m_quantities.begin(), m_quantities.end(), quantity),
                     m_quantities.end());
}

Quantity* QuantityRegistry::Find(std::string_view name) const {
  const auto position =
      std::lower_bound(m_quantities.begin(), m_quantities.end(), name,
                       [](const Quantity* q, std::string_view key) { return q->Name() < key; });
  // The search stops at the first name not below the key: with "a" and "c" held, "b" lands on "c"
  // and gives null.
  if (position == m_quantities.end() || (*position)->Name() != name) return nullptr;
  return *position;
}

}  // namespace talvex
