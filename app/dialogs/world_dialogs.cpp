/*
 * Puts two questions about the whole world to the user and enters both in the dialog table. The
 * size dialog reports through the callback in its request, so a size can take effect several times
 * while the dialog stays open. The delay dialog reports once, through its return value, which is
 * empty on Cancel. Both block until the user is done, so references into the request stay usable
 * meanwhile.
 */
#include "dialogs/world_dialogs.h"

#include <algorithm>
#include <functional>

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "dialogs/form_dialog.h"
#include "engine/command_interpreter.h"
#include "engine/world_dialog_values.h"
#include "engine/world_forms.h"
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
  // The lambda keeps the pointer, not the text, so topic must outlive the button; the string
  // literals in help_topic do.
  QObject::connect(help, &QPushButton::clicked, help,
                   [topic] { ShowHelp(QString::fromUtf8(topic)); });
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
  // Captures the pointers, so each call reads what the boxes hold at that moment, within their
  // limits.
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
  // Fills the boxes first and applies what they then hold, so the size applied is the one shown,
  // after any clamping or rounding by the boxes.
  QObject::connect(standard, &QPushButton::clicked, &dialog, [=] {
    show(SimulationSizeValues{});
    apply(fields());
  });
  QObject::connect(likeOld, &QPushButton::clicked, &dialog, [=] {
    // Puts the top edge at 2.5: a view 10 wide and 8 high gives left 0 and bottom -5.5, and -5.5 +
    // 8 = 2.5.
    show(SimulationSizeValues{0, 2.5 - windowHeightNm, windowWidthNm, windowHeightNm});
    apply(fields());
  });
  QObject::connect(applyButton, &QPushButton::clicked, &dialog, [=] { apply(fields()); });
  // Close applies before it leaves, unlike Cancel; Cancel does not take back a size applied
  // earlier.
  QObject::connect(close, &QPushButton::clicked, &dialog, [&dialog, fields, apply] {
    apply(fields());
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The boxes were made without a parent; the layout hands them to the dialog, which deletes them
  // when it goes out of scope.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  dialog.exec();
}

// Insert Script Delay. The last delay chosen is offered again, as long as the
// program runs.
std::optional<ScriptDelayValues> RunScriptDelayDialog(QWidget* parent,
                                                      const ScriptDelayValues& current) {
  // Initialized on the first call alone: later calls ignore current.seconds but still follow its
  // limits. A remembered 30 with a maximum now of 20 is offered as 20.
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
  OnDialog(table, &RunSimulationSizeDialog);
  OnDialog(table, &RunScriptDelayDialog);
}

}  // namespace talvex::app
