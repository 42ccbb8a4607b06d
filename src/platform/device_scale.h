#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace talvex {

// Logical units (0.01 inch, y upwards) to device pixels (y downwards) at a
// fixed resolution: the mapping every canvas that draws pixels shares.
class DeviceScale {
 public:
  explicit DeviceScale(double pixelsPerInch)
      : m_pixelsPerUnit(pixelsPerInch / 100.0), m_pixelsPerInch(pixelsPerInch) {}

  double PixelsPerUnit() const { return m_pixelsPerUnit; }
  double PixelsPerInch() const { return m_pixelsPerInch; }
  double X(LogicalPoint p) const { return p.x * m_pixelsPerUnit; }
  double Y(LogicalPoint p) const { return -p.y * m_pixelsPerUnit; }
  // Canvas::ToDevice and ToLogical, rounded to whole pixels and units.
  LogicalPoint ToDevice(LogicalPoint logical) const;
  LogicalPoint ToLogical(LogicalPoint device) const;
  // An image of the logical size, in whole pixels (at least one each way).
  int ImageWidth(LogicalSize size) const;
  int ImageHeight(LogicalSize size) const;
  // A pen's width in device pixels: a device-pixel pen is a 96-dpi pixel,
  // scaled with the resolution, so that it stays as wide on paper.
  double PenWidth(const Pen& pen) const;

 private:
  double m_pixelsPerUnit;
  double m_pixelsPerInch;
};

}  // namespace talvex
