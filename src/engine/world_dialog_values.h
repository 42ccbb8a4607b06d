#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvex {

// The values the world-wide dialogs show and return. A host edits a copy; the
// world builds the command lines from the difference.

// "Edit System Properties".
struct SystemPropertiesValues {
  double temperature = 100;  // K, 5..1000
  double gravity = 0;        // m/s/ns, -1e7..1e7
  bool autorun = false;
  double deltatime = 1e-6;  // ns, 1e-9..1e-4
  bool autoDeltatime = true;
  double avgTimeConst = 0.003;  // ns, 1e-4..0.1
};

// Grid Settings.
struct GridValues {
  bool on = true;
  double size = 0.1;  // nm, 0.01..1
};

// "Set Simulation Size": the size shown, which apply sets the world to (at
// Apply, at Close, and for the two ready-made sizes). The view's own size in
// nm gives the older program's default.
struct SimulationSizeValues {
  double left = 0, bottom = 0.25;       // nm, -10..9
  double width = 3.765, height = 2.25;  // nm, 1..20
};
struct SimulationSizeRequest : SimulationSizeValues {
  double viewWidth = 0, viewHeight = 0;  // nm
  std::function<void(const SimulationSizeValues&)> apply;
};

// Insert Script Delay: the seconds, within the delay command's own range.
struct ScriptDelayValues {
  double seconds = 10;
  double min = 0, max = 0;
};

// "Delete Object Types" and "Delete All of Type": the list is refilled from
// names() after every deletion; deleteNames acts on the chosen names.
struct TypeDeletionRequest {
  std::string title;
  std::string explanation;
  std::function<std::vector<std::string>()> names;
  std::function<void(const std::vector<std::string>&)> deleteNames;
};

// "Resolve Multiple Selection": one line per selected object, all chosen at
// first. The dialog calls choose whenever the person changes the chosen lines
// (the selection follows at once), and keep when the "Always display" box
// changes.
struct ResolveSelectionRequest {
  std::vector<std::string> lines;
  bool alwaysDisplay = true;
  std::function<void(const std::vector<bool>&)> choose;
  std::function<void(bool)> keep;
};

// One named quantity as "Select Numerical Quantity" lists it.
struct QuantityInfo {
  std::string name, description, units;
  double min = 0, max = 1;
};

// "Select Numerical Quantity": the quantities offered, in name order, and
// the line chosen at first.
struct QuantityChoice {
  std::vector<QuantityInfo> quantities;
  size_t selected = 0;
};

// Opens "Select Numerical Quantity" for quantities of an access mask (1
// writable, 2 readable) with the current name chosen; chosen gets the
// quantity picked (when the person picks one: not on Cancel), as soon as
// the chooser is closed, which may be later.
using QuantityChooser = std::function<void(int mask, const std::string& current,
                                           std::function<void(const QuantityInfo&)> chosen)>;
// A dialog's Grid Settings button: shown gets the grid as it is when the
// Grid Settings dialog closes.
using GridSettingsButton = std::function<void(std::function<void(bool on, double size)> shown)>;
// A dialog's button for its type's dialog: closed runs when that closes.
using TypeButton = std::function<void(std::function<void()> closed)>;

}  // namespace talvex
