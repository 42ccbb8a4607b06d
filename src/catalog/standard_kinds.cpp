/*
 * Ties the engine's category and gallery numbers to the concrete classes. Two factories map a
 * number to a new type or interaction, and a constant initialised at program start installs them
 * with CheckInvariants as the kind catalog. Code such as CommandReference can then create any kind
 * through that catalog without including its header.
 */
#include "catalog/standard_kinds.h"

#include "catalog/invariants.h"
#include "engine/kind_catalog.h"
#include "engine/sim.h"
#include "interactions/lennard_jones.h"
#include "interactions/mol_mol_hard.h"
#include "interactions/mol_mol_reactive.h"
#include "interactions/mon_mol.h"
#include "interactions/null_interaction.h"
#include "interactions/piston_mol.h"
#include "interactions/wall_mol.h"
#include "objects/graph.h"
#include "objects/molecule.h"
#include "objects/monitor.h"
#include "objects/piston.h"
#include "objects/slider.h"
#include "objects/textbox.h"
#include "objects/wall.h"

namespace talvex {

std::unique_ptr<CObjType> MakeType(CSim* sim, int category) {
  switch (category) {
    case kMolecule: return std::make_unique<CMolType>(sim);
    case kWall: return std::make_unique<CWallType>(sim);
    case kPiston: return std::make_unique<CPistonType>(sim);
    case kMonitor: return std::make_unique<CMonitorType>(sim);
    case kTextbox: return std::make_unique<CTextboxType>(sim);
    case kGraph: return std::make_unique<CGraphType>(sim);
    case kSlider: return std::make_unique<CSliderType>(sim);
    // An unknown category gives null, not an error, so a new category needs its case here before
    // anything asks for it.
    default: return nullptr;
  }
}

std::unique_ptr<CInteraction> MakeGalleryPrototype(CSim* sim, int galleryId) {
  switch (galleryId) {
    // These ids are the gallery order, 0 to 6; renumbering them changes which interaction a
    // gallery id stands for.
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

namespace {

// Installed when the program starts: this file is linked into every program
// that links talvex::engine (an object library), so no world is ever made
// without it.
const bool kInstalled = [] {
  InstallKindCatalog({&MakeType, &MakeGalleryPrototype, &CheckInvariants});
  return true;
}();

}  // namespace

}  // namespace talvex
