#include "qt_ui_host.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>

#include "dialogs/interaction_dialogs.h"
#include "dialogs/object_dialogs.h"
#include "dialogs/property_dialogs.h"
#include "dialogs/selection_dialogs.h"
#include "dialogs/type_dialogs.h"
#include "dialogs/world_dialogs.h"

namespace talvex::app {

QtUiHost::QtUiHost(std::function<QWidget*()> parent, std::function<void()> redraw,
                   std::function<void(bool)> modified, std::function<QString()> title)
    : m_parent(std::move(parent)),
      m_redraw(std::move(redraw)),
      m_modified(std::move(modified)),
      m_title(std::move(title)) {}

MessageAnswer QtUiHost::ShowMessage(std::string_view text, MessageButtons buttons) {
  QMessageBox::StandardButtons shown = QMessageBox::Ok;
  switch (buttons) {
    case MessageButtons::Ok: shown = QMessageBox::Ok; break;
    case MessageButtons::OkCancel: shown = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MessageButtons::YesNo: shown = QMessageBox::Yes | QMessageBox::No; break;
    case MessageButtons::YesNoCancel:
      shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  ++m_modalDepth;
  const int answer = QMessageBox::information(
      m_parent(), QStringLiteral("Talvex"),
      QString::fromUtf8(text.data(), static_cast<int>(text.size())), shown);
  --m_modalDepth;
  switch (answer) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: return MessageAnswer::Ok;
  }
}

void QtUiHost::BeginWaitCursor() {
  if (m_waitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiHost::EndWaitCursor() {
  if (m_waitDepth > 0 && --m_waitDepth == 0) QApplication::restoreOverrideCursor();
}

void QtUiHost::RequestRedraw() { m_redraw(); }

void QtUiHost::SetModified(bool modified) { m_modified(modified); }

std::string QtUiHost::DocumentTitle() const { return m_title().toStdString(); }

void QtUiHost::DispatchOneMessage() {
  // Input and paints arrive while a long cascade runs; the idle timer guards
  // itself against re-entry.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::optional<std::string> QtUiHost::ChooseExportFile(std::string_view defaultName) {
  ++m_modalDepth;
  const QString file = QFileDialog::getSaveFileName(
      m_parent(), QStringLiteral("Save Graph Data"),
      QString::fromUtf8(defaultName.data(), static_cast<int>(defaultName.size())),
      QStringLiteral("Text files (*.txt);;All files (*)"));
  --m_modalDepth;
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

std::optional<double> QtUiHost::AskNewValue(const NewValueRequest& request) {
  const QString units = QString::fromStdString(request.units);
  const QString label = QStringLiteral("Minimum Value = %1 %2\nMaximum Value = %3 %4")
                            .arg(request.minimum)
                            .arg(units)
                            .arg(request.maximum)
                            .arg(units);
  bool ok = false;
  ++m_modalDepth;
  const double value =
      QInputDialog::getDouble(m_parent(), QStringLiteral("Enter New Value"), label, request.current,
                              std::min(request.minimum, request.maximum),
                              std::max(request.minimum, request.maximum), 6, &ok);
  --m_modalDepth;
  if (!ok) return std::nullopt;
  return value;
}

std::optional<SystemPropertiesValues> QtUiHost::EditSystemProperties(
    const SystemPropertiesValues& current) {
  return Modal([&] { return RunSystemPropertiesDialog(m_parent(), current); });
}

void QtUiHost::SpecifyInteractions(InteractionChoices& choices) {
  Modal([&] {
    RunInteractionsDialog(m_parent(), choices);
    return 0;
  });
}

std::optional<LennardJonesValues> QtUiHost::EditLennardJones(const LennardJonesValues& current) {
  return Modal([&] { return RunLennardJonesDialog(m_parent(), current); });
}

std::optional<ReactionValues> QtUiHost::EditReaction(const ReactionValues& current) {
  return Modal([&] { return RunReactionDialog(m_parent(), current); });
}

std::optional<GridValues> QtUiHost::EditGrid(const GridValues& current) {
  return Modal([&] { return RunGridDialog(m_parent(), current); });
}

std::optional<DrawMoleculesValues> QtUiHost::EditDrawMolecules(const DrawMoleculesValues& current) {
  return Modal([&] { return RunDrawMoleculesDialog(m_parent(), current); });
}

void QtUiHost::ResolveMultipleSelection(const ResolveSelectionRequest& request) {
  Modal([&] {
    RunResolveSelectionDialog(m_parent(), request);
    return 0;
  });
}

std::optional<MoleculeTypeValues> QtUiHost::EditMoleculeType(const MoleculeTypeValues& current,
                                                             bool isNew) {
  return Modal([&] { return RunMoleculeTypeDialog(m_parent(), current, isNew); });
}

std::optional<WallTypeValues> QtUiHost::EditWallType(const WallTypeValues& current, bool isNew) {
  return Modal([&] { return RunWallTypeDialog(m_parent(), current, isNew); });
}

std::optional<PistonTypeValues> QtUiHost::EditPistonType(const PistonTypeValues& current,
                                                         bool isNew) {
  return Modal([&] { return RunPistonTypeDialog(m_parent(), current, isNew); });
}

std::optional<MonitorTypeValues> QtUiHost::EditMonitorType(const MonitorTypeValues& current,
                                                           bool isNew) {
  return Modal([&] { return RunMonitorTypeDialog(m_parent(), current, isNew); });
}

std::optional<TextboxTypeValues> QtUiHost::EditTextboxType(const TextboxTypeValues& current,
                                                           bool isNew) {
  return Modal([&] { return RunTextboxTypeDialog(m_parent(), current, isNew); });
}

std::optional<std::string> QtUiHost::EditTypeName(std::string_view kindWord,
                                                  const std::string& current) {
  return Modal([&] {
    return RunTypeNameDialog(
        m_parent(), QString::fromUtf8(kindWord.data(), static_cast<qsizetype>(kindWord.size())),
        current);
  });
}

bool QtUiHost::AskToInventWallType() {
  return Modal([&] { return RunNeedWallsDialog(m_parent()); });
}

std::optional<size_t> QtUiHost::ChooseQuantity(const QuantityChoice& choice) {
  return Modal([&] { return RunQuantityDialog(m_parent(), choice); });
}

std::optional<GraphValues> QtUiHost::EditGraph(const GraphValues& current) {
  return Modal([&] { return RunGraphDialog(m_parent(), current); });
}

std::optional<SliderValues> QtUiHost::EditSlider(const SliderValues& current) {
  return Modal([&] { return RunSliderDialog(m_parent(), current); });
}

std::optional<TextboxTextValues> QtUiHost::EditTextboxText(const TextboxTextValues& current) {
  return Modal([&] { return RunTextboxTextDialog(m_parent(), current); });
}

PistonRestAnswer QtUiHost::AskPistonRestPosition() {
  return Modal([&] { return RunPistonRestDialog(m_parent()); });
}

std::optional<MonitorControlValues> QtUiHost::EditMonitorControl(
    const MonitorControlValues& current) {
  return Modal([&] { return RunMonitorControlDialog(m_parent(), current); });
}

std::optional<MoleculeValues> QtUiHost::EditMolecule(const MoleculeValues& current) {
  return Modal([&] { return RunMoleculeDialog(m_parent(), current); });
}

std::optional<WallValues> QtUiHost::EditWall(const WallValues& current) {
  return Modal([&] { return RunWallDialog(m_parent(), current); });
}

std::optional<PistonValues> QtUiHost::EditPiston(const PistonValues& current) {
  return Modal([&] { return RunPistonDialog(m_parent(), current); });
}

void QtUiHost::DeleteTypes(const TypeDeletionRequest& request) {
  Modal([&] {
    RunTypeDeletionDialog(m_parent(), request);
    return 0;
  });
}

namespace {
const char* const kResolveSetting = "Resolve Multiple Selection Dialogue/Show";
}

bool QtUiHost::ResolveAfterClick() const {
  return QSettings().value(QString::fromUtf8(kResolveSetting), 1).toInt() != 0;
}

void QtUiHost::SetResolveAfterClick(bool on) {
  QSettings().setValue(QString::fromUtf8(kResolveSetting), on ? 1 : 0);
}

}  // namespace talvex::app
