#include "platform/recording_canvas.h"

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
  return "?";
}

}  // namespace

void RecordingCanvas::Line(LogicalPoint from, LogicalPoint to, const Pen& pen, RasterMode mode) {
  m_calls.push_back("line " + Pt(from) + " " + Pt(to) + Format(" w%d ", pen.width) +
                    ModeName(mode));
}

void RecordingCanvas::Polyline(std::span<const LogicalPoint> points, const Pen&) {
  std::string call = "polyline";
  for (LogicalPoint p : points) {
    call += ' ';
    call += Pt(p);
  }
  m_calls.push_back(call);
}

void RecordingCanvas::Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen&, const Brush&,
                           RasterMode mode) {
  m_calls.push_back("rect " + Pt(topLeft) + " " + Pt(bottomRight) + " " + ModeName(mode));
}

void RecordingCanvas::Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen&,
                              const Brush&) {
  m_calls.push_back("ellipse " + Pt(topLeft) + " " + Pt(bottomRight));
}

void RecordingCanvas::Polygon(std::span<const LogicalPoint> points, const Pen&, const Brush&) {
  std::string call = "polygon";
  for (LogicalPoint p : points) {
    call += ' ';
    call += Pt(p);
  }
  m_calls.push_back(call);
}

void RecordingCanvas::FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush&) {
  m_calls.push_back("fill " + Pt(topLeft) + " " + Pt(bottomRight));
}

void RecordingCanvas::FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) {
  m_calls.push_back("focus " + Pt(topLeft) + " " + Pt(bottomRight));
}

void RecordingCanvas::Text(LogicalPoint topLeft, std::string_view text, const Font&, Color) {
  m_calls.push_back("text " + Pt(topLeft) + " " + std::string(text));
}

LogicalSize RecordingCanvas::TextExtent(std::string_view text, const Font& font) {
  return {static_cast<int32_t>(text.size() * 6), font.height};
}

std::unique_ptr<Canvas> RecordingCanvas::CreateImage(LogicalSize) {
  return std::make_unique<RecordingCanvas>();
}

void RecordingCanvas::Blit(const Canvas&, LogicalPoint topLeft, RasterMode mode) {
  m_calls.push_back("blit " + Pt(topLeft) + " " + ModeName(mode));
}

}  // namespace talvex
