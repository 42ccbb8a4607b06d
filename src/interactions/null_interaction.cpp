/*
 * Supplies an interaction without effect: its traits ask for neither events nor forces, and the
 * class overrides nothing but Clone.
 */
#include "interactions/null_interaction.h"

#include "model/obj_type.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    .galleryId = 0,
    .name = "null",
    .description = "Objects do not interact at all; they pass straight through each other.",
    .category1 = kMolecule,
    .category2 = kMolecule,
    .isDefault = false,
    .anyTypes = true,
    .usesEvents = false,
    .usesForces = false,
    .flag1 = false,
    .flag2 = false,
    .hasProperties = false,
};
}

CNullInt::CNullInt(WorldServices* world) : WithWorld(world, kTraits) {}

std::unique_ptr<CInteraction> CNullInt::Clone() const {
  // The world is all a copy needs, as the class has no fields of its own.
  return std::make_unique<CNullInt>(m_world);
}

}  // namespace talvex
