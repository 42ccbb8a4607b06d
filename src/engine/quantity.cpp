/*
 * Ties named values to the references that use them, with pointers in both directions: a bound
 * reference points to its quantity, and the quantity lists its users. Both ends are cleared
 * together, so destroying a quantity leaves its listed users unbound.
 */
#include "engine/quantity.h"

#include <algorithm>

#include "engine/sim.h"

namespace talvex {

Quantity::~Quantity() {
  UnbindAll();
  Unregister();
}

void Quantity::Init(double* value, int access, std::string name, std::string units,
                    std::string description, double min, double max) {
  m_value = value;
  m_access = access;
  m_name = std::move(name);
  m_units = std::move(units);
  m_description = std::move(description);
  m_min = min;
  m_max = max;
}

// Leaving the old registry drops the bound users, which have to call Bind again to find the
// quantity by name.
void Quantity::Register(CSim* sim) {
  Unregister();
  if (sim != nullptr) sim->RegisterQuantity(this);
}

void Quantity::Unregister() {
  if (m_registry != nullptr) {
    UnbindAll();
    m_registry->UnregisterQuantity(this);
  }
}

void Quantity::UnbindAll() {
  for (QuantityRef* user : m_users) user->m_quantity = nullptr;
  m_users.clear();
}

bool QuantityRef::Bind(CSim& sim) {
  Quantity* found = sim.FindQuantity(name);
  // Returning here keeps a repeated Bind from listing this user twice.
  if (found == m_quantity) return found != nullptr;
  Unbind();
  if (found == nullptr) return false;
  m_quantity = found;
  found->m_users.push_back(this);
  return true;
}

void QuantityRef::Unbind() {
  if (m_quantity == nullptr) return;
  auto& users = m_quantity->m_users;
  users.erase(std::remove(users.begin(), users.end(), this), users.end());
  m_quantity = nullptr;
}

}  // namespace talvex
