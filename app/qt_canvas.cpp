/*
 * Draws lines, shapes, text and images into a QImage through one QPainter that stays open from
 * constructor to destructor. Logical points go through m_scale to device pixels, and Qt pens,
 * brushes and fonts are built anew for each call. The painter keeps its settings between calls, so
 * every drawing method sets the raster mode first and then the pen or brush it relies on.
 * CreateImage returns another canvas of this class that owns its pixels, and Blit copies such an
 * image onto this one.
 */
#include "qt_canvas.h"

#include <cmath>
#include <vector>

#include <QFontMetrics>
#include <QPolygonF>

namespace talvex::app {
namespace {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

Qt::BrushStyle HatchToQt(HatchStyle hatch) {
  switch (hatch) {
    case HatchStyle::Horizontal: return Qt::HorPattern;
    case HatchStyle::Vertical: return Qt::VerPattern;
    case HatchStyle::ForwardDiagonal: return Qt::FDiagPattern;
    case HatchStyle::BackwardDiagonal: return Qt::BDiagPattern;
    case HatchStyle::Cross: return Qt::CrossPattern;
    case HatchStyle::DiagonalCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

}  // namespace

QtCanvas::QtCanvas(QImage* image, double pixelsPerInch, double pixelScale)
    : m_image(image), m_scale(pixelsPerInch), m_pixelScale(pixelScale) {
  m_painter.begin(m_image);
  // Gaps in dotted lines and hatches leave the pixels below as they are.
  m_painter.setBackgroundMode(Qt::TransparentMode);
}

// Painting must end while the image exists. An image owned by the canvas is a member and is
// destroyed only after this body.
QtCanvas::~QtCanvas() { m_painter.end(); }

QPointF QtCanvas::Device(LogicalPoint p) const { return {m_scale.X(p), m_scale.Y(p)}; }

// Logical y runs upwards and device y downwards, and callers may give the corners either way
// round; normalized() makes width and height positive.
QRectF QtCanvas::DeviceRect(LogicalPoint a, LogicalPoint b) const {
  return QRectF(Device(a), Device(b)).normalized();
}

LogicalPoint QtCanvas::ToDevice(LogicalPoint logical) const { return m_scale.ToDevice(logical); }

LogicalPoint QtCanvas::ToLogical(LogicalPoint device) const { return m_scale.ToLogical(device); }

QPen QtCanvas::MakePen(const Pen& pen) const {
  const double width =
      pen.widthInDevicePixels ? pen.width * m_pixelScale : pen.width * m_scale.PixelsPerUnit();
  QPen result(ToQColor(pen.color), width < 1 ? 0 : width);
  result.setStyle(pen.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  return result;
}

QBrush QtCanvas::MakeBrush(const Brush& brush) const {
  switch (brush.kind) {
    case Brush::Kind::None: return Qt::NoBrush;
    case Brush::Kind::Solid: return QBrush(ToQColor(brush.color));
    case Brush::Kind::Hatch: return QBrush(ToQColor(brush.color), HatchToQt(brush.hatch));
    // Eight rows of one byte each, the highest bit leftmost: a row of 0xC0 paints x = 0 and 1 in
    // the colour and the other six in the background. Unlike a hatch, the tile covers what is
    // below it completely.
    case Brush::Kind::Pattern: {
      QImage tile(8, 8, QImage::Format_RGB32);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const bool on = (brush.pattern[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
          tile.setPixel(x, y, ToQColor(on ? brush.color : brush.background).rgb());
        }
      }
      return QBrush(tile);
    }
  }
  return Qt::NoBrush;
}

// Qt takes pixel sizes as whole numbers above zero, so a tiny font is held at 1. Weights fall into
// two classes: 599 is normal, 600 is bold.
QFont QtCanvas::MakeFont(const Font& font) const {
  QFont result(QString::fromStdString(font.face));
  result.setPixelSize(
      std::max(1, static_cast<int>(std::lround(font.height * m_scale.PixelsPerUnit()))));
  result.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
  return result;
}

void QtCanvas::SetMode(RasterMode mode) {
  switch (mode) {
    case RasterMode::Copy:
      m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    case RasterMode::And:
      m_painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      break;
    case RasterMode::Xor:
      // Drawing the same shape twice in this mode brings the old pixels back.
      m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
  }
}

void QtCanvas::Line(LogicalPoint from, LogicalPoint to, const Pen& pen, RasterMode mode) {
  SetMode(mode);
  m_painter.setPen(MakePen(pen));
  m_painter.drawLine(Device(from), Device(to));
}

void QtCanvas::Polyline(std::span<const LogicalPoint> points, const Pen& pen) {
  SetMode(RasterMode::Copy);
  QPolygonF polygon;
  for (LogicalPoint p : points) polygon << Device(p);
  m_painter.setPen(MakePen(pen));
  m_painter.drawPolyline(polygon);
}

void QtCanvas::Rect(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                    const Brush& brush, RasterMode mode) {
  SetMode(mode);
  m_painter.setPen(MakePen(pen));
  m_painter.setBrush(MakeBrush(brush));
  // An outline adds the pen's width to the size: a 10 by 10 rectangle with a one-pixel pen covers
  // 11 by 11 pixels, where FillRect covers 10 by 10.
  m_painter.drawRect(DeviceRect(topLeft, bottomRight));
}

void QtCanvas::Ellipse(LogicalPoint topLeft, LogicalPoint bottomRight, const Pen& pen,
                       const Brush& brush) {
  SetMode(RasterMode::Copy);
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  m_painter.setPen(MakePen(pen));
  m_painter.setBrush(MakeBrush(brush));
  m_painter.drawEllipse(DeviceRect(topLeft, bottomRight));
}

void QtCanvas::Polygon(std::span<const LogicalPoint> points, const Pen& pen, const Brush& brush) {
  SetMode(RasterMode::Copy);
  QPolygonF polygon;
  for (LogicalPoint p : points) polygon << Device(p);
  m_painter.setPen(MakePen(pen));
  m_painter.setBrush(MakeBrush(brush));
  m_painter.drawPolygon(polygon);
}

void QtCanvas::FillRect(LogicalPoint topLeft, LogicalPoint bottomRight, const Brush& brush,
                        RasterMode mode) {
  SetMode(mode);
  m_painter.fillRect(DeviceRect(topLeft, bottomRight), MakeBrush(brush));
}

// Takes raw device pixels, past both m_scale and m_pixelScale. Right and bottom are exclusive but
// QRect's corner points are inclusive, hence the minus one: 0 to 10 fills pixels 0 to 9.
void QtCanvas::FillDevicePixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                const Brush& brush) {
  SetMode(RasterMode::Copy);
  m_painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), MakeBrush(brush));
}

// White under Xor inverts the pixels it touches, so the dots show on any colour and a second
// identical call removes them.
void QtCanvas::FocusRect(LogicalPoint topLeft, LogicalPoint bottomRight) {
  SetMode(RasterMode::Xor);
  QPen pen(Qt::white, 0, Qt::DotLine);
  m_painter.setPen(pen);
  m_painter.setBrush(Qt::NoBrush);
  m_painter.drawRect(DeviceRect(topLeft, bottomRight));
}

void QtCanvas::Text(LogicalPoint topLeft, std::string_view text, const Font& font, Color color) {
  SetMode(RasterMode::Copy);
  m_painter.setFont(MakeFont(font));
  m_painter.setPen(ToQColor(color));
  const QPointF at = Device(topLeft);
  m_painter.save();
  // Moving the origin first makes the rotation turn about the text's top left corner.
  m_painter.translate(at);
  // Escapement is in tenths of a degree anticlockwise, while Qt turns clockwise: 900 becomes -90
  // and the text runs upwards.
  if (font.escapement != 0) m_painter.rotate(-font.escapement / 10.0);
  const QFontMetrics metrics(m_painter.font());
  // drawText places the baseline, so the text goes down by the ascent to put its top at the given
  // point.
  m_painter.drawText(QPointF(0, metrics.ascent()),
                     QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  m_painter.restore();
}

// Measures with the same font as Text and converts back to logical units: at 0.96 pixels a unit,
// 48 pixels are 50 units. The height is the font's line height, whatever the text.
LogicalSize QtCanvas::TextExtent(std::string_view text, const Font& font) {
  const QFontMetrics metrics(MakeFont(font));
  const int width =
      metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  return {static_cast<int32_t>(std::lround(width / m_scale.PixelsPerUnit())),
          static_cast<int32_t>(std::lround(metrics.height() / m_scale.PixelsPerUnit()))};
}

std::unique_ptr<Canvas> QtCanvas::CreateImage(LogicalSize size) {
  auto image = std::make_unique<QImage>(m_scale.ImageWidth(size), m_scale.ImageHeight(size),
                                        QImage::Format_RGB32);
  image->fill(Qt::white);
  // The new canvas has the same resolution and pixel scale, so coordinates and pens come out alike
  // on both.
  auto canvas = std::make_unique<QtCanvas>(image.get(), m_scale.PixelsPerInch(), m_pixelScale);
  // Moving the unique_ptr leaves the QImage where it is, so the pointer the canvas already paints
  // through stays valid.
  canvas->m_ownImage = std::move(image);
  return canvas;
}

// An image from another Canvas class is ignored. Pixels are copied one to one, without scaling
// between resolutions.
void QtCanvas::Blit(const Canvas& image, LogicalPoint topLeft, RasterMode mode) {
  const auto* source = dynamic_cast<const QtCanvas*>(&image);
  if (source == nullptr) return;
  SetMode(mode);
  // The source painter may still hold the image: draw what it has so far.
  m_painter.drawImage(Device(topLeft), *source->m_image);
}

}  // namespace talvex::app
