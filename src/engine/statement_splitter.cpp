/*
 * Runs a four-state machine one character at a time, gathering the normalised statement in m_text
 * until a semicolon outside a string hands it out through Finish.
 */
#include "engine/statement_splitter.h"

namespace talvex {
namespace {
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n'; }
}  // namespace

std::optional<std::string> StatementSplitter::Finish() {
  std::string statement;
  statement.swap(m_text);
  m_state = State::BetweenWords;
  return statement;
}

std::optional<std::string> StatementSplitter::Feed(char c) {
  switch (m_state) {
    case State::BetweenWords:
      if (IsWhite(c)) break;
      // A lone semicolon yields an empty string, which is not the nullopt of an unfinished
      // statement.
      if (c == ';') return Finish();
      m_text += c;
      m_state = c == '"' ? State::InString : State::InWord;
      break;
    case State::InWord:
      if (IsWhite(c)) {
        m_text += ' ';
        m_state = State::BetweenWords;
      } else if (c == ';') {
        return Finish();
      } else {
        m_text += c;
      }
      break;
    case State::InString:
      if (c == '\n') {
        m_text += ' ';
      } else if (c == '"') {
        // The closing quote is held back until the next character that is not white shows whether
        // another string follows, so "ab" "cd" becomes "abcd".
        m_state = State::AfterString;
      } else {
        m_text += c;
      }
      break;
    case State::AfterString:
      if (IsWhite(c)) break;
      if (c == '"') {
        m_state = State::InString;
      } else if (c == ';') {
        m_text += "\" ";
        return Finish();
      } else {
        m_text += "\" ";
        m_text += c;
        m_state = State::InWord;
      }
      break;
  }
  return std::nullopt;
}

}  // namespace talvex
