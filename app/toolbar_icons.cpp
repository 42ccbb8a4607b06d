/*
 * Paints toolbar pictures in code on a transparent 32 by 32 pixmap, combining a shared green
 * triangle with a bar or a circle.
 */
#include "toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace talvex::app {

QIcon PaintedIcon(ToolbarPicture picture) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 40, 40), 1.5));
  const QColor play(60, 140, 60);
  // Points right, with its tip at y 16, halfway between 7 and 25. It leaves the brush green, so a
  // shape drawn afterwards must set its own.
  const auto triangle = [&](double left, double right) {
    QPainterPath path;
    path.moveTo(left, 7);
    path.lineTo(right, 16);
    path.lineTo(left, 25);
    path.closeSubpath();
    painter.setBrush(play);
    painter.drawPath(path);
  };
  switch (picture) {
    case ToolbarPicture::PlayFromHere:
      painter.setBrush(QColor(40, 40, 40));
      painter.drawRect(QRectF(5, 7, 3, 18));
      triangle(12, 27);
      break;
    case ToolbarPicture::StartScriptAndRun:
      triangle(3, 17);
      painter.setBrush(QColor(70, 120, 240));
      painter.drawEllipse(QRectF(18, 10, 12, 12));
      break;
  }
  return QIcon(pixmap);
}

}  // namespace talvex::app
