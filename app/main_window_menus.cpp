// The menus and the toolbar, built in a loop from the core's table; what an
// item does and when it is enabled are the core's.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QWhatsThis>

#include "console_view.h"
#include "document.h"
#include "main_window.h"
#include "session/ui_text.h"
#include "session/web_build_folder.h"
#include "sim_view.h"
#include "toolbar_icons.h"

namespace talvex::app {
namespace {

// Labels, titles and tips from the core's tables pass through UiText here before Qt shows them.
QString Text(std::string_view text) { return QString::fromStdString(UiText(text)); }

// Collects a row's shortcuts: the platform's bindings for its standard key first, then the row's
// own keys. The order matters because QAction takes the first of the list as its primary shortcut,
// the one a menu shows. A row's own key is therefore shown only where the platform binds nothing
// to the standard key.
QList<QKeySequence> Shortcuts(const MenuRow& row) {
  QList<QKeySequence> keys;
  switch (row.standardKey) {
    case StandardKey::None: break;
    case StandardKey::New: keys = QKeySequence::keyBindings(QKeySequence::New); break;
    case StandardKey::Open: keys = QKeySequence::keyBindings(QKeySequence::Open); break;
    case StandardKey::Save: keys = QKeySequence::keyBindings(QKeySequence::Save); break;
    case StandardKey::Print: keys = QKeySequence::keyBindings(QKeySequence::Print); break;
    case StandardKey::Undo: keys = QKeySequence::keyBindings(QKeySequence::Undo); break;
    case StandardKey::Redo: keys = QKeySequence::keyBindings(QKeySequence::Redo); break;
    case StandardKey::Cut: keys = QKeySequence::keyBindings(QKeySequence::Cut); break;
    case StandardKey::Copy: keys = QKeySequence::keyBindings(QKeySequence::Copy); break;
    case StandardKey::Paste: keys = QKeySequence::keyBindings(QKeySequence::Paste); break;
    case StandardKey::Help: keys = QKeySequence::keyBindings(QKeySequence::HelpContents); break;
  }
  // The table's keys are in Qt's portable notation, which reads the same in every locale.
  for (const QKeySequence& key : QKeySequence::listFromString(
           QString::fromUtf8(row.keys.data(), static_cast<qsizetype>(row.keys.size())),
           QKeySequence::PortableText)) {
    // A row may list a key the platform binds as well: if both give Ctrl+S, it is kept once.
    if (!keys.contains(key)) keys.append(key);
  }
  return keys;
}

// Looks the name up among the style's icons, then among the painted pictures. An unknown name
// gives an empty icon, and a tool button without an icon shows its text instead.
QIcon Icon(QStyle* style, std::string_view name) {
  const struct {
    std::string_view name;
    QStyle::StandardPixmap pixmap;
  } standard[] = {
      {"new", QStyle::SP_FileIcon},
      {"open", QStyle::SP_DialogOpenButton},
      {"save", QStyle::SP_DialogSaveButton},
      {"print", QStyle::SP_FileDialogDetailedView},
      {"run", QStyle::SP_MediaPlay},
      {"stop", QStyle::SP_MediaStop},
      {"replay", QStyle::SP_MediaSkipBackward},
      {"fast-forward", QStyle::SP_MediaSeekForward},
      {"record", QStyle::SP_DialogYesButton},
      {"pause", QStyle::SP_MediaPause},
      {"stop-replay", QStyle::SP_BrowserStop},
      {"about", QStyle::SP_MessageBoxInformation},
  };
  for (const auto& entry : standard) {
    if (entry.name == name) return style->standardIcon(entry.pixmap);
  }
  if (name == "start-script") return PaintedIcon(ToolbarPicture::StartScriptAndRun);
  if (name == "play-from-here") return PaintedIcon(ToolbarPicture::PlayFromHere);
  if (name == "whats-this") {
    // createAction hands over a new action without a parent, so it is freed here. The icon is
    // shared data and outlives it.
    const std::unique_ptr<QAction> usual(QWhatsThis::createAction());
    return usual->icon();
  }
  return {};
}

}  // namespace

// Null for an item without an action of its own. The toolbar loop in BuildMenus and
// UpdateUndoActions use the result unchecked, so each toolbar item and the five edit items need a
// row in the menu table.
QAction* MainWindow::Action(MenuItem item) const {
  const auto found = m_actions.find(item);
  return found == m_actions.end() ? nullptr : found->second;
}

QStringList MainWindow::RecentFiles() const {
  QStringList paths;
  for (const std::string& path : m_recent.Paths()) paths << QString::fromStdString(path);
  return paths;
}

// Describes the present state for the core. The result holds pointers to the active session and to
// m_recent, so it is built afresh for each use and not kept; without an active document the
// document fields stay at their defaults.
MenuContext MainWindow::Context() const {
  MenuContext context;
  Document* document = ActiveDocument();
  if (document != nullptr) {
    context.document = &document->Session();
    context.viewShown = ViewOf(document) != nullptr;
    context.consoleShown = ConsoleOf(document) != nullptr;
  }
  // The line edit with the focus is also the one EditEntry acts on, so the enabled state and the
  // command refer to the same line.
  if (const auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    context.entry = EntryLineState{true, line->isEnabled(), line->isReadOnly(),
                                   line->isUndoAvailable(), line->isRedoAvailable()};
  }
  context.recent = &m_recent;
  context.webBuildFolder = DefaultWebBuildFolder();
  return context;
}

// The context passed in is the state before the command. UpdateActions then builds a new one,
// because the command may have changed the document, the windows or the focus.
void MainWindow::Perform(MenuItem item) {
  PerformItem(item, Context(), *this);
  UpdateActions();
  WakeIdle();
}

// Makes one QAction for each plain row and uses the same object in the toolbar, so enabling and
// ticks set once show in both places. The closing UpdateActions uses m_lockLabel, which must exist
// before this is called.
void MainWindow::BuildMenus() {
  for (const MenuRow& row : MenuRows()) {
    // A reference into the map: the first row of a menu finds null and creates it, so the menu bar
    // follows the order in which menus first appear in the table.
    QMenu*& menu = m_menus[row.menu];
    if (menu == nullptr) {
      menu = menuBar()->addMenu(Text(MenuTitle(row.menu)));
      // Labels, ticks and enabling as the menu opens.
      connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateActions);
    }
    if (row.separatorBefore) menu->addSeparator();
    // This row must be the last of its menu. FillWindowMenu counts the entries present now, and
    // whatever comes after them is taken out when the menu opens.
    if (row.submenu == Submenu::Windows) {
      FillWindowMenu(menu);
      continue;
    }
    if (row.submenu != Submenu::None) {
      QMenu* submenu = menu->addMenu(Text(row.label));
      m_submenus[row.submenu] = submenu;
      // The submenu's title is an action too; with it in the map UpdateActions can enable or
      // disable the whole submenu.
      m_actions.emplace(row.item, submenu->menuAction());
      connect(submenu, &QMenu::aboutToShow, this,
              [this, submenu, kind = row.submenu] { FillSubmenu(submenu, kind); });
      continue;
    }
    auto* action = new QAction(Text(row.label), this);
    // Qt draws text after a tab in the shortcut column, so the hint is displayed without binding a
    // key.
    if (!row.keyHint.empty()) {
      action->setText(
          action->text() + QLatin1Char('\t') +
          QString::fromUtf8(row.keyHint.data(), static_cast<qsizetype>(row.keyHint.size())));
    }
    action->setShortcuts(Shortcuts(row));
    action->setCheckable(row.checkable);
    if (!row.whatsThis.empty()) action->setWhatsThis(Text(row.whatsThis));
    // triggered comes from a user's choice and not from setChecked. Qt has already flipped a
    // checkable item by then; the UpdateActions in Perform puts the real setting back on it.
    connect(action, &QAction::triggered, this, [this, item = row.item] { Perform(item); });
    menu->addAction(action);
    m_actions.emplace(row.item, action);
  }
  // Filled now as well as on opening, so that an empty recent list is disabled from the start. The
  // table must have both rows, since at() throws for a missing one.
  FillSubmenu(m_submenus.at(Submenu::RecentFiles), Submenu::RecentFiles);
  FillSubmenu(m_submenus.at(Submenu::Kinds), Submenu::Kinds);

