#pragma once

#include <string_view>
#include <vector>

namespace talvex {

class Quantity;

// A world's named quantities, sorted by name, for textboxes, graphs and
// sliders to find. Holds pointers only: each quantity is embedded in its
// owner and leaves the registry when it is destroyed.
class QuantityRegistry {
 public:
  QuantityRegistry() = default;
  QuantityRegistry(const QuantityRegistry&) = delete;
  QuantityRegistry& operator=(const QuantityRegistry&) = delete;

  // Inserts after any quantity of the same name (stable for equal names).
  void Add(Quantity* quantity);
  void Remove(Quantity* quantity);
  // The first quantity of that name, or null.
  Quantity* Find(std::string_view name) const;

  const std::vector<Quantity*>& All() const { return m_quantities; }
  size_t size() const { return m_quantities.size(); }
  auto begin() const { return m_quantities.begin(); }
  auto end() const { return m_quantities.end(); }

 private:
  std::vector<Quantity*> m_quantities;
};

}  // namespace talvex
