#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace talvex {

// What the type dialogs show and return. A new type's dialog opens on the
// proposed name and these defaults; an existing type's on its own values.

// "Edit Molecule Type Properties".
struct MoleculeTypeValues {
  std::string name;
  double mass = 20;            // amu
  double radius = 0.07;        // nm
  double formationEnergy = 0;  // kJ/mol
  double lineThickness = 0.2;  // fraction of the radius, 0..1
  Color fill{255, 0, 255};
  Color line{0, 0, 255};
  // Draws a molecule of these values at the view's scale, centred in the
  // rectangle (logical units), with the molecules' own drawing code.
  std::function<void(Canvas&, LogicalPoint, LogicalPoint, const MoleculeTypeValues&)> drawPreview;
};

// "Edit Wall Type Properties".
struct WallTypeValues {
  std::string name;
  int lineThickness = 2;          // pixels, 1..20
  bool systemTemperature = true;  // otherwise the special temperature below
  double temperature = 100;       // K, 5..1000
  bool thermal = true;            // otherwise elastic
  Color line{0, 0, 255};
  // Draws a wall of these values across the rectangle, as the view would.
  std::function<void(Canvas&, LogicalPoint, LogicalPoint, const WallTypeValues&)> drawPreview;
};

// "Edit Piston Type Properties". wallTypes lists the names to choose from.
struct PistonTypeValues {
  std::string name;
  std::vector<std::string> wallTypes;
  std::string wallType;
  bool horizontal = false;
  double mass = 500;      // amu, 1..10000
  bool spring = false;    // otherwise constant pressure
  double pressure = 0.1;  // N/m (-1..1), or N/m per nm for a spring (0..1)
  double damping = 0;     // 1/ns, 0..10000
};

// "Edit Monitor Type Properties".
struct MonitorTypeValues {
  enum Control { kNone = 0, kDestructor = 1, kFixer = 2, kHeater = 3 };
  std::string name;
  int control = kNone;
  bool hatch = false;
  bool label = true;
  int lineThickness = 2;  // pixels
  Color colour{255, 0, 0};
  // Draws a monitor of these values in the rectangle, as the view would.
  std::function<void(Canvas&, LogicalPoint, LogicalPoint, const MonitorTypeValues&)> drawPreview;
};

// "Edit Textbox Type Properties".
struct TextboxTypeValues {
  std::string name;
  std::string font = "Arial";
  int size = 16;  // points
};

}  // namespace talvex
