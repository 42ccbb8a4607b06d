#pragma once

#include <map>
#include <vector>

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include "engine/menu_commands.h"
#include "recovery_keeper.h"
#include "session/front_end.h"
#include "session/menu_actions.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace talvex::app {

class ConsoleView;
class Document;
class SimView;

// The main frame: documents in a multiple-document area, each with its
// simulation window and, on request, its console; menus, toolbar, status bar;
// and the idle loop that advances the active document's world. The menus
// and what they do come from the front-end core; this window is its Qt face.
class MainWindow : public QMainWindow, private FrontEnd {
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
  QAction* Action(MenuCommand command) const { return Action(ItemOf(command)); }
  QAction* Action(MenuItem item) const;
  QMenu* ObjectMenu() const { return m_menus.at(MenuName::Object); }
  QMenu* DrawMenu() const { return m_submenus.at(Submenu::TypesToDraw); }
  QMenu* EditMenu() const { return m_menus.at(MenuName::Edit); }
  QStringList RecentFiles() const;
  // The About box (Help menu, and at start-up).
  void ShowAbout() override;
  // The Welcome box, unless the user asked not to see it again; remembers the answer.
  static void ShowWelcome(QWidget* parent);
  // One turn of the idle loop (the timer calls it); public for tests.
  void IdleTurn();
  // Brings menu ticks, labels and enabling up to date with the active world.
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

  // ---- documents and their windows (document_windows.cpp)
  // Gives a document (taken over) its simulation window.
  Document* Attach(Document* document);
  // Follows a document's window: its close asks to save when it is the last,
  // its end may end the document.
  void WatchWindow(Document* document, QMdiSubWindow* window, bool isView);
  // Closes one of a document's windows (window is its slot in Windows).
  void HideWindow(Document* document, QMdiSubWindow*& window);
  // A kept copy that does not read back: discarded, or kept for later.
  // True when the document may close (saved, or the user chose not to).
  bool ConfirmClose(Document* document);
  void CloseDocument(Document* document);
  void UpdateTitles(Document* document);
  Document* DocumentOf(const DocumentSession& session) const;

  // ---- menus and toolbar from the core's table (main_window_menus.cpp)
  void BuildMenus();
  void FillSubmenu(QMenu* menu, Submenu submenu);
  void FillWindowMenu(QMenu* menu);
  MenuContext Context() const;
  void Perform(MenuItem item);
  // Refreshes a document's windows, the menus and the idle loop after a command.
  void AfterCommand(Document* document);
  void WakeIdle();

  // ---- what the core asks of the desktop (qt_front_end.cpp)
  void Ask(const Question& question, std::function<void(int)> answered) override;
  void ChooseFileToOpen(const FileChoice& choice,
                        std::function<void(std::optional<ChosenFile>)> chosen) override;
  void ChooseFileToSave(const FileChoice& choice,
                        std::function<void(std::optional<ChosenFile>)> chosen) override;
  void ChooseOne(const std::string& title, const std::string& label,
                 const std::vector<std::string>& choices, int preselected,
                 std::function<void(std::optional<int>)> chosen) override;
  void StartNewDocument() override { NewDocument(); }
  void OpenFile(const std::string& path) override;
  void CloseDocument(DocumentSession& document) override;
  void Exit() override;
  void Remember(const std::string& path) override;
  void ShowView(DocumentSession& document, bool shown) override;
  void ShowConsole(DocumentSession& document, bool shown) override;
  void FocusView(DocumentSession& document) override;
  void ArrangeWindows(bool tile) override;
  void Print(DocumentSession& document, bool preview) override;
  void EditEntry(EntryEdit edit) override;
  void SetClipboardText(const std::string& text) override;
  void CopyPicture(DocumentSession& document) override;
  std::optional<std::string> PngPicture(DocumentSession& document, double scale) override;
  ViewPixels ViewSize(DocumentSession& document) override;
  void ShowHelp(const std::string& topic) override;
  void ShowWhatsThis() override;
  void Refresh(DocumentSession& document) override;

  QMdiArea* m_area;
  QLabel* m_status;
  QLabel* m_lockLabel = nullptr;  // shown while the active lesson is a student lesson
  QTimer m_idle;
  bool m_inIdle = false;
  std::map<Document*, Windows> m_documents;
  std::unique_ptr<RecoveryKeeper> m_recovery;
  RecentFileList m_recent;
  std::map<MenuName, QMenu*> m_menus;
  std::map<Submenu, QMenu*> m_submenus;
  // Every item's actions (Copy Graph Data shows in two menus).
  std::multimap<MenuItem, QAction*> m_actions;
};

}  // namespace talvex::app
