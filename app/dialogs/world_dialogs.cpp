#include "dialogs/world_dialogs.h"

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "engine/command_interpreter.h"
#include "engine/world_dialog_values.h"
#include "help_window.h"

namespace talvex::app {
namespace {

// A field for a world keyword, with the limits its command accepts.
QDoubleSpinBox* Field(KeywordId id, int decimals, double value) {
  QDoubleSpinBox* field = TableNumberField(CommandInterpreter::Table(), id, decimals, value);
  field->setMinimumWidth(140);
  return field;
}

// A Help button that opens the dialog's topic of the user guide.
void AddHelpButton(QDialogButtonBox* buttons, const char* topic) {
  QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
  QObject::connect(help, &QPushButton::clicked, help,
                   [topic] { ShowHelp(QString::fromUtf8(topic)); });
}

// Lays the form out above OK, Cancel and Help and runs the dialog: true on OK.
bool RunWithOkCancel(QDialog& dialog, QFormLayout* form, const char* helpTopic) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  AddHelpButton(buttons, helpTopic);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}

// The spin box's value, unless it only shows the stored one rounded: then the
// stored value, exactly.
double EditedValue(const QDoubleSpinBox* field, double stored) {
  return field->value() != field->valueFromText(field->textFromValue(stored)) ? field->value()
                                                                              : stored;
}

std::optional<SystemPropertiesValues> RunSystemPropertiesDialog(
    QWidget* parent, const SystemPropertiesValues& current) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Edit System Properties"));
  auto* form = new QFormLayout;
  auto* temperature = Field(kw::temperature, 2, current.temperature);
  auto* gravity = Field(kw::gravity, 4, current.gravity);
  auto* autorun = new QCheckBox(QStringLiteral("Run automatically after opening from disk"));
  autorun->setChecked(current.autorun);
  auto* deltatime = Field(kw::deltatime, 9, current.deltatime);
  auto* automatic = new QCheckBox(QStringLiteral("Use Automatic Timestep"));
  automatic->setChecked(current.autoDeltatime);
  deltatime->setEnabled(!current.autoDeltatime);
  QObject::connect(automatic, &QCheckBox::toggled, deltatime,
                   [deltatime](bool on) { deltatime->setEnabled(!on); });
  auto* average = Field(kw::avg_time_const, 5, current.avgTimeConst);
  form->addRow(QStringLiteral("System Temperature (K):"), temperature);
  form->addRow(QStringLiteral("Acceleration due to Gravity (m/s/ns):"), gravity);
  form->addRow(QString(), new QLabel(QStringLiteral("(Affects molecules but not pistons)")));
  form->addRow(QString(), autorun);
  form->addRow(QStringLiteral("Integration Timestep (ns):"), deltatime);
  form->addRow(QString(), automatic);
  form->addRow(QStringLiteral("Averaging time constant for smoothed measurements (ns):"), average);
  if (!RunWithOkCancel(dialog, form, help_topic::kSystemProperties)) return std::nullopt;
  SystemPropertiesValues edited = current;
  edited.temperature = EditedValue(temperature, current.temperature);
  edited.gravity = EditedValue(gravity, current.gravity);
  edited.deltatime = EditedValue(deltatime, current.deltatime);
  edited.avgTimeConst = EditedValue(average, current.avgTimeConst);
  edited.autorun = autorun->isChecked();
  edited.autoDeltatime = automatic->isChecked();
  return edited;
}

std::optional<GridValues> RunGridDialog(QWidget* parent, const GridValues& current) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Grid Settings"));
  auto* on = new QCheckBox(QStringLiteral("Snap to grid"));
  on->setChecked(current.on);
  auto* size = Field(kw::gridsize, 3, current.size);
  auto* form = new QFormLayout;
  form->addRow(QString(), on);
  form->addRow(QStringLiteral("Grid size (nm):"), size);
  if (!RunWithOkCancel(dialog, form, help_topic::kGrid)) return std::nullopt;
  GridValues edited = current;
  edited.on = on->isChecked();
  edited.size = EditedValue(size, current.size);
  return edited;
}

