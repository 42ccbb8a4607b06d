#include "main_window.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include "console_view.h"
#include "document.h"
#include "engine/file_write.h"
#include "engine/sim.h"
#include "engine/world_view.h"
#include "help_window.h"
#include "model/obj_type.h"
#include "objects/editing_support.h"
#include "session/graph_data.h"
#include "session/one_file_lesson.h"
#include "session/web_build_folder.h"
#include "recovery_keeper.h"
#include "script/text_format.h"
#include "sim_view.h"
#include "toolbar_icons.h"

namespace talvex::app {
namespace {
constexpr int kRecentFiles = 4;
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
  QSettings settings;
  m_recent = settings.value(QStringLiteral("Recent File List/Files")).toStringList();
  m_recovery = std::make_unique<RecoveryKeeper>(
      settings.value(QStringLiteral("Recovery/Folder"), RecoveryKeeper::DefaultFolder())
          .toString());
  connect(m_recovery.get(), &RecoveryKeeper::KeepingFailed, this, [this](const QString& text) {
    // Said once, without stopping the work: the teacher should know that
    // nothing protects it until it is saved.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Recovery Is Off"), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
  });
  BuildMenus();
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
  for (QMdiSubWindow* window : m_area->subWindowList()) window->disconnect(this);
  for (const auto& [document, windows] : m_documents) document->disconnect(this);
}

// ---- Documents ---------------------------------------------------------------

Document* MainWindow::NewDocument() {
  Document* document = Attach(new Document(this));
  m_recovery->Watch(document);
  return document;
}

bool MainWindow::OpenDocument(const QString& path) {
  auto document = std::make_unique<Document>(this);
  document->SetWindow(this);
  if (!document->Open(path)) return false;  // the world said why; no window is left
  m_recovery->Watch(Attach(document.release()));
  AddRecent(path);
  return true;
}

void MainWindow::OfferRecovery() {
  for (const RecoveryKeeper::Orphan& orphan : m_recovery->Orphans()) {
    const QString name = orphan.originalPath.isEmpty() ? QStringLiteral("an untitled world")
                                                       : QFileInfo(orphan.originalPath).fileName();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Recover Unsaved Work"),
                    QStringLiteral("Talvex stopped before changes to %1 were saved. A copy was "
                                   "kept at %2.\n\nRestore it?")
                        .arg(name, QLocale().toString(orphan.kept, QLocale::ShortFormat)),
                    QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Restore"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Not Now"));
    box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec();
    if (answer == QMessageBox::Discard) {
      m_recovery->Discard(orphan.key);
    } else if (answer == QMessageBox::Yes) {
      auto document = std::make_unique<Document>(this);
      document->SetWindow(this);
      if (!document->Restore(m_recovery->CopyPath(orphan.key), orphan.originalPath, orphan.kept)) {
        OfferUnreadableCopy(orphan, name);
        continue;
      }
      Document* restored = Attach(document.release());
      m_recovery->Adopt(restored, orphan.key);
      UpdateTitles(restored);
    }
  }
}

void MainWindow::OfferUnreadableCopy(const RecoveryKeeper::Orphan& orphan, const QString& name) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Recover Unsaved Work"),
                  QStringLiteral("The kept copy of %1 could not be read. It may have been cut "
                                 "short, or written by another version of Talvex.\n\n%2 is "
                                 "left as it is.")
                      .arg(name, orphan.originalPath.isEmpty() ? QStringLiteral("Nothing")
                                                               : orphan.originalPath),
                  QMessageBox::Discard | QMessageBox::Cancel, this);
  box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Keep for Later"));
  box.setDefaultButton(QMessageBox::Cancel);
  if (box.exec() == QMessageBox::Discard) m_recovery->Discard(orphan.key);
}

