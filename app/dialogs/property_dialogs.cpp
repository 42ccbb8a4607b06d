#include "dialogs/property_dialogs.h"

#include <cmath>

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
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "help_window.h"
#include "objects/molecule_values.h"
#include "objects/monitor_values.h"
#include "objects/piston_values.h"
#include "objects/wall_values.h"

namespace talvex::app {
namespace {

QDoubleSpinBox* Number(double minimum, double maximum, int decimals, double value) {
  return NumberField(minimum, maximum, decimals, value);
}

bool Run(QDialog& dialog, const QString& title, QLayout* body) {
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(body);
  layout->addWidget(OkCancelHelp(dialog, help_topic::kBuilding));
  return dialog.exec() == QDialog::Accepted;
}

QString GridText(bool on, double size) {
  return QStringLiteral("The system grid is currently %1and set to a size of %2 nm:")
      .arg(on ? QStringLiteral("on ") : QStringLiteral("off "))
      .arg(size);
}

double Snap(double value, double grid) {
  return grid > 1e-20 ? std::floor(value / grid + 0.5) * grid : value;
}

const char* const kControlDescriptions[] = {
    "This type of monitor is not currently set to control molecules, but just measure them, so "
    "these settings are disabled.",
    "This type of monitor is currently set to just destroy any molecules that touch its "
    "boundary, so the settings below are disabled.",
    "This monitor is currently set to control molecular densities and temperatures as specified "
    "by the settings below.",
    "This type of monitor is currently set to act as a heater/cooler using the settings below, "
    "but does no control of density or temperature.",
};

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
  auto* temperature = Number(5, 1000, 1, 100);
  auto* fixTemperature = new QCheckBox(QStringLiteral("Fix"));
  auto* density = Number(0, 100, 2, 0);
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
  auto* power = Number(-100000, 100000, 2, current.power);
  auto* active = new QCheckBox(QStringLiteral("Active Now"));
  active->setChecked(current.active);
  auto* heaterLayout = new QFormLayout(heaterGroup);
  heaterLayout->addRow(QStringLiteral("Power (kJ/mol/ns):"), power);
  heaterLayout->addRow(active);
  auto* typeButton = new QPushButton(QStringLiteral("Type Properties..."));
  typeButton->setEnabled(static_cast<bool>(current.editType));

