#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/device_scale.h"

namespace talvex {

// A Canvas that writes Scalable Vector Graphics: the same drawing calls as the
// screen, as shapes that stay sharp at any size (slides, worksheets). Logical
// units map to pixels as on the screen, pixelsPerInch / 100 per unit, y down.
// Everything is a plain shape, so that every renderer shows the same picture
// (blend modes are missing from many). Images (CreateImage) are groups placed
// where they are blitted. What AND leaves unchanged on the screen, white,
// is left out where an image or a shape is combined with AND: the sprite's
// white corners, a pattern's white background. Text is measured at 0.5 em
// per character, since no font is at hand.
class SvgCanvas final : public Canvas {
 public:
  SvgCanvas(int widthPixels, int heightPixels, double pixelsPerInch = 96);

  // The whole document: a white page with everything drawn so far.
  std::string Document() const;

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
  std::string Stroke(const Pen& pen) const;
  // The fill attribute of a brush; a hatch or pattern adds its tile to the
  // definitions shared with the page. Under AND white is no paint at all.
  std::string Fill(const Brush& brush, bool underAnd);
  // One shape as drawn plainly and as combined with AND: make(underAnd)
  // gives its markup, empty for nothing to draw.
  template <class Make>
  void Add(const Make& make, RasterMode mode);
  // The body as drawn (onto the page, or copied) or as combined with AND.
  std::string Body(bool underAnd) const;

  struct Element {
    std::string plain;     // as drawn
    std::string underAnd;  // as it shows when the canvas is combined with AND
  };

  int m_width, m_height;
  DeviceScale m_scale;
  std::vector<Element> m_body;
  // Tiles of hatches and patterns by id, shared by the page and its images
  // (an image, such as a graph's plot, may outlive the page it was made for).
  std::shared_ptr<std::map<std::string, std::string>> m_definitions;
};

}  // namespace talvex
