#pragma once

#include <cstddef>

namespace talvex {

// One byte per world ever constructed in this process: 1 while it lives.
// Loops that dispatch window messages re-check it, because the document may
// have been closed meanwhile. Indices are never reused.
size_t RegisterAlive();
void MarkDead(size_t index);
bool IsAlive(size_t index);

}  // namespace talvex