  int shown = -1;  // the record the edits show
  const auto store = [&] {
    if (shown < 0 || shown >= static_cast<int>(values.records.size())) return;
    MonitorRecordValues& record = values.records[static_cast<size_t>(shown)];
    record.temperature = temperature->value(), record.fixTemperature = fixTemperature->isChecked();
    record.density = density->value(), record.fixDensity = fixDensity->isChecked();
  };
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
    const int control = std::clamp(static_cast<int>(values.control), 0, 3);
    description->setText(QString::fromUtf8(kControlDescriptions[control]));
    fixGroup->setEnabled(values.control == MonitorKind::Fixer);
    heaterGroup->setEnabled(values.control == MonitorKind::Heater);
  };
  refill();
  if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
  load(list->topLevelItemCount() > 0 ? 0 : -1);
  enable();
  QObject::connect(list, &QTreeWidget::currentItemChanged, &dialog, [&] {
    store();
    const int row = list->indexOfTopLevelItem(list->currentItem());
    refill();
    {
      const QSignalBlocker quiet(list);
      if (row >= 0) list->setCurrentItem(list->topLevelItem(row));
    }
    load(row);
  });
  QObject::connect(typeButton, &QPushButton::clicked, &dialog, [&] {
    if (!values.editType) return;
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
  store();
  values.power = power->value();
  values.active = active->isChecked();
  return values;
}

std::optional<MoleculeValues> RunMoleculeDialog(QWidget* parent, const MoleculeValues& current) {
  QDialog dialog(parent);
  auto* x = Number(-10, 10, 4, current.x);
  auto* y = Number(-10, 10, 4, current.y);
  auto* vx = Number(-10000, 10000, 2, current.vx);
  auto* vy = Number(-10000, 10000, 2, current.vy);
  auto* speed = Number(0, 10000, 2, std::hypot(current.vx, current.vy));
  auto* direction = Number(-360, 360, 2, std::atan2(current.vy, current.vx) * 57.29577951471995);
  bool updating = false;
  // Speed and direction, and the two components, follow each other.
  const auto fromPolar = [&] {
    if (updating) return;
    updating = true;
    const double angle = direction->value() / 57.29577951471995;
    vx->setValue(speed->value() * std::cos(angle));
    vy->setValue(speed->value() * std::sin(angle));
    updating = false;
  };
  const auto fromComponents = [&] {
    if (updating) return;
    updating = true;
    speed->setValue(std::hypot(vx->value(), vy->value()));
    direction->setValue(std::atan2(vy->value(), vx->value()) * 57.29577951471995);
    updating = false;
  };
  QObject::connect(speed, &QDoubleSpinBox::valueChanged, &dialog, fromPolar);
  QObject::connect(direction, &QDoubleSpinBox::valueChanged, &dialog, fromPolar);
  QObject::connect(vx, &QDoubleSpinBox::valueChanged, &dialog, fromComponents);
  QObject::connect(vy, &QDoubleSpinBox::valueChanged, &dialog, fromComponents);
  auto* randomDirection = new QPushButton(QStringLiteral("New Random Direction"));
  QObject::connect(randomDirection, &QPushButton::clicked, &dialog, [&] {
    if (current.randomDirection) direction->setValue(current.randomDirection());
  });
  auto* systemThermal = new QRadioButton(QStringLiteral("at the system temperature"));
  auto* givenThermal = new QRadioButton(QStringLiteral("at this temperature (K):"));
  systemThermal->setChecked(true);
  auto* temperature = Number(0, 1000, 1, current.systemTemperature);
  QObject::connect(temperature, &QDoubleSpinBox::valueChanged, givenThermal,
                   [givenThermal] { givenThermal->setChecked(true); });
  auto* thermal = new QPushButton(QStringLiteral("New Thermal Speed"));
  QObject::connect(thermal, &QPushButton::clicked, &dialog, [&] {
    if (!current.thermalSpeed) return;
    speed->setValue(current.thermalSpeed(systemThermal->isChecked() ? current.systemTemperature
                                                                    : temperature->value()));
  });
  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("x (nm):")), 0, 0);
  form->addWidget(x, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("y (nm):")), 0, 2);
  form->addWidget(y, 0, 3);
  form->addWidget(new QLabel(QStringLiteral("vx (m/s):")), 1, 0);
  form->addWidget(vx, 1, 1);
  form->addWidget(new QLabel(QStringLiteral("vy (m/s):")), 1, 2);
  form->addWidget(vy, 1, 3);
  form->addWidget(new QLabel(QStringLiteral("Speed (m/s):")), 2, 0);
  form->addWidget(speed, 2, 1);
  form->addWidget(new QLabel(QStringLiteral("Direction (°):")), 2, 2);
  form->addWidget(direction, 2, 3);
  form->addWidget(randomDirection, 3, 2, 1, 2);
  form->addWidget(thermal, 4, 0, 1, 2);
  form->addWidget(systemThermal, 4, 2, 1, 2);
  form->addWidget(givenThermal, 5, 2);
  form->addWidget(temperature, 5, 3);
  if (!Run(dialog, QStringLiteral("Molecule Properties"), form)) return std::nullopt;
  MoleculeValues edited = current;
  edited.x = x->value(), edited.y = y->value();
  edited.vx = vx->value(), edited.vy = vy->value();
  return edited;
}

std::optional<WallValues> RunWallDialog(QWidget* parent, const WallValues& current) {
  QDialog dialog(parent);
  WallValues values = current;
  auto* x1 = Number(-10, 10, 3, current.x1);
  auto* y1 = Number(-10, 10, 3, current.y1);
  auto* x2 = Number(-10, 10, 3, current.x2);
  auto* y2 = Number(-10, 10, 3, current.y2);
  auto* grid = new QLabel(GridText(current.gridOn, current.gridSize));
  auto* snap = new QPushButton(QStringLiteral("Snap This Wall to Grid"));
  auto* settings = new QPushButton(QStringLiteral("Grid Settings..."));
  QObject::connect(snap, &QPushButton::clicked, &dialog, [&] {
    for (QDoubleSpinBox* field : {x1, y1, x2, y2}) {
      field->setValue(Snap(field->value(), values.gridSize));
    }
  });
  QObject::connect(settings, &QPushButton::clicked, &dialog, [&] {
    if (!values.gridSettings) return;
    values.gridSettings([&](bool on, double size) {
      values.gridOn = on, values.gridSize = size;
      grid->setText(GridText(values.gridOn, values.gridSize));
    });
  });
  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("End 1 x (nm):")), 0, 0);
  form->addWidget(x1, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("y (nm):")), 0, 2);
  form->addWidget(y1, 0, 3);
  form->addWidget(new QLabel(QStringLiteral("End 2 x (nm):")), 1, 0);
  form->addWidget(x2, 1, 1);
  form->addWidget(new QLabel(QStringLiteral("y (nm):")), 1, 2);
  form->addWidget(y2, 1, 3);
  form->addWidget(grid, 2, 0, 1, 4);
  form->addWidget(snap, 3, 0, 1, 2);
  form->addWidget(settings, 3, 2, 1, 2);
  if (!Run(dialog, QStringLiteral("Wall Properties"), form)) return std::nullopt;
  values.x1 = x1->value(), values.y1 = y1->value();
  values.x2 = x2->value(), values.y2 = y2->value();
  return values;
}

