#pragma once

#include "dialogs/dialog_table.h"

namespace talvex::app {

// Registers the type dialogs: one per kind with properties, the name-only
// dialog of graph and slider types, and "Need Walls to Make Pistons".
void RegisterTypeDialogs(QtDialogTable& table);

}  // namespace talvex::app
