#pragma once

// The dialogs of graphs, sliders and textboxes, each described once.
#include "objects/graph_values.h"
#include "objects/slider_values.h"
#include "objects/textbox_values.h"
#include "platform/form.h"

namespace talvex {

const Form<GraphValues>& GraphForm();
const Form<SliderValues>& SliderForm();
// "Enter New Value" of a slider's value box.
const Form<SliderValueValues>& SliderValueForm();
const Form<TextboxTextValues>& TextboxTextForm();

}  // namespace talvex
