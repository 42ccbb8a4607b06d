#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/canvas.h"
#include "script/check.h"
#include "script/keyword_ids.h"
#include "script/param_desc.h"
#include "script/tokenizer.h"

namespace talvex {

// How a form shows a field.
enum class FieldWidget {
  Number,     // a real number within limits, to so many decimals
  Whole,      // a whole number within limits
  Text,       // one line
  Name,       // a type's name: at most kNameLength characters, no double quote
  Font,       // a font family's name
  MultiLine,  // several lines
  Check,      // on or off
  Choice,     // one of a list, shown as a drop-down list
  Radio,      // one of a few, shown side by side
  Colour,     // a colour, chosen from a swatch
  Button,     // an action on the values (a nested dialog, a snap)
  Preview,    // the values drawn as the view would
  Note,       // words, perhaps from the values
};

// The longest name a type may have.
inline constexpr int kNameLength = 24;

// What a renderer needs to know of a field, whatever its values struct.
struct FieldInfo {
  std::string_view label;  // with an access letter, or the check box's text
  std::string_view name;   // the field's name for tests and the page's ids
  std::string_view units;  // shown after the value (the label says them otherwise)
  FieldWidget widget = FieldWidget::Number;
  int decimals = 3;
  double min = 0, max = 0;  // the keyword's limits (or the field's own)
  std::string_view group;   // fields of one group are shown together, under its title
  std::vector<std::string> choices;
  int maxLength = 0;        // of a text, when it has one
  bool labelsNext = false;  // a check box that stands as the next field's label
};

// The usual kinds of field.
inline FieldInfo NumberInfo(std::string_view label, int decimals, std::string_view name = {}) {
  FieldInfo info;
  info.label = label;
  info.decimals = decimals;
  info.name = name;
  return info;
}
inline FieldInfo WidgetInfo(FieldWidget widget, std::string_view label,
                            std::string_view name = {}) {
  FieldInfo info;
  info.label = label;
  info.widget = widget;
  info.name = name;
  return info;
}
inline FieldInfo ChoiceInfo(FieldWidget widget, std::string_view label,
                            std::vector<std::string> choices, std::string_view name = {}) {
  FieldInfo info = WidgetInfo(widget, label, name);
  info.choices = std::move(choices);
  return info;
}
// info, with its units shown after the value.
inline FieldInfo WithUnits(FieldInfo info, std::string_view units) {
  info.units = units;
  return info;
}
// info, shown in a group.
inline FieldInfo InGroup(FieldInfo info, std::string_view group) {
  info.group = group;
  return info;
}

struct FieldLimits {
  double min = 0, max = 0;
};

// Passed to derive when the form opens, before any field has changed.
inline constexpr std::string_view kFormOpening = "(opening)";

// A dialog's form over one values object: the renderer reads and writes
// fields by number; the rules between fields are the form's.
class FormModel {
 public:
  virtual ~FormModel() = default;
  virtual std::string Title() const = 0;
  // A line or two above the fields saying what they do; empty for none.
  virtual std::string_view Intro() const = 0;
  virtual std::string_view HelpTopic() const = 0;
  // The accepting and the cancelling button's words; empty for "OK" and "Cancel".
  virtual std::string_view OkLabel() const = 0;
  virtual std::string_view CancelLabel() const = 0;
  // Whether the values may be accepted as they stand.
  virtual bool CanAccept() const = 0;
  // The name of the button field Enter presses; empty for OK.
  virtual std::string_view EnterPresses() const = 0;
  virtual size_t FieldCount() const = 0;
  virtual const FieldInfo& Field(size_t index) const = 0;
  // The label as shown now (a note may say what the values are).
  virtual std::string Label(size_t index) const = 0;
  virtual FieldLimits Limits(size_t index) const = 0;
  virtual double Number(size_t index) const = 0;
  virtual void SetNumber(size_t index, double value) = 0;
  virtual bool Checked(size_t index) const = 0;
  virtual void SetChecked(size_t index, bool on) = 0;
  virtual std::string Text(size_t index) const = 0;
  virtual void SetText(size_t index, std::string text) = 0;
  virtual std::vector<std::string> Choices(size_t index) const = 0;
  virtual int Choice(size_t index) const = 0;
  virtual void SetChoice(size_t index, int choice) = 0;
  virtual Color Colour(size_t index) const = 0;
  virtual void SetColour(size_t index, Color colour) = 0;
  // A button: acts on the values, perhaps through a nested dialog, and calls
  // done when the form should show them again (perhaps later).
  virtual void Press(size_t index, std::function<void()> done) = 0;
  // A preview: draws the values into the rectangle from a to b.
  virtual void DrawPreview(size_t index, Canvas& canvas, LogicalPoint a, LogicalPoint b) const = 0;
  virtual bool Enabled(size_t index) const = 0;
  // The command table the limits come from, and the field's keyword in it.
  virtual ParamTable Table() const = 0;
  virtual std::optional<KeywordId> Keyword(size_t index) const = 0;
};

// A field of Values's form, bound to one of its members. Its limits are its
// keyword's row in the form's command table, so a form never offers a value
// the command would clip; a field without a keyword gives its own.
template <class Values>
struct FormField {
  using Member = std::variant<std::monostate, double Values::*, int Values::*, bool Values::*,
                              std::string Values::*, Color Values::*>;
  FieldInfo info;
  Member member;
  std::optional<KeywordId> keyword;
  // Enabled while this member is true (or false, when inverted).
  bool Values::*enabledBy = nullptr;
  bool enabledWhenOff = false;
  // A yes-or-no member shown as a choice: which entry stands for yes.
  bool firstChoiceIsOn = false;
  // A choice kept in a member of its own type (an enum): how to read and set it.
  std::function<int(const Values&)> choiceOf;
  std::function<void(Values&, int)> choose;
  // A note's (or a field's label's) words from the values.
  std::function<std::string(const Values&)> text;
  // A choice's entries from the values (the types there are, say).
  std::vector<std::string> Values::*choicesFrom = nullptr;
  // Limits that follow another field; otherwise the keyword's.
  std::function<FieldLimits(const Values&)> limits;
  // A button's action.
  std::function<void(Values&, std::function<void()> done)> press;
  // A preview's drawing.
  std::function<void(const Values&, Canvas&, LogicalPoint, LogicalPoint)> draw;
};

// A dialog described once: its fields, and derive, which brings the other
// fields into line when one changes (given the changed field's name, or
// kFormOpening).
template <class Values>
struct Form {
  using ValuesType = Values;
  std::string_view title;
  std::string_view intro;
  std::string_view helpTopic;
  ParamTable table;
  std::vector<FormField<Values>> fields;
  std::function<void(Values&, std::string_view changed)> derive;
  // A title from the values, when it depends on them.
  std::function<std::string(const Values&)> titleOf;
  std::string_view okLabel;
  std::string_view cancelLabel;
  std::function<bool(const Values&)> acceptable;
  std::string_view enterPresses;
};

// Fills in each field's limits from its keyword's row. False when a keyword
// is missing from the table (a programming mistake the form test catches).
template <class Values>
bool TakeLimitsFromRows(Form<Values>& form) {
  bool found = true;
  for (FormField<Values>& field : form.fields) {
    if (!field.keyword) continue;
    const ParamDesc* row = FindDesc(form.table, *field.keyword);
    if (row == nullptr) {
      found = false;
      continue;
    }
    field.info.min = row->min;
    field.info.max = row->max;
  }
  return found;
}

// A form with its limits filled in, for a form's description to return.
template <class Values>
Form<Values> WithLimits(Form<Values> form) {
  [[maybe_unused]] const bool found = TakeLimitsFromRows(form);
  TALVEX_CHECK(found, "a form's keywords are in its command's table");
  return form;
}

// The limits of keyword's row in table, for a field whose limits follow another's.
inline FieldLimits RowLimits(ParamTable table, KeywordId keyword) {
  const ParamDesc* row = FindDesc(table, keyword);
  TALVEX_CHECK(row != nullptr, "a form's keywords are in its command's table");
  return row != nullptr ? FieldLimits{row->min, row->max} : FieldLimits{};
}

// A form bound to the values it edits.
template <class Values>
class BoundForm final : public FormModel {
 public:
  BoundForm(const Form<Values>& form, Values& values) : m_form(form), m_values(values) {
    if (m_form.derive) m_form.derive(m_values, kFormOpening);
  }

