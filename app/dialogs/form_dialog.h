#pragma once

#include "dialogs/dialog_table.h"
#include "platform/form.h"

class QWidget;

namespace talvex::app {

// Runs the dialog of a form: its fields laid out in order, its rules kept
// while the person edits, OK, Cancel and Help. True on OK, with the values
// edited in place.
bool RunForm(QWidget* parent, FormModel& model);

// Answers the requests for Values with its form.
template <class Values>
void OnForm(QtDialogTable& table, const Form<Values>& (*form)()) {
  table.On<Values>([form](QWidget* parent, Values& values) {
    BoundForm<Values> model(form(), values);
    return RunForm(parent, model);
  });
}

}  // namespace talvex::app
