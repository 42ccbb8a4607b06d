#pragma once

#include <string>

namespace talvex {

// Kinds of history entries; also bits of the kind masks of GetHistoryEntry.
enum class HistoryKind : int { Command = 1, Message = 2 };

// Ways of asking for a history entry (an index >= 0 asks for that entry).
enum class HistoryMode : int { Current = -1, First = -2, Next = -3 };

// One entry of a world's history: a replayable command, or a console message.
struct HistoryEntry {
  HistoryKind kind = HistoryKind::Command;
  std::string text;
};

}  // namespace talvex
