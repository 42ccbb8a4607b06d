/*
 * Builds the pieces dialogs are put together from: title and intro, number fields, a standard
 * button row and a preview box. A dialog can start with BeginDialog, add its widgets to the layout
 * it returns and end with the button row. The fields are made without a parent and belong to the
 * dialog once its layout takes them.
 */
#include "dialogs/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "help_window.h"
#include "qt_canvas.h"
#include "session/ui_text.h"
#include "sim_view.h"

namespace talvex::app {

QString CoreText(std::string_view text) { return QString::fromStdString(UiText(text)); }

QVBoxLayout* BeginDialog(QDialog& dialog, std::string_view title, std::string_view intro) {
  dialog.setWindowTitle(CoreText(title));
  auto* layout = new QVBoxLayout(&dialog);
  if (!intro.empty()) {
    auto* words = new QLabel(CoreText(intro));
    words->setWordWrap(true);
    layout->addWidget(words);
  }
  return layout;
}

QDoubleSpinBox* NumberField(double minimum, double maximum, int decimals, double value) {
  auto* field = new QDoubleSpinBox;
  field->setRange(minimum, maximum);
  field->setDecimals(decimals);
  // The value goes in last because the box clamps and rounds what it is given: under its default
  // two decimals 0.1234 would become 0.12.
  field->setValue(value);
  return field;
}

QSpinBox* WholeField(int minimum, int maximum, int value) {
  auto* field = new QSpinBox;
  field->setRange(minimum, maximum);
  field->setValue(value);
  return field;
}

namespace {

// When the dialog is shown, its other buttons stop taking Enter for
// themselves: a button that once had the focus would otherwise stay the
// default, and Enter in a field would press it instead.
class TakesEnter : public QObject {
 public:
  // The dialog is the parent, so the filter lives as long as it does and nobody has to delete it.
  TakesEnter(QDialog& dialog, QPushButton* button) : QObject(&dialog), m_button(button) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      for (QPushButton* button : watched->findChildren<QPushButton*>()) {
        if (button != m_button) button->setAutoDefault(false);
      }
      m_button->setDefault(true);
    }
    return false;
  }

 private:
  QPushButton* m_button;
};

}  // namespace

void MakeEnterPress(QDialog& dialog, QPushButton* button) { new TakesEnter(dialog, button); }

// The Help handler keeps the pointer and reads the text at the click, so topic has to be
// null-terminated and outlive the dialog. Pass enterIsOk as false when MakeEnterPress is to be
// called for another button.
QDialogButtonBox* OkCancelHelp(QDialog& dialog, const char* topic, bool enterIsOk) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Help);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog,
                   [topic] { ShowHelp(QString::fromUtf8(topic)); });
  // Enter in a field is OK, never one of the dialog's other buttons.
  if (enterIsOk) MakeEnterPress(dialog, buttons->button(QDialogButtonBox::Ok));
  return buttons;
}

PreviewBox::PreviewBox(Draw draw, QSize minimum) : m_draw(std::move(draw)) {
  setMinimumSize(minimum);
}

void PreviewBox::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the canvas's life before the image is drawn on the widget.
    QtCanvas canvas(&image, SimView::PixelsPerInch());
    if (m_draw) {
      m_draw(canvas, canvas.ToLogical({0, 0}), canvas.ToLogical({width(), height()}));
    }
  }
  QPainter painter(this);
  painter.drawImage(0, 0, image);
  painter.setPen(Qt::gray);
  // One pixel less each way keeps the frame inside: a box 90 wide gets an outline from column 0 to
  // column 89.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace talvex::app
