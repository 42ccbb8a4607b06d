#pragma once

#include <functional>
#include <string_view>

#include <QWidget>

#include "platform/canvas.h"
#include "script/keyword_ids.h"
#include "script/param_desc.h"

class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace talvex::app {

// Pieces every dialog uses.

// A text the core hands over, through its translation door.
QString CoreText(std::string_view text);
// Titles the dialog and puts its intro (when there is one) above what comes
// next; returns the dialog's layout.
QVBoxLayout* BeginDialog(QDialog& dialog, std::string_view title, std::string_view intro);

// A number field with its range, decimals and value.
QDoubleSpinBox* NumberField(double minimum, double maximum, int decimals, double value);
QSpinBox* WholeField(int minimum, int maximum, int value);
// OK, Cancel and a Help button opening the user guide at topic, wired to the
// dialog; Enter in a field is OK unless the dialog gives Enter a button of its own.
QDialogButtonBox* OkCancelHelp(QDialog& dialog, const char* topic, bool enterIsOk = true);
// Enter in any field of the dialog presses button, whichever button had the
// focus before.
void MakeEnterPress(QDialog& dialog, QPushButton* button);

// A white box in which the engine draws a preview (logical units of the view),
// between the box's top-left and bottom-right corners. Redraw with update().
class PreviewBox : public QWidget {
 public:
  using Draw = std::function<void(Canvas&, LogicalPoint topLeft, LogicalPoint bottomRight)>;
  explicit PreviewBox(Draw draw, QSize minimum = QSize(90, 70));

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Draw m_draw;
};

}  // namespace talvex::app
