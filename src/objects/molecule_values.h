#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"

namespace talvex {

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
  bool isNew = false;  // a new type's dialog, on a proposed name
};

// Molecule Properties. The two buttons ask the world for a new random
// direction (degrees) and a thermal speed at a temperature (m/s).
struct MoleculeValues {
  double x = 0, y = 0;    // nm
  double vx = 0, vy = 0;  // m/s
  double systemTemperature = 300;
  // What the form shows besides: the velocity as a speed (m/s) and a
  // direction (degrees), and the temperature a new thermal speed is drawn at.
  double speed = 0, direction = 0;
  bool thermalAtSystem = true;
  double thermalTemperature = 300;
  std::function<double()> randomDirection;
  std::function<double(double temperature)> thermalSpeed;
};

// "Draw Molecules": how the molecules drawn next move.
struct DrawMoleculesValues {
  enum Speed { kSystemThermal = 0, kThermal = 1, kFixed = 2 };
  int speedMode = kSystemThermal;
  bool fixedDirection = false;
  double angle = 0;          // degrees, direction_fixed's limits
  double speed = 0;          // m/s, speed_fixed's limits
  double temperature = 100;  // K, speed_thermal's limits
};

}  // namespace talvex
