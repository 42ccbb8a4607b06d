#include "interactions/null_interaction.h"

#include "model/obj_type.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    0,         "null",    "Objects do not interact at all; they pass straight through each other.",
    kMolecule, kMolecule, false,
    true,      false,     false,
    false,     false,     false};
}

CNullInt::CNullInt(WorldServices* world) : CInteraction(world, kTraits) {}

std::unique_ptr<CInteraction> CNullInt::Clone() const {
  return std::make_unique<CNullInt>(m_world);
}

}  // namespace talvex
