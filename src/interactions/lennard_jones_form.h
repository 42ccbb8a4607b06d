#pragma once

#include "interactions/lennard_jones_values.h"
#include "platform/form.h"

namespace talvex {

// "Edit Lennard-Jones Interaction Details", its limits from the interaction's line.
const Form<LennardJonesValues>& LennardJonesForm();

}  // namespace talvex
