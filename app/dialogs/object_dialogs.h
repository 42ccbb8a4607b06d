#pragma once

#include <optional>

#include "platform/object_dialog_values.h"

class QWidget;

namespace talvex::app {

// "Select Numerical Quantity": the line chosen, or nothing.
std::optional<size_t> RunQuantityDialog(QWidget* parent, const QuantityChoice& choice);
// Graph Properties, Slider Properties and Edit Textbox: the edited values on OK.
std::optional<GraphValues> RunGraphDialog(QWidget* parent, const GraphValues& current);
std::optional<SliderValues> RunSliderDialog(QWidget* parent, const SliderValues& current);
std::optional<TextboxTextValues> RunTextboxTextDialog(QWidget* parent,
                                                      const TextboxTextValues& current);
// "Specify Piston Rest Position".
PistonRestAnswer RunPistonRestDialog(QWidget* parent);

}  // namespace talvex::app
