#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace talvex {

// What the objects' dialogs show and return. Dialogs that act on the world
// while open (choosing a quantity, a type's own dialog, a preview drawn by
// the object's drawing code) do it through the callbacks given with them.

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
// writable, 2 readable) with the current name chosen; nothing on Cancel.
using QuantityChooser =
    std::function<std::optional<QuantityInfo>(int mask, const std::string& current)>;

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

// Slider Properties.
struct SliderValues {
  bool hasTitle = true;
  std::string title = "System Temperature Control";
  std::string quantity = "sim:temperature";  // empty: none chosen yet
  std::string units = "K";
  bool quantityFound = true;
  double scaleMin = 5, scaleMax = 1000;
  double rangeMin = 5, rangeMax = 1000;  // the quantity's own range

  QuantityChooser chooseQuantity;
};

// Edit Textbox: the text as typed (line breaks as they are).
struct TextboxTextValues {
  std::string text;
  QuantityChooser chooseQuantity;
  // "Type Properties (font etc)...": the type's own dialog, run at once.
  std::function<void()> editType;
  // "Screen preview:" the text as typed, drawn as the view would show it
  // from the box's top-left corner.
  std::function<void(Canvas&, LogicalPoint topLeft, LogicalPoint bottomRight, const std::string&)>
      drawPreview;
};

// "Edit Control Settings for One Monitor": what it does to each molecule type
// it measures, and its heater.
struct MonitorRecordValues {
  std::string moleculeType;
  bool fixTemperature = false;
  double temperature = 100;  // K, 5..1000
  bool fixDensity = false;
  double density = 0;  // per nm^2, 0..100
};
struct MonitorControlValues {
  enum Control { kNone = 0, kDestructor = 1, kFixer = 2, kHeater = 3 };
  int control = kNone;  // the type's control kind
  std::vector<MonitorRecordValues> records;
  double power = 10;  // kJ/mol/ns, -100000..100000
  bool active = false;
  // "Type Properties...": the type's own dialog, run at once; answers the
  // type's control kind afterwards.
  std::function<int()> editType;
};

// Molecule Properties. The two buttons ask the world for a new random
// direction (degrees) and a thermal speed at a temperature (m/s).
struct MoleculeValues {
  double x = 0, y = 0;    // nm
  double vx = 0, vy = 0;  // m/s
  double systemTemperature = 300;
  std::function<double()> randomDirection;
  std::function<double(double temperature)> thermalSpeed;
};

// Wall Properties, with the grid to snap the ends to.
struct WallValues {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // nm
  bool gridOn = false;
  double gridSize = 0.1;
  // "Grid Settings...": the grid dialog, run at once; answers the grid after.
  std::function<std::pair<bool, double>()> gridSettings;
};

// Piston Properties.
struct PistonValues {
  std::string typeName;
  bool horizontal = false;
  double left = 0, top = 1, right = 1, bottom = 0;  // nm
  double restLeft = 0, restTop = 1;                 // nm
  double vx = 0, vy = 0;                            // m/s
  bool gridOn = false;
  double gridSize = 0.1;
  std::function<std::pair<bool, double>()> gridSettings;
  std::function<void()> editType;
};

// "Specify Piston Rest Position".
enum class PistonRestAnswer { DrawRestPosition, SameAsCurrent };

}  // namespace talvex