Document* MainWindow::Attach(Document* document) {
  document->setParent(this);
  document->SetWindow(this);
  m_documents[document] = Windows{};
  connect(document, &Document::ModifiedChanged, this, [this, document] { UpdateTitles(document); });
  connect(document, &Document::RedrawRequested, this, &MainWindow::WakeIdle);
  connect(document, &Document::RedrawRequested, this, &MainWindow::UpdateUndoActions);
  SetViewShown(document, true);
  m_documents.at(document).view->showMaximized();
  WakeIdle();
  return document;
}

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
      QTimer::singleShot(0, this, [this, other = QPointer<QMdiSubWindow>(other)] {
        if (other != nullptr) m_area->setActiveSubWindow(other);
      });
      UpdateActions();
    }
  });
}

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

void MainWindow::HideWindow(Document* document, QMdiSubWindow*& window) {
  const Windows& windows = m_documents.at(document);
  // Hiding a world's last window from the View menu is not closing the world
  // (File > Close does that): its other window opens in its place.
  const bool hidingView = &window == &windows.view;
  if (hidingView && windows.console == nullptr) SetConsoleShown(document, true);
  if (!hidingView && windows.view == nullptr) SetViewShown(document, true);
  QMdiSubWindow* closing = window;
  window = nullptr;
  closing->close();
}

void MainWindow::SetViewShown(Document* document, bool shown) {
  Windows& windows = m_documents.at(document);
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
      m_objectMenu->exec(at);
    });
    windows.view->show();
    view->setFocus();
  }
  UpdateTitles(document);
  UpdateActions();
}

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
  const QString title =
      document->Title() + (document->Modified() ? QStringLiteral("*") : "") +
      (document->Sim().StudentLesson() ? QStringLiteral(" (student lesson)") : "");
  if (found->second.view != nullptr) {
    found->second.view->setWindowTitle(title + QStringLiteral(":Simulation View"));
  }
  if (found->second.console != nullptr) {
    found->second.console->setWindowTitle(title + QStringLiteral(":Console"));
  }
}

bool MainWindow::ConfirmClose(Document* document) {
  if (!document->Modified()) return true;
  const auto answer = QMessageBox::question(
      this, QStringLiteral("Talvex"), QStringLiteral("Save changes to %1?").arg(document->Title()),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::No) return true;
  return SaveDocument(document, false);
}

void MainWindow::CloseDocument(Document* document) {
  const auto found = m_documents.find(document);
  if (found == m_documents.end()) return;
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

bool MainWindow::SaveDocument(Document* document, bool askForName) {
  QString path = document->Path();
  const bool locked = document->Sim().StudentLesson();
  if (askForName || path.isEmpty() || locked) {
    path = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), path,
                                        QStringLiteral("Talvex worlds (*.vxw);;All files (*)"));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".vxw");
    if (locked && SameFile(path, document->Path())) {
      QMessageBox::information(this, QStringLiteral("Save As"),
                               QStringLiteral("A student lesson is never saved over itself. "
                                              "Choose another name."));
      return false;
    }
  }
  if (document->WouldReplaceNewerFile(path)) {
    QMessageBox ask(QMessageBox::Warning, QStringLiteral("Save"),
                    QStringLiteral("%1 was changed after this copy of your work was kept.\n\n"
                                   "Replace it with the restored world, or save the restored "
                                   "world under another name?")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    ask.button(QMessageBox::Yes)->setText(QStringLiteral("&Replace"));
    ask.button(QMessageBox::No)->setText(QStringLiteral("Save &As..."));
    ask.setDefaultButton(QMessageBox::No);
    const int answer = ask.exec();
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::No) return SaveDocument(document, true);
  }
  if (!document->Save(path)) return false;
  AddRecent(path);
  UpdateTitles(document);
  return true;
}

