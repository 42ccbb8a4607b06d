#pragma once

#include "dialogs/dialog_table.h"

namespace talvex::app {

// Registers "Draw Molecules", Resolve Multiple Selection and the type deletion dialogs.
void RegisterSelectionDialogs(QtDialogTable& table);

}  // namespace talvex::app
