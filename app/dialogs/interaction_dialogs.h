#pragma once

#include "dialogs/dialog_table.h"

namespace talvex::app {

// Registers Specify Interactions and the dialogs of interactions with details.
void RegisterInteractionDialogs(QtDialogTable& table);

}  // namespace talvex::app
