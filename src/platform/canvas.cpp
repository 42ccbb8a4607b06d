#include "platform/canvas.h"

#include <cstdlib>

namespace talvex {

int32_t Canvas::PixelsToLogical(int32_t pixels) const {
  const int32_t length = std::abs(ToLogical({pixels, 0}).x - ToLogical({0, 0}).x);
  return pixels > 0 && length == 0 ? 1 : length;
}

}  // namespace talvex
