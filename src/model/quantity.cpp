/*
 * Keeps the links between a named value and the references bound to it, so that whichever goes
 * first clears the other's pointer. Init must set the name before Register, because the registry
 * sorts by it on insertion.
 */
#include "model/quantity.h"

#include <algorithm>

#include "model/quantity_registry.h"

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

void Quantity::Register(QuantityRegistry& registry) {
  Unregister();
  registry.Add(this);
  m_registry = &registry;
}

void Quantity::Unregister() {
  if (m_registry != nullptr) {
    UnbindAll();
    m_registry->Remove(this);
    m_registry = nullptr;
  }
}

void Quantity::UnbindAll() {
  // Clears each pointer directly, since Unbind would erase from the vector being walked.
  for (QuantityRef* user : m_users) user->m_quantity = nullptr;
  m_users.clear();
}

bool QuantityRef::Bind(const QuantityRegistry& registry) {
  Quantity* found = registry.Find(name);
  // Already bound to this quantity, or unbound with nothing found: returning here avoids a second
  // entry in the user list.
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
