/*
 * Looks up interface texts in an optional catalog and fills in their numbered places. The catalog
 * is one setting for the whole program, and both text functions read it on each call.
 */
#include "session/ui_text.h"

#include <utility>

namespace talvex {
namespace {

UiTextCatalog& Catalog() {
  static UiTextCatalog catalog;
  return catalog;
}

}  // namespace

std::string UiText(std::string_view text) {
  if (const UiTextCatalog& catalog = Catalog()) {
    // An empty answer means the catalog has no translation.
    std::string translated = catalog(text);
    if (!translated.empty()) return translated;
  }
  return std::string(text);
}

void SetUiTextCatalog(UiTextCatalog catalog) { Catalog() = std::move(catalog); }

std::string UiTextWith(std::string_view text, std::initializer_list<std::string_view> arguments) {
  const std::string pattern = UiText(text);
  std::string out;
  out.reserve(pattern.size());
  for (size_t k = 0; k < pattern.size(); ++k) {
    const char c = pattern[k];
    const bool place =
        c == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9';
    // %1 gives index 0. With one argument, %2 has none to take and stays in the text as written.
    // Inserted arguments are not searched for places again.
    const size_t index = place ? static_cast<size_t>(pattern[k + 1] - '1') : 0;
    if (place && index < arguments.size()) {
      out += *(arguments.begin() + index);
      ++k;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace talvex
