#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/form.h"
#include "platform/list_form.h"

namespace talvex {

// A form as a page renders it: its title, words and buttons, and each field
// with its widget, limits, group, state and value, in JSON. Texts pass
// UiText, so a translation reaches the page too.
std::string FormJson(const FormModel& model);

// A field edited in the page, as the text its control holds: a number, "1"
// or "0" for a check box, a choice's index, "#rrggbb" for a colour, or the
// text itself. The form's rules then bring the other fields into line.
// Returns what is wrong with the text ("Enter a number from 0 to 1000."),
// leaving the value as it was, or nothing when it was taken.
std::optional<std::string> EditField(FormModel& model, size_t index, std::string_view text);

// A list chooser as a page renders it, in JSON.
std::string ListJson(const ListModel& model);

// A number typed as text (blanks around it allowed); nothing for anything else.
std::optional<double> ParseNumberText(std::string_view text);

// The name of a widget, as the page knows it ("number", "choice", ...).
std::string_view WidgetName(FieldWidget widget);

}  // namespace talvex
