#pragma once

#include <string>

namespace talvex {

class CSim;

// Checks the bookkeeping of a world: object counts and lists, the interaction
// table, the selection, the quantity registry and its bindings, and that no
// molecule holds a non-finite number. Returns an empty string when all hold,
// otherwise a description of the first break found.
std::string CheckInvariants(const CSim& sim);

}  // namespace talvex
