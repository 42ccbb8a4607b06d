/*
 * Turns a form model into a dialog and runs it. Edits are written to the model at once and then
 * reported through one shared callback, which refreshes the fields, so that a rule altering one
 * field after an edit to another becomes visible. A refresh must not count as an edit, or it would
 * write back and set off another; the refreshing code therefore blocks the widget's signals, or
 * the widget listens to a signal that only typing sends. Because the model is edited directly,
 * Cancel shows only in the return value.
 */
#include "dialogs/form_dialog.h"

#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"

namespace talvex::app {
namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
QColor ToQt(Color c) { return QColor(c.r, c.g, c.b); }
Color FromQt(const QColor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
          static_cast<uint8_t>(c.blue())};
}

// One field's widget, and how it shows the model's value again.
struct Shown {
  QWidget* widget = nullptr;
  std::function<void()> refresh;
};

using Changed = std::function<void()>;

Shown NumberWidget(FormModel& model, size_t index, const Changed& changed) {
  const FieldInfo& info = model.Field(index);
  const FieldLimits limits = model.Limits(index);
  QDoubleSpinBox* field = NumberField(limits.min, limits.max, info.decimals, model.Number(index));
  field->setMinimumWidth(140);
  // An angle's degree sign follows the number; other units stand apart.
  if (!info.units.empty()) {
    field->setSuffix((info.units == "°" ? QString() : QStringLiteral(" ")) + Utf8(info.units));
  }
  // Only an edit writes the value: a stored value the field shows rounded
  // stays exactly as it was.
  QObject::connect(field, &QDoubleSpinBox::valueChanged, field,
                   [&model, index, changed](double value) {
                     model.SetNumber(index, value);
                     changed();
                   });
  // The signals are held back for the range too: a narrower one may clamp the field's number, and
  // a mere refresh must not write that to the model.
  return {field, [field, &model, index] {
            const QSignalBlocker quiet(field);
            const FieldLimits now = model.Limits(index);
            field->setRange(now.min, now.max);
            const double value = model.Number(index);
            // Compares with the value as the field would round it: with two decimals a stored
            // 1.23456 reads back as 1.23, equal to what is shown, so the text is left alone. The
            // same test keeps a half-typed "1." from being rewritten while the model holds 1.
            if (field->value() != field->valueFromText(field->textFromValue(value))) {
              field->setValue(value);
            }
          }};
}

// The model's numbers are cast to int, which drops any fraction: 2.9 is shown as 2. The limits are
// read once, when the field is made.
Shown WholeWidget(FormModel& model, size_t index, const Changed& changed) {
  const FieldLimits limits = model.Limits(index);
  QSpinBox* field = WholeField(static_cast<int>(limits.min), static_cast<int>(limits.max),
                               static_cast<int>(model.Number(index)));
  QObject::connect(field, &QSpinBox::valueChanged, field, [&model, index, changed](int value) {
    model.SetNumber(index, value);
    changed();
  });
  return {field, [field, &model, index] {
            const QSignalBlocker quiet(field);
            field->setValue(static_cast<int>(model.Number(index)));
          }};
}

Shown LineWidget(FormModel& model, size_t index, const Changed& changed) {
  auto* line = new QLineEdit(QString::fromStdString(model.Text(index)));
  line->setMinimumWidth(260);
  if (model.Field(index).maxLength > 0) line->setMaxLength(model.Field(index).maxLength);
  if (model.Field(index).widget == FieldWidget::Name) {
    line->setMaxLength(kNameLength);
    // A double quote would end the name early in its command line.
    line->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), line));
  }
  // textEdited is sent for typing but not for setText, so the refresh below needs no signal
  // blocker.
  QObject::connect(line, &QLineEdit::textEdited, line,
                   [&model, index, changed](const QString& text) {
                     model.SetText(index, text.toStdString());
                     changed();
                   });
  return {line, [line, &model, index] {
            // A line being typed in is left alone, because setText would move the cursor to the
            // end at each key.
            if (!line->hasFocus()) line->setText(QString::fromStdString(model.Text(index)));
          }};
}

