#pragma once

#include <memory>

namespace talvex {

class CInteraction;
class CObjType;
class CSim;

// A new, unnamed type of the given category bound to sim.
std::unique_ptr<CObjType> MakeType(CSim* sim, int category);
// The seven gallery prototypes of a world, in gallery order.
std::unique_ptr<CInteraction> MakeGalleryPrototype(CSim* sim, int galleryId);

}  // namespace talvex
