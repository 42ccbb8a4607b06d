/*
 * Converts between logical units and device pixels. Positions round to the nearest whole number
 * and y changes sign both ways, while image sizes round up.
 */
#include "platform/device_scale.h"

#include <algorithm>
#include <cmath>

namespace talvex {

LogicalPoint DeviceScale::ToDevice(LogicalPoint logical) const {
  return {static_cast<int32_t>(std::lround(X(logical))),
          static_cast<int32_t>(std::lround(Y(logical)))};
}

LogicalPoint DeviceScale::ToLogical(LogicalPoint device) const {
  // Lossy above 100 dpi: at 300, pixels 2 and 4 both become unit 1.
  return {static_cast<int32_t>(std::lround(device.x / m_pixelsPerUnit)),
          static_cast<int32_t>(std::lround(-device.y / m_pixelsPerUnit))};
}

int DeviceScale::ImageWidth(LogicalSize size) const {
  // Rounding up keeps a partly covered last pixel: 10 units at 96 dpi is 9.6, so 10.
  return std::max(1, static_cast<int>(std::ceil(size.width * m_pixelsPerUnit)));
}

int DeviceScale::ImageHeight(LogicalSize size) const {
  return std::max(1, static_cast<int>(std::ceil(size.height * m_pixelsPerUnit)));
}

double DeviceScale::PenWidth(const Pen& pen) const {
  return pen.widthInDevicePixels ? pen.width * m_pixelsPerInch / 96.0 : pen.width * m_pixelsPerUnit;
}

}  // namespace talvex
