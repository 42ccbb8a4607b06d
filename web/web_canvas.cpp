/*
 * Draws the engine's shapes, text and images on HTML canvas 2D contexts, through small JavaScript
 * functions that find their context by its position in Module.talvexContexts. A drawing call
 * converts logical points to device pixels, loads the brush and pen into the context, then issues
 * the shape. Contexts keep their state between calls, so whoever sets a composite mode puts mode 0
 * back; Polyline, Polygon, Ellipse and Text set none and rely on that. The page must have filled
 * Module with talvexContexts, talvexColour and talvexFont before a canvas is constructed or draws.
 */
#include "web_canvas.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <vector>

namespace talvex::web {
namespace {

// clang-format off
EM_JS(void, JsMode, (int ctx, int mode), {
  Module.talvexContexts[ctx].globalCompositeOperation =
      mode === 1 ? "multiply" : mode === 2 ? "difference" : "source-over";
});

// Dashes scale with the pen: a dotted pen of width 2 draws 2 pixels and skips 4. The empty list
// matters, since it clears the dashes an earlier dotted pen left in the context.
EM_JS(void, JsPen, (int ctx, int rgb, double width, int dotted), {
  const c = Module.talvexContexts[ctx];
  c.strokeStyle = Module.talvexColour(rgb);
  c.lineWidth = width;
  c.setLineDash(dotted ? [width, width * 2] : []);
});

EM_JS(void, JsSolidBrush, (int ctx, int rgb), {
  Module.talvexContexts[ctx].fillStyle = Module.talvexColour(rgb);
});

// Hatches and 8x8 patterns are tiles made once and kept.
EM_JS(void, JsTileBrush, (int ctx, int kind, int rgb, int background, int bits0, int bits1), {
  const key = [kind, rgb, background, bits0, bits1].join();
  Module.talvexTiles = Module.talvexTiles || {};
  let tile = Module.talvexTiles[key];
  if (!tile) {
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = 8;
    const t = canvas.getContext("2d");
    // Tells whether a tile pixel is lit. A kind of 0 or more selects a hatch by formula; a
    // negative kind reads the bitmap, with rows 0 to 3 in bits0 and 4 to 7 in bits1, lowest byte
    // first and the leftmost pixel in a byte's highest bit.
    const on = (x, y) => {
      if (kind >= 0) {
        // These numbers are the hatch enum's values as UseBrush casts them, so the two must change
        // together. With y down, x === y falls from top left to bottom right.
        switch (kind) {
          case 0: return y === 4;
          case 1: return x === 4;
          case 2: return x === y;
          case 3: return x === 7 - y;
          case 4: return x === 4 || y === 4;
          default: return x === y || x === 7 - y;
        }
      }
      const row = y < 4 ? (bits0 >>> (8 * y)) & 255 : (bits1 >>> (8 * (y - 4))) & 255;
      return (row & (0x80 >> x)) !== 0;
    };
    const image = t.createImageData(8, 8);
    for (let y = 0; y < 8; ++y) {
      for (let x = 0; x < 8; ++x) {
        const lit = on(x, y);
        const colour = lit ? rgb : background;
        // Four bytes per pixel, row by row: x 3, y 2 starts at 4 * 19 = 76.
        const at = 4 * (8 * y + x);
        image.data[at] = (colour >> 16) & 255;
        image.data[at + 1] = (colour >> 8) & 255;
        image.data[at + 2] = colour & 255;
        // Unlit hatch pixels are transparent, so what lies beneath shows between the lines;
        // patterns are opaque in both colours.
        image.data[at + 3] = lit || kind < 0 ? 255 : 0;
      }
    }
    t.putImageData(image, 0, 0);
    tile = Module.talvexTiles[key] = canvas;
  }
  const c = Module.talvexContexts[ctx];
  c.fillStyle = c.createPattern(tile, "repeat");
});

EM_JS(void, JsPath, (int ctx, const double* xy, int count, int close, int fill, int stroke), {
  const c = Module.talvexContexts[ctx];
  c.beginPath();
  for (let k = 0; k < count; ++k) {
    // The pointer is a byte address while HEAPF64 is indexed in doubles, hence the shift by 3:
    // address 4096 is element 512. Points lie as x, y pairs.
    const x = HEAPF64[(xy >> 3) + 2 * k], y = HEAPF64[(xy >> 3) + 2 * k + 1];
    if (k === 0) c.moveTo(x, y); else c.lineTo(x, y);
  }
  if (close) c.closePath();
  if (fill) c.fill();
  if (stroke) c.stroke();
});

EM_JS(void, JsRect, (int ctx, double x, double y, double w, double h, int fill, int stroke), {
  const c = Module.talvexContexts[ctx];
  if (fill) c.fillRect(x, y, w, h);
  if (stroke) c.strokeRect(x, y, w, h);
});

EM_JS(void, JsEllipse, (int ctx, double cx, double cy, double rx, double ry, int fill, int stroke), {
  const c = Module.talvexContexts[ctx];
  c.beginPath();
  c.ellipse(cx, cy, Math.max(rx, 0), Math.max(ry, 0), 0, 0, 2 * Math.PI);
  if (fill) c.fill();
  if (stroke) c.stroke();
});

// Moving the origin to the text's corner before rotating makes that corner the pivot. Positive
// degrees turn counterclockwise, whereas the canvas turns clockwise, hence the minus sign. The
// save and restore keep the transform, font and fill colour from leaking into later drawing.
EM_JS(void, JsText, (int ctx, double x, double y, const char* text, double px, int bold,
                     const char* face, double degrees, int rgb), {
  const c = Module.talvexContexts[ctx];
  c.save();
  c.font = Module.talvexFont(px, bold, UTF8ToString(face));
  c.fillStyle = Module.talvexColour(rgb);
  c.textBaseline = "top";
  c.translate(x, y);
  if (degrees) c.rotate(-degrees * Math.PI / 180);
  c.fillText(UTF8ToString(text), 0, 0);
  c.restore();
});

EM_JS(double, JsTextWidth, (int ctx, const char* text, double px, int bold, const char* face), {
  const c = Module.talvexContexts[ctx];
  c.font = Module.talvexFont(px, bold, UTF8ToString(face));
  return c.measureText(UTF8ToString(text)).width;
});

// A new canvas starts out transparent, so it is painted white first. The returned id is the
// context's position in the array.
EM_JS(int, JsCreateImage, (int width, int height), {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const c = canvas.getContext("2d");
  c.fillStyle = "white";
  c.fillRect(0, 0, width, height);
  Module.talvexContexts.push(c);
  return Module.talvexContexts.length - 1;
});

// Ids are array positions, so only the last entry can go without shifting the others; a release in
// any other order leaves the array as it is.
EM_JS(void, JsReleaseImage, (int ctx), {
  // Images are made and dropped within one frame, newest first.
  if (ctx === Module.talvexContexts.length - 1) Module.talvexContexts.pop();
});

EM_JS(void, JsBlit, (int ctx, int source, double x, double y), {
  Module.talvexContexts[ctx].drawImage(Module.talvexContexts[source].canvas, x, y);
});
// clang-format on

int Rgb(Color c) { return (c.r << 16) | (c.g << 8) | c.b; }

}  // namespace

WebCanvas::WebCanvas(int contextId, double pixelsPerInch)
    : m_context(contextId), m_scale(pixelsPerInch) {
  JsMode(m_context, 0);
}

// Only canvases from CreateImage own their context; a canvas built on an existing id leaves it in
// place for the next one.
WebCanvas::~WebCanvas() {
  if (m_ownsContext) JsReleaseImage(m_context);
}

bool WebCanvas::UsePen(const Pen& pen) {
  const double width = m_scale.PenWidth(pen);
  // A logical width of zero or less means a hairline of one device pixel at any scale. Other pens
  // are scaled but never get thinner than one pixel.
  if (pen.width <= 0 && !pen.widthInDevicePixels) {
    JsPen(m_context, Rgb(pen.color), 1, pen.style == PenStyle::Dotted);
    return true;
  }
  JsPen(m_context, Rgb(pen.color), std::max(width, 1.0), pen.style == PenStyle::Dotted);
  return true;
}

// On false the context's fill style is untouched, so callers must pass the result on or skip the
// fill, or an earlier brush would be used.
bool WebCanvas::UseBrush(const Brush& brush) {
  switch (brush.kind) {
    case Brush::Kind::None: return false;
    case Brush::Kind::Solid: JsSolidBrush(m_context, Rgb(brush.color)); return true;
    case Brush::Kind::Hatch:
      JsTileBrush(m_context, static_cast<int>(brush.hatch), Rgb(brush.color), 0xffffff, 0, 0);
      return true;
    case Brush::Kind::Pattern: {
      // Packs eight row bytes into two ints for JsTileBrush. Row 5 with 0x81 goes to rows[1]
      // shifted by 8, giving 0x8100, and lights x 0 and x 7. A row in the top byte may make the
      // int negative; the unsigned shift on the JavaScript side still recovers it.
      int rows[2] = {0, 0};
      for (int y = 0; y < 8; ++y)
        rows[y / 4] |= brush.pattern[static_cast<size_t>(y)] << (8 * (y % 4));
      JsTileBrush(m_context, -1, Rgb(brush.color), Rgb(brush.background), rows[0], rows[1]);
      return true;
    }
  }
  return false;
}

void WebCanvas::Path(std::span<const LogicalPoint> points, bool close, const Pen& pen,
                     const Brush& brush) {
  // The vector must outlive the JsPath call, which reads the coordinates straight from the
  // module's memory.
  std::vector<double> xy;
  xy.reserve(points.size() * 2);
  for (LogicalPoint p : points) xy.push_back(X(p)), xy.push_back(Y(p));
  const bool fill = UseBrush(brush);
  const bool stroke = UsePen(pen);
  JsPath(m_context, xy.data(), static_cast<int>(points.size()), close, fill, stroke);
}

void WebCanvas::Line(LogicalPoint from, LogicalPoint to, const Pen& pen, RasterMode mode) {
  JsMode(m_context, static_cast<int>(mode));
  const LogicalPoint ends[] = {from, to};
  Path(ends, false, pen, Brush::None());
  JsMode(m_context, 0);
}

void WebCanvas::Polyline(std::span<const LogicalPoint> points, const Pen& pen) {
  Path(points, false, pen, Brush::None());
}

void WebCanvas::Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                     const Brush& brush, RasterMode mode) {
  JsMode(m_context, static_cast<int>(mode));
  // The corners may come in any order: device corners (30, 10) and (10, 40) give x 10, y 10, width
  // 20, height 30.
  const double x = std::min(X(topLeft), X(bottomRight)), y = std::min(Y(topLeft), Y(bottomRight));
  const double w = std::fabs(X(bottomRight) - X(topLeft)),
               h = std::fabs(Y(bottomRight) - Y(topLeft));
  const bool fill = UseBrush(brush);
  const bool stroke = UsePen(pen);
  JsRect(m_context, x, y, w, h, fill, stroke);
  JsMode(m_context, 0);
}

