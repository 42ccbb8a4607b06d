#pragma once

#include <optional>
#include <utility>

#include "platform/dialog_request.h"

class QWidget;

namespace talvex::app {

// The desktop's dialogs by the type of the values they show; each is run with
// the window it belongs to. Every file of dialogs registers its own.
using QtDialogTable = DialogTable<QWidget*>;

// A dialog that returns the edited values, or nothing when cancelled.
template <class Values>
void OnDialog(QtDialogTable& table, std::optional<Values> (*run)(QWidget*, const Values&)) {
  table.On<Values>([run](QWidget* parent, Values& values) {
    std::optional<Values> edited = run(parent, values);
    if (edited) values = std::move(*edited);
    return edited.has_value();
  });
}

// A dialog that acts through its values' callbacks until it is closed.
template <class Values>
void OnDialog(QtDialogTable& table, void (*run)(QWidget*, Values&)) {
  table.On<Values>([run](QWidget* parent, Values& values) {
    run(parent, values);
    return true;
  });
}

}  // namespace talvex::app
