#pragma once

#include "platform/canvas.h"
#include "platform/device_scale.h"

namespace talvex::web {

// The engine's Canvas on an HTML canvas 2D context held by the page
// (Module.talvexContexts[id]; id 0 is the lesson's canvas). Logical units map
// to device pixels as on the desktop: pixelsPerInch / 100 per unit, y down.
class WebCanvas final : public Canvas {
 public:
  WebCanvas(int contextId, double pixelsPerInch);
  ~WebCanvas() override;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  void Line(LogicalPoint from, LogicalPoint to, const Pen& pen, RasterMode mode) override;
  void Polyline(std::span<const LogicalPoint> points, const Pen& pen) override;
  void Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen, const Brush& brush,
            RasterMode mode) override;
  void Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
               const Brush& brush) override;
  void Polygon(std::span<const LogicalPoint> points, const Pen& pen, const Brush& brush) override;
  void FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush& brush,
                RasterMode mode) override;
  void FillDevicePixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                        const Brush& brush) override;
  void FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) override;
  void Text(LogicalPoint topLeft, std::string_view text, const Font& font, Color color) override;
  LogicalSize TextExtent(std::string_view text, const Font& font) override;
  std::unique_ptr<Canvas> CreateImage(LogicalSize size) override;
  void Blit(const Canvas& image, LogicalPoint topLeft, RasterMode mode) override;
  LogicalPoint ToDevice(LogicalPoint logical) const override;
  LogicalPoint ToLogical(LogicalPoint device) const override;

 private:
  double X(LogicalPoint p) const { return m_scale.X(p); }
  double Y(LogicalPoint p) const { return m_scale.Y(p); }
  // Sets the context's pen and brush; false when there is nothing to stroke or fill.
  bool UsePen(const Pen& pen);
  bool UseBrush(const Brush& brush);
  void Path(std::span<const LogicalPoint> points, bool close, const Pen& pen, const Brush& brush);
  double FontPixels(const Font& font) const;

  int m_context;
  DeviceScale m_scale;
  bool m_ownsContext = false;
};

}  // namespace talvex::web