void MainWindow::ExportWebPage(Document* document) {
  const QString title = QStringLiteral("Export as Web Page");
  QString name = QFileInfo(document->Path()).completeBaseName();
  if (name.isEmpty()) name = document->Title();
  const QString path = QFileDialog::getSaveFileName(this, title, name + QStringLiteral(".html"),
                                                    QStringLiteral("Web pages (*.html)"));
  if (path.isEmpty()) return;
  std::ostringstream lesson;
  document->Sim().WriteScript(lesson);
  std::string error;
  std::optional<std::string> page;
  if (const std::optional<WebPlayerParts> parts =
          ReadWebPlayerParts(DefaultWebBuildFolder(), error)) {
    page =
        OneFileLesson(*parts, lesson.str(), (name + QStringLiteral(".vxw")).toStdString(), error);
  }
  if (!page) {
    QMessageBox::warning(
        this, title, QStringLiteral("Could not export: %1.").arg(QString::fromStdString(error)));
    return;
  }
  // Written whole or not at all.
  if (WriteFileAtomically(path.toStdString(), *page) != FileWriteResult::Ok) {
    QMessageBox::warning(this, title, QStringLiteral("Could not write %1.").arg(path));
  }
}

void MainWindow::ExportPicture(Document* document) {
  SimView* view = ViewOf(document);
  if (view == nullptr) return;
  const QString title = QStringLiteral("Export Picture");
  QString name = QFileInfo(document->Path()).completeBaseName();
  if (name.isEmpty()) name = document->Title();
  const QString png = QStringLiteral("PNG image (*.png)"),
                svg = QStringLiteral("SVG drawing (*.svg)");
  QString filter = png;
  QString path = QFileDialog::getSaveFileName(this, title, name + QStringLiteral(".png"),
                                              png + QStringLiteral(";;") + svg, &filter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) {
    path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  }
  bool written = false;
  if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
    written = WriteFileAtomically(path.toStdString(), view->SvgPicture()) == FileWriteResult::Ok;
  } else {
    QStringList sizes;
    for (int scale = 1; scale <= 4; ++scale) {
      sizes << QStringLiteral("%1 × the view: %2 × %3 pixels%4")
                   .arg(scale)
                   .arg(scale * view->width())
                   .arg(scale * view->height())
                   .arg(scale == 2 ? QStringLiteral(" (sharp on slides)") : QString());
    }
    bool chosen = false;
    const QString size =
        QInputDialog::getItem(this, title, QStringLiteral("Size:"), sizes, 1, false, &chosen);
    if (!chosen) return;
    const QImage picture = view->Picture(static_cast<double>(sizes.indexOf(size) + 1));
    // Written whole or not at all: an unwritable place leaves nothing behind.
    QSaveFile file(path);
    written = file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
  }
  if (!written) QMessageBox::warning(this, title, QStringLiteral("Could not write %1.").arg(path));
}

void MainWindow::CopyGraphData(Document* document) {
  const std::optional<std::string> text =
      GraphDataToCopy(document->Sim(), document->Title().toStdString());
  if (!text) {
    QMessageBox::information(this, QStringLiteral("Copy Graph Data"),
                             QStringLiteral("Select the graph whose data to copy."));
    return;
  }
  QApplication::clipboard()->setText(QString::fromStdString(*text));
}

void MainWindow::OpenDialog() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                   QStringLiteral("Talvex worlds (*.vxw);;All files (*)"));
  if (!path.isEmpty()) OpenDocument(path);
}

void MainWindow::AddRecent(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  m_recent.removeAll(absolute);
  m_recent.prepend(absolute);
  while (m_recent.size() > kRecentFiles) m_recent.removeLast();
  RebuildRecentMenu();
}

void MainWindow::RebuildRecentMenu() {
  if (m_recentMenu == nullptr) return;
  m_recentMenu->clear();
  for (int k = 0; k < m_recent.size(); ++k) {
    const QString path = m_recent[k];
    m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(QFileInfo(path).fileName()),
                            this, [this, path] { OpenDocument(path); });
  }
  m_recentMenu->setEnabled(!m_recent.isEmpty());
}

// ---- Menus and commands ---------------------------------------------------------

void MainWindow::AddCommand(QMenu* menu, MenuCommand command, const QString& text,
                            const QKeySequence& shortcut) {
  QAction* action = menu->addAction(text);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, [this, command] { RunMenuCommand(command); });
  m_commandActions[command] = action;
}