void WebCanvas::Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                        const Brush& brush) {
  const double cx = (X(topLeft) + X(bottomRight)) / 2, cy = (Y(topLeft) + Y(bottomRight)) / 2;
  const double rx = std::fabs(X(bottomRight) - X(topLeft)) / 2;
  const double ry = std::fabs(Y(bottomRight) - Y(topLeft)) / 2;
  const bool fill = UseBrush(brush);
  const bool stroke = UsePen(pen);
  JsEllipse(m_context, cx, cy, rx, ry, fill, stroke);
}

void WebCanvas::Polygon(std::span<const LogicalPoint> points, const Pen& pen, const Brush& brush) {
  Path(points, true, pen, brush);
}

void WebCanvas::FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush& brush,
                         RasterMode mode) {
  // Leaving before the mode is set means there is nothing to put back.
  if (!UseBrush(brush)) return;
  JsMode(m_context, static_cast<int>(mode));
  const double x = std::min(X(topLeft), X(bottomRight)), y = std::min(Y(topLeft), Y(bottomRight));
  JsRect(m_context, x, y, std::fabs(X(bottomRight) - X(topLeft)),
         std::fabs(Y(bottomRight) - Y(topLeft)), 1, 0);
  JsMode(m_context, 0);
}

void WebCanvas::FillDevicePixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 const Brush& brush) {
  if (!UseBrush(brush)) return;
  // Coordinates bypass the scale, and right and bottom are exclusive: left 10 and right 13 fill
  // columns 10, 11 and 12.
  JsRect(m_context, left, top, right - left, bottom - top, 1, 0);
}

