#pragma once

class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;

namespace talvex::app {

// Pieces every dialog uses.

// A number field with its range, decimals and value.
QDoubleSpinBox* NumberField(double minimum, double maximum, int decimals, double value);
// OK, Cancel and a Help button opening the user guide at topic, wired to the dialog.
QDialogButtonBox* OkCancelHelp(QDialog& dialog, const char* topic);

}  // namespace talvex::app
