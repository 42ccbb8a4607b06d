/*
 * Writes JSON into one growing string. Each value or key first passes BeforeValue, which decides
 * on a comma from a stack with one flag per open object or array. Calls must nest properly: every
 * Begin needs its End, and a Key needs a value after it.
 */
#include "session/json_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace talvex {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;  // UTF-8 passes as it is
        }
    }
  }
  out += '"';
  return out;
}

// In {"a":1,"b":2} the key "a" clears the first flag, 1 follows its key without a comma, and "b"
// then finds the flag cleared and writes one.
void JsonText::BeforeValue() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (!m_first.empty()) {
    if (!m_first.back()) m_text += ',';
    m_first.back() = false;
  }
}

JsonText& JsonText::BeginObject() {
  BeforeValue();
  m_text += '{';
  m_first.push_back(true);
  return *this;
}

JsonText& JsonText::EndObject() {
  m_text += '}';
  // Uncovers the enclosing level's flag, which BeforeValue cleared when this object began, so a
  // following sibling gets its comma.
  m_first.pop_back();
  return *this;
}

JsonText& JsonText::BeginArray() {
  BeforeValue();
  m_text += '[';
  m_first.push_back(true);
  return *this;
}

JsonText& JsonText::EndArray() {
  m_text += ']';
  m_first.pop_back();
  return *this;
}

JsonText& JsonText::Key(std::string_view key) {
  BeforeValue();
  m_text += JsonString(key);
  m_text += ':';
  m_afterKey = true;
  return *this;
}

JsonText& JsonText::String(std::string_view text) {
  BeforeValue();
  m_text += JsonString(text);
  return *this;
}

JsonText& JsonText::Number(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    m_text += "null";
    return *this;
  }
  // The fewest digits that read back as the very number.
  char digits[32];
  // 0.1 is done at 15 digits; the sum 0.1 + 0.2 needs all 17, as 0.30000000000000004.
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, value);
    if (std::strtod(digits, nullptr) == value) break;
  }
  m_text += digits;
  return *this;
}

JsonText& JsonText::Bool(bool on) {
  BeforeValue();
  m_text += on ? "true" : "false";
  return *this;
}

JsonText& JsonText::Null() {
  BeforeValue();
  m_text += "null";
  return *this;
}

JsonText& JsonText::Raw(std::string_view json) {
  BeforeValue();
  m_text += json;
  return *this;
}

JsonText& JsonText::Value(const std::vector<std::string>& texts) {
  BeginArray();
  for (const std::string& text : texts) String(text);
  return EndArray();
}

}  // namespace talvex
