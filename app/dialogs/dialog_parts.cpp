#include "dialogs/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>

#include "help_window.h"

namespace talvex::app {

QDoubleSpinBox* NumberField(double minimum, double maximum, int decimals, double value) {
  auto* field = new QDoubleSpinBox;
  field->setRange(minimum, maximum);
  field->setDecimals(decimals);
  field->setValue(value);
  return field;
}

QDialogButtonBox* OkCancelHelp(QDialog& dialog, const char* topic) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Help);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog,
                   [topic] { ShowHelp(QString::fromUtf8(topic)); });
  return buttons;
}

}  // namespace talvex::app
