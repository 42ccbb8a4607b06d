/*
 * Turns drawing calls into SVG markup, keeping two forms of each shape: as drawn plainly, and as
 * it shows when its canvas is combined with AND. Every shape goes through Add, which builds both
 * forms at once; Body later joins one of the two forms in drawing order. Document wraps the plain
 * form in a page, while Blit nests an image's body in a group on the target canvas. Fill registers
 * hatch and pattern tiles while shapes are drawn, in a map shared by a page and its images, and
 * Document writes them ahead of the body.
 */
#include "platform/svg_canvas.h"

#include <algorithm>
#include <cmath>

#include "script/text_format.h"

namespace talvex {
namespace {

// Values within 1e-9 of zero print as 0, so rounding leftovers and negative zero never reach the
// markup as "-1e-17" or "-0".
std::string Number(double value) { return Format("%.6g", std::fabs(value) < 1e-9 ? 0.0 : value); }

// The lines of a hatch inside its 8 x 8 tile.
std::string HatchLines(HatchStyle hatch) {
  // At 4.5 a line of width 1 covers exactly the pixels from 4 to 5; at a whole number it would
  // smear over two rows or columns.
  switch (hatch) {
    case HatchStyle::Horizontal: return "M0 4.5H8";
    case HatchStyle::Vertical: return "M4.5 0V8";
    case HatchStyle::ForwardDiagonal: return "M0 0L8 8";
    case HatchStyle::BackwardDiagonal: return "M0 8L8 0";
    case HatchStyle::Cross: return "M0 4.5H8M4.5 0V8";
    case HatchStyle::DiagonalCross: return "M0 0L8 8M0 8L8 0";
  }
  return "";
}

// Logical y points up and SVG y down, hence the minus: at 0.96 pixels per unit the point (100,
// -50) becomes "96,48".
std::string PointList(std::span<const LogicalPoint> points, double pixelsPerUnit) {
  std::string out;
  for (LogicalPoint p : points) {
    if (!out.empty()) out += ' ';
    out += Number(p.x * pixelsPerUnit) + "," + Number(-p.y * pixelsPerUnit);
  }
  return out;
}

}  // namespace

// Each canvas starts with a tile map of its own; CreateImage replaces an image's map with that of
// its maker.
SvgCanvas::SvgCanvas(int widthPixels, int heightPixels, double pixelsPerInch)
    : m_width(widthPixels),
      m_height(heightPixels),
      m_scale(pixelsPerInch),
      m_definitions(std::make_shared<std::map<std::string, std::string>>()) {}

std::string SvgCanvas::Document() const {
  std::string out = Format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d "
      "%d\">\n",
      m_width, m_height, m_width, m_height);
  if (!m_definitions->empty()) {
    out += "<defs>\n";
    for (const auto& [id, tile] : *m_definitions) out += tile + "\n";
    out += "</defs>\n";
  }
  // SVG has no background of its own, so the white page is painted first, beneath the body.
  out += Format("<rect width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n", m_width, m_height);
  return out + Body(false) + "</svg>\n";
}

std::string SvgCanvas::Body(bool underAnd) const {
  std::string out;
  for (const Element& element : m_body) {
    const std::string& markup = underAnd ? element.underAnd : element.plain;
    // Shapes with nothing to show in this form are skipped, so an image holding only white fills
    // gives an empty body under AND, which Blit tests for.
    if (!markup.empty()) out += markup + "\n";
  }
  return out;
}

std::string SvgCanvas::Stroke(const Pen& pen) const {
  const double width = m_scale.PenWidth(pen);
  // Pens thinner than a pixel are widened to 1, so fine lines don't fade.
  std::string out = " stroke=\"" + HexColor(pen.color) + "\" stroke-width=\"" +
                    Number(std::max(width, 1.0)) + "\"";
  if (pen.style == PenStyle::Dotted) out += " stroke-dasharray=\"1,2\"";
  return out;
}

