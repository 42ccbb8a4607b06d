#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace talvex {

// Logical coordinates: 32-bit integers in units of 0.01 inch, y upwards.
struct LogicalPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct LogicalSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct Color {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// "#rrggbb", as SVG, HTML and the recorded drawing calls write a colour.
std::string HexColor(Color c);

// The colour that, drawn in XOR mode, shows `shown` on a white background;
// drawing it a second time restores what was there.
constexpr Color XorShowing(Color shown) {
  return Color{static_cast<uint8_t>(255 - shown.r), static_cast<uint8_t>(255 - shown.g),
               static_cast<uint8_t>(255 - shown.b)};
}

enum class PenStyle { Solid, Dotted };

struct Pen {
  Color color;
  int width = 1;
  bool widthInDevicePixels = false;
  PenStyle style = PenStyle::Solid;
};

enum class HatchStyle {
  Horizontal,
  Vertical,
  ForwardDiagonal,
  BackwardDiagonal,
  Cross,
  DiagonalCross
};

struct Brush {
  enum class Kind { None, Solid, Hatch, Pattern };
  Kind kind = Kind::None;
  Color color;  // solid colour, hatch colour or pattern foreground
  HatchStyle hatch = HatchStyle::Cross;
  std::array<uint8_t, 8> pattern{};  // 8x8 monochrome pattern, one byte per row, bit 7 leftmost
  Color background{255, 255, 255};   // pattern background

  static Brush None() { return {}; }
  static Brush Solid(Color c) { return {Kind::Solid, c}; }
  static Brush Hatched(Color c, HatchStyle h) { return {Kind::Hatch, c, h}; }
};

struct Font {
  std::string face = "Arial";
  int height = 10;     // logical units
  int weight = 400;    // 400 normal, 700 bold
  int escapement = 0;  // tenths of a degree, counter-clockwise
};

// How drawn pixels combine with what is already there.
enum class RasterMode { Copy, And, Xor };

// The drawing surface objects draw on. The desktop program implements it with
// a painter; tests use RecordingCanvas.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void Line(LogicalPoint from, LogicalPoint to, const Pen& pen,
                    RasterMode mode = RasterMode::Copy) = 0;
  virtual void Polyline(std::span<const LogicalPoint> points, const Pen& pen) = 0;
  virtual void Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                    const Brush& brush, RasterMode mode = RasterMode::Copy) = 0;
  virtual void Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                       const Brush& brush) = 0;
  virtual void Polygon(std::span<const LogicalPoint> points, const Pen& pen,
                       const Brush& brush) = 0;
  virtual void FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush& brush,
                        RasterMode mode = RasterMode::Copy) = 0;
  virtual void FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) = 0;
  // Fills whole device pixels, from (left, top) up to but not including
  // (right, bottom): small marks such as tracker handles keep their size.
  virtual void FillDevicePixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                const Brush& brush);
  // Text with its top-left corner at the point, transparent background.
  virtual void Text(LogicalPoint topLeft, std::string_view text, const Font& font, Color color) = 0;
  virtual LogicalSize TextExtent(std::string_view text, const Font& font) = 0;

  // An off-screen surface of the given logical size, to be combined later.
  virtual std::unique_ptr<Canvas> CreateImage(LogicalSize size) = 0;
  // Combines an image made by CreateImage with its top-left corner at the point.
  virtual void Blit(const Canvas& image, LogicalPoint topLeft, RasterMode mode) = 0;

  virtual LogicalPoint ToDevice(LogicalPoint logical) const = 0;
  virtual LogicalPoint ToLogical(LogicalPoint device) const = 0;

  // A length of device pixels in logical units (at least 1 for a positive length).
  int32_t PixelsToLogical(int32_t pixels) const;
};

}  // namespace talvex
