#pragma once

#include <span>
#include <string_view>

namespace talvex {

// Every item of the menus and the toolbar.
enum class MenuItem {
  New,
  Open,
  Save,
  SaveAs,
  SaveAsStudentLesson,
  UnlockLesson,
  ExportWebPage,
  ExportPicture,
  Print,
  PrintPreview,
  Close,
  RecentFiles,
  Exit,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  CopyGraphData,
  CopyPicture,
  ViewSimulation,
  ViewConsole,
  Draw,
  TypeProperties,
  NewTypeOf,
  Interactions,
  Properties,
  DeleteSelected,
  DeleteAll,
  DeleteAllOfType,
  DeleteType,
  ResolveMultipleSelection,
  RunSimulation,
  RunAsFastAsPossible,
  ReplayFromStart,
  FastForward,
  PlayFromHere,
  RecordActions,
  PauseScript,
  StopReplay,
  InsertScriptDelay,
  StartScriptAndSimulation,
  StopScriptAndSimulation,
  Reset,
  SystemProperties,
  SizeAndScaling,
  GridSettings,
  Cascade,
  Tile,
  Windows,
  HelpIndex,
  WhatsThis,
  About,
};

enum class MenuName { File, Edit, View, Object, Simulation, Window, Help };

// The platform's usual key for an item, where it has one (Ctrl+S on Linux
// and Windows, Cmd+S on a Mac); the row's keys say it for the others.
enum class StandardKey { None, New, Open, Save, Print, Undo, Redo, Cut, Copy, Paste, Help };

// Items whose entries the core lists when the menu opens.
enum class Submenu { None, TypesToDraw, TypesToEdit, Kinds, RecentFiles, Windows };

struct MenuRow {
  MenuName menu;
  MenuItem item;
  std::string_view label;  // with its access letter ("&Save")
  StandardKey standardKey = StandardKey::None;
  // Keys beyond the standard one, portable text ("Ctrl+Shift+Z, Ctrl+Y").
  std::string_view keys = {};
  // A key the view handles itself, shown beside the label only.
  std::string_view keyHint = {};
  bool checkable = false;
  bool separatorBefore = false;
  Submenu submenu = Submenu::None;
  // Shown in the status line and by What's This.
  std::string_view whatsThis = {};
  // Only where a front end has several windows (the desktop).
  bool desktopOnly = false;
};

// The rows in menu order, each menu's rows together.
std::span<const MenuRow> MenuRows();
std::string_view MenuTitle(MenuName menu);  // "&File", ...
// The row of an item (its first, where it shows in two menus).
const MenuRow& RowOf(MenuItem item);

// A toolbar button, in toolbar order. icon names the picture: the front end
// draws it ("new", "open", "save", "print", "run", "stop",
// "start-script", "replay", "fast-forward", "play-from-here", "record",
// "pause", "stop-replay", "about", "whats-this").
struct ToolbarButton {
  MenuItem item;
  std::string_view icon;
  std::string_view tip;  // empty: the item's label without its access letter
  bool separatorAfter = false;
};
std::span<const ToolbarButton> ToolbarButtons();

// A label without its access letter's mark ("Save &As..." -> "Save As...").
std::string PlainLabel(std::string_view label);

}  // namespace talvex