  QToolBar* tools = addToolBar(QStringLiteral("Standard"));
  // QMainWindow saves and restores toolbar positions by object name.
  tools->setObjectName(QStringLiteral("Standard"));
  for (const ToolbarButton& button : ToolbarButtons()) {
    QAction* action = Action(button.item);
    action->setIcon(Icon(style(), button.icon));
    if (!button.tip.empty()) {
      action->setToolTip(Text(button.tip));
      action->setStatusTip(Text(button.tip));
    }
    tools->addAction(action);
    if (button.separatorAfter) tools->addSeparator();
  }
  // Moving into or out of a line edit changes what the edit items apply to, so they are refreshed
  // on each change of focus.
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::UpdateUndoActions);
  UpdateActions();
}

// Rebuilds the entries from the current context. clear() also deletes the old actions, which the
// menu owns, so repeated filling does not pile them up.
void MainWindow::FillSubmenu(QMenu* menu, Submenu submenu) {
  menu->clear();
  const MenuContext context = Context();
  for (const SubmenuEntry& entry : SubmenuEntries(submenu, context)) {
    QAction* item = menu->addAction(QString::fromStdString(entry.label));
    item->setEnabled(entry.enabled);
    // Only the key is captured. The context is taken again when the entry is chosen, as the one
    // used for filling holds pointers that may be out of date by then.
    connect(item, &QAction::triggered, this, [this, submenu, key = entry.key] {
      PerformSubmenuEntry(submenu, key, Context(), *this);
      UpdateActions();
      WakeIdle();
    });
  }
  // UpdateActions skips this item, so its enabling is decided here alone.
  if (submenu == Submenu::RecentFiles) menu->setEnabled(!menu->isEmpty());
}

