#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace talvex {

// A headless Canvas that records one text line per call, with its pen, brush,
// font and colour, for tests.
// Text extents are 6 logical units per character wide and the font height high;
// device pixels equal logical units with y flipped.
class RecordingCanvas final : public Canvas {
 public:
  void Line(LogicalPoint from, LogicalPoint to, const Pen& pen, RasterMode mode) override;
  void Polyline(std::span<const LogicalPoint> points, const Pen& pen) override;
  void Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen, const Brush& brush,
            RasterMode mode) override;
  void Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
               const Brush& brush) override;
  void Polygon(std::span<const LogicalPoint> points, const Pen& pen, const Brush& brush) override;
  void FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush& brush,
                RasterMode mode) override;
  void FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) override;
  void Text(LogicalPoint topLeft, std::string_view text, const Font& font, Color color) override;
  LogicalSize TextExtent(std::string_view text, const Font& font) override;
  std::unique_ptr<Canvas> CreateImage(LogicalSize size) override;
  void Blit(const Canvas& image, LogicalPoint topLeft, RasterMode mode) override;
  LogicalPoint ToDevice(LogicalPoint logical) const override { return {logical.x, -logical.y}; }
  LogicalPoint ToLogical(LogicalPoint device) const override { return {device.x, -device.y}; }

  const std::vector<std::string>& Calls() const { return m_calls; }
  void Clear() { m_calls.clear(); }

 private:
  std::vector<std::string> m_calls;
  std::vector<const RecordingCanvas*> m_shown;  // images whose drawing was recorded
};

}  // namespace talvex
