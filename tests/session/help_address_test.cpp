// Where each help topic leads, on the desktop and in the page alike.
#include "session/help_address.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

TEST(HelpAddress, TopicsLeadToTheGuideOrTheCommandReference) {
  const struct {
    const char* topic;
    const char* address;
  } cases[] = {
      {"", "guide.html"},
      {"building", "guide.html#building"},
      {"lennard-jones", "guide.html#lennard-jones"},
      {"reference", "reference.html"},
      {"reference#fillmol", "reference.html#fillmol"},
      {"references", "guide.html#references"},  // not the reference, just a name like it
  };
  for (const auto& c : cases) EXPECT_EQ(HelpAddressOf(c.topic).Text(), c.address) << c.topic;
}

}  // namespace
}  // namespace talvex
