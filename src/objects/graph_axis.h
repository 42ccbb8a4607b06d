#pragma once

#include <string>
#include <vector>

namespace talvex {

// A graph axis: its range and its tick labels.
struct GraphAxis {
  double min = 0, max = 1;
  std::vector<std::string> labels;
  size_t LongestLabel() const;
};

// Chooses round tick steps for the extents lo..hi on an axis of the given
// length (logical units): the finest step whose labels still fit, by width on
// the x axis (digitWidth per character) and by textHeight on the y axis.
// A range starting near zero is extended to zero (lo/hi below 0.4).
GraphAxis ComputeAxis(double lo, double hi, double length, int textHeight, int digitWidth,
                      bool xAxis);

}  // namespace talvex