void MainWindow::BuildMenus() {
  QStyle* style = this->style();
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* newAction =
      file->addAction(style->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&New"),
                      QKeySequence::New, this, [this] { NewDocument(); });
  QAction* openAction =
      file->addAction(style->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("&Open..."),
                      QKeySequence::Open, this, [this] { OpenDialog(); });
  QAction* saveAction = m_saveAction =
      file->addAction(style->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Save"),
                      QKeySequence::Save, this, [this] {
                        if (Document* d = ActiveDocument()) SaveDocument(d, false);
                      });
  file->addAction(QStringLiteral("Save &As..."), this, [this] {
    if (Document* d = ActiveDocument()) SaveDocument(d, true);
  });
  m_saveStudentAction = file->addAction(QStringLiteral("Save as Student &Lesson..."), this, [this] {
    if (Document* d = ActiveDocument()) SaveAsStudentLesson(d);
  });
  m_unlockAction = file->addAction(QStringLiteral("Unloc&k Lesson for Editing..."), this, [this] {
    if (Document* d = ActiveDocument()) UnlockLesson(d);
  });
  file->addAction(QStringLiteral("Export as &Web Page..."), this, [this] {
    if (Document* d = ActiveDocument()) ExportWebPage(d);
  });
  file->addAction(QStringLiteral("Export Pict&ure..."), this, [this] {
    if (Document* d = ActiveDocument()) ExportPicture(d);
  });
  file->addSeparator();
  QAction* printAction = file->addAction(style->standardIcon(QStyle::SP_FileDialogDetailedView),
                                         QStringLiteral("&Print..."), QKeySequence::Print, this,
                                         [this] { Print(false); });
  file->addAction(QStringLiteral("Print Pre&view"), this, [this] { Print(true); });
  file->addAction(QStringLiteral("&Close"), this, [this] {
    if (Document* d = ActiveDocument(); d != nullptr && ConfirmClose(d)) CloseDocument(d);
  });
  file->addSeparator();
  m_recentMenu = file->addMenu(QStringLiteral("Recent &Files"));
  RebuildRecentMenu();
  file->addSeparator();
  file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

  // Edit acts on the console's entry line when it has the focus.
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  m_editMenu = edit;
  const auto entry = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
  // Undo and Redo take back the console line's typing while it has some,
  // otherwise the world's changes.
  m_undoAction = edit->addAction(QStringLiteral("&Undo"), QKeySequence::Undo, this, [this, entry] {
    if (QLineEdit* line = entry(); line != nullptr && line->isUndoAvailable()) {
      line->undo();
    } else if (Document* d = ActiveDocument()) {
      d->Sim().Undo();
      AfterCommand(d);
    }
  });
  m_redoAction = edit->addAction(QStringLiteral("&Redo"), this, [this, entry] {
    if (QLineEdit* line = entry(); line != nullptr && line->isRedoAvailable()) {
      line->redo();
    } else if (Document* d = ActiveDocument()) {
      d->Sim().Redo();
      AfterCommand(d);
    }
  });
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
    if (!redoKeys.contains(key)) redoKeys.append(key);
  }
  m_redoAction->setShortcuts(redoKeys);
  connect(edit, &QMenu::aboutToShow, this, &MainWindow::UpdateUndoActions);
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::UpdateUndoActions);
  edit->addSeparator();
  m_cutAction = edit->addAction(QStringLiteral("Cu&t"), QKeySequence::Cut, this, [entry] {
    if (QLineEdit* line = entry()) line->cut();
  });
  m_copyAction = edit->addAction(QStringLiteral("&Copy"), QKeySequence::Copy, this, [entry] {
    if (QLineEdit* line = entry()) line->copy();
  });
  m_pasteAction = edit->addAction(QStringLiteral("&Paste"), QKeySequence::Paste, this, [entry] {
    if (QLineEdit* line = entry()) line->paste();
  });
  edit->addSeparator();
  edit->addAction(QStringLiteral("Copy &Graph Data"), this, [this] {
    if (Document* d = ActiveDocument()) CopyGraphData(d);
  });
  edit->addAction(QStringLiteral("Copy P&icture"), this, [this] {
    Document* d = ActiveDocument();
    if (SimView* view = d != nullptr ? ViewOf(d) : nullptr) {
      QApplication::clipboard()->setImage(view->Picture(2));
    }
  });

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  m_viewSimulation = view->addAction(QStringLiteral("&Simulation"));
  m_viewSimulation->setCheckable(true);
  connect(m_viewSimulation, &QAction::triggered, this, [this](bool on) {
    if (Document* d = ActiveDocument()) SetViewShown(d, on);
    UpdateActions();
  });
  m_viewConsole = view->addAction(QStringLiteral("&Command Console"));
  m_viewConsole->setCheckable(true);
  connect(m_viewConsole, &QAction::triggered, this, [this](bool on) {
    if (Document* d = ActiveDocument()) SetConsoleShown(d, on);
    UpdateActions();
  });

  QMenu* object = menuBar()->addMenu(QStringLiteral("&Object"));
  m_objectMenu = object;
  m_drawMenu = object->addMenu(QStringLiteral("&Draw"));
  m_typePropertiesMenu = object->addMenu(QStringLiteral("Type &Properties"));
  connect(m_drawMenu, &QMenu::aboutToShow, this, [this] { FillTypeMenu(m_drawMenu, true); });
  connect(m_typePropertiesMenu, &QMenu::aboutToShow, this,
          [this] { FillTypeMenu(m_typePropertiesMenu, false); });
  m_newTypeMenu = object->addMenu(QStringLiteral("&New Type Of"));
  for (const Category category : KindsInMenuOrder()) {
    m_newTypeMenu->addAction(QString::fromUtf8(kKinds[category].menuLabel), this, [this, category] {
      Document* document = ActiveDocument();
      if (document == nullptr || !MenuState(document->Sim(), MenuCommand::NewType).enabled) return;
      NewTypeOf(document->Sim(), category);
      AfterCommand(document);
    });
  }
  AddCommand(object, MenuCommand::Interactions, QStringLiteral("&Interactions..."));
  object->addSeparator();
  AddCommand(object, MenuCommand::Properties, QStringLiteral("P&roperties..."));
  AddCommand(object, MenuCommand::DeleteSelected, QStringLiteral("Delete &Selected\tDel"));
  AddCommand(object, MenuCommand::DeleteAll, QStringLiteral("Delete &All"));
  AddCommand(object, MenuCommand::DeleteAllOfType, QStringLiteral("Delete All of Type..."));
  AddCommand(object, MenuCommand::DeleteType, QStringLiteral("Delete &Type..."));
  object->addSeparator();
  AddCommand(object, MenuCommand::ResolveMultipleSelection,
             QStringLiteral("Res&olve Multiple Selection..."));
  // Also where a right-click on a graph leads.
  object->addSeparator();
  object->addAction(QStringLiteral("&Copy Graph Data"), this, [this] {
    if (Document* d = ActiveDocument()) CopyGraphData(d);
  });

  QMenu* simulation = menuBar()->addMenu(QStringLiteral("&Simulation"));
  AddCommand(simulation, MenuCommand::RunSimulation, QStringLiteral("&Run Simulation"));
  m_asFastAsPossible = simulation->addAction(QStringLiteral("Run as Fast as Possi&ble"));
  m_asFastAsPossible->setCheckable(true);
  m_asFastAsPossible->setWhatsThis(
      QStringLiteral("Runs the world as fast as this computer allows, not at its own pace. "
                     "The status line shows the pace achieved. Not recorded in the lesson."));
  connect(m_asFastAsPossible, &QAction::toggled, this, [this](bool on) {
    if (Document* d = ActiveDocument()) {
      d->Sim().Stepping().SetAsFastAsPossible(on);
      WakeIdle();
    }
  });
  simulation->addSeparator();
  AddCommand(simulation, MenuCommand::ReplayFromStart, QStringLiteral("R&eplay Script from Start"));
  AddCommand(simulation, MenuCommand::FastForward, QStringLiteral("&Fast Forward Script"));
  AddCommand(simulation, MenuCommand::PlayFromHere, QStringLiteral("&Play Script from Here"));
  AddCommand(simulation, MenuCommand::RecordActions, QStringLiteral("Re&cord Actions"));
  AddCommand(simulation, MenuCommand::PauseScript, QStringLiteral("Pa&use Script"));
  AddCommand(simulation, MenuCommand::StopReplay, QStringLiteral("&Stop Script Replay"));
  AddCommand(simulation, MenuCommand::InsertScriptDelay, QStringLiteral("&Insert Script Delay"));
  simulation->addSeparator();
  AddCommand(simulation, MenuCommand::StartScriptAndSimulation,
             QStringLiteral("St&art Script and Simulation"));
  AddCommand(simulation, MenuCommand::StopScriptAndSimulation,
             QStringLiteral("St&op Script and Simulation"));
  simulation->addSeparator();
  AddCommand(simulation, MenuCommand::Reset, QStringLiteral("Rese&t..."));
  AddCommand(simulation, MenuCommand::SystemProperties, QStringLiteral("S&ystem Properties..."));
  AddCommand(simulation, MenuCommand::SizeAndScaling, QStringLiteral("Si&ze and Scaling..."));
  AddCommand(simulation, MenuCommand::GridSettings, QStringLiteral("&Grid Settings..."));
  for (MenuCommand checkable :
       {MenuCommand::RunSimulation, MenuCommand::FastForward, MenuCommand::PlayFromHere,
        MenuCommand::RecordActions, MenuCommand::PauseScript, MenuCommand::StopReplay}) {
    m_commandActions[checkable]->setCheckable(true);
  }

  QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
  // Cascade, Tile, then every open window by number, the active one ticked.
  connect(window, &QMenu::aboutToShow, this, [this, window] {
    window->clear();
    window->addAction(QStringLiteral("&Cascade"), m_area, &QMdiArea::cascadeSubWindows);
    window->addAction(QStringLiteral("&Tile"), m_area, &QMdiArea::tileSubWindows);
    const QList<QMdiSubWindow*> open = m_area->subWindowList();
    if (!open.isEmpty()) window->addSeparator();
    for (qsizetype k = 0; k < open.size(); ++k) {
      QMdiSubWindow* sub = open[k];
      const QString number = k < 9 ? QStringLiteral("&%1 ").arg(k + 1) : QString();
      QAction* item = window->addAction(number + sub->windowTitle(), this,
                                        [this, sub] { m_area->setActiveSubWindow(sub); });
      item->setCheckable(true);
      item->setChecked(sub == m_area->activeSubWindow());
    }
  });
  emit window->aboutToShow();
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&Index"), QKeySequence::HelpContents, this,
                  [] { ShowHelp(QString::fromUtf8(help_topic::kIndex)); });
  QAction* contextHelp = QWhatsThis::createAction(this);
  contextHelp->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
  help->addAction(contextHelp);
  help->addSeparator();
  QAction* about =
      help->addAction(QStringLiteral("&About Talvex..."), this, &MainWindow::ShowAbout);

  QToolBar* tools = addToolBar(QStringLiteral("Standard"));
  tools->setObjectName(QStringLiteral("Standard"));
  tools->addAction(newAction);
  tools->addAction(openAction);
  tools->addAction(saveAction);
  tools->addAction(printAction);
  tools->addSeparator();
  const struct {
    MenuCommand command;
    QIcon icon;
    const char* tip;
  } buttons[] = {
      {MenuCommand::RunSimulation, style->standardIcon(QStyle::SP_MediaPlay),
       "Run or stop the simulation"},
      {MenuCommand::StopScriptAndSimulation, style->standardIcon(QStyle::SP_MediaStop),
       "Stop script and simulation"},
      {MenuCommand::StartScriptAndSimulation, PaintedIcon(ToolbarPicture::StartScriptAndRun),
       "Start script and simulation"},
      {MenuCommand::ReplayFromStart, style->standardIcon(QStyle::SP_MediaSkipBackward),
       "Replay script from start"},
      {MenuCommand::FastForward, style->standardIcon(QStyle::SP_MediaSeekForward),
       "Fast forward script"},
      {MenuCommand::PlayFromHere, PaintedIcon(ToolbarPicture::PlayFromHere),
       "Play script from here"},
      {MenuCommand::RecordActions, style->standardIcon(QStyle::SP_DialogYesButton),
       "Record actions"},
      {MenuCommand::PauseScript, style->standardIcon(QStyle::SP_MediaPause), "Pause script"},
      {MenuCommand::StopReplay, style->standardIcon(QStyle::SP_BrowserStop), "Stop script replay"},
  };
  for (const auto& button : buttons) {
    QAction* action = m_commandActions.at(button.command);
    action->setIcon(button.icon);
    action->setToolTip(QString::fromUtf8(button.tip));
    action->setStatusTip(QString::fromUtf8(button.tip));
    tools->addAction(action);
    if (button.command == MenuCommand::RunSimulation ||
        button.command == MenuCommand::StartScriptAndSimulation) {
      tools->addSeparator();
    }
  }
  tools->addSeparator();
  about->setIcon(style->standardIcon(QStyle::SP_MessageBoxInformation));
  tools->addAction(about);
  tools->addAction(contextHelp);
  connect(simulation, &QMenu::aboutToShow, this, &MainWindow::UpdateActions);
  connect(object, &QMenu::aboutToShow, this, &MainWindow::UpdateActions);
  UpdateActions();
}

