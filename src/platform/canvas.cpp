/*
 * Writes colours as hex text and converts device pixels for any canvas.
 */
#include "platform/canvas.h"

#include <cstdlib>

#include "script/text_format.h"

namespace talvex {

std::string HexColor(Color c) { return Format("#%02x%02x%02x", c.r, c.g, c.b); }

int32_t Canvas::PixelsToLogical(int32_t pixels) const {
  // Subtracting the mapped origin cancels any offset; a positive length that comes out as 0
  // becomes 1.
  const int32_t length = std::abs(ToLogical({pixels, 0}).x - ToLogical({0, 0}).x);
  return pixels > 0 && length == 0 ? 1 : length;
}

void Canvas::FillDevicePixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              const Brush& brush) {
  FillRect(ToLogical({left, top}), ToLogical({right, bottom}), brush);
}

}  // namespace talvex
