#include "dialogs/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPainter>

#include "help_window.h"
#include "qt_canvas.h"
#include "sim_view.h"

namespace talvex::app {

QDoubleSpinBox* NumberField(double minimum, double maximum, int decimals, double value) {
  auto* field = new QDoubleSpinBox;
  field->setRange(minimum, maximum);
  field->setDecimals(decimals);
  field->setValue(value);
  return field;
}

QDialogButtonBox* OkCancelHelp(QDialog& dialog, const char* topic) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Help);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog,
                   [topic] { ShowHelp(QString::fromUtf8(topic)); });
  return buttons;
}

PreviewBox::PreviewBox(Draw draw, QSize minimum) : m_draw(std::move(draw)) {
  setMinimumSize(minimum);
}

void PreviewBox::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QtCanvas canvas(&image, SimView::PixelsPerInch());
    if (m_draw) {
      m_draw(canvas, canvas.ToLogical({0, 0}), canvas.ToLogical({width(), height()}));
    }
  }
  QPainter painter(this);
  painter.drawImage(0, 0, image);
  painter.setPen(Qt::gray);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace talvex::app
