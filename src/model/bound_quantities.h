#pragma once

#include <memory>
#include <string>

namespace talvex {

class CScripted;
class Quantity;
class QuantityRegistry;

// The quantities an entity offers for the fields its keyword table marks
// (rows with a QuantityDesc): named "<prefix><suffix>", pointing at the
// fields, unregistered when the entity goes.
class BoundQuantities {
 public:
  BoundQuantities();
  ~BoundQuantities();
  BoundQuantities(const BoundQuantities&) = delete;
  BoundQuantities& operator=(const BoundQuantities&) = delete;

  // Describes and registers one quantity per marked row of owner's table
  // (replacing any registered before).
  void Register(CScripted& owner, const std::string& prefix, QuantityRegistry& registry);

 private:
  std::unique_ptr<Quantity[]> m_quantities;
};

}  // namespace talvex
