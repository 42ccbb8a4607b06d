#pragma once

namespace talvex {

// Whether the vector versions of the inner loops run (when the processor has
// AVX-512). Every such loop also has a version for one value at a time, and
// both give the same numbers bit for bit. Tests turn the vector versions off
// to compare.
void AllowVectorKernels(bool allowed);
bool VectorKernelsActive();

}  // namespace talvex
