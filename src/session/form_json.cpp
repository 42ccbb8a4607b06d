/*
 * Writes form and list models as JSON and puts entered text back into a form. Titles and labels go
 * through UiText, while field names, units and current values go out as the model holds them.
 * EditField takes the index that FormJson gave the field, checks the text by the field's widget,
 * and calls a setter only when it passes, so a refused edit leaves the model as it was. Its answer
 * is a message to show, or nothing when the value was taken.
 */
#include "session/form_json.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "session/help_address.h"
#include "session/json_text.h"
#include "session/ui_text.h"

namespace talvex {
namespace {

// Seven characters and the closing zero fill the buffer exactly. ParseColour reads this form back.
std::string HexColour(Color colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

// Takes a # and exactly six hex digits in either case; the short form #rgb is refused.
std::optional<Color> ParseColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (const char c : text.substr(1)) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // "#ff8000" has become 0xff8000: the shifts bring ff, ff80 and ff8000 down, and each cast keeps
  // the lowest byte, giving ff, 80 and 00.
  return Color{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
               static_cast<uint8_t>(value)};
}

// A limit as the field shows it, to its decimals.
std::string Shown(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The JSON type follows the widget: a choice is written as its index, a colour as text, and a
// field without a value as null. A new widget needs a case here, or its key would be left without
// a value.
void WriteValue(JsonText& json, const FormModel& model, size_t index) {
  json.Key("value");
  switch (model.Field(index).widget) {
    case FieldWidget::Number:
    case FieldWidget::Whole: json.Number(model.Number(index)); break;
    case FieldWidget::Check: json.Bool(model.Checked(index)); break;
    case FieldWidget::Choice:
    case FieldWidget::Radio: json.Number(model.Choice(index)); break;
    case FieldWidget::Colour: json.String(HexColour(model.Colour(index))); break;
    case FieldWidget::Text:
    case FieldWidget::Name:
    case FieldWidget::Font:
    case FieldWidget::MultiLine: json.String(model.Text(index)); break;
    case FieldWidget::Button:
    case FieldWidget::Preview:
    case FieldWidget::Note: json.Null(); break;
  }
}

}  // namespace

// The whole text must be one number, apart from blanks around it: " 12 " gives 12, while "12 K"
// and an empty text give nothing.
std::optional<double> ParseNumberText(std::string_view text) {
  std::string digits(text);
  while (!digits.empty() && digits.back() == ' ') digits.pop_back();
  size_t start = 0;
  while (start < digits.size() && digits[start] == ' ') ++start;
  digits.erase(0, start);
  if (digits.empty()) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an older error would
  // otherwise refuse a good number.
  errno = 0;
  const double value = std::strtod(digits.c_str(), &end);
  // The end test refuses trailing characters, ERANGE refuses "1e999", and isfinite refuses "inf"
  // and "nan", which strtod accepts as numbers.
  if (end != digits.c_str() + digits.size() || errno == ERANGE || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// These words go into the JSON, so whatever reads it must change together with them.
std::string_view WidgetName(FieldWidget widget) {
  switch (widget) {
    case FieldWidget::Number: return "number";
    case FieldWidget::Whole: return "whole";
    case FieldWidget::Text: return "text";
    case FieldWidget::Name: return "name";
    case FieldWidget::Font: return "font";
    case FieldWidget::MultiLine: return "lines";
    case FieldWidget::Check: return "check";
    case FieldWidget::Choice: return "choice";
    case FieldWidget::Radio: return "radio";
    case FieldWidget::Colour: return "colour";
    case FieldWidget::Button: return "button";
    case FieldWidget::Preview: return "preview";
    case FieldWidget::Note: return "note";
  }
  // Reached only by a value that is none of the enumerators.
  return "note";
}

// Describes the form as it stands now. Limits, labels and enabled states are asked of the model
// afresh, so a caller that wants them current after an edit has to call this again.
std::string FormJson(const FormModel& model) {
  JsonText json;
  json.BeginObject()
      .Member("kind", "form")
      .Member("title", UiText(model.Title()))
      .Member("intro", model.Intro().empty() ? std::string() : UiText(model.Intro()))
      .Member("help", HelpAddressOf(model.HelpTopic()).Text())
      .Member("ok", UiText(model.OkLabel().empty() ? "OK" : model.OkLabel()))
      .Member("cancel", UiText(model.CancelLabel().empty() ? "Cancel" : model.CancelLabel()))
      .Member("canAccept", model.CanAccept())
      .Member("enterPresses", std::string(model.EnterPresses()));
  json.Key("fields").BeginArray();
  for (size_t k = 0; k < model.FieldCount(); ++k) {
    const FieldInfo& info = model.Field(k);
    // EditField asks for the same limits, so the range written here is the one enforced as long as
    // the model has not changed in between.
    const FieldLimits limits = model.Limits(k);
    json.BeginObject()
        .Member("index", k)
        .Member("name", std::string(info.name))
        .Member("label", UiText(model.Label(k)))
        .Member("widget", WidgetName(info.widget))
        .Member("units", std::string(info.units))
        .Member("group", info.group.empty() ? std::string() : UiText(info.group))
        .Member("decimals", info.decimals)
        .Member("min", limits.min)
        .Member("max", limits.max)
        .Member("maxLength", info.widget == FieldWidget::Name ? kNameLength : info.maxLength)
        .Member("labelsNext", info.labelsNext)
        .Member("enabled", model.Enabled(k));
    if (info.widget == FieldWidget::Choice || info.widget == FieldWidget::Radio) {
      std::vector<std::string> choices;
      for (const std::string& choice : model.Choices(k)) choices.push_back(UiText(choice));
      // The order matters: the field's value is an index into this array, and EditField takes such
      // an index back as text.
      json.Member("choices", choices);
    }
    WriteValue(json, model, k);
    json.EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

std::optional<std::string> EditField(FormModel& model, size_t index, std::string_view text) {
  // Tested first because Field is called with the index right after.
  if (index >= model.FieldCount()) return UiText("There is no such field.");
  const FieldInfo& info = model.Field(index);
  switch (info.widget) {
    case FieldWidget::Number:
    case FieldWidget::Whole: {
      const FieldLimits limits = model.Limits(index);
      // A whole number's limits are worded without decimals, whatever the field itself says.
      const int decimals = info.widget == FieldWidget::Whole ? 0 : info.decimals;
      const std::string range =
          UiTextWith(info.widget == FieldWidget::Whole ? "Enter a whole number from %1 to %2."
                                                       : "Enter a number from %1 to %2.",
                     {Shown(limits.min, decimals), Shown(limits.max, decimals)});
      const std::optional<double> value = ParseNumberText(text);
      // Both ends belong to the range: from 0 to 100, the values 0 and 100 pass and 100.5 is
      // refused.
      if (!value || *value < limits.min || *value > limits.max) return range;
      // floor leaves a whole number unchanged, so "3" and "3.0" pass and "3.5" gets the message.
      if (info.widget == FieldWidget::Whole && *value != std::floor(*value)) return range;
      model.SetNumber(index, *value);
      return std::nullopt;
    }
    // Any other text, an empty one included, clears the check; this widget refuses nothing.
    case FieldWidget::Check: model.SetChecked(index, text == "1" || text == "true"); return {};
    case FieldWidget::Choice:
    case FieldWidget::Radio: {
      const std::optional<double> choice = ParseNumberText(text);
      const auto count = static_cast<double>(model.Choices(index).size());
      // With three choices, 0, 1 and 2 pass while 3, -1 and 1.5 are refused; an empty list refuses
      // everything. The range must be tested before the cast, since converting a double that does
      // not fit an int is undefined.
      if (!choice || *choice < 0 || *choice >= count || *choice != std::floor(*choice)) {
        return UiText("Choose one of the list.");
      }
      model.SetChoice(index, static_cast<int>(*choice));
      return std::nullopt;
    }
    case FieldWidget::Colour: {
      const std::optional<Color> colour = ParseColour(text);
      if (!colour) return UiText("A colour is written #rrggbb.");
      model.SetColour(index, *colour);
      return std::nullopt;
    }
    case FieldWidget::Name:
      // A double quote would end the name early in its command line.
      if (text.find('"') != std::string_view::npos) {
        return UiText("A name cannot hold a double quote (\").");
      }
      if (text.size() > static_cast<size_t>(kNameLength)) {
        return UiTextWith("A name has at most %1 characters.", {std::to_string(kNameLength)});
      }
      model.SetText(index, std::string(text));
      return std::nullopt;
    case FieldWidget::Text:
    case FieldWidget::Font:
    case FieldWidget::MultiLine:
      // A maxLength of 0 or less sets no limit.
      if (info.maxLength > 0 && text.size() > static_cast<size_t>(info.maxLength)) {
        return UiTextWith("At most %1 characters.", {std::to_string(info.maxLength)});
      }
      model.SetText(index, std::string(text));
      return std::nullopt;
    case FieldWidget::Button:
    case FieldWidget::Preview:
    case FieldWidget::Note: return UiText("This field takes no value.");
  }
  return std::nullopt;
}

std::string ListJson(const ListModel& model) {
  JsonText json;
  json.BeginObject()
      .Member("kind", "list")
      .Member("name", std::string(model.Name()))
      .Member("title", UiText(model.Title()))
      .Member("intro", model.Intro().empty() ? std::string() : UiText(model.Intro()))
      .Member("help",
              model.HelpTopic().empty() ? std::string() : HelpAddressOf(model.HelpTopic()).Text())
      .Member("multiple", model.Multiple())
      .Member("returns", model.Returns());
  std::vector<std::string> columns;
  for (const std::string& column : model.Columns()) columns.push_back(UiText(column));
  json.Member("columns", columns);
  json.Key("rows").BeginArray();
  // Rows go out as the model holds them, unlike the column headings, which pass through UiText.
  for (const std::vector<std::string>& row : model.Rows()) json.Value(row);
  json.EndArray();
  json.Key("chosen").BeginArray();
  for (const bool chosen : model.Chosen()) json.Bool(chosen);
  json.EndArray();
  json.Key("actions").BeginArray();
  // Taken once, so the labels and the indices given to ActionEnabled come from the same list.
  const std::vector<std::string> actions = model.Actions();
  for (size_t k = 0; k < actions.size(); ++k) {
    json.BeginObject()
        .Member("label", UiText(actions[k]))
        .Member("enabled", model.ActionEnabled(k))
        .EndObject();
  }
  json.EndArray();
  // An index into the actions just written, or null when the model names none.
  json.Key("doubleClick");
  if (const std::optional<size_t> action = model.DoubleClickAction()) {
    json.Number(static_cast<double>(*action));
  } else {
    json.Null();
  }
  json.Member("option", UiText(model.OptionLabel())).Member("optionOn", model.Option());
  json.EndObject();
  return json.Text();
}

}  // namespace talvex
