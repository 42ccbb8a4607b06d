/*
 * Keeps the flags in a function-local static vector, built on first use, that only grows; death
 * zeroes a slot, and an unknown index reads as dead.
 */
#include "engine/alive_registry.h"

#include <vector>

namespace talvex {
namespace {
std::vector<unsigned char>& Registry() {
  static std::vector<unsigned char> registry;
  return registry;
}
}  // namespace

size_t RegisterAlive() {
  Registry().push_back(1);
  return Registry().size() - 1;
}

void MarkDead(size_t index) {
  if (index < Registry().size()) Registry()[index] = 0;
}

bool IsAlive(size_t index) { return index < Registry().size() && Registry()[index] != 0; }

}  // namespace talvex
