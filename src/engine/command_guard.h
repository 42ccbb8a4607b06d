#pragma once

// What a command line may do before it is run, and how it is recorded.
#include <string>
#include <string_view>

#include "model/world_services.h"

namespace talvex {

// Whether the text holds nothing but blanks and semicolons.
bool HasNoWords(std::string_view text);

// A line typed with an open string, with the string closed, so that it is
// recorded as the one statement it was.
std::string CloseOpenString(std::string_view text);

// Why a line may not run, as the console says it; empty when it may.
// Sections belong to script files, and a student lesson runs only what
// plays it.
std::string CommandRefusal(std::string_view line, CommandSource source, bool studentLesson);

}  // namespace talvex