std::optional<PistonValues> RunPistonDialog(QWidget* parent, const PistonValues& current) {
  QDialog dialog(parent);
  PistonValues values = current;
  auto* left = Number(-10, 10, 3, current.left);
  auto* top = Number(-10, 10, 3, current.top);
  auto* right = Number(-10, 10, 3, current.right);
  auto* bottom = Number(-10, 10, 3, current.bottom);
  auto* restLeft = Number(-10, 10, 3, current.restLeft);
  auto* restTop = Number(-10, 10, 3, current.restTop);
  auto* width = Number(0, 1000, 3, current.right - current.left);
  auto* height = Number(0, 1000, 3, current.top - current.bottom);
  auto* vx = Number(-9000, 9000, 2, current.horizontal ? current.vx : 0);
  auto* vy = Number(-9000, 9000, 2, current.horizontal ? 0 : current.vy);
  vx->setEnabled(current.horizontal);
  vy->setEnabled(!current.horizontal);
  // The size holds while an edge is typed: the opposite edge follows.
  const auto follow = [](QDoubleSpinBox* edited, auto apply) {
    QObject::connect(edited, &QDoubleSpinBox::editingFinished, edited, apply);
  };
  follow(left, [=] { right->setValue(left->value() + width->value()); });
  follow(width, [=] { right->setValue(left->value() + width->value()); });
  follow(right, [=] { left->setValue(right->value() - width->value()); });
  follow(bottom, [=] { top->setValue(bottom->value() + height->value()); });
  follow(top, [=] { bottom->setValue(top->value() - height->value()); });
  follow(height, [=] { bottom->setValue(top->value() - height->value()); });
  auto* grid = new QLabel(GridText(current.gridOn, current.gridSize));
  auto* snap = new QPushButton(QStringLiteral("Snap This Piston to Grid"));
  QObject::connect(snap, &QPushButton::clicked, &dialog, [&] {
    for (QDoubleSpinBox* field : {left, top, right, bottom, restLeft, restTop}) {
      field->setValue(Snap(field->value(), values.gridSize));
    }
    width->setValue(right->value() - left->value());
    height->setValue(top->value() - bottom->value());
  });
  auto* settings = new QPushButton(QStringLiteral("Grid Settings..."));
  QObject::connect(settings, &QPushButton::clicked, &dialog, [&] {
    if (!values.gridSettings) return;
    values.gridSettings([&](bool on, double size) {
      values.gridOn = on, values.gridSize = size;
      grid->setText(GridText(values.gridOn, values.gridSize));
    });
  });
  auto* typeButton = new QPushButton(QStringLiteral("Type Properties..."));
  QObject::connect(typeButton, &QPushButton::clicked, &dialog, [&] {
    if (values.editType) values.editType([] {});
  });
  auto* form = new QGridLayout;
  int row = 0;
  form->addWidget(
      new QLabel(QStringLiteral("Piston Type:  ") + QString::fromStdString(current.typeName)),
      row++, 0, 1, 4);
  const auto pair = [&](const char* a, QWidget* fa, const char* b, QWidget* fb) {
    form->addWidget(new QLabel(QString::fromUtf8(a)), row, 0);
    form->addWidget(fa, row, 1);
    form->addWidget(new QLabel(QString::fromUtf8(b)), row, 2);
    form->addWidget(fb, row, 3);
    ++row;
  };
  pair("Left (nm):", left, "Top (nm):", top);
  pair("Right (nm):", right, "Bottom (nm):", bottom);
  pair("Width (nm):", width, "Height (nm):", height);
  pair("Rest position left (nm):", restLeft, "Rest position top (nm):", restTop);
  pair("Right (m/s):", vx, "Up (m/s):", vy);
  form->addWidget(grid, row++, 0, 1, 4);
  form->addWidget(snap, row, 0, 1, 2);
  form->addWidget(settings, row++, 2, 1, 2);
  form->addWidget(typeButton, row++, 0, 1, 2);
  if (!Run(dialog, QStringLiteral("Piston Properties"), form)) return std::nullopt;
  values.left = left->value(), values.top = top->value();
  values.right = right->value(), values.bottom = bottom->value();
  values.restLeft = restLeft->value(), values.restTop = restTop->value();
  values.vx = vx->value(), values.vy = vy->value();
  return values;
}

}  // namespace

void RegisterPropertyDialogs(QtDialogTable& table) {
  OnDialog(table, &RunMonitorControlDialog);
  OnDialog(table, &RunMoleculeDialog);
  OnDialog(table, &RunWallDialog);
  OnDialog(table, &RunPistonDialog);
}

}  // namespace talvex::app
