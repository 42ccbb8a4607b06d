#pragma once

#include <QImage>
#include <QPainter>

#include "platform/canvas.h"
#include "platform/device_scale.h"

namespace talvex::app {

// A Canvas painting into a QImage: logical units of 0.01 inch with y upwards,
// mapped to device pixels at the screen's logical resolution.
class QtCanvas final : public Canvas {
 public:
  // Paints into image (not owned), which must outlive the canvas. Pens given
  // in device pixels are pixelScale times as wide, for a picture made at a
  // multiple of the screen's resolution (printing).
  QtCanvas(QImage* image, double pixelsPerInch, double pixelScale = 1);
  ~QtCanvas() override;

  void Line(LogicalPoint from, LogicalPoint to, const Pen& pen, RasterMode mode) override;
  void Polyline(std::span<const LogicalPoint> points, const Pen& pen) override;
  void Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen, const Brush& brush,
            RasterMode mode) override;
  void Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
               const Brush& brush) override;
  void Polygon(std::span<const LogicalPoint> points, const Pen& pen, const Brush& brush) override;
  void FillDevicePixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                        const Brush& brush) override;
  void FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush& brush,
                RasterMode mode) override;
  void FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) override;
  void Text(LogicalPoint topLeft, std::string_view text, const Font& font, Color color) override;
  LogicalSize TextExtent(std::string_view text, const Font& font) override;
  std::unique_ptr<Canvas> CreateImage(LogicalSize size) override;
  void Blit(const Canvas& image, LogicalPoint topLeft, RasterMode mode) override;
  LogicalPoint ToDevice(LogicalPoint logical) const override;
  LogicalPoint ToLogical(LogicalPoint device) const override;

  const QImage& Image() const { return *m_image; }

 private:
  QPointF Device(LogicalPoint p) const;
  QRectF DeviceRect(LogicalPoint a, LogicalPoint b) const;
  QPen MakePen(const Pen& pen) const;
  QBrush MakeBrush(const Brush& brush) const;
  QFont MakeFont(const Font& font) const;
  void SetMode(RasterMode mode);

  QImage* m_image;
  std::unique_ptr<QImage> m_ownImage;  // for images made by CreateImage
  QPainter m_painter;
  DeviceScale m_scale;
  double m_pixelScale;
};

}  // namespace talvex::app
