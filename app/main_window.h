#pragma once

#include <map>

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include "engine/menu_commands.h"
#include "recovery_keeper.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace talvex::app {

class ConsoleView;
class Document;
class SimView;

// Whether two paths name the same file.
bool SameFile(const QString& a, const QString& b);

// The main frame: documents in a multiple-document area, each with its
// simulation window and, on request, its console; menus, toolbar, status bar;
// and the idle loop that advances the active document's world.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens a document in new windows; false when the file cannot be read.
  bool OpenDocument(const QString& path);
  // Offers to restore the copies of unsaved work a stopped Talvex left.
  void OfferRecovery();
  RecoveryKeeper& Recovery() { return *m_recovery; }
  Document* NewDocument();
  Document* ActiveDocument() const;
  SimView* ViewOf(Document* document) const;
  ConsoleView* ConsoleOf(Document* document) const;
  // Shows or hides a document's console or simulation window; hiding the
  // last one closes the document (after the save question).
  void SetConsoleShown(Document* document, bool shown);
  void SetViewShown(Document* document, bool shown);
  QAction* Action(MenuCommand command) const { return m_commandActions.at(command); }
  QMenu* ObjectMenu() const { return m_objectMenu; }
  QMenu* DrawMenu() const { return m_drawMenu; }
  QMenu* EditMenu() const { return m_editMenu; }
  const QStringList& RecentFiles() const { return m_recent; }
  // The About box (Help menu, and at start-up).
  void ShowAbout();
  // The Welcome box, unless the user asked not to see it again; remembers the answer.
  static void ShowWelcome(QWidget* parent);
  // One turn of the idle loop (the timer calls it); public for tests.
  void IdleTurn();
  // Brings menu ticks and enabling up to date with the active world.
  void UpdateActions();
  // The Edit menu's Undo and Redo: enabled, and naming what they take back.
  void UpdateUndoActions();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct Windows {
    QMdiSubWindow* view = nullptr;
    QMdiSubWindow* console = nullptr;
  };

  // Gives a document (taken over) its simulation window.
  Document* Attach(Document* document);
  // Follows a document's window: its close asks to save when it is the last,
  // its end may end the document.
  void WatchWindow(Document* document, QMdiSubWindow* window, bool isView);
  // Closes one of a document's windows (window is its slot in Windows).
  void HideWindow(Document* document, QMdiSubWindow*& window);
  void BuildMenus();
  void AddCommand(QMenu* menu, MenuCommand command, const QString& text,
                  const QKeySequence& shortcut = {});
  void RunMenuCommand(MenuCommand command);
  // Refreshes a document's windows, the menus and the idle loop after a command.
  void AfterCommand(Document* document);
  // The Draw or Type Properties submenu: one item per type of the active world.
  void FillTypeMenu(QMenu* menu, bool draw);
  // Prints the active world's view, or shows the preview first.
  void Print(bool preview);
  void OpenDialog();
  bool SaveDocument(Document* document, bool askForName);
  // A kept copy that does not read back: discarded, or kept for later.
  void OfferUnreadableCopy(const RecoveryKeeper::Orphan& orphan, const QString& name);
  // A locked copy of the lesson for students; the document stays as it is.
  void SaveAsStudentLesson(Document* document);
  // Unlocks a student lesson for editing, after asking.
  void UnlockLesson(Document* document);
  // The document as one HTML file that plays it in a browser (after make web).
  void ExportWebPage(Document* document);
  // The simulation area as PNG (at a chosen scale) or SVG.
  void ExportPicture(Document* document);
  // The selected (or only) graph's data onto the clipboard, tab-separated.
  void CopyGraphData(Document* document);
  // True when the document may close (saved, or the user chose not to).
  bool ConfirmClose(Document* document);
  void CloseDocument(Document* document);
  void AddRecent(const QString& path);
  void RebuildRecentMenu();
  void UpdateTitles(Document* document);
  void WakeIdle();

  QMdiArea* m_area;
  QLabel* m_status;
  QLabel* m_lockLabel = nullptr;  // shown while the active lesson is a student lesson
  QTimer m_idle;
  bool m_inIdle = false;
  std::map<Document*, Windows> m_documents;
  std::map<MenuCommand, QAction*> m_commandActions;
  std::unique_ptr<RecoveryKeeper> m_recovery;
  QMenu* m_recentMenu = nullptr;
  QMenu* m_objectMenu = nullptr;
  QMenu* m_drawMenu = nullptr;
  QMenu* m_typePropertiesMenu = nullptr;
  QMenu* m_newTypeMenu = nullptr;
  QAction* m_viewSimulation = nullptr;
  QAction* m_asFastAsPossible = nullptr;
  QMenu* m_editMenu = nullptr;
  QAction* m_undoAction = nullptr;
  QAction* m_saveAction = nullptr;
  QAction* m_saveStudentAction = nullptr;
  QAction* m_unlockAction = nullptr;
  QAction* m_redoAction = nullptr;
  // Cut, Copy and Paste act on the console's entry line.
  QAction* m_cutAction = nullptr;
  QAction* m_copyAction = nullptr;
  QAction* m_pasteAction = nullptr;
  QAction* m_viewConsole = nullptr;
  QStringList m_recent;
};

}  // namespace talvex::app
