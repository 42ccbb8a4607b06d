// The JSON the page reads: strings escaped, numbers that read back exactly.
#include "session/json_text.h"

#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

namespace talvex {
namespace {

TEST(JsonText, StringsAreEscapedSoThatAnyTextReachesThePageWhole) {
  const struct {
    std::string_view text;
    std::string_view json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines\ttab", "\"two\\nlines\\ttab\""},
      {std::string_view("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {"nm² °", "\"nm² °\""},  // UTF-8 passes as it is
  };
  // Printing the source text on failure tells which case of the table went wrong.
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(JsonText, NumbersReadBackExactlyAndWhatIsNotANumberIsNull) {
  // The sum 0.1 + 0.2 needs 17 significant digits, 0.30000000000000004, to read back as the same
  // double, while 0.07 should stay short.
  for (const double value : {0.07, 0.1 + 0.2, 1e-300, -12345.678, 300.0, 1.0 / 3.0}) {
    JsonText json;
    json.Number(value);
    EXPECT_EQ(std::strtod(json.Text().c_str(), nullptr), value) << json.Text();
    // A sign, 17 digits, a point and an exponent such as e-308 make 24 characters, the longest a
    // double needs in this form.
    EXPECT_LE(json.Text().size(), 24u);
  }
  JsonText json;
  // JSON has no NaN, so null takes its place and the array keeps its length and its comma.
  json.BeginArray().Number(0.07).Number(std::numeric_limits<double>::quiet_NaN()).EndArray();
  EXPECT_EQ(json.Text(), "[0.07,null]");
}

TEST(JsonText, MembersAndNestingGetTheirCommas) {
  JsonText json;
  // The comma goes before a value that follows another in the same object or array, but not
  // between a key and its value. Raw text counts as an element too, so it gets a comma after the
  // empty object.
  json.BeginObject()
      .Member("a", 1)
      .Member("b", std::vector<std::string>{"x", "y"})
      .Key("c")
      .BeginArray()
      .BeginObject()
      .EndObject()
      .Raw("{\"d\":true}")
      .EndArray()
      .Member("e", false)
      .EndObject();
  EXPECT_EQ(json.Text(), R"({"a":1,"b":["x","y"],"c":[{},{"d":true}],"e":false})");
}

}  // namespace
}  // namespace talvex