void MainWindow::FillTypeMenu(QMenu* menu, bool draw) {
  menu->clear();
  Document* document = ActiveDocument();
  if (document == nullptr) return;
  CSim& sim = document->Sim();
  const bool enabled =
      MenuState(sim, draw ? MenuCommand::Draw : MenuCommand::TypeProperties).enabled;
  // Items carry their type's name: the list may change while the menu is open.
  for (int index = 0; index < sim.TypeCount(); ++index) {
    const QString name = QString::fromStdString(sim.TypeAt(index)->Name());
    QAction* item = menu->addAction(name);
    item->setEnabled(enabled);
    connect(item, &QAction::triggered, this, [this, document, name, draw] {
      if (document != ActiveDocument()) return;
      CSim& world = document->Sim();
      const int chosen = world.TypeIndex(name.toStdString());
      if (chosen < 0) return;
      if (draw) {
        world.ChooseCreateType(chosen);
        if (SimView* view = ViewOf(document)) view->setFocus();
      } else {
        world.EditTypeOf(chosen);
      }
      AfterCommand(document);
    });
  }
  if (sim.TypeCount() == 0) menu->addAction(QStringLiteral("(no types yet)"))->setEnabled(false);
}

void MainWindow::RunMenuCommand(MenuCommand command) {
  Document* document = ActiveDocument();
  if (document == nullptr) return;
  PerformMenuCommand(document->Sim(), command);
  AfterCommand(document);
}

