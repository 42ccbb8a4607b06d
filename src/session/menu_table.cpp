/*
 * Holds the menus and the toolbar as constant tables, with the functions that read them. A
 * MenuItem value ties a row or button to the code that decides its state and carries it out, so
 * the tables contain no behaviour. Rows of one menu stand together, in the order they are listed.
 * An ampersand in a label or title marks the letter that follows as its keyboard shortcut;
 * PlainLabel removes these marks for places that show plain text. The texts here are untranslated,
 * and translation is left to whoever shows them.
 */
#include "session/menu_table.h"

#include <array>
#include <string>

#include "script/check.h"

namespace talvex {
namespace {

using enum MenuItem;
using M = MenuName;
using K = StandardKey;

// The adjacent literals join into one string, so each piece but the last must end in a space. The
// view points at a literal, which lives as long as the program.
constexpr std::string_view kFastWhatsThis =
    "Runs the world as fast as this computer allows, not at its own pace. The status line "
    "shows the pace achieved. Not recorded in the lesson.";

// clang-format off
constexpr std::array kRows = {
    MenuRow{M::File, New, "&New", K::New},
    MenuRow{M::File, Open, "&Open...", K::Open},
    MenuRow{M::File, Save, "&Save", K::Save},
    MenuRow{M::File, SaveAs, "Save &As..."},
    MenuRow{M::File, SaveAsStudentLesson, "Save as Student &Lesson..."},
    MenuRow{M::File, UnlockLesson, "Unloc&k Lesson for Editing..."},
    MenuRow{M::File, ExportWebPage, "Export as &Web Page..."},
    MenuRow{M::File, ExportPicture, "Export Pict&ure..."},
    MenuRow{.menu = M::File, .item = Print, .label = "&Print...", .standardKey = K::Print,
            .separatorBefore = true, .desktopOnly = true},
    MenuRow{.menu = M::File, .item = PrintPreview, .label = "Print Pre&view", .desktopOnly = true},
    MenuRow{M::File, Close, "&Close"},
    MenuRow{.menu = M::File, .item = RecentFiles, .label = "Recent &Files", .separatorBefore = true,
            .submenu = Submenu::RecentFiles},
    MenuRow{.menu = M::File, .item = Exit, .label = "E&xit", .separatorBefore = true,
            .desktopOnly = true},

    MenuRow{M::Edit, Undo, "&Undo", K::Undo},
    MenuRow{M::Edit, Redo, "&Redo", K::Redo, "Ctrl+Shift+Z, Ctrl+Y"},
    MenuRow{.menu = M::Edit, .item = Cut, .label = "Cu&t", .standardKey = K::Cut,
            .separatorBefore = true},
    MenuRow{M::Edit, Copy, "&Copy", K::Copy},
    MenuRow{M::Edit, Paste, "&Paste", K::Paste},
    MenuRow{.menu = M::Edit, .item = CopyGraphData, .label = "Copy &Graph Data",
            .separatorBefore = true},
    MenuRow{M::Edit, CopyPicture, "Copy P&icture"},

    MenuRow{.menu = M::View, .item = ViewSimulation, .label = "&Simulation", .checkable = true},
    MenuRow{.menu = M::View, .item = ViewConsole, .label = "&Command Console", .checkable = true},

    MenuRow{.menu = M::Object, .item = Draw, .label = "&Draw", .submenu = Submenu::TypesToDraw},
    MenuRow{.menu = M::Object, .item = TypeProperties, .label = "Type &Properties",
            .submenu = Submenu::TypesToEdit},
    MenuRow{.menu = M::Object, .item = NewTypeOf, .label = "&New Type Of", .submenu = Submenu::Kinds},
    MenuRow{M::Object, Interactions, "&Interactions..."},
    MenuRow{.menu = M::Object, .item = Properties, .label = "P&roperties...",
            .separatorBefore = true},
    MenuRow{.menu = M::Object, .item = DeleteSelected, .label = "Delete &Selected", .keyHint = "Del"},
    MenuRow{M::Object, DeleteAll, "Delete &All"},
    MenuRow{M::Object, DeleteAllOfType, "Delete All of Type..."},
    MenuRow{M::Object, DeleteType, "Delete &Type..."},
    MenuRow{.menu = M::Object, .item = ResolveMultipleSelection,
            .label = "Res&olve Multiple Selection...", .separatorBefore = true},
    // Also where a right-click on a graph leads.
    MenuRow{.menu = M::Object, .item = CopyGraphData, .label = "&Copy Graph Data",
            .separatorBefore = true},

    MenuRow{.menu = M::Simulation, .item = RunSimulation, .label = "&Run Simulation",
            .checkable = true},
    MenuRow{.menu = M::Simulation, .item = RunAsFastAsPossible, .label = "Run as Fast as Possi&ble",
            .checkable = true, .whatsThis = kFastWhatsThis},
    MenuRow{.menu = M::Simulation, .item = ReplayFromStart, .label = "R&eplay Script from Start",
            .separatorBefore = true},
    MenuRow{.menu = M::Simulation, .item = FastForward, .label = "&Fast Forward Script",
            .checkable = true},
    MenuRow{.menu = M::Simulation, .item = PlayFromHere, .label = "&Play Script from Here",
            .checkable = true},
    MenuRow{.menu = M::Simulation, .item = RecordActions, .label = "Re&cord Actions",
            .checkable = true},
    MenuRow{.menu = M::Simulation, .item = PauseScript, .label = "Pa&use Script", .checkable = true},
    MenuRow{.menu = M::Simulation, .item = StopReplay, .label = "&Stop Script Replay",
            .checkable = true},
    MenuRow{M::Simulation, InsertScriptDelay, "&Insert Script Delay"},
    MenuRow{.menu = M::Simulation, .item = StartScriptAndSimulation,
            .label = "St&art Script and Simulation", .separatorBefore = true},
    MenuRow{M::Simulation, StopScriptAndSimulation, "St&op Script and Simulation"},
    MenuRow{.menu = M::Simulation, .item = Reset, .label = "Rese&t...", .separatorBefore = true},
    MenuRow{M::Simulation, SystemProperties, "S&ystem Properties..."},
    MenuRow{M::Simulation, SizeAndScaling, "Si&ze and Scaling..."},
    MenuRow{M::Simulation, GridSettings, "&Grid Settings..."},

    MenuRow{.menu = M::Window, .item = Cascade, .label = "&Cascade", .desktopOnly = true},
    MenuRow{.menu = M::Window, .item = Tile, .label = "&Tile", .desktopOnly = true},
    MenuRow{.menu = M::Window, .item = Windows, .label = "",
            .submenu = Submenu::Windows, .desktopOnly = true},

    MenuRow{M::Help, HelpIndex, "&Index", K::Help},
    MenuRow{.menu = M::Help, .item = WhatsThis, .label = "What's &This?", .keys = "Shift+F1"},
    MenuRow{.menu = M::Help, .item = About, .label = "&About Talvex...", .separatorBefore = true},
};

// The array's size follows from its entries, so a button can be added without changing a count.
// Every item used here also has a row in kRows, which lets RowOf find a label for it; a new
// button's item needs such a row too.
constexpr std::array kButtons = {
    ToolbarButton{New, "new", {}},
    ToolbarButton{Open, "open", {}},
    ToolbarButton{Save, "save", {}},
    ToolbarButton{Print, "print", {}, true},
    ToolbarButton{RunSimulation, "run", "Run or stop the simulation", true},
    ToolbarButton{StopScriptAndSimulation, "stop", "Stop script and simulation"},
    ToolbarButton{StartScriptAndSimulation, "start-script", "Start script and simulation", true},
    ToolbarButton{ReplayFromStart, "replay", "Replay script from start"},
    ToolbarButton{FastForward, "fast-forward", "Fast forward script"},
    ToolbarButton{PlayFromHere, "play-from-here", "Play script from here"},
    ToolbarButton{RecordActions, "record", "Record actions"},
    ToolbarButton{PauseScript, "pause", "Pause script"},
    ToolbarButton{StopReplay, "stop-replay", "Stop script replay", true},
    ToolbarButton{About, "about", {}},
    ToolbarButton{WhatsThis, "whats-this", {}},
};
// clang-format on

}  // namespace

// The span looks into a constant table, so callers may keep it for the whole run. An item can
// occur more than once: CopyGraphData has a row in the Edit menu and another in the Object menu,
// so an item alone does not identify a row.
std::span<const MenuRow> MenuRows() { return kRows; }

// Like the rows, the buttons live in a constant table, and the span stays valid for the whole run.
std::span<const ToolbarButton> ToolbarButtons() { return kButtons; }

// The marked letters F, E, V, O, S, W and H all differ, so each opens one menu; a new title needs
// a letter of its own. A value outside the enumeration gives an empty title.
std::string_view MenuTitle(MenuName menu) {
  switch (menu) {
    case MenuName::File: return "&File";
    case MenuName::Edit: return "&Edit";
    case MenuName::View: return "&View";
    case MenuName::Object: return "&Object";
    case MenuName::Simulation: return "&Simulation";
    case MenuName::Window: return "&Window";
    case MenuName::Help: return "&Help";
  }
  return {};
}

// Returns the first row with the item, so the order of the table matters for an item that has two:
// CopyGraphData gives the Edit menu's "Copy &Graph Data", not the Object menu's "&Copy Graph
// Data". The reference points into the constant table and stays valid.
const MenuRow& RowOf(MenuItem item) {
  for (const MenuRow& row : kRows) {
    if (row.item == item) return row;
  }
  // Reached only when an item was added without a row. The function returns a reference and so
  // must name some row; the first one serves if control gets past the check.
  TALVEX_CHECK(false, "every item has a row");
  return kRows.front();
}

// Gives a label as it reads on screen, without shortcut marks: "Save &As..." becomes "Save As...",
// and "A && B" becomes "A & B". The dots at the end are kept, as is a single ampersand that ends
// the label, since it marks no letter.
std::string PlainLabel(std::string_view label) {
  std::string plain;
  for (size_t k = 0; k < label.size(); ++k) {
    // Steps over the mark, and the line below then adds the next character whatever it is. That is
    // why the second ampersand of a pair is kept and not taken for another mark. The length test
    // keeps the index inside the label.
    if (label[k] == '&' && k + 1 < label.size()) ++k;  // "&&" is a shown ampersand
    plain += label[k];
  }
  return plain;
}

}  // namespace talvex
