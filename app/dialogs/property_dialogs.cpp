/*
 * Edits the control settings of one monitor: temperatures and densities to fix for its molecule
 * types, and the power of a heater. The work is done in a copy of the values, which is returned
 * only on OK. One set of fields serves the records in turn, so store() must save the fields before
 * load() fills them with another record. The control kind decides which group of fields can be
 * edited, and it can change while the dialog is open.
 */
#include "dialogs/property_dialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "help_window.h"
#include "objects/monitor_values.h"

namespace talvex::app {
namespace {

// Makes the body layout and its widgets part of the dialog, then blocks until the user is done.
// The widgets live as long as the dialog, so the caller can still read its fields afterwards.
bool Run(QDialog& dialog, const QString& title, QLayout* body) {
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(body);
  layout->addWidget(OkCancelHelp(dialog, help_topic::kBuilding));
  return dialog.exec() == QDialog::Accepted;
}

std::optional<MonitorControlValues> RunMonitorControlDialog(QWidget* parent,
                                                            const MonitorControlValues& current) {
  QDialog dialog(parent);
  MonitorControlValues values = current;
  auto* description = new QLabel;
  description->setWordWrap(true);
  description->setMinimumWidth(460);

  auto* fixGroup = new QGroupBox(QStringLiteral("Densities and temperatures"));
  auto* list = new QTreeWidget;
  list->setObjectName(QStringLiteral("RecordList"));
  list->setRootIsDecorated(false);
  list->setHeaderLabels({QStringLiteral("Molecule type"), QStringLiteral("Temperature (K)"),
                         QStringLiteral("Fixed"), QStringLiteral("Density (/nm²)"),
                         QStringLiteral("Fixed")});
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* temperature = NumberField(5, 1000, 1, 100);
  auto* fixTemperature = new QCheckBox(QStringLiteral("Fix"));
  auto* density = NumberField(0, 100, 2, 0);
  auto* fixDensity = new QCheckBox(QStringLiteral("Fix"));
  auto* fixLayout = new QGridLayout(fixGroup);
  fixLayout->addWidget(list, 0, 0, 1, 3);
  fixLayout->addWidget(new QLabel(QStringLiteral("Temperature (K):")), 1, 0);
  fixLayout->addWidget(temperature, 1, 1);
  fixLayout->addWidget(fixTemperature, 1, 2);
  fixLayout->addWidget(new QLabel(QStringLiteral("Density (per nm²):")), 2, 0);
  fixLayout->addWidget(density, 2, 1);
  fixLayout->addWidget(fixDensity, 2, 2);

  auto* heaterGroup = new QGroupBox(QStringLiteral("Heater/cooler"));
  auto* power = NumberField(-100000, 100000, 2, current.power);
  auto* active = new QCheckBox(QStringLiteral("Active Now"));
  active->setChecked(current.active);
  auto* heaterLayout = new QFormLayout(heaterGroup);
  heaterLayout->addRow(QStringLiteral("Power (kJ/mol/ns):"), power);
  heaterLayout->addRow(active);
  auto* typeButton = new QPushButton(QStringLiteral("Type Properties..."));
  typeButton->setEnabled(static_cast<bool>(current.editType));

  int shown = -1;  // the record the edits show
  // With no record shown (-1) there is nothing to save. Otherwise the fields go into the copy even
  // if the user changed nothing.
  const auto store = [&] {
    if (shown < 0 || shown >= static_cast<int>(values.records.size())) return;
    MonitorRecordValues& record = values.records[static_cast<size_t>(shown)];
    record.temperature = temperature->value(), record.fixTemperature = fixTemperature->isChecked();
    record.density = density->value(), record.fixDensity = fixDensity->isChecked();
  };
  // Rebuilds the rows from the copy, so that stored edits show in the list. Clearing deletes the
  // items and loses the current row, which has to be set again.
  const auto refill = [&] {
    list->clear();
    for (const MonitorRecordValues& record : values.records) {
      list->addTopLevelItem(new QTreeWidgetItem(
          {QString::fromStdString(record.moleculeType), QString::number(record.temperature),
           record.fixTemperature ? QStringLiteral("y") : QStringLiteral("n"),
           QString::number(record.density),
           record.fixDensity ? QStringLiteral("y") : QStringLiteral("n")}));
    }
  };
  // A row outside the records, such as -1 for an empty list, shows a default record, and store()
  // then skips it.
  const auto load = [&](int row) {
    shown = row;
    const bool any = row >= 0 && row < static_cast<int>(values.records.size());
    const MonitorRecordValues record =
        any ? values.records[static_cast<size_t>(row)] : MonitorRecordValues{};
    temperature->setValue(record.temperature);
    fixTemperature->setChecked(record.fixTemperature);
    density->setValue(record.density);
    fixDensity->setChecked(record.fixDensity);
  };
  const auto enable = [&] {
    description->setText(QString::fromUtf8(MonitorControlDescription(values.control)));
    // Kinds other than Fixer and Heater leave both groups disabled; the values in them still go
    // back on OK.
    fixGroup->setEnabled(values.control == MonitorKind::Fixer);
    heaterGroup->setEnabled(values.control == MonitorKind::Heater);
  };
  refill();
  if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
  // The handler below is connected after this first selection, so the first record has to be
  // loaded here.
  load(list->topLevelItemCount() > 0 ? 0 : -1);
  enable();
  // With row 0 shown, a click on row 2 saves the fields into record 0, rebuilds the list, selects
  // row 2 again and loads record 2. The row number is taken before refill(), which destroys the
  // item it comes from.
  QObject::connect(list, &QTreeWidget::currentItemChanged, &dialog, [&] {
    store();
    const int row = list->indexOfTopLevelItem(list->currentItem());
    refill();
    {
      // Without the blocker, setting the current item would run this handler again, and that run
      // the next, without end.
      const QSignalBlocker quiet(list);
      if (row >= 0) list->setCurrentItem(list->topLevelItem(row));
    }
    load(row);
  });
  QObject::connect(typeButton, &QPushButton::clicked, &dialog, [&] {
    if (!values.editType) return;
    // The callback refers to this function's locals, so it must not be called once the dialog has
    // returned.
    values.editType([&](MonitorKind kind) {
      values.control = kind;
      enable();
    });
  });

  auto* body = new QVBoxLayout;
  body->addWidget(description);
  body->addWidget(fixGroup);
  body->addWidget(heaterGroup);
  body->addWidget(typeButton, 0, Qt::AlignLeft);
  if (!Run(dialog, QStringLiteral("Edit Control Settings for One Monitor"), body)) {
    return std::nullopt;
  }
  // Edits to the record on show are otherwise saved only when the user moves to another row.
  store();
  values.power = power->value();
  values.active = active->isChecked();
  return values;
}

}  // namespace

void RegisterPropertyDialogs(QtDialogTable& table) { OnDialog(table, &RunMonitorControlDialog); }

}  // namespace talvex::app
