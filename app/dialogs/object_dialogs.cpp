#include "dialogs/object_dialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "engine/world_dialogs.h"
#include "help_window.h"
#include "objects/graph.h"
#include "objects/graph_values.h"
#include "objects/piston_values.h"
#include "objects/slider_values.h"
#include "objects/textbox_values.h"
#include "qt_canvas.h"
#include "sim_view.h"

namespace talvex::app {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A text field with a check box that switches it on; quotes cannot be typed.
struct SwitchedText {
  QCheckBox* on;
  QLineEdit* text;
};
SwitchedText MakeSwitchedText(const QString& label, bool on, const std::string& text, int length) {
  SwitchedText field{new QCheckBox(label), new QLineEdit(Text(text))};
  field.on->setChecked(on);
  field.text->setMaxLength(length);
  field.text->setEnabled(on);
  QObject::connect(field.on, &QCheckBox::toggled, field.text, &QLineEdit::setEnabled);
  return field;
}

std::optional<QuantityChoice> RunQuantityDialog(QWidget* parent, const QuantityChoice& choice) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Select Numerical Quantity"));
  auto* list = new QTreeWidget;
  list->setObjectName(QStringLiteral("QuantityList"));
  list->setRootIsDecorated(false);
  list->setHeaderLabels(
      {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Units")});
  for (const QuantityInfo& quantity : choice.quantities) {
    list->addTopLevelItem(new QTreeWidgetItem(
        {Text(quantity.name), Text(quantity.description), Text(quantity.units)}));
  }
  // Name and units as wide as they need; the description takes the rest and
  // wraps between words, so that every column stays in sight.
  list->setWordWrap(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setUniformRowHeights(false);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  if (choice.selected < choice.quantities.size()) {
    list->setCurrentItem(list->topLevelItem(static_cast<int>(choice.selected)));
  }
  list->setMinimumSize(680, 360);
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr) return std::nullopt;
  QuantityChoice chosen = choice;
  chosen.selected = static_cast<size_t>(list->indexOfTopLevelItem(list->currentItem()));
  return chosen;
}

std::optional<GraphValues> RunGraphDialog(QWidget* parent, const GraphValues& current) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Graph Properties"));
  GraphValues values = current;

  SwitchedText title =
      MakeSwitchedText(QStringLiteral("Graph Title:"), current.hasTitle, current.title, 40);
  // One axis: its quantity, the button choosing it and its label.
  struct Axis {
    QLabel* data;
    SwitchedText label;
  };
  const auto makeAxis = [&](const char* letter, std::string& data, bool hasLabel,
                            const std::string& label, QGroupBox*& box) {
    Axis axis{new QLabel(data.empty() ? QStringLiteral("(Please select %1 data)").arg(letter)
                                      : Text(data)),
              MakeSwitchedText(QStringLiteral("%1-Axis Label:").arg(letter), hasLabel, label, 30)};
    auto* choose = new QPushButton(QStringLiteral("Select %1 Data").arg(letter));
    box = new QGroupBox(QStringLiteral("%1-Axis").arg(letter));
    auto* grid = new QGridLayout(box);
    grid->addWidget(choose, 0, 0);
    grid->addWidget(axis.data, 0, 1);
    grid->addWidget(axis.label.on, 1, 0);
    grid->addWidget(axis.label.text, 1, 1);
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&values, &data, axis] {
      if (!values.chooseQuantity) return;
      values.chooseQuantity(2, data, [&data, axis](const QuantityInfo& chosen) {
        data = chosen.name;
        axis.data->setText(Text(chosen.name));
        axis.label.text->setText(Text(AxisLabelFor(chosen)));
      });
    });
    return axis;
  };
  QGroupBox* xBox = nullptr;
  QGroupBox* yBox = nullptr;
  const Axis x = makeAxis("X", values.xData, current.hasXLabel, current.xLabel, xBox);
  const Axis y = makeAxis("Y", values.yData, current.hasYLabel, current.yLabel, yBox);

  auto* pointsBox = new QGroupBox(QStringLiteral("Data Points"));
  auto* style = new QComboBox;
  for (const char* name : CGraph::StyleNames()) style->addItem(QString::fromUtf8(name));
  style->setCurrentIndex(current.style);
  auto* filled = new QCheckBox(QStringLiteral("Filled"));
  filled->setChecked(current.filled);
  QSpinBox* size = TableWholeField(CGraph::ObjectTable(), kw::size, current.size);
  auto* colour = new QPushButton(QStringLiteral("Colour..."));
  const auto readPoints = [&] {
    values.style = style->currentIndex();
    values.filled = filled->isChecked();
    values.size = size->value();
  };
  auto* preview = new PreviewBox([&](Canvas& canvas, LogicalPoint a, LogicalPoint b) {
    readPoints();
    if (values.drawMarker) values.drawMarker(canvas, {(a.x + b.x) / 2, (a.y + b.y) / 2}, values);
  });
  const auto repaint = [preview] { preview->update(); };
  QObject::connect(style, &QComboBox::currentIndexChanged, preview, repaint);
  QObject::connect(filled, &QCheckBox::toggled, preview, repaint);
  QObject::connect(size, &QSpinBox::valueChanged, preview, repaint);
  QObject::connect(colour, &QPushButton::clicked, &dialog, [&values, preview, &dialog] {
    const QColor chosen =
        QColorDialog::getColor(QColor(values.colour.r, values.colour.g, values.colour.b), &dialog);
    if (!chosen.isValid()) return;
    values.colour = {static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                     static_cast<uint8_t>(chosen.blue())};
    preview->update();
  });
  auto* points = new QGridLayout(pointsBox);
  points->addWidget(new QLabel(QStringLiteral("Style:")), 0, 0);
  points->addWidget(style, 0, 1);
  points->addWidget(filled, 1, 1);
  points->addWidget(new QLabel(QStringLiteral("Size (pixels):")), 2, 0);
  points->addWidget(size, 2, 1);
  points->addWidget(colour, 3, 1);
  points->addWidget(preview, 0, 2, 4, 1);

  auto* positionBox = new QGroupBox(QStringLiteral("Position (nm)"));
  const auto coordinate = [](KeywordId id, double value) {
    return TableNumberField(CGraph::ObjectTable(), id, 3, value);
  };
  QDoubleSpinBox* left = coordinate(kw::xleft, current.left);
  QDoubleSpinBox* top = coordinate(kw::ytop, current.top);
  QDoubleSpinBox* right = coordinate(kw::xright, current.right);
  QDoubleSpinBox* bottom = coordinate(kw::ybottom, current.bottom);
  auto* position = new QGridLayout(positionBox);
  position->addWidget(new QLabel(QStringLiteral("X-Left:")), 0, 0);
  position->addWidget(left, 0, 1);
  position->addWidget(new QLabel(QStringLiteral("Y-Top:")), 0, 2);
  position->addWidget(top, 0, 3);
  position->addWidget(new QLabel(QStringLiteral("X-Right:")), 1, 0);
  position->addWidget(right, 1, 1);
  position->addWidget(new QLabel(QStringLiteral("Y-Bottom:")), 1, 2);
  position->addWidget(bottom, 1, 3);

  QDialogButtonBox* buttons = OkCancelHelp(dialog, help_topic::kMeasuring);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(title.on);
  titleRow->addWidget(title.text, 1);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(titleRow);
  layout->addWidget(xBox);
  layout->addWidget(yBox);
  layout->addWidget(pointsBox);
  layout->addWidget(positionBox);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  readPoints();
  values.hasTitle = title.on->isChecked(), values.title = title.text->text().toStdString();
  values.hasXLabel = x.label.on->isChecked(), values.xLabel = x.label.text->text().toStdString();
  values.hasYLabel = y.label.on->isChecked(), values.yLabel = y.label.text->text().toStdString();
  values.left = left->value(), values.top = top->value();
  values.right = right->value(), values.bottom = bottom->value();
  return values;
}

