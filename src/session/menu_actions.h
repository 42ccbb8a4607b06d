#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/menu_commands.h"
#include "session/menu_table.h"

namespace talvex {

class DocumentSession;
class FrontEnd;

// The console's entry line, as the menus need to know it: Undo and the
// clipboard items act on it while it has the focus.
struct EntryLineState {
  bool focused = false;
  bool enabled = false;
  bool readOnly = false;
  bool canUndo = false;
  bool canRedo = false;
};

// The files opened or saved last, newest first.
class RecentFileList {
 public:
  static constexpr size_t kMax = 4;
  explicit RecentFileList(std::vector<std::string> paths = {});
  void Add(const std::string& path);
  const std::vector<std::string>& Paths() const { return m_paths; }

 private:
  std::vector<std::string> m_paths;
};

// What the menus are decided from: the active document (none when no
// document is open), its windows, the entry line and the recent files.
struct MenuContext {
  DocumentSession* document = nullptr;
  bool viewShown = false;
  bool consoleShown = false;
  EntryLineState entry;
  const RecentFileList* recent = nullptr;
  // Where Export as Web Page finds the browser player.
  std::string webBuildFolder;
};

// Whether an item is enabled and ticked now.
MenuItemState ItemState(MenuItem item, const MenuContext& context);
// The row's label now, translated: Undo and Redo name the step they take back.
std::string ItemLabel(const MenuRow& row, const MenuContext& context);
// Carries out an item, asking through the front end where it must. Items
// that are not enabled do nothing.
void PerformItem(MenuItem item, const MenuContext& context, FrontEnd& front);

// The world's menu command behind an item, and the item of a command.
std::optional<MenuCommand> EngineCommandOf(MenuItem item);
MenuItem ItemOf(MenuCommand command);

// One entry of a submenu the core lists: types to draw or edit, kinds of
// new type, recent files. key names it when it is chosen (a type's name,
// which stays right while the list changes under an open menu).
struct SubmenuEntry {
  std::string label;
  std::string key;
  bool enabled = true;
};
std::vector<SubmenuEntry> SubmenuEntries(Submenu submenu, const MenuContext& context);
void PerformSubmenuEntry(Submenu submenu, const std::string& key, const MenuContext& context,
                         FrontEnd& front);

}  // namespace talvex
