#include "dialogs/form_dialog.h"

#include <vector>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "session/ui_text.h"

namespace talvex::app {
namespace {

QString Text(std::string_view text) { return QString::fromStdString(UiText(text)); }

// One field's widget, and how it shows the model's value again.
struct Shown {
  QWidget* widget = nullptr;
  std::function<void()> refresh;
};

Shown Make(FormModel& model, size_t index, const std::function<void()>& changed) {
  const FieldInfo& info = model.Field(index);
  switch (info.widget) {
    case FieldWidget::Number: {
      QDoubleSpinBox* field = NumberField(info.min, info.max, info.decimals, model.Number(index));
      field->setMinimumWidth(140);
      // Only an edit writes the value: a stored value the field shows
      // rounded stays exactly as it was.
      QObject::connect(field, &QDoubleSpinBox::valueChanged, field,
                       [&model, index, changed](double value) {
                         model.SetNumber(index, value);
                         changed();
                       });
      return {
          field, [field, &model, index] {
            if (field->value() != field->valueFromText(field->textFromValue(model.Number(index)))) {
              const QSignalBlocker quiet(field);
              field->setValue(model.Number(index));
            }
          }};
    }
    case FieldWidget::Whole: {
      QSpinBox* field = WholeField(static_cast<int>(info.min), static_cast<int>(info.max),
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
    case FieldWidget::Check: {
      auto* box = new QCheckBox(Text(info.label));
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
    case FieldWidget::MultiLine: {
      auto* edit = new QPlainTextEdit(QString::fromStdString(model.Text(index)));
      QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, &model, index, changed] {
        model.SetText(index, edit->toPlainText().toStdString());
        changed();
      });
      return {edit, {}};
    }
    case FieldWidget::Note: return {new QLabel(Text(info.label)), {}};
    default: {
      auto* line = new QLineEdit(QString::fromStdString(model.Text(index)));
      QObject::connect(line, &QLineEdit::textEdited, line,
                       [&model, index, changed](const QString& text) {
                         model.SetText(index, text.toStdString());
                         changed();
                       });
      return {line, [line, &model, index] {
                if (!line->hasFocus()) line->setText(QString::fromStdString(model.Text(index)));
              }};
    }
  }
}

}  // namespace

bool RunForm(QWidget* parent, FormModel& model) {
  QDialog dialog(parent);
  dialog.setWindowTitle(Text(model.Title()));
  auto* form = new QFormLayout;
  std::vector<Shown> shown(model.FieldCount());
  // After any edit: the other fields show what the form's rules made of it.
  const auto changed = [&model, &shown] {
    for (size_t k = 0; k < shown.size(); ++k) {
      if (shown[k].widget == nullptr) continue;
      if (shown[k].refresh) shown[k].refresh();
      shown[k].widget->setEnabled(model.Enabled(k));
    }
  };
  for (size_t k = 0; k < model.FieldCount(); ++k) {
    shown[k] = Make(model, k, changed);
    const FieldInfo& info = model.Field(k);
    if (!info.name.empty())
      shown[k].widget->setObjectName(
          QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
    const bool labelled = info.widget != FieldWidget::Check && info.widget != FieldWidget::Note;
    form->addRow(labelled ? Text(info.label) : QString(), shown[k].widget);
  }
  for (size_t k = 0; k < shown.size(); ++k) shown[k].widget->setEnabled(model.Enabled(k));
  QDialogButtonBox* buttons = OkCancelHelp(
      dialog, model.HelpTopic().data());  // a form's topic lives as long as the program
  auto* layout = new QVBoxLayout(&dialog);
  if (!model.Intro().empty()) {
    auto* intro = new QLabel(Text(model.Intro()));
    intro->setWordWrap(true);
    layout->addWidget(intro);
  }
  layout->addLayout(form);
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace talvex::app
