#pragma once

#include <string>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "engine/view_mouse.h"

class QPrinter;

namespace talvex::app {

class Document;

// The simulation window: the world fitted into the widget at one scale,
// painted through a back buffer.
class SimView : public QWidget {
  Q_OBJECT

 public:
  SimView(Document* document, QWidget* parent = nullptr);

  Document* Doc() const { return m_document; }
  // The status line as it reads now (with the blinking request when shown).
  QString StatusText() const;
  // The back buffer as last painted.
  const QImage& BackBuffer() const { return m_buffer; }
  // Logical units (0.01 inch) per device pixel's inverse: pixels per inch.
  static double PixelsPerInch();
  // Draws the world onto a printer page, fitted to it; the world pauses
  // while it prints.
  void Print(QPrinter* printer);
  // What Print puts on the page: the simulation area at twice the view's
  // resolution, without the window's margins.
  QImage PrintedPicture();
  // The simulation area at scale times the view's resolution (File > Export
  // Picture as PNG), and drawn as vectors, the view's size in pixels (as SVG).
  QImage Picture(double scale);
  std::string SvgPicture();

 signals:
  void StatusChanged(const QString& text);
  // The right button asks for the Object menu at a screen point.
  void ContextMenuRequested(const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void FitWorld();
  void Blink();
  // Passes a mouse event to the world's mouse handling with a canvas that
  // converts the view's pixels.
  template <class Handle>
  void Mouse(QMouseEvent* event, Handle handle);
  void UpdateCursor(QMouseEvent* event);

  Document* m_document;
  QImage m_buffer;
  QTimer m_blinkTimer;
  bool m_blinkShown = false;
  ViewMouse m_mouse;
};

}  // namespace talvex::app