void MainWindow::FillWindowMenu(QMenu* menu) {
  // Every open window by number after Cascade and Tile, the active one ticked.
  const qsizetype fixed = menu->actions().size();
  connect(menu, &QMenu::aboutToShow, this, [this, menu, fixed] {
    const QList<QAction*> actions = menu->actions();
    // The list is a copy, so removing entries does not shift the indexes. With three fixed
    // entries, removal starts at index 3, the separator of the last opening.
    for (qsizetype k = fixed; k < actions.size(); ++k) {
      menu->removeAction(actions[k]);
      // The separator and window entries belong to the menu and are deleted; an action owned by
      // the main window is only taken out, as m_actions still points to it.
      if (actions[k]->parent() == menu) delete actions[k];
    }
    const QList<QMdiSubWindow*> open = m_area->subWindowList();
    if (open.isEmpty()) return;
    menu->addSeparator();
    for (qsizetype k = 0; k < open.size(); ++k) {
      QMdiSubWindow* sub = open[k];
      // The first nine windows get the mnemonics 1 to 9: k = 0 gives "&1 ". From the tenth on the
      // title stands alone.
      const QString number = k < 9 ? QStringLiteral("&%1 ").arg(k + 1) : QString();
      QAction* item = menu->addAction(number + sub->windowTitle(), this,
                                      [this, sub] { m_area->setActiveSubWindow(sub); });
      item->setCheckable(true);
      item->setChecked(sub == m_area->activeSubWindow());
    }
  });
}

// Brings all that shows the document up to date after a change. The console or the view may be
// closed, and each is then passed over.
void MainWindow::AfterCommand(Document* document) {
  if (ConsoleView* console = ConsoleOf(document)) console->Refresh();
  if (SimView* view = ViewOf(document)) view->update();
  UpdateTitles(document);
  UpdateActions();
  WakeIdle();
}

void MainWindow::UpdateActions() {
  const MenuContext context = Context();
  for (const auto& [item, action] : m_actions) {
    if (item == MenuItem::RecentFiles) continue;  // enabled by its entries
    const MenuItemState state = ItemState(item, context);
    action->setEnabled(state.enabled);
    if (action->isCheckable()) {
      const QSignalBlocker quiet(action);  // showing a setting is not choosing it
      action->setChecked(state.checked);
    }
  }
  // A student lesson is played, never changed nor saved over itself.
  const bool locked = context.document != nullptr && context.document->Sim().StudentLesson();
  m_lockLabel->setVisible(locked);
  if (Document* document = ActiveDocument()) {
    if (ConsoleView* console = ConsoleOf(document)) console->ShowEntryState();
  }
  UpdateUndoActions();
}

// Also called directly when the focus moves, so it takes its own context. Undo and Redo get a new
// text each time because their labels depend on that context; the other three keep the text from
// BuildMenus.
void MainWindow::UpdateUndoActions() {
  const MenuContext context = Context();
  for (const MenuItem item :
       {MenuItem::Undo, MenuItem::Redo, MenuItem::Cut, MenuItem::Copy, MenuItem::Paste}) {
    QAction* action = Action(item);
    action->setEnabled(ItemState(item, context).enabled);
    if (item == MenuItem::Undo || item == MenuItem::Redo) {
      action->setText(QString::fromStdString(ItemLabel(RowOf(item), context)));
    }
  }
}

}  // namespace talvex::app
