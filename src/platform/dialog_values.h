#pragma once

#include <functional>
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

// "Set Simulation Size".
struct SimulationSizeValues {
  double left = 0, bottom = 0.25;       // nm, -10..9
  double width = 3.765, height = 2.25;  // nm, 1..20
};

// "Draw Molecules": how the molecules drawn next move.
struct DrawMoleculesValues {
  enum Speed { kSystemThermal = 0, kThermal = 1, kFixed = 2 };
  int speedMode = kSystemThermal;
  bool fixedDirection = false;
  double angle = 0;          // degrees, -180..360
  double speed = 0;          // m/s, 0..1000
  double temperature = 100;  // K, 5..1000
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

}  // namespace talvex
