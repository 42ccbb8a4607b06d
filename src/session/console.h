#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "session/console_lines.h"

namespace talvex {

class CSim;

// What the console's entry line shows and takes.
struct ConsoleEntryState {
  bool enabled = true;
  std::string placeholder;
};
// A student lesson takes no commands; otherwise the entry invites one.
ConsoleEntryState ConsoleEntry(const CSim& sim);

// What became of a line typed and submitted.
struct ConsoleSubmission {
  bool clearEntry = false;  // accepted: the entry is empty again
  std::string status;       // for the status bar; empty clears an earlier complaint
};
// Runs a typed line as the world's command. Pasted line breaks become
// blanks, for one line is one command; a line with a warning or an error
// stays in the entry, so that it can be mended. A student lesson takes none.
ConsoleSubmission SubmitConsoleLine(CSim& sim, std::string line);

// The console's words for What's This.
std::string ConsoleHistoryHelp();
std::string ConsoleEntryHelp();

// What a console's list must do to show the world's lines again: nothing,
// add lines at its end, or show them all afresh (a replay moved its present
// line or rewrote lines; an undo took lines away).
class ConsoleWatch {
 public:
  enum class Change { None, Append, Rewrite };
  // The change since the last call; lines gets the lines to show then.
  Change Update(const CSim& sim, std::vector<ConsoleLine>& lines);
  // How many lines the list holds after the change (add lines from here).
  size_t Shown() const { return m_shown; }

 private:
  size_t m_shown = 0;
  int m_position = -1;
  unsigned long long m_revision = 0;
  bool m_first = true;
};

}  // namespace talvex
