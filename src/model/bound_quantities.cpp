/*
 * Turns the marked rows of an owner's keyword table into registered quantities that point straight
 * at the owner's fields.
 */
#include "model/bound_quantities.h"

#include "model/quantity.h"
#include "script/scripted.h"

namespace talvex {

BoundQuantities::BoundQuantities() = default;
BoundQuantities::~BoundQuantities() = default;

void BoundQuantities::Register(CScripted& owner, const std::string& prefix,
                               QuantityRegistry& registry) {
  const ParamTable table = owner.GetParamTable();
  size_t count = 0;
  for (const ParamDesc& desc : table)
    count += desc.quantity != nullptr && desc.field != nullptr ? 1 : 0;
  // Replacing the array destroys the quantities of an earlier call before the new ones register.
  // The loop below must skip exactly the rows the count skipped, or k would run past the end.
  m_quantities = std::make_unique<Quantity[]>(count);
  size_t k = 0;
  for (const ParamDesc& desc : table) {
    if (desc.quantity == nullptr || desc.field == nullptr) continue;
    const QuantityDesc& q = *desc.quantity;
    Quantity& quantity = m_quantities[k++];
    quantity.Init(static_cast<double*>(desc.field(owner)), q.access, prefix + q.suffix, q.units,
                  q.description, q.min, q.max);
    quantity.Register(registry);
  }
}

}  // namespace talvex
