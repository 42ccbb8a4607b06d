#pragma once

#include <string>
#include <string_view>

namespace talvex {

// The help page and anchor of a help topic, as "guide.html#building": the
// command reference for "reference" and "reference#word", the user guide
// for any other topic (an anchor in it; empty: its start).
struct HelpAddress {
  std::string page;
  std::string anchor;
  std::string Text() const { return anchor.empty() ? page : page + "#" + anchor; }
};
HelpAddress HelpAddressOf(std::string_view topic);

}  // namespace talvex
