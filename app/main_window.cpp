/*
 * Sets up the main frame, gives the active world its running time and sees to an orderly exit.
 * Time comes from a short timer that WakeIdle starts and IdleTurn stops once the active world
 * wants none, so code that may set a world going has to call WakeIdle. After a turn, the console,
 * the view and, if needed, the menus are refreshed. Closing the frame asks about every document
 * before it closes the first.
 */
#include "main_window.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>

#include "console_view.h"
#include "document.h"
#include "engine/sim.h"
#include "engine/world_view.h"
#include "session/idle_turn.h"
#include "sim_view.h"

namespace talvex::app {
namespace {
constexpr int kIdleIntervalMs = 5;
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Talvex"));
  setAcceptDrops(true);
  m_area = new QMdiArea(this);
  m_area->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(m_area);
  m_status = new QLabel(this);
  statusBar()->addWidget(m_status, 1);
  m_lockLabel = new QLabel(QStringLiteral("Student lesson: for playing only"), this);
  m_lockLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #20407a; padding: 0 6px;"));
  m_lockLabel->setToolTip(QStringLiteral("File > Unlock Lesson for Editing unlocks it."));
  m_lockLabel->hide();
  statusBar()->addPermanentWidget(m_lockLabel);
  // QSettings without arguments finds its store by the organization and application names, so
  // these must be set before the window is made.
  QSettings settings;
  std::vector<std::string> recent;
  for (const QString& path :
       settings.value(QStringLiteral("Recent File List/Files")).toStringList()) {
    recent.push_back(path.toStdString());
  }
  m_recent = RecentFileList(std::move(recent));
  m_recovery = std::make_unique<RecoveryKeeper>(
      settings.value(QStringLiteral("Recovery/Folder"), RecoveryKeeper::DefaultFolder())
          .toString());
  connect(m_recovery.get(), &RecoveryKeeper::KeepingFailed, this, [this](const QString& text) {
    // Said once, without stopping the work: the teacher should know that
    // nothing protects it until it is saved.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Recovery Is Off"), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal, since IdleTurn does no steps while a modal window is open.
    box->setModal(false);
    box->show();
  });
  BuildMenus();
  // Also runs when no window is left active; ActiveDocument then picks a fallback or returns null.
  connect(m_area, &QMdiArea::subWindowActivated, this, [this] {
    if (Document* document = ActiveDocument()) document->Sim().Stepping().RestartIdleClock();
    UpdateActions();
    WakeIdle();
  });
  m_idle.setInterval(kIdleIntervalMs);
  connect(&m_idle, &QTimer::timeout, this, &MainWindow::IdleTurn);
  resize(900, 640);
}

MainWindow::~MainWindow() {
  // The window's parts go before its children: nothing of theirs may call
  // back into it while they are destroyed.
  disconnect(qApp, nullptr, this, nullptr);
  // The area activates its remaining windows while it deletes them.
  m_area->disconnect(this);
  // The members, m_documents among them, are destroyed when this body ends, but child windows and
  // documents only later, in the base destructors. Their signals would otherwise run handlers that
  // use a map already gone.
  for (QMdiSubWindow* window : m_area->subWindowList()) window->disconnect(this);
  for (const auto& [document, windows] : m_documents) document->disconnect(this);
}

// ---- Idle loop ---------------------------------------------------------------------

void MainWindow::WakeIdle() {
  // Starting a running timer begins its interval again, so wakes arriving faster than every 5 ms
  // would keep putting off the turn.
  if (!m_idle.isActive()) m_idle.start();
}

void MainWindow::IdleTurn() {
  // Never inside a step (a message dispatched in a cascade), nor while a
  // modal window or a popup menu is open: the run state stays as it is.
  if (m_inIdle || QApplication::activeModalWidget() != nullptr ||
      QApplication::activePopupWidget() != nullptr) {
    return;
  }
  Document* document = ActiveDocument();
  // Stops the timer here, whereas the returns for open dialogs and menus leave it running, so that
  // stepping resumes by itself when they close.
  if (document == nullptr || !WantsIdleTime(document->Sim())) {
    m_idle.stop();
    return;
  }
  if (document->Host().ModalOpen()) return;
  // A step can open a message box whose own event loop fires the timer again; the flag makes those
  // nested turns return at once.
  m_inIdle = true;
  const IdleNews news = talvex::IdleTurn(document->Sim());
  m_inIdle = false;
  // The document may have been closed during the step, so its pointer is looked up before it is
  // used again.
  if (!news.stepped || m_documents.count(document) == 0) return;
  if (ConsoleView* console = ConsoleOf(document)) console->Refresh();
  if (SimView* view = ViewOf(document)) view->update();
  // Turns come every few milliseconds, so the menus are brought up to date only when a state they
  // show has changed.
  if (news.statesChanged) UpdateActions();
}

// ---- Frame ------------------------------------------------------------------------

void MainWindow::ShowAbout() {
  QMessageBox::about(this, QStringLiteral("About Talvex"),
                     QStringLiteral("<p style='font-family:\"Times New Roman\"; font-size:20pt'>"
                                    "<b>Talvex</b></p><p>Version 2.2</p>"
                                    "<p>Program built at %1 on %2</p>")
                         .arg(QStringLiteral(__TIME__), QStringLiteral(__DATE__)));
}

void MainWindow::ShowWelcome(QWidget* parent) {
  QSettings settings;
  const QString key = QStringLiteral("First-Time Dialogue/Show");
  // A missing setting counts as 1, so the box appears on the first run.
  if (settings.value(key, 1).toInt() == 0) return;
  QMessageBox box(parent);
  box.setWindowTitle(QStringLiteral("Welcome"));
  box.setText(QStringLiteral("Welcome to Talvex!"));
  box.setInformativeText(
      QStringLiteral("To get started, try running some of the demo simulations provided (the "
                     "files ending in .vxw) by choosing Open from the File menu. Start with "
                     "\"tour.vxw\" for a guided tour."));
  auto* again = new QCheckBox(QStringLiteral("Show me this information again in future"), &box);
  again->setChecked(true);
  box.setCheckBox(again);
  box.exec();
  settings.setValue(key, again->isChecked() ? 1 : 0);
}

// Works in two passes: with three documents, a refusal at the third leaves all three open. The
// pointers are copied first because CloseDocument erases entries from m_documents.
void MainWindow::closeEvent(QCloseEvent* event) {
  std::vector<Document*> documents;
  for (const auto& entry : m_documents) documents.push_back(entry.first);
  for (Document* document : documents) {
    if (!ConfirmClose(document)) {
      event->ignore();
      return;
    }
  }
  for (Document* document : documents) CloseDocument(document);
  QSettings settings;
  settings.setValue(QStringLiteral("Recent File List/Files"), RecentFiles());
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Each local file opens as its own document; one that cannot be read does not stop the rest. Other
// URLs are skipped.
void MainWindow::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) OpenDocument(url.toLocalFile());
  }
}

}  // namespace talvex::app
