/*
 * Turns drawing calls into lines of text, appended to m_calls in the order they arrive, so that a
 * drawing can be compared as text. The helpers in the unnamed namespace spell points, pens,
 * brushes and raster modes, which keeps the wording the same from one call to another. An image
 * made by CreateImage records into its own list, and its lines reach this one only through Blit.
 */
#include "platform/recording_canvas.h"

#include <algorithm>

#include "script/text_format.h"

namespace talvex {
namespace {

std::string Pt(LogicalPoint p) { return Format("(%d,%d)", p.x, p.y); }

std::string ModeName(RasterMode mode) {
  switch (mode) {
    case RasterMode::Copy: return "copy";
    case RasterMode::And: return "and";
    case RasterMode::Xor: return "xor";
  }
  // Reached only by a value that none of the cases name.
  return "?";
}

// A width of 2 reads "2px" in device pixels and plain "2" in logical units. Only the dotted style
// is spelled out, so a pen of another style ends after its width.
std::string PenText(const Pen& pen) {
  return "pen " + HexColor(pen.color) +
         Format(" %d%s", pen.width, pen.widthInDevicePixels ? "px" : "") +
         (pen.style == PenStyle::Dotted ? " dotted" : "");
}

std::string HatchName(HatchStyle hatch) {
  switch (hatch) {
    case HatchStyle::Horizontal: return "horizontal";
    case HatchStyle::Vertical: return "vertical";
    case HatchStyle::ForwardDiagonal: return "fdiagonal";
    case HatchStyle::BackwardDiagonal: return "bdiagonal";
    case HatchStyle::Cross: return "cross";
    case HatchStyle::DiagonalCross: return "diagcross";
  }
  return "?";
}

std::string BrushText(const Brush& brush) {
  switch (brush.kind) {
    case Brush::Kind::None: return "brush none";
    case Brush::Kind::Solid: return "brush " + HexColor(brush.color);
    case Brush::Kind::Hatch: return "brush " + HatchName(brush.hatch) + " " + HexColor(brush.color);
    case Brush::Kind::Pattern: {
      std::string rows;
      // Two digits for each row keep the leading zero (10 gives "0a"), so the rows can run
      // together without separators and still be told apart.
      for (uint8_t row : brush.pattern) rows += Format("%02x", row);
      return "brush pattern " + rows + " " + HexColor(brush.color) + " on " +
             HexColor(brush.background);
    }
  }
  return "brush ?";
}

// Appends to its own copy of the call's word: "polyline" with two points gives "polyline (0,0)
// (10,5)". With no points the word comes back alone.
std::string Points(std::string call, std::span<const LogicalPoint> points) {
  for (LogicalPoint p : points) call += " " + Pt(p);
  return call;
}

}  // namespace

void RecordingCanvas::Line(LogicalPoint from, LogicalPoint to, const Pen& pen, RasterMode mode) {
  m_calls.push_back("line " + Pt(from) + " " + Pt(to) + " " + PenText(pen) + " " + ModeName(mode));
}

void RecordingCanvas::Polyline(std::span<const LogicalPoint> points, const Pen& pen) {
  m_calls.push_back(Points("polyline", points) + " " + PenText(pen));
}

void RecordingCanvas::Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                           const Brush& brush, RasterMode mode) {
  m_calls.push_back("rect " + Pt(topLeft) + " " + Pt(bottomRight) + " " + PenText(pen) + " " +
                    BrushText(brush) + " " + ModeName(mode));
}

void RecordingCanvas::Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                              const Brush& brush) {
  m_calls.push_back("ellipse " + Pt(topLeft) + " " + Pt(bottomRight) + " " + PenText(pen) + " " +
                    BrushText(brush));
}

void RecordingCanvas::Polygon(std::span<const LogicalPoint> points, const Pen& pen,
                              const Brush& brush) {
  m_calls.push_back(Points("polygon", points) + " " + PenText(pen) + " " + BrushText(brush));
}

void RecordingCanvas::FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush& brush,
                               RasterMode mode) {
  m_calls.push_back("fill " + Pt(topLeft) + " " + Pt(bottomRight) + " " + BrushText(brush) + " " +
                    ModeName(mode));
}

void RecordingCanvas::FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) {
  m_calls.push_back("focus " + Pt(topLeft) + " " + Pt(bottomRight));
}

void RecordingCanvas::Text(LogicalPoint topLeft, std::string_view text, const Font& font,
                           Color color) {
  // The text goes in as it stands, between quotes, with nothing escaped.
  m_calls.push_back("text " + Pt(topLeft) + " \"" + std::string(text) + "\" " + font.face +
                    Format(" %d w%d e%d ", font.height, font.weight, font.escapement) +
                    HexColor(color));
}

LogicalSize RecordingCanvas::TextExtent(std::string_view text, const Font& font) {
  // A made-up measure that needs no real font: 6 units for each byte, so "abc" is 18 wide, and a
  // UTF-8 character of two bytes counts as 12. Nothing is recorded, so measuring leaves no trace
  // in the calls.
  return {static_cast<int32_t>(text.size() * 6), font.height};
}

std::unique_ptr<Canvas> RecordingCanvas::CreateImage(LogicalSize size) {
  m_calls.push_back(Format("image %dx%d", size.width, size.height));
  // The caller owns the new recorder, which starts with an empty list and isn't told the size;
  // that stands only in the line above.
  return std::make_unique<RecordingCanvas>();
}

void RecordingCanvas::Blit(const Canvas& image, LogicalPoint topLeft, RasterMode mode) {
  m_calls.push_back("blit " + Pt(topLeft) + " " + ModeName(mode));
  // The image's own drawing, indented, the first time it is combined, so that
  // a test sees what was combined.
  const auto* recorded = dynamic_cast<const RecordingCanvas*>(&image);
  // Images are recognised by address, not by content. Blitting one image three times gives three
  // "blit" lines but a single copy of its drawing, as it stood at the first. A canvas of another
  // class gets the "blit" line alone.
  if (recorded != nullptr && std::find(m_shown.begin(), m_shown.end(), recorded) == m_shown.end()) {
    m_shown.push_back(recorded);
    // Nesting shows as depth: lines that the image itself took from another image are already
    // indented by two spaces, and have four here.
    for (const std::string& call : recorded->Calls()) m_calls.push_back("  " + call);
  }
}

}  // namespace talvex
