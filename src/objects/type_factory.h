#pragma once

#include <memory>

namespace talvex {

class CObjType;
class CSim;

// A new, unnamed type of the given category bound to sim.
std::unique_ptr<CObjType> MakeType(CSim* sim, int category);

}  // namespace talvex
