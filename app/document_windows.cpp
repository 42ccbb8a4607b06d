// The documents' windows: opening, restoring, showing and hiding each
// document's view and console, and closing.
#include <memory>

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "console_view.h"
#include "document.h"
#include "main_window.h"
#include "sim_view.h"

namespace talvex::app {

Document* MainWindow::NewDocument() {
  Document* document = Attach(new Document(this));
  m_recovery->Watch(document);
  return document;
}

// The document stays in the unique_ptr until its file has been read, so a failure deletes it
// before it has a window or a place in m_documents. The window is set before reading so that a
// message from the world has a parent.
bool MainWindow::OpenDocument(const QString& path) {
  auto document = std::make_unique<Document>(this);
  document->SetWindow(this);
  if (!document->Open(path)) return false;  // the world said why; no window is left
  m_recovery->Watch(Attach(document.release()));
  Remember(path.toStdString());
  return true;
}

void MainWindow::OfferRecovery() {
  talvex::OfferRecovery(*this, *m_recovery, [this](const KeptCopy& copy) {
    auto document = std::make_unique<Document>(this);
    document->SetWindow(this);
    const QString key = QString::fromStdString(copy.key);
    // As in OpenDocument, a copy that fails to restore leaves nothing attached. One that succeeds
    // is adopted under its existing key instead of being watched as a new document.
    if (!document->Restore(m_recovery->CopyPath(key), QString::fromStdString(copy.originalPath),
                           QDateTime::fromMSecsSinceEpoch(copy.keptAtMs))) {
      return false;
    }
    Document* restored = Attach(document.release());
    m_recovery->Adopt(restored, key);
    UpdateTitles(restored);
    return true;
  });
}

Document* MainWindow::Attach(Document* document) {
  document->setParent(this);
  document->SetWindow(this);
  // The entry must exist before SetViewShown, which looks the document up with at() and would
  // throw.
  m_documents[document] = Windows{};
  connect(document, &Document::ModifiedChanged, this, [this, document] { UpdateTitles(document); });
  connect(document, &Document::RedrawRequested, this, &MainWindow::WakeIdle);
  connect(document, &Document::RedrawRequested, this, &MainWindow::UpdateUndoActions);
  SetViewShown(document, true);
  m_documents.at(document).view->showMaximized();
  WakeIdle();
  return document;
}

// Ties a window's end to the document's bookkeeping. Closing deletes the window, and its destroyed
// signal clears its slot, then either closes the document or activates the window that is left.
// The window pointer is only compared there, never followed, since the object is already being
// torn down.
void MainWindow::WatchWindow(Document* document, QMdiSubWindow* window, bool isView) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->installEventFilter(this);
  connect(window, &QObject::destroyed, this, [this, document, isView, window] {
    const auto found = m_documents.find(document);
    if (found == m_documents.end()) return;
    // Only this window's place: a window hidden earlier may already have a
    // successor there by the time it is deleted.
    QMdiSubWindow*& place = isView ? found->second.view : found->second.console;
    if (place == window) place = nullptr;
    // A document lives as long as one of its windows.
    if (found->second.view == nullptr && found->second.console == nullptr) {
      CloseDocument(document);
    } else {
      // The world's other window takes over, not another world's.
      QMdiSubWindow* other = isView ? found->second.console : found->second.view;
      // Activation waits for the event loop, when the deletion in progress is over; the QPointer
      // turns null if the other window goes in the meantime.
      QTimer::singleShot(0, this, [this, other = QPointer<QMdiSubWindow>(other)] {
        if (other != nullptr) m_area->setActiveSubWindow(other);
      });
      UpdateActions();
    }
  });
}

// Asks about saving only while the closing window still fills its document's last slot. HideWindow
// empties the slot and CloseDocument erases the entry before they call close(), so neither brings
// up the question here.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    for (const auto& [document, windows] : m_documents) {
      const bool last = (windows.view == watched && windows.console == nullptr) ||
                        (windows.console == watched && windows.view == nullptr);
      // Closing a document's last window closes the document: ask first.
      if (last && !ConfirmClose(document)) {
        event->ignore();
        return true;
      }
      if (windows.view == watched || windows.console == watched) break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// window must be the slot inside m_documents, not a copy of the pointer, because its address tells
// view from console. With only a view open, hiding it first opens the console, so the document is
// never without a window.
void MainWindow::HideWindow(Document* document, QMdiSubWindow*& window) {
  const Windows& windows = m_documents.at(document);
  // Hiding a world's last window from the View menu is not closing the world
  // (File > Close does that): its other window opens in its place.
  const bool hidingView = &window == &windows.view;
  if (hidingView && windows.console == nullptr) SetConsoleShown(document, true);
  if (!hidingView && windows.view == nullptr) SetViewShown(document, true);
  QMdiSubWindow* closing = window;
  // Emptied before closing: the event filter then finds no match and does not ask, and the
  // destroyed handler leaves alone whatever window has since taken the slot.
  window = nullptr;
  closing->close();
}

