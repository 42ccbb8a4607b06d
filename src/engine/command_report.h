#pragma once

#include <string>

#include "script/status.h"

namespace talvex {

class HistoryReplay;

// What became of a command line, for the history.
struct CommandReport {
  Status status;
  const std::string& line;      // as given
  const std::string& recorded;  // as recorded (keywords never recorded left out)
  const std::string& msgs;
  bool stateLine;  // read in a script's state section, which is never recorded
  bool record;     // the line belongs in the history
};

// Adds the line and its messages to the history: an accepted line as a
// command; a warning after it; an error, or a state line's complaint, as
// messages only.
void ReportCommand(HistoryReplay& history, const CommandReport& report);

}  // namespace talvex
