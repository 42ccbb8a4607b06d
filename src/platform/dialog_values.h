#pragma once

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

}  // namespace talvex
