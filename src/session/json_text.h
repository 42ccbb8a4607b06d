#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

// Builds JSON text for a page to read: objects and arrays, written as they
// are opened and closed. Commas come by themselves.
class JsonText {
 public:
  JsonText& BeginObject();
  JsonText& EndObject();
  JsonText& BeginArray();
  JsonText& EndArray();
  // A member's name, inside an object; its value follows.
  JsonText& Key(std::string_view key);
  JsonText& String(std::string_view text);
  JsonText& Number(double value);  // a value that is not finite is written null
  JsonText& Bool(bool on);
  JsonText& Null();
  // A value that is JSON text already.
  JsonText& Raw(std::string_view json);
  // Key and value at once.
  template <class T>
  JsonText& Member(std::string_view key, const T& value) {
    Key(key);
    return Value(value);
  }
  JsonText& Value(std::string_view text) { return String(text); }
  JsonText& Value(const std::string& text) { return String(text); }
  JsonText& Value(const char* text) { return String(text); }
  JsonText& Value(bool on) { return Bool(on); }
  JsonText& Value(double value) { return Number(value); }
  JsonText& Value(int value) { return Number(value); }
  JsonText& Value(size_t value) { return Number(static_cast<double>(value)); }
  JsonText& Value(const std::vector<std::string>& texts);

  const std::string& Text() const { return m_text; }

 private:
  void BeforeValue();
  std::string m_text;
  std::vector<bool> m_first;  // per open object or array: nothing written in it yet
  bool m_afterKey = false;
};

// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace talvex