void MainWindow::AfterCommand(Document* document) {
  if (ConsoleView* console = ConsoleOf(document)) console->Refresh();
  if (SimView* view = ViewOf(document)) view->update();
  UpdateActions();
  WakeIdle();
}

void MainWindow::Print(bool preview) {
  Document* document = ActiveDocument();
  SimView* view = document != nullptr ? ViewOf(document) : nullptr;
  if (view == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (preview) {
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, view, &SimView::Print);
    dialog.exec();
  } else {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) view->Print(&printer);
  }
}

void MainWindow::UpdateActions() {
  Document* document = ActiveDocument();
  for (const auto& [command, action] : m_commandActions) {
    if (document == nullptr) {
      action->setEnabled(false);
      action->setChecked(false);
      continue;
    }
    const MenuItemState state = MenuState(document->Sim(), command);
    action->setEnabled(state.enabled);
    if (action->isCheckable()) action->setChecked(state.checked);
  }
  m_asFastAsPossible->setEnabled(document != nullptr);
  {
    const QSignalBlocker quiet(m_asFastAsPossible);  // showing the setting is not choosing it
    m_asFastAsPossible->setChecked(document != nullptr &&
                                   document->Sim().Stepping().AsFastAsPossible());
  }
  m_viewConsole->setEnabled(document != nullptr);
  m_viewSimulation->setEnabled(document != nullptr);
  m_viewConsole->setChecked(document != nullptr && ConsoleOf(document) != nullptr);
  m_viewSimulation->setChecked(document != nullptr && ViewOf(document) != nullptr);
  m_newTypeMenu->setEnabled(document != nullptr &&
                            MenuState(document->Sim(), MenuCommand::NewType).enabled);
  // A student lesson is played, never changed nor saved over itself.
  const bool locked = document != nullptr && document->Sim().StudentLesson();
  m_saveAction->setEnabled(document != nullptr && !locked);
  m_saveStudentAction->setEnabled(document != nullptr && !locked);
  m_unlockAction->setEnabled(locked);
  m_lockLabel->setVisible(locked);
  m_drawMenu->menuAction()->setEnabled(!locked);
  m_typePropertiesMenu->menuAction()->setEnabled(!locked);
  if (ConsoleView* console = document != nullptr ? ConsoleOf(document) : nullptr) {
    console->SetLocked(locked);
  }
  UpdateUndoActions();
}

