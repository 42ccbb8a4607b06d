#pragma once

#include <string_view>

namespace talvex {

class CSim;

// The commands of the document's Object and Simulation menus.
enum class MenuCommand {
  Draw,
  TypeProperties,
  NewType,
  Properties,
  DeleteSelected,
  DeleteAll,
  DeleteAllOfType,
  DeleteType,
  Interactions,
  ResolveMultipleSelection,
  RunSimulation,
  ReplayFromStart,
  FastForward,
  PlayFromHere,
  RecordActions,
  PauseScript,
  StopReplay,
  InsertScriptDelay,
  Reset,
  StartScriptAndSimulation,
  StopScriptAndSimulation,
  SystemProperties,
  SizeAndScaling,
  GridSettings,
};

struct MenuItemState {
  bool enabled = true;
  bool checked = false;
  friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

// Whether a menu item is enabled and ticked in the world's present state.
MenuItemState MenuState(const CSim& sim, MenuCommand command);

// Performs a menu command of the world; its dialogs and questions go through
// the world's host. False for the commands the desktop program handles
// (files, windows, printing).
bool PerformMenuCommand(CSim& sim, MenuCommand command);

// The message shown when a menu command's line warned or failed.
inline constexpr const char* kMenuCommandWarning = "Warnings or errors occurred -- see Console";

// Submits a line as the person would type it; when it warns or fails, says
// so in a message box (the console has the details).
void SubmitFromMenu(CSim& sim, std::string_view line);

}  // namespace talvex
