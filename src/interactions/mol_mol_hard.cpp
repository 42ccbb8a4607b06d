#include "interactions/mol_mol_hard.h"

#include "script/obj_type.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    2, "mol_mol_hard_int",
    "Molecules bounce off each other like billiard balls so as to conserve kinetic energy and "
    "momentum, taking account of their individual masses and radii.",
    kMolecule, kMolecule, true, false, true, false, true, true, false};
}

CMolMolHardInt::CMolMolHardInt(CSim* sim) : CInteraction(sim, kTraits) {}

std::unique_ptr<CInteraction> CMolMolHardInt::Clone() const {
  return std::make_unique<CMolMolHardInt>(m_sim);
}

}  // namespace talvex
