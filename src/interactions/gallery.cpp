/*
 * Turns a gallery number into a newly made interaction of the matching class, which the caller
 * then owns. Numbers 0 to 6 are known; a negative or larger one gives null, so the result must be
 * checked before use.
 */
#include "interactions/lennard_jones.h"
#include "interactions/mol_mol_hard.h"
#include "interactions/mol_mol_reactive.h"
#include "interactions/mon_mol.h"
#include "interactions/null_interaction.h"
#include "interactions/piston_mol.h"
#include "interactions/wall_mol.h"

namespace talvex {

std::unique_ptr<CInteraction> MakeGalleryPrototype(CSim* sim, int galleryId) {
  switch (galleryId) {
    case 0: return std::make_unique<CNullInt>(sim);
    case 1: return std::make_unique<CWallMolDefaultInt>(sim);
    case 2: return std::make_unique<CMolMolHardInt>(sim);
    case 3: return std::make_unique<CMolMolReactiveInt>(sim);
    case 4: return std::make_unique<CLennardJonesInt>(sim);
    case 5: return std::make_unique<CPistonMolHardInt>(sim);
    case 6: return std::make_unique<CMonMolDefaultInt>(sim);
    default: return nullptr;
  }
}

}  // namespace talvex
