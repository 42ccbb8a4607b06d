#pragma once

#include <optional>

#include "platform/interaction_dialog_values.h"

class QWidget;

namespace talvex::app {

// "Specify Interactions": open until closed; every choice acts at once
// through the engine's choices.
void RunInteractionsDialog(QWidget* parent, InteractionChoices& choices);
std::optional<LennardJonesValues> RunLennardJonesDialog(QWidget* parent,
                                                        const LennardJonesValues& current);
std::optional<ReactionValues> RunReactionDialog(QWidget* parent, const ReactionValues& current);

}  // namespace talvex::app
