#include "sim_view.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include "document.h"
#include "engine/world_view.h"
#include "model/hot_spot.h"
#include "model/sim_object.h"
#include "qt_canvas.h"

namespace talvex::app {

SimView::SimView(Document* document, QWidget* parent) : QWidget(parent), m_document(document) {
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
  if (m_buffer.size() != size()) {
    FitWorld();
    m_buffer = QImage(size(), QImage::Format_RGB32);
  }
  {
    QtCanvas canvas(&m_buffer, PixelsPerInch());
    DrawWorld(sim, canvas);
  }
  QPainter(this).drawImage(0, 0, m_buffer);

  // The blinking request runs only while the world asks for it.
  if (StatusBlinks(sim)) {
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
  CSim& sim = m_document->Sim();
  if (event->key() == Qt::Key_Escape && sim.Creation().state != CreateState::Idle) {
    sim.Creation().state = CreateState::Idle;
    if (sim.GetRunState() == RunState::Paused) sim.SetRunState(RunState::Running);
  } else {
    const QString text = event->text();
    // Del deletes the selection as a full stop does.
    const int key =
        event->key() == Qt::Key_Delete ? '.' : (text.isEmpty() ? 0 : text.at(0).unicode());
    sim.OnKey(key);
  }
  update();
}

void SimView::Print(QPrinter* printer) {
  CSim& sim = m_document->Sim();
  const bool paused = PauseForPrinting(sim);
  // The view's picture at the printer's resolution, scaled onto the page.
  QImage page(size() * 2, QImage::Format_RGB32);
  page.fill(Qt::white);
  const ViewRect viewRect = sim.Mapping().Client();
  const double unitsPerPixel = 100.0 / (PixelsPerInch() * 2);
  sim.SetViewRect(ViewRect{0, -static_cast<int32_t>(std::lround(page.height() * unitsPerPixel)),
                           static_cast<int32_t>(std::lround(page.width() * unitsPerPixel)), 0});
  {
    QtCanvas canvas(&page, PixelsPerInch() * 2);
    DrawWorld(sim, canvas);
  }
  sim.SetViewRect(viewRect);
  QPainter painter(printer);
  const QRect target = painter.viewport();
  const QSize fitted = page.size().scaled(target.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(target.topLeft(), fitted), page);
  painter.end();
  ResumeAfterPrinting(sim, paused);
  update();
}

HotSpot* SimView::Captured() const {
  if (m_captured == nullptr) return nullptr;
  const auto& spots = m_document->Sim().HotSpots();
  return std::find(spots.begin(), spots.end(), m_captured) != spots.end() ? m_captured : nullptr;
}

void SimView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int keys = static_cast<int>(event->modifiers());
  // Hot spots first (graph buttons, slider knobs), in registration order.
  const std::vector<HotSpot*> spots = m_document->Sim().HotSpots();
  for (HotSpot* spot : spots) {
    const auto& now = m_document->Sim().HotSpots();
    if (std::find(now.begin(), now.end(), spot) == now.end()) continue;  // gone meanwhile
    if (at.x() < spot->left || at.x() >= spot->right || at.y() < spot->top ||
        at.y() >= spot->bottom) {
      continue;
    }
    const int result = spot->Owner()->TrackerClickHook(*spot, keys, at.x(), at.y());
    if (result == 2) {
      const auto& after = m_document->Sim().HotSpots();
      if (std::find(after.begin(), after.end(), spot) != after.end()) m_captured = spot;
    }
    if (result == 1 || result == 2) break;
  }
  update();
}

void SimView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (HotSpot* spot = Captured()) {
    spot->Owner()->TrackerMoveHook(*spot, static_cast<int>(event->modifiers()), at.x(), at.y());
    update();
    return;
  }
  // Hot spots that want their own cursor: a text cursor for a value to type,
  // a sideways one for a knob to drag.
  Qt::CursorShape shape = Qt::ArrowCursor;
  for (HotSpot* spot : m_document->Sim().HotSpots()) {
    const bool over = at.x() >= spot->left && at.x() < spot->right && at.y() >= spot->top &&
                      at.y() < spot->bottom;
    if (over && spot->Owner()->TrackerCursorHook(*spot, 1)) {
      shape = spot->Code() == 1 ? Qt::IBeamCursor : Qt::SizeHorCursor;
      break;
    }
  }
  setCursor(shape);
}

void SimView::mouseReleaseEvent(QMouseEvent* event) {
  if (HotSpot* spot = Captured()) {
    const QPoint at = event->position().toPoint();
    spot->Owner()->TrackerEndHook(*spot, static_cast<int>(event->modifiers()), at.x(), at.y());
  }
  m_captured = nullptr;
  update();
}

}  // namespace talvex::app
