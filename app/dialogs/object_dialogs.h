#pragma once

#include "dialogs/dialog_table.h"

namespace talvex::app {

// Registers the objects' own dialogs (graph, slider and its value box, a
// text box's text, a new piston's rest position) and "Select Numerical Quantity".
void RegisterObjectDialogs(QtDialogTable& table);

}  // namespace talvex::app
