/*
 * Builds output text: printf-style formatting into a string of fitting size, and escaping for
 * markup.
 */
#include "script/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace talvex {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // A pass of vsnprintf uses up its va_list, so the measuring pass gets a copy and the writing
  // pass gets args.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (length > 0) {
    // One char more for the terminating zero that vsnprintf writes; the last resize drops it.
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
  }
  va_end(args);
  return text;
}

std::string FormatG(double value) { return Format("%g", value); }

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would be lost.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
    }
  }
  return out;
}

}  // namespace talvex
