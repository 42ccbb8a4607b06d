/*
 * Splits a help topic into a page and an anchor.
 */
#include "session/help_address.h"

namespace talvex {

HelpAddress HelpAddressOf(std::string_view topic) {
  constexpr std::string_view kReference = "reference";
  // The '#' test keeps a topic such as "references" in the guide; "reference#" gives an empty
  // anchor.
  if (topic.substr(0, kReference.size()) == kReference &&
      (topic.size() == kReference.size() || topic[kReference.size()] == '#')) {
    const std::string_view anchor =
        topic.size() > kReference.size() ? topic.substr(kReference.size() + 1) : std::string_view();
    return {"reference.html", std::string(anchor)};
  }
  return {"guide.html", std::string(topic)};
}

}  // namespace talvex