  std::string Title() const override {
    return m_form.titleOf ? m_form.titleOf(m_values) : std::string(m_form.title);
  }
  std::string_view Intro() const override { return m_form.intro; }
  std::string_view HelpTopic() const override { return m_form.helpTopic; }
  std::string_view OkLabel() const override { return m_form.okLabel; }
  std::string_view CancelLabel() const override { return m_form.cancelLabel; }
  bool CanAccept() const override { return !m_form.acceptable || m_form.acceptable(m_values); }
  std::string_view EnterPresses() const override { return m_form.enterPresses; }
  size_t FieldCount() const override { return m_form.fields.size(); }
  const FieldInfo& Field(size_t index) const override { return m_form.fields[index].info; }
  std::string Label(size_t index) const override {
    const FormField<Values>& field = m_form.fields[index];
    return field.text ? field.text(m_values) : std::string(field.info.label);
  }
  FieldLimits Limits(size_t index) const override {
    const FormField<Values>& field = m_form.fields[index];
    return field.limits ? field.limits(m_values) : FieldLimits{field.info.min, field.info.max};
  }
  double Number(size_t index) const override {
    if (const auto* real = Get<double>(index)) return m_values.**real;
    if (const auto* whole = Get<int>(index)) return m_values.**whole;
    return 0;
  }
  void SetNumber(size_t index, double value) override {
    if (const auto* real = Get<double>(index)) m_values.** real = value;
    if (const auto* whole = Get<int>(index)) m_values.** whole = static_cast<int>(value);
    Derive(index);
  }
  bool Checked(size_t index) const override {
    const auto* on = Get<bool>(index);
    return on != nullptr && m_values.**on;
  }
  void SetChecked(size_t index, bool value) override {
    if (const auto* on = Get<bool>(index)) m_values.** on = value;
    Derive(index);
  }
  std::string Text(size_t index) const override {
    const auto* text = Get<std::string>(index);
    return text != nullptr ? m_values.**text : std::string();
  }
  void SetText(size_t index, std::string value) override {
    if (const auto* text = Get<std::string>(index)) m_values.** text = std::move(value);
    Derive(index);
  }
  std::vector<std::string> Choices(size_t index) const override {
    const FormField<Values>& field = m_form.fields[index];
    return field.choicesFrom != nullptr ? m_values.*field.choicesFrom : field.info.choices;
  }
  int Choice(size_t index) const override {
    const FormField<Values>& field = m_form.fields[index];
    if (field.choiceOf) return field.choiceOf(m_values);
    if (const auto* whole = Get<int>(index)) return m_values.**whole;
    if (const auto* on = Get<bool>(index)) return (m_values.**on) == field.firstChoiceIsOn ? 0 : 1;
    if (const auto* text = Get<std::string>(index)) {
      const std::vector<std::string> choices = Choices(index);
      for (size_t k = 0; k < choices.size(); ++k) {
        if (choices[k] == m_values.**text) return static_cast<int>(k);
      }
    }
    return -1;
  }
  void SetChoice(size_t index, int choice) override {
    const FormField<Values>& field = m_form.fields[index];
    if (field.choose) field.choose(m_values, choice);
    if (const auto* whole = Get<int>(index)) m_values.** whole = choice;
    if (const auto* on = Get<bool>(index)) m_values.** on = (choice == 0) == field.firstChoiceIsOn;
    if (const auto* text = Get<std::string>(index)) {
      const std::vector<std::string> choices = Choices(index);
      if (choice >= 0 && static_cast<size_t>(choice) < choices.size()) {
        m_values.** text = choices[static_cast<size_t>(choice)];
      }
    }
    Derive(index);
  }
  Color Colour(size_t index) const override {
    const auto* colour = Get<Color>(index);
    return colour != nullptr ? m_values.**colour : Color{};
  }
  void SetColour(size_t index, Color value) override {
    if (const auto* colour = Get<Color>(index)) m_values.** colour = value;
    Derive(index);
  }
  void Press(size_t index, std::function<void()> done) override {
    const FormField<Values>& field = m_form.fields[index];
    if (!field.press) {
      if (done) done();
      return;
    }
    field.press(m_values, [this, index, done = std::move(done)] {
      Derive(index);
      if (done) done();
    });
  }
  void DrawPreview(size_t index, Canvas& canvas, LogicalPoint a, LogicalPoint b) const override {
    const FormField<Values>& field = m_form.fields[index];
    if (field.draw) field.draw(m_values, canvas, a, b);
  }
  bool Enabled(size_t index) const override {
    const FormField<Values>& field = m_form.fields[index];
    return field.enabledBy == nullptr || (m_values.*field.enabledBy) != field.enabledWhenOff;
  }
  ParamTable Table() const override { return m_form.table; }
  std::optional<KeywordId> Keyword(size_t index) const override {
    return m_form.fields[index].keyword;
  }

 private:
  template <class T>
  T Values::*const* Get(size_t index) const {
    return std::get_if<T Values::*>(&m_form.fields[index].member);
  }
  void Derive(size_t index) {
    if (m_form.derive) m_form.derive(m_values, m_form.fields[index].info.name);
  }
  const Form<Values>& m_form;
  Values& m_values;
};

}  // namespace talvex