Shown FontWidget(FormModel& model, size_t index, const Changed& changed) {
  auto* font = new QFontComboBox;
  const QString family = QString::fromStdString(model.Text(index));
  // This looks for an installed family; the edit text set next puts the model's own name in the
  // box, so a font the machine lacks is still shown by name. Both come before the connection and
  // so write nothing back.
  font->setCurrentFont(QFont(family));
  font->setEditText(family);
  QObject::connect(font, &QFontComboBox::currentTextChanged, font,
                   [&model, index, changed](const QString& text) {
                     model.SetText(index, text.toStdString());
                     changed();
                   });
  return {font, {}};
}

Shown ChoiceWidget(FormModel& model, size_t index, const Changed& changed) {
  auto* list = new QComboBox;
  for (const std::string& choice : model.Choices(index)) list->addItem(CoreText(choice));
  // Filling the list makes its first item current, so the model's choice is set after that and the
  // signal connected last; otherwise opening the dialog could store choice 0.
  list->setCurrentIndex(model.Choice(index));
  QObject::connect(list, &QComboBox::currentIndexChanged, list,
                   [&model, index, changed](int choice) {
                     model.SetChoice(index, choice);
                     changed();
                   });
  return {list, [list, &model, index] {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(model.Choice(index));
          }};
}

Shown RadioWidget(FormModel& model, size_t index, const Changed& changed) {
  auto* row = new QWidget;
  // A few short options side by side; longer ones one under another.
  size_t length = 0;
  // Counts the bytes of the texts before translation: two options of 20 give 40 and stand side by
  // side, three give 60 and are stacked.
  for (const std::string& choice : model.Choices(index)) length += choice.size();
  QBoxLayout* layout = length > 50 ? static_cast<QBoxLayout*>(new QVBoxLayout(row))
                                   : static_cast<QBoxLayout*>(new QHBoxLayout(row));
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(row);
  int k = 0;
  for (const std::string& choice : model.Choices(index)) {
    auto* option = new QRadioButton(CoreText(choice));
    group->addButton(option, k++);
    layout->addWidget(option);
  }
  layout->addStretch();
  if (QAbstractButton* chosen = group->button(model.Choice(index))) chosen->setChecked(true);
  // idClicked comes from the user's clicks, not from setChecked, so marking a button in code does
  // not reach the model.
  QObject::connect(group, &QButtonGroup::idClicked, row, [&model, index, changed](int choice) {
    model.SetChoice(index, choice);
    changed();
  });
  return {row, [group, &model, index] {
            const QSignalBlocker quiet(group);
            if (QAbstractButton* chosen = group->button(model.Choice(index))) {
              chosen->setChecked(true);
            }
          }};
}

void ShowSwatch(QPushButton* button, Color colour) {
  QPixmap swatch(40, 14);
  swatch.fill(ToQt(colour));
  button->setIcon(QIcon(swatch));
  button->setIconSize(swatch.size());
}

Shown ColourWidget(FormModel& model, size_t index, const Changed& changed) {
  auto* button = new QPushButton(CoreText("Colour..."));
  ShowSwatch(button, model.Colour(index));
  QObject::connect(button, &QPushButton::clicked, button, [button, &model, index, changed] {
    const QColor chosen = QColorDialog::getColor(
        ToQt(model.Colour(index)), button, CoreText(model.Label(index)).remove(QLatin1Char(':')));
    if (!chosen.isValid()) return;
    model.SetColour(index, FromQt(chosen));
    // Reads the colour back from the model, so the swatch shows what was kept rather than what was
    // picked.
    ShowSwatch(button, model.Colour(index));
    changed();
  });
  return {button, {}};
}

Shown ButtonWidget(FormModel& model, size_t index, const Changed& changed) {
  auto* button = new QPushButton(CoreText(model.Label(index)));
  QObject::connect(button, &QPushButton::clicked, button, [button, &model, index, changed] {
    // A nested dialog may answer after this one has closed: then there is
    // nothing left to show.
    QPointer<QPushButton> alive(button);
    // The callback holds its own copy of changed, but that copy still refers to locals of RunForm.
    // The pointer turns null with the button, which keeps the copy from being called after those
    // locals are gone.
    model.Press(index, [alive, changed] {
      if (alive) changed();
    });
  });
  return {button, {}};
}

