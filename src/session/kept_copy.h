#pragma once

#include <string_view>

namespace talvex {

// Whether a kept copy of unsaved work reads back whole: text written in full
// (its history closed with end_history) whose every line the world accepts.
// A copy that does not (cut short, garbage, or written by another version)
// must never be opened as the lesson it was kept for: saved, it would
// replace the lesson with what little could be read.
bool KeptCopyReadsWhole(std::string_view bytes);

}  // namespace talvex
