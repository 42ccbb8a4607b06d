#pragma once

#include "dialogs/dialog_table.h"

namespace talvex::app {

// Registers the world-wide dialogs: System Properties, Grid Settings, Set
// Simulation Size and Insert Script Delay.
void RegisterWorldDialogs(QtDialogTable& table);

}  // namespace talvex::app
