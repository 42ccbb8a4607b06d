#pragma once

#include <cstddef>
#include <string>

namespace talvex::testing {

// How many times `what` occurs in `text`, overlaps included.
inline size_t CountOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

}  // namespace talvex::testing