std::string SvgCanvas::Fill(const Brush& brush, bool underAnd) {
  constexpr Color kWhite{255, 255, 255};
  switch (brush.kind) {
    case Brush::Kind::None: return " fill=\"none\"";
    case Brush::Kind::Solid:
      // AND with white (all bits set) leaves a pixel as it was, so a white fill equals no fill
      // here.
      if (underAnd && brush.color == kWhite) return " fill=\"none\"";
      return " fill=\"" + HexColor(brush.color) + "\"";
    case Brush::Kind::Hatch: {
      // The id is built from all that shapes the tile, so one hatch in one colour is stored once
      // however often it is used.
      const std::string id = Format("hatch%d-%02x%02x%02x", static_cast<int>(brush.hatch),
                                    brush.color.r, brush.color.g, brush.color.b);
      (*m_definitions)[id] = "<pattern id=\"" + id +
                             "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">" +
                             "<path d=\"" + HatchLines(brush.hatch) + "\" stroke=\"" +
                             HexColor(brush.color) + "\" stroke-width=\"1\"/></pattern>";
      return " fill=\"url(#" + id + ")\"";
    }
    case Brush::Kind::Pattern: {
      // The two forms of a pattern on white need different tiles, one with the white square and
      // one without. The "none" in the id keeps them apart, since Add may ask for both for a
      // single shape.
      const bool clearBackground = underAnd && brush.background == kWhite;
      std::string id = "pattern";
      for (uint8_t row : brush.pattern) id += Format("%02x", row);
      id += "-" + HexColor(brush.color).substr(1) + "-" +
            (clearBackground ? std::string("none") : HexColor(brush.background).substr(1));
      std::string tile =
          "<pattern id=\"" + id + "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">";
      if (!clearBackground) {
        tile += "<rect width=\"8\" height=\"8\" fill=\"" + HexColor(brush.background) + "\"/>";
      }
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          // The high bit is the leftmost pixel: a row of 0xA0 paints x = 0 and x = 2.
          if ((brush.pattern[static_cast<size_t>(y)] & (0x80 >> x)) == 0) continue;
          tile += Format("<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\" fill=\"%s\"/>", x, y,
                         HexColor(brush.color).c_str());
        }
      }
      (*m_definitions)[id] = tile + "</pattern>";
      return " fill=\"url(#" + id + ")\"";
    }
  }
  return " fill=\"none\"";
}

// A shape drawn with AND takes its AND form in both: on the white page, and
// inside an image, what it shows is its colour where it is not white. XOR
// shows the shape plainly, as it stands out on the white page.
template <class Make>
void SvgCanvas::Add(const Make& make, RasterMode mode) {
  // make runs here and is not kept, so the callers' lambdas may capture by reference. A white
  // FillRect drawn with Copy has only a plain form and is stored, as it covers what lies beneath;
  // with AND both forms are empty and it is dropped.
  Element element;
  element.underAnd = make(true);
  element.plain = mode == RasterMode::And ? element.underAnd : make(false);
  if (element.plain.empty() && element.underAnd.empty()) return;
  m_body.push_back(std::move(element));
}

void SvgCanvas::Line(LogicalPoint from, LogicalPoint to, const Pen& pen, RasterMode mode) {
  Add(
      [&](bool) {
        return "<line x1=\"" + Number(X(from)) + "\" y1=\"" + Number(Y(from)) + "\" x2=\"" +
               Number(X(to)) + "\" y2=\"" + Number(Y(to)) + "\"" + Stroke(pen) + "/>";
      },
      mode);
}

void SvgCanvas::Polyline(std::span<const LogicalPoint> points, const Pen& pen) {
  Add(
      [&](bool) {
        // SVG fills a polyline with black unless told otherwise, hence the explicit fill of none.
        return "<polyline points=\"" + PointList(points, m_scale.PixelsPerUnit()) +
               "\" fill=\"none\"" + Stroke(pen) + "/>";
      },
      RasterMode::Copy);
}

