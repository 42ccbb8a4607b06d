#pragma once

#include <functional>
#include <string>

#include "engine/world_dialog_values.h"
#include "platform/canvas.h"

namespace talvex {

// Graph Properties. A switched-off text is written empty.
struct GraphValues {
  bool hasTitle = true;
  std::string title = "Temperature versus Time";
  std::string xData = "sim:time";
  bool hasXLabel = true;
  std::string xLabel = "Time (ns)";
  std::string yData = "sim:temperature";
  bool hasYLabel = true;
  std::string yLabel = "System Temperature (K)";
  int style = 0;  // circle, criss, cross, square, triangle
  bool filled = true;
  int size = 10;  // pixels, 1..50
  Color colour{255, 0, 0};
  double left = 0, top = 1, right = 1, bottom = 0;  // nm

  QuantityChooser chooseQuantity;
  // Draws one marker of the values' style centred at the point.
  std::function<void(Canvas&, LogicalPoint, const GraphValues&)> drawMarker;
};

}  // namespace talvex
