#pragma once

#include <memory>
#include <string>

namespace talvex {

class CInteraction;
class CObjType;
class CSim;

// The concrete kinds and interactions a world can make. The engine knows only
// their base classes; the catalog layer above the kinds installs the makers
// before any world is made.
struct KindCatalog {
  // A new, unnamed type of the category, bound to sim; null for a bad category.
  std::unique_ptr<CObjType> (*makeType)(CSim* sim, int category) = nullptr;
  // The gallery prototype with that id (0 to 6, gallery order); null otherwise.
  std::unique_ptr<CInteraction> (*makePrototype)(CSim* sim, int galleryId) = nullptr;
  // The world's bookkeeping checked through: empty when it holds, otherwise
  // the first break found. Run after every command in checking builds.
  std::string (*checkInvariants)(const CSim& sim) = nullptr;
};

void InstallKindCatalog(const KindCatalog& catalog);
// The installed catalog; a world made without one is a build fault.
const KindCatalog& InstalledKindCatalog();

}  // namespace talvex
