/*
 * Shows a document's world in a widget and hands mouse and key input to it. Each paint draws the
 * world into a back buffer, adds the mouse feedback, copies the buffer to the screen and sends out
 * the status text. Mouse events pass through one template, which lends the handler a throwaway
 * canvas for converting pixels, then sets the cursor and asks for a repaint. Pictures for print
 * and export are drawn apart from the back buffer, at their own scale.
 */
#include "sim_view.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include "document.h"
#include "engine/world_view.h"
#include "platform/svg_canvas.h"
#include "qt_canvas.h"
#include "session/picture.h"

namespace talvex::app {

SimView::SimView(Document* document, QWidget* parent)
    : QWidget(parent), m_document(document), m_mouse(document->Sim()) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the back buffer covers everything: never erase
  setFocusPolicy(Qt::StrongFocus);
  setWhatsThis(QStringLiteral(
      "The simulation view draws the world. Choose a type from Object > Draw and click or drag "
      "here to make objects; click to select, drag to move, double-click for properties. While "
      "a lesson waits at a pause, press any key to go on."));
  setMinimumSize(200, 120);
  setMouseTracking(true);  // hot spots change the cursor as the mouse passes
  m_blinkTimer.setInterval(500);
  connect(&m_blinkTimer, &QTimer::timeout, this, &SimView::Blink);
  connect(document, &Document::RedrawRequested, this, qOverload<>(&QWidget::update));
}

double SimView::PixelsPerInch() { return 96.0; }

// Turns the widget's size into hundredths of an inch: 960 by 480 pixels become 1000 by 500 units,
// and the rectangle spans 0 to 1000 across and -500 to 0 in height.
void SimView::FitWorld() {
  const double unitsPerPixel = 100.0 / PixelsPerInch();
  const auto width = static_cast<int32_t>(std::lround(this->width() * unitsPerPixel));
  const auto height = static_cast<int32_t>(std::lround(this->height() * unitsPerPixel));
  m_document->Sim().SetViewRect(ViewRect{0, -height, width, 0});
}

void SimView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitWorld();
  m_buffer = QImage(size(), QImage::Format_RGB32);
  // A new QImage has undefined pixels, and BackBuffer may be read before the next paint.
  m_buffer.fill(Qt::white);
  update();
}

void SimView::Blink() {
  m_blinkShown = !m_blinkShown;
  update();
}

QString SimView::StatusText() const {
  return QString::fromStdString(StatusLine(m_document->Sim(), m_blinkShown));
}

void SimView::paintEvent(QPaintEvent*) {
  CSim& sim = m_document->Sim();
  // Covers a paint that finds the buffer at another size than the widget, such as the empty one
  // the view starts with.
  if (m_buffer.size() != size()) {
    FitWorld();
    m_buffer = QImage(size(), QImage::Format_RGB32);
  }
  {
    QtCanvas canvas(&m_buffer, PixelsPerInch());
    DrawWorld(sim, canvas);
    m_mouse.DrawFeedback(canvas);
  }
  QPainter(this).drawImage(0, 0, m_buffer);

  // The blinking request runs only while the world asks for it.
  if (StatusBlinks(sim)) {
    // Started only when idle: restarting it at every paint would begin the 500 ms anew, and a
    // world that repaints more often than that would never blink.
    if (!m_blinkTimer.isActive()) {
      m_blinkShown = true;
      m_blinkTimer.start();
    }
  } else if (m_blinkTimer.isActive()) {
    m_blinkTimer.stop();
    m_blinkShown = false;
  }
  emit StatusChanged(StatusText());
}

void SimView::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Keys without text, such as the arrows, pass 0 as their character; of longer text only the
  // first UTF-16 unit goes through. The base class is not called, so the event stays accepted and
  // does not travel on to the parent widget.
  m_mouse.KeyPress(event->key() == Qt::Key_Escape   ? ViewMouse::Key::Escape
                   : event->key() == Qt::Key_Delete ? ViewMouse::Key::Delete
                                                    : ViewMouse::Key::Other,
                   text.isEmpty() ? 0 : text.at(0).unicode());
  update();
}

QImage SimView::PrintedPicture() { return Picture(2); }