namespace {

// x, y, width and height of the box between two corners.
std::string BoxAttributes(double x1, double y1, double x2, double y2) {
  // The corners may come in either order: x values 10 and 4 give x 4 and width 6. SVG doesn't
  // allow a negative width or height.
  return "x=\"" + Number(std::min(x1, x2)) + "\" y=\"" + Number(std::min(y1, y2)) + "\" width=\"" +
         Number(std::fabs(x2 - x1)) + "\" height=\"" + Number(std::fabs(y2 - y1)) + "\"";
}

}  // namespace

void SvgCanvas::Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                     const Brush& brush, RasterMode mode) {
  Add(
      [&](bool underAnd) {
        // Only the fill depends on the AND flag; the outline is the same in both forms.
        return "<rect " + BoxAttributes(X(topLeft), Y(topLeft), X(bottomRight), Y(bottomRight)) +
               Fill(brush, underAnd) + Stroke(pen) + "/>";
      },
      mode);
}

void SvgCanvas::Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                        const Brush& brush) {
  Add(
      [&](bool underAnd) {
        // The centre is the mean of the corners and each radius half their distance: x from 10 to
        // 30 gives cx 20 and rx 10.
        return "<ellipse cx=\"" + Number((X(topLeft) + X(bottomRight)) / 2) + "\" cy=\"" +
               Number((Y(topLeft) + Y(bottomRight)) / 2) + "\" rx=\"" +
               Number(std::fabs(X(bottomRight) - X(topLeft)) / 2) + "\" ry=\"" +
               Number(std::fabs(Y(bottomRight) - Y(topLeft)) / 2) + "\"" + Fill(brush, underAnd) +
               Stroke(pen) + "/>";
      },
      RasterMode::Copy);
}

void SvgCanvas::Polygon(std::span<const LogicalPoint> points, const Pen& pen, const Brush& brush) {
  Add(
      [&](bool underAnd) {
        // SVG closes a polygon itself, so the first point needn't be repeated at the end.
        return "<polygon points=\"" + PointList(points, m_scale.PixelsPerUnit()) + "\"" +
               Fill(brush, underAnd) + Stroke(pen) + "/>";
      },
      RasterMode::Copy);
}

// A fill with nothing to paint (white under AND) is left out.
void SvgCanvas::FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush& brush,
                         RasterMode mode) {
  if (brush.kind == Brush::Kind::None) return;
  Add(
      [&](bool underAnd) {
        const std::string fill = Fill(brush, underAnd);
        // This compares with the exact text Fill returns, leading space included, so the two must
        // change together.
        if (fill == " fill=\"none\"") return std::string();
        return "<rect " + BoxAttributes(X(topLeft), Y(topLeft), X(bottomRight), Y(bottomRight)) +
               fill + "/>";
      },
      mode);
}

// The numbers go out as they are, without scaling or a y flip. Right and bottom are exclusive:
// left 2 and right 5 give width 3. The edges aren't sorted as in FillRect, so left must not exceed
// right, nor top bottom.
void SvgCanvas::FillDevicePixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 const Brush& brush) {
  if (brush.kind == Brush::Kind::None) return;
  Add(
      [&](bool underAnd) {
        const std::string fill = Fill(brush, underAnd);
        if (fill == " fill=\"none\"") return std::string();
        return Format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"", left, top, right - left,
                      bottom - top) +
               fill + "/>";
      },
      RasterMode::Copy);
}

void SvgCanvas::FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) {
  // This adds a lasting grey outline; a second call stacks another one and doesn't erase the
  // first.
  Rect(topLeft, bottomRight, Pen{Color{128, 128, 128}, 1, true, PenStyle::Dotted}, Brush::None(),
       RasterMode::Copy);
}

