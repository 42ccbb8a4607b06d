#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "script/check.h"
#include "script/keyword_ids.h"
#include "script/param_desc.h"
#include "script/tokenizer.h"

namespace talvex {

// How a form shows a field.
enum class FieldWidget { Number, Whole, Text, MultiLine, Check, Choice, Colour, Quantity, Note };

// What a renderer needs to know of a field, whatever its values struct.
struct FieldInfo {
  std::string_view label;  // with an access letter, or the check box's text
  std::string_view name;   // the field's name for tests and the page's ids
  std::string_view units;
  FieldWidget widget = FieldWidget::Number;
  int decimals = 3;
  double min = 0, max = 0;  // the keyword's limits (or the field's own)
  std::string_view group;   // fields of one group are shown together
  std::vector<std::string> choices;
};

// The usual kinds of field.
inline FieldInfo NumberInfo(std::string_view label, int decimals, std::string_view name = {}) {
  FieldInfo info;
  info.label = label;
  info.decimals = decimals;
  info.name = name;
  return info;
}
inline FieldInfo WidgetInfo(FieldWidget widget, std::string_view label) {
  FieldInfo info;
  info.label = label;
  info.widget = widget;
  return info;
}

// A dialog's form over one values object: the renderer reads and writes
// fields by number; the rules between fields are the form's.
class FormModel {
 public:
  virtual ~FormModel() = default;
  virtual std::string_view Title() const = 0;
  // A line or two above the fields saying what they do; empty for none.
  virtual std::string_view Intro() const = 0;
  virtual std::string_view HelpTopic() const = 0;
  virtual size_t FieldCount() const = 0;
  virtual const FieldInfo& Field(size_t index) const = 0;
  virtual double Number(size_t index) const = 0;
  virtual void SetNumber(size_t index, double value) = 0;
  virtual bool Checked(size_t index) const = 0;
  virtual void SetChecked(size_t index, bool on) = 0;
  virtual std::string Text(size_t index) const = 0;
  virtual void SetText(size_t index, std::string text) = 0;
  virtual bool Enabled(size_t index) const = 0;
};

// A field of Values's form, bound to one of its members. Its limits are its
// keyword's row in the form's command table, so a form never offers a value
// the command would clip; a field without a keyword gives its own.
template <class Values>
struct FormField {
  using Member = std::variant<std::monostate, double Values::*, int Values::*, bool Values::*,
                              std::string Values::*>;
  FieldInfo info;
  Member member;
  std::optional<KeywordId> keyword;
  // Enabled while this member is true (or false, when inverted).
  bool Values::*enabledBy = nullptr;
  bool enabledWhenOff = false;
};

// A dialog described once: its fields, and derive, which brings the other
// fields into line when one changes (the index of the field that changed).
template <class Values>
struct Form {
  std::string_view title;
  std::string_view intro;
  std::string_view helpTopic;
  ParamTable table;
  std::vector<FormField<Values>> fields;
  std::function<void(Values&, size_t changed)> derive;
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

// A form bound to the values it edits.
template <class Values>
class BoundForm final : public FormModel {
 public:
  BoundForm(const Form<Values>& form, Values& values) : m_form(form), m_values(values) {}

  std::string_view Title() const override { return m_form.title; }
  std::string_view Intro() const override { return m_form.intro; }
  std::string_view HelpTopic() const override { return m_form.helpTopic; }
  size_t FieldCount() const override { return m_form.fields.size(); }
  const FieldInfo& Field(size_t index) const override { return m_form.fields[index].info; }
  double Number(size_t index) const override {
    const auto& member = m_form.fields[index].member;
    if (const auto* real = std::get_if<double Values::*>(&member)) return m_values.**real;
    if (const auto* whole = std::get_if<int Values::*>(&member)) return m_values.**whole;
    return 0;
  }
  void SetNumber(size_t index, double value) override {
    const auto& member = m_form.fields[index].member;
    if (const auto* real = std::get_if<double Values::*>(&member)) m_values.** real = value;
    if (const auto* whole = std::get_if<int Values::*>(&member)) {
      m_values.** whole = static_cast<int>(value);
    }
    Derive(index);
  }
  bool Checked(size_t index) const override {
    const auto* on = std::get_if<bool Values::*>(&m_form.fields[index].member);
    return on != nullptr && m_values.**on;
  }
  void SetChecked(size_t index, bool value) override {
    if (const auto* on = std::get_if<bool Values::*>(&m_form.fields[index].member)) {
      m_values.** on = value;
    }
    Derive(index);
  }
  std::string Text(size_t index) const override {
    const auto* text = std::get_if<std::string Values::*>(&m_form.fields[index].member);
    return text != nullptr ? m_values.**text : std::string();
  }
  void SetText(size_t index, std::string value) override {
    if (const auto* text = std::get_if<std::string Values::*>(&m_form.fields[index].member)) {
      m_values.** text = std::move(value);
    }
    Derive(index);
  }
  bool Enabled(size_t index) const override {
    const FormField<Values>& field = m_form.fields[index];
    return field.enabledBy == nullptr || (m_values.*field.enabledBy) != field.enabledWhenOff;
  }

 private:
  void Derive(size_t index) {
    if (m_form.derive) m_form.derive(m_values, index);
  }
  const Form<Values>& m_form;
  Values& m_values;
};

}  // namespace talvex
