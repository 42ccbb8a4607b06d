#pragma once

#include <string>
#include <vector>

namespace talvex {

class CSim;

// How a console line is shown: a command, a warning or error, or the line a
// replay stands on.
enum class ConsoleLineStyle { Command, Message, Current };

struct ConsoleLine {
  std::string text;
  ConsoleLineStyle style = ConsoleLineStyle::Command;
};

// The lines a world's console shows: its history, the replay's present line
// marked. A student lesson shows only what has been played so far, so that
// students never read a pause's text before the lesson reaches it.
std::vector<ConsoleLine> ConsoleLines(const CSim& sim);

// How many of the history's entries ConsoleLines shows (all, or those
// played in a student lesson).
size_t ConsoleLinesShown(const CSim& sim);

}  // namespace talvex
