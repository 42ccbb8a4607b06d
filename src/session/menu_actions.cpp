/*
 * Decides which menu items are enabled and ticked, and carries them out. ItemState settles the
 * items that depend on the front end, the windows or the entry line itself, and passes the rest
 * through kCommandItems to the engine's MenuState. PerformItem asks ItemState first, then handles
 * the items that need no document, then those that do; changes made directly to the world end in a
 * Refresh of the document. Submenus work by key: the entries are built from the current world, and
 * built again when a choice is carried out. The list of recent files is kept here too.
 */
#include "session/menu_actions.h"

#include <algorithm>
#include <filesystem>

#include "engine/sim.h"
#include "model/kinds.h"
#include "objects/editing_support.h"
#include "session/document_session.h"
#include "session/front_end.h"
#include "session/ui_text.h"

namespace talvex {

// Paths beyond kMax are dropped from the end, which holds the oldest. The paths are taken as
// given; only Add normalises them and removes duplicates.
RecentFileList::RecentFileList(std::vector<std::string> paths) : m_paths(std::move(paths)) {
  if (m_paths.size() > kMax) m_paths.resize(kMax);
}

// Puts a path at the front in absolute, normal form, so that two spellings of one file share an
// entry: from /work, both "b.vxw" and "a/../b.vxw" become "/work/b.vxw". If the absolute path
// cannot be found, the path is kept as given.
void RecentFileList::Add(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::string name = error ? path : absolute.lexically_normal().string();
  // Erasing before inserting moves a known file to the front: A B C D with C added becomes C A B
  // D, and adding E then drops D. name is a copy, so path may refer to an element of this very
  // list.
  std::erase(m_paths, name);
  m_paths.insert(m_paths.begin(), name);
  if (m_paths.size() > kMax) m_paths.resize(kMax);
}

namespace {

using enum MenuItem;

struct CommandItem {
  MenuItem item;
  MenuCommand command;
};

// Read in both directions, by EngineCommandOf and ItemOf, so each item and each command should
// stand here once; the first match wins. An item without an entry needs its own case in ItemState
// and PerformItem.
constexpr CommandItem kCommandItems[] = {
    {Draw, MenuCommand::Draw},
    {TypeProperties, MenuCommand::TypeProperties},
    {MenuItem::NewTypeOf, MenuCommand::NewType},
    {Properties, MenuCommand::Properties},
    {DeleteSelected, MenuCommand::DeleteSelected},
    {DeleteAll, MenuCommand::DeleteAll},
    {DeleteAllOfType, MenuCommand::DeleteAllOfType},
    {DeleteType, MenuCommand::DeleteType},
    {Interactions, MenuCommand::Interactions},
    {ResolveMultipleSelection, MenuCommand::ResolveMultipleSelection},
    {RunSimulation, MenuCommand::RunSimulation},
    {ReplayFromStart, MenuCommand::ReplayFromStart},
    {FastForward, MenuCommand::FastForward},
    {PlayFromHere, MenuCommand::PlayFromHere},
    {RecordActions, MenuCommand::RecordActions},
    {PauseScript, MenuCommand::PauseScript},
    {StopReplay, MenuCommand::StopReplay},
    {InsertScriptDelay, MenuCommand::InsertScriptDelay},
    {Reset, MenuCommand::Reset},
    {StartScriptAndSimulation, MenuCommand::StartScriptAndSimulation},
    {StopScriptAndSimulation, MenuCommand::StopScriptAndSimulation},
    {SystemProperties, MenuCommand::SystemProperties},
    {SizeAndScaling, MenuCommand::SizeAndScaling},
    {GridSettings, MenuCommand::GridSettings},
};

// The entry line takes the clipboard items while it has the focus, never in
// a student lesson, whose console takes no typing.
bool OnEntryLine(const MenuContext& context) {
  // With no document open there is no lesson, so the line counts as not locked.
  const bool locked = context.document != nullptr && context.document->Sim().StudentLesson();
  return context.entry.focused && context.entry.enabled && !locked;
}

const char* const kWorldFilter = "Talvex worlds (*.vxw)";

}  // namespace

std::optional<MenuCommand> EngineCommandOf(MenuItem item) {
  for (const CommandItem& entry : kCommandItems) {
    if (entry.item == item) return entry.command;
  }
  return std::nullopt;
}

MenuItem ItemOf(MenuCommand command) {
  for (const CommandItem& entry : kCommandItems) {
    if (entry.command == command) return entry.item;
  }
  return New;  // every command has its item (the menu test walks them all)
}

// The first value returned is enabled, the second ticked. In an open student lesson, for example,
// Save is disabled while Save As and Unlock Lesson are enabled.
MenuItemState ItemState(MenuItem item, const MenuContext& context) {
  const DocumentSession* document = context.document;
  const CSim* sim = document != nullptr ? &document->Sim() : nullptr;
  const bool locked = sim != nullptr && sim->StudentLesson();
  const bool open = document != nullptr;
  switch (item) {
    case New:
    case Open:
    case Exit:
    case Cascade:
    case Tile:
    case Windows:
    case HelpIndex:
    case WhatsThis:
    case About: return {true, false};
    case RecentFiles: return {context.recent != nullptr && !context.recent->Paths().empty(), false};
    // A student lesson is played, never changed nor saved over itself.
    case Save:
    case SaveAsStudentLesson: return {open && !locked, false};
    // locked already implies an open document, so no further test is needed.
    case UnlockLesson: return {locked, false};
    case SaveAs:
    case ExportWebPage:
    case Close:
    case CopyGraphData: return {open, false};
    case ExportPicture:
    case Print:
    case PrintPreview:
    case CopyPicture: return {open && context.viewShown, false};
    // The keys stay live while the entry line may have typing to take back.
    case Undo: return {(sim != nullptr && sim->CanUndo()) || context.entry.focused, false};
    case Redo: return {(sim != nullptr && sim->CanRedo()) || context.entry.focused, false};
    case Cut:
    // Cut and Paste change the line and so need it writable; Copy below works on a read-only line
    // too.
    case Paste: return {OnEntryLine(context) && !context.entry.readOnly, false};
    case Copy: return {OnEntryLine(context), false};
    case ViewSimulation: return {open, open && context.viewShown};
    case ViewConsole: return {open, open && context.consoleShown};
    case Draw:
    // Decided here although both items have engine commands: the submenu can open in any unlocked
    // document, and SubmenuEntries asks the engine whether its entries can be chosen.
    case TypeProperties: return {open && !locked, false};
    // The && keeps sim from being used when no document is open.
    case RunAsFastAsPossible: return {open, open && sim->Stepping().AsFastAsPossible()};
    default: break;
  }
  const std::optional<MenuCommand> command = EngineCommandOf(item);
  if (sim == nullptr || !command) return {false, false};
  return MenuState(*sim, *command);
}

// Adds the name of the step to Undo or Redo: "&Undo" with a step called "Move" gives "&Undo Move".
// The label is read only after CanUndo or CanRedo says there is a step; otherwise the plain label
// stands.
std::string ItemLabel(const MenuRow& row, const MenuContext& context) {
  const CSim* sim = context.document != nullptr ? &context.document->Sim() : nullptr;
  std::string step;
  if (row.item == Undo && sim != nullptr && sim->CanUndo()) step = sim->Undos().UndoLabel();
  if (row.item == Redo && sim != nullptr && sim->CanRedo()) step = sim->Undos().RedoLabel();
  return step.empty() ? UiText(row.label) : UiText(row.label) + ' ' + step;
}

void PerformItem(MenuItem item, const MenuContext& context, FrontEnd& front) {
  if (!ItemState(item, context).enabled) return;
  DocumentSession* document = context.document;
  switch (item) {
    case New: front.StartNewDocument(); return;
    case Open:
      front.ChooseFileToOpen(
          FileChoice{UiText("Open"), {}, {UiText(kWorldFilter), UiText("All files (*)")}},
          [&front](const std::optional<ChosenFile>& chosen) {
            if (chosen) front.OpenFile(chosen->path);
          });
      return;
    case Exit: front.Exit(); return;
    case Cascade:
    case Tile: front.ArrangeWindows(item == Tile); return;
    case HelpIndex: front.ShowHelp(""); return;
    case WhatsThis: front.ShowWhatsThis(); return;
    case About: front.ShowAbout(); return;
    case Cut: front.EditEntry(EntryEdit::Cut); return;
    case Copy: front.EditEntry(EntryEdit::Copy); return;
    case Paste: front.EditEntry(EntryEdit::Paste); return;
    case RecentFiles:
    case Windows: return;  // their entries act
    default: break;
  }
  // Being enabled does not prove that a document is open: focus on the entry line alone enables
  // Undo and Redo.
  if (document == nullptr) return;
  CSim& sim = document->Sim();
  switch (item) {
    case Save:
    case SaveAs: document->Save(front, item == SaveAs); return;
    case SaveAsStudentLesson: document->SaveAsStudentLesson(front); return;
    case UnlockLesson: document->Unlock(front); return;
    case ExportWebPage: document->ExportWebPage(front, context.webBuildFolder); return;
    case ExportPicture: document->ExportPicture(front); return;
    case Print:
    case PrintPreview: front.Print(*document, item == PrintPreview); return;
    case Close:
      // The document is closed only if the answer allows it, and both it and front must still
      // exist when the answer comes.
      document->ConfirmClose(front, [&front, document](bool mayClose) {
        if (mayClose) front.CloseDocument(*document);
      });
      return;
    case CopyGraphData: document->CopyGraphData(front); return;
    case CopyPicture: front.CopyPicture(*document); return;
    // Undo and Redo take back the entry line's typing while it has some,
    // otherwise the world's changes.
    case Undo:
      if (context.entry.focused && context.entry.canUndo) {
        front.EditEntry(EntryEdit::Undo);
        return;
      }
      sim.Undo();
      break;
    case Redo:
      if (context.entry.focused && context.entry.canRedo) {
        front.EditEntry(EntryEdit::Redo);
        return;
      }
      sim.Redo();
      break;
    case ViewSimulation: front.ShowView(*document, !context.viewShown); return;
    case ViewConsole: front.ShowConsole(*document, !context.consoleShown); return;
    case RunAsFastAsPossible:
      // Flips the setting on the stepping object itself, with no engine command; the item has no
      // entry in kCommandItems.
      sim.Stepping().SetAsFastAsPossible(!sim.Stepping().AsFastAsPossible());
      break;
    default:
      if (const std::optional<MenuCommand> command = EngineCommandOf(item)) {
        PerformMenuCommand(sim, *command);
      }
      break;
  }
  // Reached only by the cases that break: Undo and Redo of the world, the fast setting and the
  // engine commands. The other cases have returned.
  front.Refresh(*document);
}

std::vector<SubmenuEntry> SubmenuEntries(Submenu submenu, const MenuContext& context) {
  std::vector<SubmenuEntry> entries;
  const CSim* sim = context.document != nullptr ? &context.document->Sim() : nullptr;
  switch (submenu) {
    case Submenu::TypesToDraw:
    case Submenu::TypesToEdit: {
      if (sim == nullptr) return entries;
      // Both answers are needed: ItemState rules out a student lesson, and MenuState adds the
      // engine's own conditions for the command.
      const bool enabled =
          ItemState(submenu == Submenu::TypesToDraw ? Draw : TypeProperties, context).enabled &&
          MenuState(*sim, submenu == Submenu::TypesToDraw ? MenuCommand::Draw
                                                          : MenuCommand::TypeProperties)
              .enabled;
      for (int index = 0; index < sim->TypeCount(); ++index) {
        const std::string& name = sim->TypeAt(index)->Name();
        entries.push_back({name, name, enabled});
      }
      // A placeholder keeps the submenu from being empty. It is disabled, so PerformSubmenuEntry
      // passes over it.
      if (entries.empty()) entries.push_back({UiText("(no types yet)"), {}, false});
      return entries;
    }
    case Submenu::Kinds:
      // The same kinds in every world: the submenu's own item is what is
      // enabled or not, and a choice is checked when it is made.
      for (const Category category : KindsInMenuOrder()) {
        // The key is the category's number as text, which PerformSubmenuEntry turns back into a
        // number.
        entries.push_back(
            {UiText(kKinds[category].menuLabel), std::to_string(static_cast<int>(category)), true});
      }
      return entries;
    case Submenu::RecentFiles: {
      if (context.recent == nullptr) return entries;
      const std::vector<std::string>& paths = context.recent->Paths();
      for (size_t k = 0; k < paths.size(); ++k) {
        // Shows a numbered file name and keeps the full path as key: "/lessons/spring.vxw" in
        // first place reads "&1 spring.vxw". Files of the same name in different folders stay
        // distinct by their keys.
        entries.push_back({"&" + std::to_string(k + 1) + " " +
                               std::filesystem::path(paths[k]).filename().string(),
                           paths[k], true});
      }
      return entries;
    }
    case Submenu::None:
    case Submenu::Windows: return entries;  // the front end's own windows
  }
  return entries;
}

// Carries out the entry with this key if the list, built anew, still has it enabled. A type
// deleted while the menu was open matches nothing, and nothing happens.
void PerformSubmenuEntry(Submenu submenu, const std::string& key, const MenuContext& context,
                         FrontEnd& front) {
  // Comes before the document test because a recent file can be opened with no document open. The
  // key is the path itself.
  if (submenu == Submenu::RecentFiles) {
    front.OpenFile(key);
    return;
  }
  DocumentSession* document = context.document;
  if (document == nullptr) return;
  CSim& sim = document->Sim();
  // The entries for kinds are always enabled, so the submenu's own item has to be asked here.
  if (submenu == Submenu::Kinds && !ItemState(MenuItem::NewTypeOf, context).enabled) return;
  for (const SubmenuEntry& entry : SubmenuEntries(submenu, context)) {
    if (entry.key != key || !entry.enabled) continue;
    if (submenu == Submenu::Kinds) {
      // The key has just matched one written by std::to_string, so std::stoi can read it. The
      // qualifier picks the function, since using enum also brings in a menu item named NewTypeOf.
      talvex::NewTypeOf(sim, std::stoi(key));
    } else {
      // The index is looked up by name now, because positions can shift when types are added or
      // deleted.
      const int chosen = sim.TypeIndex(key);
      if (chosen < 0) return;
      if (submenu == Submenu::TypesToDraw) {
        sim.ChooseCreateType(chosen);
        front.FocusView(*document);
      } else {
        sim.EditTypeOf(chosen);
      }
    }
    front.Refresh(*document);
    return;
  }
}

}  // namespace talvex