std::optional<SliderValues> RunSliderDialog(QWidget* parent, const SliderValues& current) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Slider Properties"));
  SliderValues values = current;
  SwitchedText title =
      MakeSwitchedText(QStringLiteral("Title:"), current.hasTitle, current.title, 32);
  auto* choose = new QPushButton(QStringLiteral("Select Quantity to Control..."));
  auto* selected = new QLabel;
  auto* units = new QLabel;
  const auto scaleField = [] {
    auto* field = new QDoubleSpinBox;
    field->setDecimals(4);
    return field;
  };
  QDoubleSpinBox* minimum = scaleField();
  QDoubleSpinBox* maximum = scaleField();
  QDialogButtonBox* buttons = OkCancelHelp(dialog, help_topic::kMeasuring);
  const auto show = [&] {
    const bool found = values.quantityFound && !values.quantity.empty();
    selected->setText(found ? QStringLiteral("Selected: ") + Text(values.quantity)
                            : QStringLiteral("(Please select quantity to control)"));
    units->setText(found ? QStringLiteral("Units: ") + Text(values.units)
                         : QStringLiteral("Units: (nothing selected)"));
    const double low = std::min(values.rangeMin, values.rangeMax);
    const double high = std::max(values.rangeMin, values.rangeMax);
    for (QDoubleSpinBox* field : {minimum, maximum}) {
      field->setEnabled(found);
      field->setRange(low, high);
    }
    minimum->setValue(values.scaleMin);
    maximum->setValue(values.scaleMax);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(found);
  };
  QObject::connect(choose, &QPushButton::clicked, &dialog, [&] {
    if (!values.chooseQuantity) return;
    values.chooseQuantity(1, values.quantity, [&](const QuantityInfo& chosen) {
      values.quantity = chosen.name, values.units = chosen.units, values.quantityFound = true;
      values.rangeMin = chosen.min, values.rangeMax = chosen.max;
      values.scaleMin = chosen.min, values.scaleMax = chosen.max;
      title.text->setText(Text(chosen.description.substr(0, 32)));
      show();
    });
  });
  show();
  auto* form = new QFormLayout;
  form->addRow(title.on, title.text);
  form->addRow(choose);
  form->addRow(selected);
  form->addRow(units);
  form->addRow(QStringLiteral("Minimum Scale Value:"), minimum);
  form->addRow(QStringLiteral("Maximum Scale Value:"), maximum);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  values.hasTitle = title.on->isChecked(), values.title = title.text->text().toStdString();
  values.scaleMin = minimum->value(), values.scaleMax = maximum->value();
  return values;
}