// White in difference mode turns a fully covered channel value v into 255 - v, such as 200 into
// 55, so the outline shows on light and dark alike. Rect sets the mode from its own argument and
// ends by restoring mode 0.
void WebCanvas::FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) {
  JsMode(m_context, 2);
  Rect(topLeft, bottomRight, Pen{Color{255, 255, 255}, 1, true, PenStyle::Dotted}, Brush::None(),
       RasterMode::Xor);
}

// Whole pixels, at least one: a height of 20 at 0.96 pixels per unit is 19.2, so 19. Text and
// TextExtent share this, which keeps measured and drawn sizes in step.
double WebCanvas::FontPixels(const Font& font) const {
  return std::max(1.0, std::round(font.height * m_scale.PixelsPerUnit()));
}

void WebCanvas::Text(LogicalPoint topLeft, std::string_view text, const Font& font, Color color) {
  // A string_view need not end in a NUL, which UTF8ToString looks for, so the text is copied. The
  // escapement is in tenths of a degree: 900 becomes 90.
  const std::string copy(text);
  JsText(m_context, X(topLeft), Y(topLeft), copy.c_str(), FontPixels(font), font.weight >= 600,
         font.face.c_str(), font.escapement / 10.0, Rgb(color));
}

LogicalSize WebCanvas::TextExtent(std::string_view text, const Font& font) {
  const std::string copy(text);
  const double px = FontPixels(font);
  const double width =
      JsTextWidth(m_context, copy.c_str(), px, font.weight >= 600, font.face.c_str());
  // A line's height as the desktop's font metrics give it: about 1.15 ems.
  return {static_cast<int32_t>(std::lround(width / m_scale.PixelsPerUnit())),
          static_cast<int32_t>(std::lround(px * 1.15 / m_scale.PixelsPerUnit()))};
}

