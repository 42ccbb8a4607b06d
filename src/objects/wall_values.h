#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/world_dialog_values.h"
#include "platform/canvas.h"

namespace talvex {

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
  bool isNew = false;  // a new type's dialog, on a proposed name
};

// Wall Properties, with the grid to snap the ends to.
struct WallValues {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // nm
  bool gridOn = false;
  double gridSize = 0.1;
  // "Grid Settings...": the grid dialog, run at once; answers the grid after.
  GridSettingsButton gridSettings;
};

}  // namespace talvex