std::optional<TextboxTextValues> RunTextboxTextDialog(QWidget* parent,
                                                      const TextboxTextValues& current) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Edit Textbox"));
  auto* explain = new QLabel(QStringLiteral(
      "Type the text. A quantity's name between dollar signs, such as $sim:temperature$, shows "
      "its value as the simulation runs."));
  explain->setWordWrap(true);
  auto* text = new QPlainTextEdit(Text(current.text));
  text->setObjectName(QStringLiteral("text"));
  text->setMinimumSize(420, 140);
  auto* insert = new QPushButton(QStringLiteral("Insert Numerical Quantity..."));
  auto* typeButton = new QPushButton(QStringLiteral("Type Properties (font etc)..."));
  QObject::connect(insert, &QPushButton::clicked, &dialog, [&current, text] {
    if (!current.chooseQuantity) return;
    current.chooseQuantity(2, std::string(), [text](const QuantityInfo& chosen) {
      text->insertPlainText(QStringLiteral("$") + Text(chosen.name) + QStringLiteral("$"));
    });
  });
  QObject::connect(typeButton, &QPushButton::clicked, &dialog, [&current, text] {
    // The preview shows the type's font as it is now.
    if (current.editType) current.editType([text] { text->update(); });
  });
  typeButton->setEnabled(static_cast<bool>(current.editType));
  auto* row = new QHBoxLayout;
  row->addWidget(insert);
  row->addWidget(typeButton);
  row->addStretch();
  auto* preview = new PreviewBox(
      [&current, text](Canvas& canvas, LogicalPoint topLeft, LogicalPoint bottomRight) {
        if (current.drawPreview) {
          current.drawPreview(canvas, topLeft, bottomRight, text->toPlainText().toStdString());
        }
      },
      QSize(420, 90));
  preview->setObjectName(QStringLiteral("preview"));
  QObject::connect(text, &QPlainTextEdit::textChanged, preview, [preview] { preview->update(); });
  // Enter makes new lines, so Ctrl+Enter is the keyboard's OK.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    auto* shortcut = new QShortcut(keys, &dialog);
    QObject::connect(shortcut, &QShortcut::activated, &dialog, &QDialog::accept);
  }
  auto* hint = new QLabel(QStringLiteral("Ctrl+Enter: OK"));
  hint->setEnabled(false);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(explain);
  layout->addWidget(text);
  layout->addLayout(row);
  layout->addWidget(new QLabel(QStringLiteral("Screen preview:")));
  layout->addWidget(preview);
  layout->addWidget(hint);
  layout->addWidget(OkCancelHelp(dialog, help_topic::kMeasuring));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  TextboxTextValues edited = current;
  edited.text = text->toPlainText().toStdString();
  return edited;
}

std::optional<PistonRestValues> RunPistonRestDialog(QWidget* parent, const PistonRestValues&) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Specify Piston Rest Position"),
                  QStringLiteral("Where does this piston rest? Click its rest position in the "
                                 "simulation view, or let it rest where you drew it."),
                  QMessageBox::NoButton, parent);
  QPushButton* draw = box.addButton(QStringLiteral("Draw Rest Position"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("Same As Current"), QMessageBox::RejectRole);
  box.exec();
  return PistonRestValues{box.clickedButton() == draw ? PistonRestAnswer::DrawRestPosition
                                                      : PistonRestAnswer::SameAsCurrent};
}

// The slider's value box: "Enter New Value" within the slider's scale.
std::optional<SliderValueValues> RunSliderValueDialog(QWidget* parent,
                                                      const SliderValueValues& current) {
  const QString units = QString::fromStdString(current.units);
  const QString label = QStringLiteral("Minimum Value = %1 %2\nMaximum Value = %3 %4")
                            .arg(current.minimum)
                            .arg(units)
                            .arg(current.maximum)
                            .arg(units);
  bool ok = false;
  const double value =
      QInputDialog::getDouble(parent, QStringLiteral("Enter New Value"), label, current.current,
                              std::min(current.minimum, current.maximum),
                              std::max(current.minimum, current.maximum), 6, &ok);
  if (!ok) return std::nullopt;
  SliderValueValues typed = current;
  typed.current = value;
  return typed;
}

}  // namespace

void RegisterObjectDialogs(QtDialogTable& table) {
  OnDialog(table, &RunQuantityDialog);
  OnDialog(table, &RunGraphDialog);
  OnDialog(table, &RunSliderDialog);
  OnDialog(table, &RunSliderValueDialog);
  OnDialog(table, &RunTextboxTextDialog);
  OnDialog(table, &RunPistonRestDialog);
}

}  // namespace talvex::app
