#pragma once

#include "platform/list_form.h"

class QWidget;

namespace talvex::app {

// Runs the dialog of a list: its lines, its buttons and its check box; OK and
// Cancel for a list that returns its choice, Close for one that acts at once.
// True on OK (and on Close).
bool RunList(QWidget* parent, ListModel& model);

}  // namespace talvex::app
