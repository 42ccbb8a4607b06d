#pragma once

#include <cstdint>

namespace talvex {

// The selection tracker of a selected object: a rectangle in device pixels with
// handles. The desktop program drives its mouse behaviour; the engine only
// needs to know where it is and how it may be dragged.
struct Tracker {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t dragLeft = 0, dragTop = 0, dragRight = 0, dragBottom = 0;
  bool resizable = true;
  bool cornerHandlesOnly = false;
  bool lineTracker = false;  // handles at the two ends of a line (walls)

  bool HitTest(int32_t x, int32_t y) const {
    const int32_t l = left < right ? left : right, r = left < right ? right : left;
    const int32_t t = top < bottom ? top : bottom, b = top < bottom ? bottom : top;
    return x >= l - 4 && x <= r + 4 && y >= t - 4 && y <= b + 4;
  }
  void ResetDrag() { dragLeft = left, dragTop = top, dragRight = right, dragBottom = bottom; }
};

}  // namespace talvex
