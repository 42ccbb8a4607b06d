#pragma once

#include "interactions/reaction_values.h"
#include "platform/form.h"

namespace talvex {

// "Edit Reactive Interaction Properties", described once; what the reaction
// does is shown as the products and the barrier change.
const Form<ReactionValues>& ReactionForm();

}  // namespace talvex
