#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace talvex {

// Control kinds of a monitor type.
enum class MonitorKind : int { None = 0, Destructor = 1, Fixer = 2, Heater = 3 };

// "Edit Monitor Type Properties".
struct MonitorTypeValues {
  std::string name;
  MonitorKind control = MonitorKind::None;
  bool hatch = false;
  bool label = true;
  int lineThickness = 2;  // pixels
  Color colour{255, 0, 0};
  // Draws a monitor of these values in the rectangle, as the view would.
  std::function<void(Canvas&, LogicalPoint, LogicalPoint, const MonitorTypeValues&)> drawPreview;
  bool isNew = false;  // a new type's dialog, on a proposed name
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
  MonitorKind control = MonitorKind::None;  // the type's
  std::vector<MonitorRecordValues> records;
  double power = 10;  // kJ/mol/ns, -100000..100000
  bool active = false;
  // "Type Properties...": the type's own dialog, run at once; answers the
  // type's control kind afterwards.
  // The type's dialog; shown gets the type's control kind once it closes.
  std::function<void(std::function<void(MonitorKind)> shown)> editType;
};

// What a monitor of this control kind does, as Monitor Control says it
// above its settings.
const char* MonitorControlDescription(MonitorKind control);

}  // namespace talvex
