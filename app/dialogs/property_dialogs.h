#pragma once

#include "dialogs/dialog_table.h"

namespace talvex::app {

// Registers the Properties dialogs of molecules, walls, pistons and monitors.
void RegisterPropertyDialogs(QtDialogTable& table);

}  // namespace talvex::app