Shown NoteWidget(FormModel& model, size_t index) {
  auto* note = new QLabel(CoreText(model.Label(index)));
  note->setWordWrap(true);
  return {note, [note, &model, index] { note->setText(CoreText(model.Label(index))); }};
}

Shown Make(FormModel& model, size_t index, const Changed& changed) {
  switch (model.Field(index).widget) {
    case FieldWidget::Number: return NumberWidget(model, index, changed);
    case FieldWidget::Whole: return WholeWidget(model, index, changed);
    case FieldWidget::Text:
    case FieldWidget::Name: return LineWidget(model, index, changed);
    case FieldWidget::Font: return FontWidget(model, index, changed);
    case FieldWidget::MultiLine: {
      auto* edit = new QPlainTextEdit(QString::fromStdString(model.Text(index)));
      edit->setMinimumSize(420, 140);
      QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, &model, index, changed] {
        model.SetText(index, edit->toPlainText().toStdString());
        changed();
      });
      // A button may change the text (a quantity inserted).
      return {edit, [edit, &model, index] {
                const QString text = QString::fromStdString(model.Text(index));
                // Setting equal text would still reset the cursor and the undo history, so after
                // ordinary typing, when both agree, nothing is done.
                if (edit->toPlainText() == text) return;
                const QSignalBlocker quiet(edit);
                edit->setPlainText(text);
                // setPlainText leaves the cursor at the start; moving it lets typing go on after
                // the new text.
                edit->moveCursor(QTextCursor::End);
              }};
    }
    case FieldWidget::Check: {
      auto* box = new QCheckBox(CoreText(model.Label(index)));
      box->setChecked(model.Checked(index));
      QObject::connect(box, &QCheckBox::toggled, box, [&model, index, changed](bool on) {
        model.SetChecked(index, on);
        changed();
      });
      return {box, [box, &model, index] {
                const QSignalBlocker quiet(box);
                box->setChecked(model.Checked(index));
              }};
    }
    case FieldWidget::Choice: return ChoiceWidget(model, index, changed);
    case FieldWidget::Radio: return RadioWidget(model, index, changed);
    case FieldWidget::Colour: return ColourWidget(model, index, changed);
    case FieldWidget::Button: return ButtonWidget(model, index, changed);
    case FieldWidget::Preview: {
      auto* preview = new PreviewBox(
          [&model, index](Canvas& canvas, LogicalPoint a, LogicalPoint b) {
            model.DrawPreview(index, canvas, a, b);
          },
          QSize(200, 90));
      return {preview, [preview] { preview->update(); }};
    }
    case FieldWidget::Note: return NoteWidget(model, index);
  }
  // Reached only by a value that none of the cases above names. It is shown as a note, because
  // RunForm uses the widget of each field without a null test.
  return NoteWidget(model, index);
}

// Whether a field's label stands beside it (a check box, a button and a note
// carry their own words).
bool Labelled(FieldWidget widget) {
  return widget != FieldWidget::Check && widget != FieldWidget::Button &&
         widget != FieldWidget::Note;
}

bool TakesLines(const FormModel& model) {
  for (size_t k = 0; k < model.FieldCount(); ++k) {
    if (model.Field(k).widget == FieldWidget::MultiLine) return true;
  }
  return false;
}

}  // namespace