void RunSimulationSizeDialog(QWidget* parent, const SimulationSizeRequest& request) {
  const SimulationSizeValues& current = request.size;
  const double windowWidthNm = request.viewWidth, windowHeightNm = request.viewHeight;
  const std::function<void(const SimulationSizeValues&)>& apply = request.apply;
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Set Simulation Size"));
  auto* left = Field(kw::left, 3, current.left);
  auto* bottom = Field(kw::bottom, 3, current.bottom);
  auto* width = Field(kw::width, 3, current.width);
  auto* height = Field(kw::height, 3, current.height);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Left edge coordinate (nm):"), left);
  form->addRow(QStringLiteral("Bottom edge coordinate (nm):"), bottom);
  form->addRow(QStringLiteral("Width (nm):"), width);
  form->addRow(QStringLiteral("Height (nm):"), height);
  const auto fields = [=] {
    return SimulationSizeValues{left->value(), bottom->value(), width->value(), height->value()};
  };
  const auto show = [=](const SimulationSizeValues& size) {
    left->setValue(size.left);
    bottom->setValue(size.bottom);
    width->setValue(size.width);
    height->setValue(size.height);
  };
  auto* buttons = new QDialogButtonBox;
  QPushButton* standard =
      buttons->addButton(QStringLiteral("Use Default Sim Area"), QDialogButtonBox::ActionRole);
  QPushButton* likeOld = buttons->addButton(QStringLiteral("Use Current Size Like v1.0"),
                                            QDialogButtonBox::ActionRole);
  QPushButton* applyButton = buttons->addButton(QDialogButtonBox::Apply);
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  buttons->addButton(QDialogButtonBox::Cancel);
  AddHelpButton(buttons, help_topic::kSizeAndScaling);
  // Enter applies the size typed, never one of the ready-made sizes.
  MakeEnterPress(dialog, applyButton);
  QObject::connect(standard, &QPushButton::clicked, &dialog, [=] {
    show(SimulationSizeValues{});
    apply(fields());
  });
  QObject::connect(likeOld, &QPushButton::clicked, &dialog, [=] {
    show(SimulationSizeValues{0, 2.5 - windowHeightNm, windowWidthNm, windowHeightNm});
    apply(fields());
  });
  QObject::connect(applyButton, &QPushButton::clicked, &dialog, [=] { apply(fields()); });
  QObject::connect(close, &QPushButton::clicked, &dialog, [&dialog, fields, apply] {
    apply(fields());
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  dialog.exec();
}

// Insert Script Delay. The last delay chosen is offered again, as long as the
// program runs.
std::optional<ScriptDelayValues> RunScriptDelayDialog(QWidget* parent,
                                                      const ScriptDelayValues& current) {
  static double lastDelay = current.seconds;
  bool ok = false;
  const double seconds = QInputDialog::getDouble(
      parent, QStringLiteral("Insert Script Delay"),
      QStringLiteral("The lesson waits this long here when it is replayed (students can cut it\n"
                     "short with a key). Delay in seconds, %1 to %2:")
          .arg(current.min)
          .arg(current.max),
      std::clamp(lastDelay, current.min, current.max), current.min, current.max, 1, &ok);
  if (!ok) return std::nullopt;
  lastDelay = seconds;
  ScriptDelayValues chosen = current;
  chosen.seconds = seconds;
  return chosen;
}

}  // namespace

void RegisterWorldDialogs(QtDialogTable& table) {
  OnDialog(table, &RunSystemPropertiesDialog);
  OnDialog(table, &RunGridDialog);
  OnDialog(table, &RunSimulationSizeDialog);
  OnDialog(table, &RunScriptDelayDialog);
}

}  // namespace talvex::app
