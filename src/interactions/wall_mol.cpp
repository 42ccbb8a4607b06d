#include "interactions/wall_mol.h"

#include "script/obj_type.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    1, "wall_mol_default",
    "Molecules bounce off walls like billiard balls with a change in velocity specified by the "
    "wall properties",
    kMolecule, kWall, true, false, true, false, true, false, false};
}

CWallMolDefaultInt::CWallMolDefaultInt(CSim* sim) : CInteraction(sim, kTraits) {}

std::unique_ptr<CInteraction> CWallMolDefaultInt::Clone() const {
  return std::make_unique<CWallMolDefaultInt>(m_sim);
}

}  // namespace talvex
