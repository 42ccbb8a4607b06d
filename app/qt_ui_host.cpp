/*
 * Answers requests for message boxes, dialogs, a file name, the wait cursor and redraws. It holds
 * no window of its own: the parent, the redraw, the modified mark and the title are reached
 * through callbacks given to the constructor. Each method that opens a dialog raises m_modalDepth
 * before and lowers it after, so the count is above zero exactly while one is open.
 */
#include "qt_ui_host.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "dialogs/form_dialog.h"
#include "dialogs/interaction_dialogs.h"
#include "dialogs/list_dialog.h"
#include "dialogs/property_dialogs.h"
#include "session/forms.h"
#include "session/list_forms.h"

namespace talvex::app {

// The callbacks are called without a check, so all four must be set. The parent is asked for at
// each dialog, so it may change over time.
QtUiHost::QtUiHost(std::function<QWidget*()> parent, std::function<void()> redraw,
                   std::function<void(bool)> modified, std::function<QString()> title)
    : m_parent(std::move(parent)),
      m_redraw(std::move(redraw)),
      m_modified(std::move(modified)),
      m_title(std::move(title)) {
  RegisterPropertyDialogs(m_dialogs);
  RegisterInteractionDialogs(m_dialogs);
}

// Escape gives Cancel where that button is shown, No for a yes-or-no question and Ok for a lone
// Ok.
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

// Qt stacks override cursors, so only the outermost call sets one: after two begins, the second
// end restores the pointer.
void QtUiHost::BeginWaitCursor() {
  if (m_waitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiHost::EndWaitCursor() {
  // An end without a begin is ignored, which keeps the depth from going below zero.
  if (m_waitDepth > 0 && --m_waitDepth == 0) QApplication::restoreOverrideCursor();
}

void QtUiHost::RequestRedraw() { m_redraw(); }

void QtUiHost::SetModified(bool modified) { m_modified(modified); }

std::string QtUiHost::DocumentTitle() const { return m_title().toStdString(); }

// Handles whatever events are pending, not just one, but stops taking new ones after about 5 ms so
// that the caller can go on.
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

void QtUiHost::Ask(DialogRequest& request) {
  // Idle processing holds off while a dialog is open.
  ++m_modalDepth;
  // A request is tried as a form, then as a list, and goes to the registered dialogs only if
  // neither model exists for it.
  if (std::unique_ptr<FormModel> form = FormFor(request)) {
    request.accepted = RunForm(m_parent(), *form);
  } else if (std::unique_ptr<ListModel> list = ListFor(request)) {
    request.accepted = RunList(m_parent(), *list);
  } else {
    m_dialogs.Answer(m_parent(), request);
  }
  --m_modalDepth;
}

namespace {
// The slash makes a settings group. This text is the stored key, so changing it would lose the
// user's saved choice.
const char* const kResolveSetting = "Resolve Multiple Selection Dialogue/Show";
}

bool QtUiHost::ResolveAfterClick() const {
  // On until the user has stored something else. The value is kept as 1 or 0, and any number but 0
  // reads as on.
  return QSettings().value(QString::fromUtf8(kResolveSetting), 1).toInt() != 0;
}

void QtUiHost::SetResolveAfterClick(bool on) {
  QSettings().setValue(QString::fromUtf8(kResolveSetting), on ? 1 : 0);
}

}  // namespace talvex::app
