#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/world_dialog_values.h"

namespace talvex {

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
  bool isNew = false;     // a new type's dialog, on a proposed name
};

// Piston Properties.
struct PistonValues {
  std::string typeName;
  bool horizontal = false;
  double left = 0, top = 1, right = 1, bottom = 0;  // nm
  double restLeft = 0, restTop = 1;                 // nm
  double vx = 0, vy = 0;                            // m/s
  double width = 1, height = 1;                     // nm, kept while an edge is typed
  bool gridOn = false;
  double gridSize = 0.1;
  GridSettingsButton gridSettings;
  TypeButton editType;
};

// "Specify Piston Rest Position", asked after a new piston is drawn; a host
// without a person takes the drawn rectangle as the rest position.
enum class PistonRestAnswer { DrawRestPosition, SameAsCurrent };
struct PistonRestValues {
  PistonRestAnswer answer = PistonRestAnswer::SameAsCurrent;
};

// "Need Walls to Make Pistons": accepted when the person chose "Invent Wall Type".
struct NeedWallsValues {};

}  // namespace talvex