// The image takes the same pixels per inch, so logical coordinates scale alike on both canvases.
// Its context is created before the constructor runs, which already sets a mode on it. The caller
// owns the image, and destroying it releases the context.
std::unique_ptr<Canvas> WebCanvas::CreateImage(LogicalSize size) {
  auto image = std::make_unique<WebCanvas>(
      JsCreateImage(m_scale.ImageWidth(size), m_scale.ImageHeight(size)), m_scale.PixelsPerInch());
  image->m_ownsContext = true;
  return image;
}

void WebCanvas::Blit(const Canvas& image, LogicalPoint topLeft, RasterMode mode) {
  const auto* source = dynamic_cast<const WebCanvas*>(&image);
  // Only another WebCanvas has a context id to copy from; any other Canvas is ignored. The copy is
  // pixel for pixel, with only the target corner scaled.
  if (source == nullptr) return;
  JsMode(m_context, static_cast<int>(mode));
  JsBlit(m_context, source->m_context, X(topLeft), Y(topLeft));
  JsMode(m_context, 0);
}

LogicalPoint WebCanvas::ToDevice(LogicalPoint logical) const { return m_scale.ToDevice(logical); }

LogicalPoint WebCanvas::ToLogical(LogicalPoint device) const { return m_scale.ToLogical(device); }

}  // namespace talvex::web
