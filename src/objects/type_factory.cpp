/*
 * Maps a category number to a new object of the matching type class. The caller owns the result
 * and must test it, because a number without a case gives nullptr; a new kind needs its own case
 * here.
 */
#include "objects/type_factory.h"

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
    default: return nullptr;
  }
}

}  // namespace talvex