// The view counts as at least 100 pixels wide: a width of 60 at scale 2 asks the frame for 200,
// not 120.
QImage SimView::Picture(double scale) {
  CSim& sim = m_document->Sim();
  // Drawn at scale times the view's resolution with lines as much wider, so
  // that it shows as the screen does, only sharper.
  const PictureFrame frame(sim, static_cast<int>(scale * std::max(width(), 100)),
                           PixelsPerInch() * scale);
  QImage page(frame.Width(), frame.Height(), QImage::Format_RGB32);
  page.fill(Qt::white);
  QtCanvas canvas(&page, PixelsPerInch() * scale, scale);
  DrawWorld(sim, canvas);
  const PictureFrame::Area area = frame.AreaOn(canvas);
  // A QRect made from two points includes both, hence the -1: left 10 and right 110 give pixels 10
  // to 109, a width of 100. The intersection keeps copy from padding the picture with pixels from
  // outside the page.
  return page.copy(QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1))
                       .intersected(page.rect()));
}

std::string SimView::SvgPicture() {
  return talvex::SvgPicture(m_document->Sim(), std::max(width(), 100), PixelsPerInch());
}

void SimView::Print(QPrinter* printer) {
  CSim& sim = m_document->Sim();
  // The returned value must go back to ResumeAfterPrinting, so the two calls stay paired around
  // the printing.
  const bool paused = PauseForPrinting(sim);
  const QImage page = PrintedPicture();
  QPainter painter(printer);
  const QRect target = painter.viewport();
  // Grows or shrinks the picture until one side fills the page: 800 by 400 on a 1000 by 1000
  // viewport becomes 1000 by 500, placed at the top left.
  const QSize fitted = page.size().scaled(target.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(target.topLeft(), fitted), page);
  painter.end();
  ResumeAfterPrinting(sim, paused);
  update();
}

namespace {

MouseInput Input(const QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  return MouseInput{at.x(), at.y(), (event->modifiers() & Qt::ShiftModifier) != 0,
                    (event->modifiers() & Qt::ControlModifier) != 0};
}

Qt::CursorShape Shape(ViewCursor cursor) {
  switch (cursor) {
    case ViewCursor::Arrow: return Qt::ArrowCursor;
    case ViewCursor::TextBeam: return Qt::IBeamCursor;
    case ViewCursor::SizeSideways: return Qt::SizeHorCursor;
    case ViewCursor::SizeUpDown: return Qt::SizeVerCursor;
    case ViewCursor::SizeFalling: return Qt::SizeFDiagCursor;
    case ViewCursor::SizeRising: return Qt::SizeBDiagCursor;
    case ViewCursor::Move: return Qt::SizeAllCursor;
    case ViewCursor::Cross: return Qt::CrossCursor;
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new cursor is not handled.
  return Qt::ArrowCursor;
}

}  // namespace

template <class Handle>
void SimView::Mouse(QMouseEvent* event, Handle handle) {
  {
    // A canvas of its own: what the mouse does may open a dialog, and the
    // view must still be able to paint its back buffer meanwhile.
    QImage scratch(1, 1, QImage::Format_RGB32);
    const QtCanvas view(&scratch, PixelsPerInch());
    handle(view, Input(event));
  }
  // Set after the handler has run, because the action may have changed what lies under the mouse.
  UpdateCursor(event);
  update();
}

void SimView::UpdateCursor(QMouseEvent* event) {
  // One pixel is enough, as this canvas serves only to convert coordinates and its image is never
  // shown.
  QImage scratch(1, 1, QImage::Format_RGB32);
  const QtCanvas view(&scratch, PixelsPerInch());
  setCursor(Shape(m_mouse.CursorAt(view, Input(event))));
}

void SimView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    bool menu = false;
    Mouse(event, [&](const Canvas& view, MouseInput in) { menu = m_mouse.RightButton(view, in); });
    // Emitted after Mouse has returned, so a menu opened by the receiver does not run while the
    // handler and its canvas are still in use.
    if (menu) emit ContextMenuRequested(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  Mouse(event, [this](const Canvas& view, MouseInput in) { m_mouse.Press(view, in); });
}

void SimView::mouseMoveEvent(QMouseEvent* event) {
  Mouse(event, [this](const Canvas& view, MouseInput in) { m_mouse.Move(view, in); });
}

void SimView::mouseReleaseEvent(QMouseEvent* event) {
  // The right button did its work on the press, so its release is ignored.
  if (event->button() != Qt::LeftButton) return;
  Mouse(event, [this](const Canvas& view, MouseInput in) { m_mouse.Release(view, in); });
}

// Qt sends this in place of the second press, so Press and Release have already run once for the
// first click.
void SimView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Mouse(event, [this](const Canvas& view, MouseInput in) { m_mouse.DoubleClick(view, in); });
}

}  // namespace talvex::app
