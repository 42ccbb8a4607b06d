#pragma once

#include <functional>
#include <string>

#include "engine/world_dialog_values.h"
#include "platform/canvas.h"

namespace talvex {

// "Edit Textbox Type Properties".
struct TextboxTypeValues {
  std::string name;
  std::string font = "Arial";
  int size = 16;       // points
  bool isNew = false;  // a new type's dialog, on a proposed name
};

// Edit Textbox: the text as typed (line breaks as they are).
struct TextboxTextValues {
  std::string text;
  QuantityChooser chooseQuantity;
  // "Type Properties (font etc)...": the type's own dialog, run at once.
  TypeButton editType;
  // "Screen preview:" the text as typed, drawn as the view would show it
  // from the box's top-left corner.
  std::function<void(Canvas&, LogicalPoint topLeft, LogicalPoint bottomRight, const std::string&)>
      drawPreview;
};

}  // namespace talvex
