#include "interactions/piston_mol.h"

#include "script/obj_type.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    5, "piston_mol_hard_int",
    "Molecules bounce off pistons like billiard balls with a change in velocity specified by the "
    "pison wall properties and the pistons recoil along their allowed direction of movement to "
    "preserve linear momentum in that direction",
    kMolecule, kPiston, true, false, true, false, true, true, false};
}

CPistonMolHardInt::CPistonMolHardInt(CSim* sim) : CInteraction(sim, kTraits) {}

std::unique_ptr<CInteraction> CPistonMolHardInt::Clone() const {
  return std::make_unique<CPistonMolHardInt>(m_sim);
}

}  // namespace talvex
