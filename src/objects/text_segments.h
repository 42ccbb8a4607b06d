#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/quantity.h"

namespace talvex {

class CSim;

// One piece of a textbox's text: plain text, a live quantity read-out, or a
// line break.
struct TextSegment {
  enum class Kind { Plain, Quantity, LineBreak };
  Kind kind = Kind::Plain;
  std::string display;  // the text drawn (for a quantity: its value and units)
  QuantityRef ref;      // the quantity of a quantity segment, by name
};

using SegmentList = std::vector<std::unique_ptr<TextSegment>>;

// Splits a text into segments: names between two "$" become quantity
// segments bound in sim's registry ("$n$" is a line break), and a carriage
// return starts a new line. An empty text gives no segments.
SegmentList BuildSegments(std::string_view text, CSim& sim);

// Refreshes a quantity segment's display text from its quantity.
void RefreshDisplay(TextSegment& segment);

// Stored form of a text typed in an edit field: line ends become "$n$",
// double quotes are dropped.
std::string EncodeText(std::string_view raw);
// The stored form shown in an edit field: "$n$" becomes CR LF.
std::string DecodeText(std::string_view stored);

}  // namespace talvex
