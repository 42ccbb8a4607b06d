#include "interactions/mon_mol.h"

#include "script/obj_type.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    6, "mon_mol_default",
    "Molecules are measured and controlled by monitor as specified by the monitor properties",
    kMolecule, kMonitor, true, false, true, false, true, false, false};
}

CMonMolDefaultInt::CMonMolDefaultInt(CSim* sim) : CInteraction(sim, kTraits) {}

std::unique_ptr<CInteraction> CMonMolDefaultInt::Clone() const {
  return std::make_unique<CMonMolDefaultInt>(m_sim);
}

}  // namespace talvex
