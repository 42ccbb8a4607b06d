#include "dialogs/selection_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "engine/world_dialog_values.h"
#include "help_window.h"
#include "objects/molecule.h"
#include "objects/molecule_values.h"

namespace talvex::app {
namespace {

// A field with the limits of its keyword on a molecule's line, so that the
// dialog offers what the command takes.
QDoubleSpinBox* Field(KeywordId id, double value, const QString& suffix) {
  QDoubleSpinBox* field = TableNumberField(CMol::Table(), id, 1, value);
  field->setSuffix(suffix);
  return field;
}

// Typing into a field chooses the option it belongs to.
void ChooseOnFocus(QDoubleSpinBox* field, QRadioButton* option) {
  QObject::connect(field, &QDoubleSpinBox::valueChanged, option,
                   [option] { option->setChecked(true); });
}

std::optional<DrawMoleculesValues> RunDrawMoleculesDialog(QWidget* parent,
                                                          const DrawMoleculesValues& current) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Draw Molecules"));
  auto* intro = new QLabel(QStringLiteral(
      "Click in the simulation view to place one molecule, or drag a rectangle to fill it with "
      "close-packed molecules. Press Esc to stop drawing."));
  intro->setWordWrap(true);

  auto* speedBox = new QGroupBox(QStringLiteral("Speed"));
  auto* systemThermal =
      new QRadioButton(QStringLiteral("Thermal distribution at the system temperature"));
  auto* thermal = new QRadioButton(QStringLiteral("Thermal distribution at this temperature:"));
  auto* fixedSpeed = new QRadioButton(QStringLiteral("Fixed speed:"));
  auto* temperature = Field(kw::speed_thermal, current.temperature, QStringLiteral(" K"));
  auto* speed = Field(kw::speed_fixed, current.speed, QStringLiteral(" m/s"));
  auto* speedLayout = new QGridLayout(speedBox);
  speedLayout->addWidget(systemThermal, 0, 0, 1, 2);
  speedLayout->addWidget(thermal, 1, 0);
  speedLayout->addWidget(temperature, 1, 1);
  speedLayout->addWidget(fixedSpeed, 2, 0);
  speedLayout->addWidget(speed, 2, 1);
  (current.speedMode == DrawMoleculesValues::kThermal ? thermal
   : current.speedMode == DrawMoleculesValues::kFixed ? fixedSpeed
                                                      : systemThermal)
      ->setChecked(true);

  auto* directionBox = new QGroupBox(QStringLiteral("Direction"));
  auto* random = new QRadioButton(QStringLiteral("Random"));
  auto* fixedAngle = new QRadioButton(QStringLiteral("Fixed angle:"));
  auto* angle = Field(kw::direction_fixed, current.angle, QStringLiteral("°"));
  auto* directionLayout = new QGridLayout(directionBox);
  directionLayout->addWidget(random, 0, 0, 1, 2);
  directionLayout->addWidget(fixedAngle, 1, 0);
  directionLayout->addWidget(angle, 1, 1);
  (current.fixedDirection ? fixedAngle : random)->setChecked(true);
  ChooseOnFocus(temperature, thermal);
  ChooseOnFocus(speed, fixedSpeed);
  ChooseOnFocus(angle, fixedAngle);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
  QPushButton* start =
      buttons->addButton(QStringLiteral("Start Drawing"), QDialogButtonBox::AcceptRole);
  start->setDefault(true);
  QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
  QObject::connect(help, &QPushButton::clicked, help,
                   [] { ShowHelp(QString::fromUtf8(help_topic::kBuilding)); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(intro);
  layout->addWidget(speedBox);
  layout->addWidget(directionBox);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  DrawMoleculesValues chosen;
  chosen.speedMode = thermal->isChecked()      ? DrawMoleculesValues::kThermal
                     : fixedSpeed->isChecked() ? DrawMoleculesValues::kFixed
                                               : DrawMoleculesValues::kSystemThermal;
  chosen.fixedDirection = fixedAngle->isChecked();
  chosen.angle = angle->value();
  chosen.speed = speed->value();
  chosen.temperature = temperature->value();
  return chosen;
}

void RunResolveSelectionDialog(QWidget* parent, const ResolveSelectionRequest& request) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Resolve Multiple Selection"));
  auto* explain = new QLabel(QStringLiteral(
      "Your click selected several objects that lie on top of each other. Click the one you "
      "meant to keep it alone selected; Ctrl-click adds or removes one."));
  explain->setWordWrap(true);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("ResolveList"));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const std::string& line : request.lines) list->addItem(QString::fromStdString(line));
  list->selectAll();
  auto* always = new QCheckBox(
      QStringLiteral("Always display this window if single click selects multiple objects"));
  always->setChecked(request.alwaysDisplay);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QPushButton* none =
      buttons->addButton(QStringLiteral("Unselect All"), QDialogButtonBox::ActionRole);
  QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog, [list, &request] {
    std::vector<bool> chosen;
    for (int row = 0; row < list->count(); ++row) chosen.push_back(list->item(row)->isSelected());
    if (request.choose) request.choose(chosen);
  });
  QObject::connect(none, &QPushButton::clicked, list, &QListWidget::clearSelection);
  QObject::connect(always, &QCheckBox::toggled, &dialog, [&request](bool on) {
    if (request.keep) request.keep(on);
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(explain);
  layout->addWidget(list);
  layout->addWidget(always);
  layout->addWidget(buttons);
  dialog.exec();
}

void RunTypeDeletionDialog(QWidget* parent, const TypeDeletionRequest& request) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromStdString(request.title));
  auto* explain = new QLabel(QString::fromStdString(request.explanation));
  explain->setWordWrap(true);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("TypeList"));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QPushButton* remove =
      buttons->addButton(QStringLiteral("Delete Selection"), QDialogButtonBox::ActionRole);
  const auto refill = [&] {
    list->clear();
    if (request.names) {
      for (const std::string& name : request.names()) list->addItem(QString::fromStdString(name));
    }
    remove->setEnabled(false);
  };
  const auto deleteChosen = [&] {
    std::vector<std::string> chosen;
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->isSelected()) chosen.push_back(list->item(row)->text().toStdString());
    }
    if (chosen.empty()) return;
    if (request.deleteNames) request.deleteNames(chosen);
    refill();
  };
  QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog,
                   [&] { remove->setEnabled(!list->selectedItems().isEmpty()); });
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, deleteChosen);
  QObject::connect(remove, &QPushButton::clicked, &dialog, deleteChosen);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  refill();
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(explain);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.exec();
}

}  // namespace

void RegisterSelectionDialogs(QtDialogTable& table) {
  OnDialog(table, &RunDrawMoleculesDialog);
  OnDialog(table, &RunResolveSelectionDialog);
  OnDialog(table, &RunTypeDeletionDialog);
}

}  // namespace talvex::app
