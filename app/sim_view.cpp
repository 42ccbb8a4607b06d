#include "sim_view.h"

#include <cmath>

#include <QKeyEvent>
#include <QPainter>

#include "document.h"
#include "engine/world_view.h"
#include "qt_canvas.h"

namespace talvex::app {

SimView::SimView(Document* document, QWidget* parent) : QWidget(parent), m_document(document) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the back buffer covers everything: never erase
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 120);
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

}  // namespace talvex::app
