#pragma once

#include "platform/form.h"

class QWidget;

namespace talvex::app {

// Runs the dialog of a form: its fields laid out in order, its rules kept
// while the person edits, OK, Cancel and Help. True on OK, with the values
// edited in place.
bool RunForm(QWidget* parent, FormModel& model);

}  // namespace talvex::app
