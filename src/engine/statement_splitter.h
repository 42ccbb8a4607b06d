#pragma once

#include <optional>
#include <string>

namespace talvex {

// Splits script text into statements at semicolons outside double quotes.
// White space between words folds to one blank, a line end inside a string
// becomes a blank, and two quoted strings separated only by white space join
// into one. The state persists across calls, so text may arrive in chunks.
class StatementSplitter {
 public:
  // Feeds one character; returns a complete statement when c ended one.
  std::optional<std::string> Feed(char c);

 private:
  enum class State { BetweenWords, InWord, InString, AfterString };
  std::optional<std::string> Finish();

  State m_state = State::BetweenWords;
  std::string m_text;
};

}  // namespace talvex
