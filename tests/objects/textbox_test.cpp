/*
 * Checks how textbox text is encoded, split into segments and kept in step with the quantities it
 * refers to. BuildSegments cuts the text at line breaks and at names between dollar signs, and
 * looks each name up in the simulation. The tests compare only what would be displayed, by way of
 * Shown. The later tests run commands to show references binding and unbinding as types come and
 * go, and defaults filling in for missing values.
 */
#include "objects/textbox.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// Flattens segments to strings, with a bar for a line break. A reference that cannot be resolved
// still has display text, so it is not dropped with the empty segments.
std::vector<std::string> Shown(const SegmentList& segments) {
  std::vector<std::string> shown;
  for (const auto& segment : segments) {
    switch (segment->kind) {
      case TextSegment::Kind::LineBreak: shown.push_back("|"); break;
      default:
        // Empty plain segments are free to appear between others; leave them out.
        if (!segment->display.empty()) shown.push_back(segment->display);
        break;
    }
  }
  return shown;
}

struct SegmentCase {
  const char* name;
  const char* text;
  std::vector<std::string> shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class SegmentTest : public testing::TestWorld, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentTest, SplitsTextIntoPlainQuantityAndBreakSegments) {
  // Fixes the temperature so that the quantity case can expect exactly 300 K.
  Run("temperature 300");
  const SegmentList segments = BuildSegments(GetParam().text, *sim);
  EXPECT_EQ(Shown(segments), GetParam().shown);
}

// A value is followed by a space and its units, so one without units ends in a space. A reference
// with no closing dollar sign takes in the rest of the text and is reported as not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentTest,
    ::testing::Values(SegmentCase{"plain", "hello", {"hello"}},
                      SegmentCase{"stored_line_break", "a$n$b", {"a", "|", "b"}},
                      SegmentCase{"typed_line_break", "a\r\nb", {"a", "|", "b"}},
                      SegmentCase{"quantity", "T = $sim:temperature$", {"T = ", "300 K"}},
                      SegmentCase{"quantity_without_units", "$sim:use_auto_deltatime$", {"1 "}},
                      SegmentCase{"unknown_name", "x $nothing$ y", {"x ", "<not found>", " y"}},
                      SegmentCase{"empty_name", "a$$b", {"a", "<not found>", "b"}},
                      SegmentCase{"open_reference", "T = $sim:temp", {"T = ", "<not found>"}},
                      SegmentCase{"empty", "", {}}),
    testing::CaseName());

TEST(TextEncoding, LineEndsBecomeMarkersAndQuotesAreDropped) {
  EXPECT_EQ(EncodeText("a\r\nb\nc\rd \"q\""), "a$n$b$n$c$n$d q");
  EXPECT_EQ(DecodeText("a$n$b"), "a\r\nb");
}

using Textboxes = testing::TestWorld;

TEST_F(Textboxes, ReferencesBindWhenTheirQuantityAppears) {
  Run({"objtype textbox name T", "textbox T xleft 0 ytop 1 text \"m = $A:mass$\""});
  const CTextbox* box = Object<CTextbox>("T", 1);
  EXPECT_EQ(Shown(box->Segments()).back(), "<not found>");
  Run("objtype mol name A mass 40");  // RunCommand re-synchronises textboxes
  EXPECT_EQ(Shown(box->Segments()).back(), "40 amu");
  Run("deltype A");
  EXPECT_EQ(Shown(box->Segments()).back(), "<not found>");
  ExpectConsistent();
}

TEST_F(Textboxes, MissingValuesAreSuppliedWithWarnings) {
  Run("objtype textbox name T size 20 font \"Times New Roman\"");
  NewEntries();
  EXPECT_EQ(Run("textbox T id 3"), kWarning);
  EXPECT_EQ(NewEntries().back(),
            "! warning: supplied 0 as missing x co-ord; supplied 0 as missing y co-ord; supplied "
            "wibble as missing text; ");
  EXPECT_EQ(Object<CTextbox>("T", 3)->text, "wibble");
  std::string line;
  Type<CTextboxType>("T")->WriteParams(line);
  EXPECT_EQ(line, "name \"T\" size 20 font \"Times New Roman\" ");
}

}  // namespace
}  // namespace talvex