void MainWindow::UpdateUndoActions() {
  // The shortcuts stay live while the console's line may have typing to take back.
  const bool typing = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
  const Document* document = ActiveDocument();
  const CSim* sim = document != nullptr ? &document->Sim() : nullptr;
  const auto name = [](const char* verb, const std::string& label) {
    return label.empty() ? QString::fromUtf8(verb)
                         : QStringLiteral("%1 %2").arg(QString::fromUtf8(verb),
                                                       QString::fromStdString(label));
  };
  const bool canUndo = sim != nullptr && sim->CanUndo();
  const bool canRedo = sim != nullptr && sim->CanRedo();
  m_undoAction->setText(name("&Undo", canUndo ? sim->Undos().UndoLabel() : std::string()));
  m_redoAction->setText(name("&Redo", canRedo ? sim->Undos().RedoLabel() : std::string()));
  m_undoAction->setEnabled(canUndo || typing);
  m_redoAction->setEnabled(canRedo || typing);
  // They act on the console's line: only while it has the focus, and never
  // in a student lesson, whose console takes no typing.
  const auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  const bool onLine =
      line != nullptr && line->isEnabled() && !(sim != nullptr && sim->StudentLesson());
  m_cutAction->setEnabled(onLine && !line->isReadOnly());
  m_copyAction->setEnabled(onLine);
  m_pasteAction->setEnabled(onLine && !line->isReadOnly());
}

// ---- Idle loop ---------------------------------------------------------------------

void MainWindow::WakeIdle() {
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
  if (document == nullptr || !WantsIdleTime(document->Sim())) {
    m_idle.stop();
    return;
  }
  if (document->Host().ModalOpen()) return;
  m_inIdle = true;
  const RunState before = document->Sim().GetRunState();
  const ReplayState replayBefore = document->Sim().History().State();
  const bool alive = document->Sim().Stepping().IdleStep();
  m_inIdle = false;
  if (!alive || m_documents.count(document) == 0) return;
  if (ConsoleView* console = ConsoleOf(document)) console->Refresh();
  if (SimView* view = ViewOf(document)) view->update();
  if (document->Sim().GetRunState() != before ||
      document->Sim().History().State() != replayBefore) {
    UpdateActions();
  }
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
  settings.setValue(QStringLiteral("Recent File List/Files"), m_recent);
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) OpenDocument(url.toLocalFile());
  }
}

}  // namespace talvex::app
