/*
 * Picks an axis range and its tick labels by trying ever coarser round steps until the labels have
 * room; the graph's drawing places its ticks and points by the result.
 */
#include "objects/graph_axis.h"

#include <algorithm>
#include <cmath>

#include "script/text_format.h"

namespace talvex {

size_t GraphAxis::LongestLabel() const {
  size_t longest = 0;
  for (const std::string& label : labels) longest = std::max(longest, label.size());
  return longest;
}

GraphAxis ComputeAxis(double lo, double hi, double length, int textHeight, int digitWidth,
                      bool xAxis) {
  constexpr double kTiny = 1e-20;
  double exponent = 0;
  int minimumTicks = 2;
  if (lo > kTiny && hi > kTiny) {
    // Extents 3 and 47 start at 0, as 3/47 is below 0.4; 30 and 47 keep their own start.
    if (lo / hi < 0.4) lo = 0;
    exponent = std::ceil(std::log10(hi));
  } else if (lo < -kTiny && hi < -kTiny) {
    if (hi / lo < 0.4) hi = 0;
    exponent = std::ceil(std::log10(std::fabs(lo)));
  } else if (std::fabs(lo) < kTiny && std::fabs(hi) < kTiny) {
    lo = -kTiny;
    hi = kTiny;
    exponent = std::ceil(std::log10(kTiny));
    minimumTicks = 3;
  } else if (std::fabs(lo) < kTiny) {
    exponent = std::ceil(std::log10(std::fabs(hi)));
  } else if (std::fabs(hi) < kTiny) {
    exponent = std::ceil(std::log10(std::fabs(lo)));
  } else {
    exponent = std::max(std::ceil(std::log10(std::fabs(lo))), std::ceil(std::log10(std::fabs(hi))));
    minimumTicks = 3;
  }
  const double power = std::pow(10.0, exponent);
  GraphAxis axis;
  // For 0 to 47 power is 100: steps 0.5, 1 and 2 give 95, 48 and 25 ticks, more than 21, and step
  // 5 gives 11 ticks from 0 to 50.
  for (const double divisor : {200.0, 100.0, 50.0, 20.0, 10.0, 5.0, 2.0, 1.0}) {
    const double step = power / divisor;
    double top = std::ceil(hi / step), bottom = std::floor(lo / step);
    // Equal extents that fall on a tick, such as 5 and 5, get one step on either side; otherwise
    // max would equal min and the divisions by the range would be by zero.
    if (bottom == top) --bottom, ++top;
    const double ticks = top - bottom + 1;
    axis.min = bottom * step;
    axis.max = top * step;
    if (ticks <= 21) {
      axis.labels.clear();
      for (double k = bottom; k <= top; ++k) axis.labels.push_back(Format("%g", k * step));
      const double spacing = length / (ticks - 1);
      const double room =
          xAxis ? static_cast<double>(digitWidth) * static_cast<double>(axis.LongestLabel())
                : textHeight;
      if (room > 0 && spacing / room > 1.5) break;
    }
    // With so few ticks the labels are kept even if they do not fit.
    if (ticks <= minimumTicks) break;
  }
  return axis;
}

}  // namespace talvex