void SvgCanvas::Text(LogicalPoint topLeft, std::string_view text, const Font& font, Color color) {
  // Rounded to whole pixels and at least 1: height 16 at 0.96 pixels per unit is 15.36, so 15.
  // TextExtent repeats this formula and must stay in step.
  const double size = std::max(1.0, std::round(font.height * m_scale.PixelsPerUnit()));
  // Turned text is placed by moving the origin, then turning: the form of
  // rotate() every renderer reads.
  const bool turned = font.escapement != 0;
  // The text-before-edge baseline makes y the top of the text, where SVG would otherwise put the
  // baseline.
  std::string element =
      "<text x=\"" + Number(turned ? 0 : X(topLeft)) + "\" y=\"" + Number(turned ? 0 : Y(topLeft)) +
      "\" font-family=\"" + EscapeMarkup(font.face) + ", Arial, sans-serif\" font-size=\"" +
      Number(size) + "\" dominant-baseline=\"text-before-edge\" fill=\"" + HexColor(color) + "\"";
  if (font.weight >= 600) element += " font-weight=\"bold\"";
  if (turned) {
    // Escapement is in tenths of a degree, counter-clockwise, while SVG turns clockwise, hence the
    // minus: 900 becomes rotate(-90).
    element += " transform=\"translate(" + Number(X(topLeft)) + " " + Number(Y(topLeft)) +
               ") rotate(" + Number(-font.escapement / 10.0) + ")\"";
  }
  // Without xml:space runs of blanks would collapse into one; without escaping, a "<" in the text
  // would break the document.
  element += " xml:space=\"preserve\">" + EscapeMarkup(text) + "</text>";
  Add([&](bool) { return element; }, RasterMode::Copy);
}

LogicalSize SvgCanvas::TextExtent(std::string_view text, const Font& font) {
  size_t characters = 0;  // UTF-8: count the bytes that start a character
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  const double size = std::max(1.0, std::round(font.height * m_scale.PixelsPerUnit()));
  // Four characters at size 15 are 30 pixels wide, or 31 units at 0.96 pixels per unit; the height
  // is 17.25 pixels, or 18 units. Empty text has width 0 but keeps its height.
  return {static_cast<int32_t>(
              std::lround(0.5 * size * static_cast<double>(characters) / m_scale.PixelsPerUnit())),
          static_cast<int32_t>(std::lround(1.15 * size / m_scale.PixelsPerUnit()))};
}

std::unique_ptr<Canvas> SvgCanvas::CreateImage(LogicalSize size) {
  auto image = std::make_unique<SvgCanvas>(m_scale.ImageWidth(size), m_scale.ImageHeight(size),
                                           m_scale.PixelsPerInch());
  // With a shared map, tiles used on the image are already among the page's definitions, and Blit
  // has nothing to merge.
  image->m_definitions = m_definitions;
  return image;
}

// The source's markup is copied as it stands now, so later drawing on the image doesn't change
// what was placed. A canvas of another class has no markup to copy and is ignored.
void SvgCanvas::Blit(const Canvas& image, LogicalPoint topLeft, RasterMode mode) {
  const auto* source = dynamic_cast<const SvgCanvas*>(&image);
  if (source == nullptr) return;
  // An image kept from an earlier page brings the tiles it was drawn with.
  if (source->m_definitions != m_definitions) {
    // insert keeps the entries already there, which loses nothing because equal ids stand for
    // equal tiles.
    m_definitions->insert(source->m_definitions->begin(), source->m_definitions->end());
  }
  // An image starts white, as on the screen: copied, it covers what is
  // beneath; combined with AND it shows only what was drawn on it.
  const std::string open =
      "<g transform=\"translate(" + Number(X(topLeft)) + " " + Number(Y(topLeft)) + ")\">\n";
  Add(
      [&](bool underAnd) {
        if (underAnd) {
          const std::string body = source->Body(true);
          // An empty result lets Add drop the whole group when the image has nothing but white to
          // show.
          return body.empty() ? std::string() : open + body + "</g>";
        }
        return open +
               Format("<rect width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n", source->m_width,
                      source->m_height) +
               source->Body(false) + "</g>";
      },
      mode);
}

LogicalPoint SvgCanvas::ToDevice(LogicalPoint logical) const { return m_scale.ToDevice(logical); }

LogicalPoint SvgCanvas::ToLogical(LogicalPoint device) const { return m_scale.ToLogical(device); }

}  // namespace talvex
