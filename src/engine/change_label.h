#pragma once

#include <string>
#include <string_view>

namespace talvex {

class CSim;

// How Edit > Undo names a change made by a command line, and which changes
// merge into one step.
struct ChangeName {
  std::string label;     // "Move 3 Objects"
  std::string mergeKey;  // empty: never merges
};

// The name of the change the line is about to make in the world as it is.
ChangeName NameChange(const CSim& sim, std::string_view line);

}  // namespace talvex