// Builds the rows in field order, then the buttons, and runs the shared callback once before the
// dialog opens. The callback and the handlers made from it refer to locals of this function, which
// stay alive while exec runs.
bool RunForm(QWidget* parent, FormModel& model) {
  QDialog dialog(parent);
  QVBoxLayout* layout = BeginDialog(dialog, model.Title(), model.Intro());
  std::vector<Shown> shown(model.FieldCount());
  std::vector<QLabel*> labels(model.FieldCount(), nullptr);
  // The callback below captures this by reference, because the button exists only after the rows
  // are built; until then it skips the OK step.
  QPushButton* ok = nullptr;
  // After any edit: the other fields show what the form's rules made of it.
  const auto changed = [&model, &shown, &labels, &ok] {
    for (size_t k = 0; k < shown.size(); ++k) {
      if (shown[k].refresh) shown[k].refresh();
      shown[k].widget->setEnabled(model.Enabled(k));
      if (labels[k] != nullptr) labels[k]->setText(CoreText(model.Label(k)));
    }
    if (ok != nullptr) ok->setEnabled(model.CanAccept());
  };
  QFormLayout* rows = nullptr;
  QHBoxLayout* buttonRow = nullptr;
  std::string_view group;
  for (size_t k = 0; k < model.FieldCount(); ++k) {
    const FieldInfo& info = model.Field(k);
    // Fields of a group share a box under its title.
    if (rows == nullptr || info.group != group) {
      // A group is a run of neighbours: titles A, A, none, A give a box of two, a bare row and a
      // second box A. The null test starts the first layout even when the first field has no group
      // and so equals the empty starting value.
      group = info.group;
      rows = new QFormLayout;
      // Buttons of a new group must not join a row in the previous box.
      buttonRow = nullptr;
      if (group.empty()) {
        layout->addLayout(rows);
      } else {
        auto* box = new QGroupBox(CoreText(group));
        box->setLayout(rows);
        layout->addWidget(box);
      }
    }
    shown[k] = Make(model, k, changed);
    if (!info.name.empty()) shown[k].widget->setObjectName(Utf8(info.name));
    if (Labelled(info.widget)) {
      labels[k] = new QLabel(CoreText(model.Label(k)));
      labels[k]->setBuddy(shown[k].widget);
      rows->addRow(labels[k], shown[k].widget);
    } else if (info.labelsNext && k + 1 < model.FieldCount()) {
      // The check box switches the field beside it.
      QWidget* check = shown[k].widget;
      // Moves the loop past the partner field so that it is not laid out twice. Its entry in
      // labels stays null, as the check box speaks for it.
      ++k;
      shown[k] = Make(model, k, changed);
      if (!model.Field(k).name.empty()) shown[k].widget->setObjectName(Utf8(model.Field(k).name));
      rows->addRow(check, shown[k].widget);
    } else if (info.widget == FieldWidget::Button && buttonRow != nullptr &&
               model.Field(k - 1).widget == FieldWidget::Button) {
      // Buttons one after another share a row.
      buttonRow->addWidget(shown[k].widget);
    } else if (info.widget == FieldWidget::Button) {
      // The row is kept for the fields that follow: within one group, Button, Button, Note, Button
      // gives a row of two, the note, then a new row, since the test above looks at the field just
      // before.
      auto* row = new QWidget;
      buttonRow = new QHBoxLayout(row);
      buttonRow->setContentsMargins(0, 0, 0, 0);
      buttonRow->addWidget(shown[k].widget);
      rows->addRow(row);
    } else {
      rows->addRow(shown[k].widget);
    }
  }
  QDialogButtonBox* buttons =
      OkCancelHelp(dialog, model.HelpTopic().data(),  // a form's topic lives as long as the program
                   model.EnterPresses().empty());
  ok = buttons->button(QDialogButtonBox::Ok);
  if (!model.OkLabel().empty()) ok->setText(CoreText(model.OkLabel()));
  if (!model.CancelLabel().empty()) {
    buttons->button(QDialogButtonBox::Cancel)->setText(CoreText(model.CancelLabel()));
  }
  // Gives the fields their first enabled state and OK its own, which the builders do not set.
  changed();
  for (size_t k = 0; k < model.FieldCount(); ++k) {
    if (!model.EnterPresses().empty() && model.Field(k).name == model.EnterPresses()) {
      // The name has to belong to a field shown as a push button: the cast gives null for anything
      // else, and the filter uses the pointer when the dialog appears.
      MakeEnterPress(dialog, qobject_cast<QPushButton*>(shown[k].widget));
    }
  }
  // Enter makes a new line in a text of several lines, so Ctrl+Enter is OK.
  if (TakesLines(model)) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
      auto* shortcut = new QShortcut(keys, &dialog);
      // Going through click keeps CanAccept in force, since a disabled button ignores it.
      QObject::connect(shortcut, &QShortcut::activated, ok, &QPushButton::click);
    }
    auto* hint = new QLabel(CoreText("Ctrl+Enter: OK"));
    hint->setEnabled(false);
    layout->addWidget(hint);
  }
  layout->addWidget(buttons);
  // On false the model still holds what was edited; nothing here restores the earlier values, so a
  // caller that needs them keeps its own copy.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace talvex::app
