#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace talvex {

// Every label, title, question and help text the front-end core hands to a
// front end passes through here, so that a translation catalog can answer
// for it later. Without a catalog the text comes back as written. The
// command language, the file format and the console's messages are never
// translated: they are the lesson's own words.
std::string UiText(std::string_view text);

// The catalog: given the English text, the text to show (or nothing, and
// the English stays). Empty to go back to English.
using UiTextCatalog = std::function<std::string(std::string_view)>;
void SetUiTextCatalog(UiTextCatalog catalog);

// UiText(text) with %1, %2, ... replaced by the arguments, in whatever order
// the translated text puts them.
std::string UiTextWith(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace talvex
