#pragma once

#include <string>

#include "engine/world_dialog_values.h"

namespace talvex {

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

// The "Enter New Value" question of a slider's value box: the value typed
// within [minimum, maximum] comes back as current.
struct SliderValueValues {
  double current = 0;
  double minimum = 0, maximum = 1;
  std::string units;
  // The quantity the slider sets, for a host that asks later, not at once.
  std::string quantity;
};

}  // namespace talvex