void MainWindow::SetViewShown(Document* document, bool shown) {
  Windows& windows = m_documents.at(document);
  // Nothing to do when the window is already in the wanted state; this also keeps a second view
  // from being made for one document.
  if (shown == (windows.view != nullptr)) return;
  if (!shown) {
    HideWindow(document, windows.view);
  } else {
    auto* view = new SimView(document);
    windows.view = m_area->addSubWindow(view);
    WatchWindow(document, windows.view, true);
    connect(view, &SimView::StatusChanged, m_status, &QLabel::setText);
    connect(view, &SimView::ContextMenuRequested, this, [this](const QPoint& at) {
      UpdateActions();
      ObjectMenu()->exec(at);
    });
    windows.view->show();
    view->setFocus();
  }
  UpdateTitles(document);
  UpdateActions();
}

// Falls back to the last window in the area's list when none is active, so commands still find a
// document. Returns null when no document owns the window found.
Document* MainWindow::ActiveDocument() const {
  QMdiSubWindow* active = m_area->activeSubWindow();
  if (active == nullptr && !m_area->subWindowList().isEmpty()) {
    active = m_area->subWindowList().last();
  }
  for (const auto& [document, windows] : m_documents) {
    if (windows.view == active || windows.console == active) return document;
  }
  return nullptr;
}

SimView* MainWindow::ViewOf(Document* document) const {
  const auto found = m_documents.find(document);
  // Null both for a document no longer listed and for one whose view is hidden, so callers must
  // check.
  if (found == m_documents.end() || found->second.view == nullptr) return nullptr;
  return qobject_cast<SimView*>(found->second.view->widget());
}

ConsoleView* MainWindow::ConsoleOf(Document* document) const {
  const auto found = m_documents.find(document);
  if (found == m_documents.end() || found->second.console == nullptr) return nullptr;
  return qobject_cast<ConsoleView*>(found->second.console->widget());
}

void MainWindow::SetConsoleShown(Document* document, bool shown) {
  Windows& windows = m_documents.at(document);
  if (shown == (windows.console != nullptr)) return;
  if (!shown) {
    HideWindow(document, windows.console);
  } else {
    auto* console = new ConsoleView(document);
    windows.console = m_area->addSubWindow(console);
    WatchWindow(document, windows.console, false);
    connect(console, &ConsoleView::StatusMessage, this, [this, document](const QString& text) {
      // An empty message gives the status line back to the view.
      SimView* view = ViewOf(document);
      m_status->setText(text.isEmpty() && view != nullptr ? view->StatusText() : text);
    });
    // A typed command may have set the world going, and the idle timer may have stopped itself, so
    // it is woken here.
    connect(console->Entry(), &QLineEdit::returnPressed, this, [this] {
      UpdateActions();
      WakeIdle();
    });
    windows.console->resize(520, 300);
    windows.console->show();
    console->Entry()->setFocus();
  }
  UpdateTitles(document);
  UpdateActions();
}

void MainWindow::UpdateTitles(Document* document) {
  const auto found = m_documents.find(document);
  if (found == m_documents.end()) return;
  const DocumentSession& session = document->Session();
  if (found->second.view != nullptr) {
    found->second.view->setWindowTitle(
        QString::fromStdString(session.WindowTitle(DocumentWindow::View)));
  }
  if (found->second.console != nullptr) {
    found->second.console->setWindowTitle(
        QString::fromStdString(session.WindowTitle(DocumentWindow::Console)));
  }
}

// The answer comes through a callback that writes to a local variable, so it must arrive before
// Session().ConfirmClose returns. Without an answer the result stays false and the document stays
// open.
bool MainWindow::ConfirmClose(Document* document) {
  bool mayClose = false;
  document->Session().ConfirmClose(*this, [&mayClose](bool answer) { mayClose = answer; });
  return mayClose;
}

Document* MainWindow::DocumentOf(const DocumentSession& session) const {
  for (const auto& [document, windows] : m_documents) {
    if (&document->Session() == &session) return document;
  }
  return nullptr;
}

// Takes the document out of m_documents before touching its windows. Their close events then ask
// nothing, and a second call for the same document returns at once. Disconnecting keeps their
// destroyed signals from coming back here.
void MainWindow::CloseDocument(Document* document) {
  const auto found = m_documents.find(document);
  if (found == m_documents.end()) return;
  // A copy, because erasing the entry destroys the original.
  const Windows windows = found->second;
  m_documents.erase(found);
  for (QMdiSubWindow* window : {windows.view, windows.console}) {
    if (window != nullptr) {
      window->disconnect(this);
      window->close();
    }
  }
  // Never destroyed under a running step: later, from the event loop.
  document->deleteLater();
  UpdateActions();
}

}  // namespace talvex::app
