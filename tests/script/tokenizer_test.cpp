/*
 * Pins down how script text is read and written, from single tokens up to whole parameters.
 * NextToken and ParseKeyword consume the text they are given, so each call continues where the
 * last one stopped. Tokens and numbers are checked through tables of named cases. The keyword
 * tests share kTable and mostly go through Parse, which gathers the status, keyword, value,
 * messages and unread text of one call.
 */
#include "script/tokenizer.h"

#include <cfloat>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace talvex {
namespace {

std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  // The limit ends the loop even if NextToken stops consuming text; the surplus tokens then fail
  // the comparison instead of hanging the test.
  for (int guard = 0; guard < 100; ++guard) {
    const std::string_view token = NextToken(text);
    // An empty token alone does not mean the end, since a pair of quotes with nothing between them
    // is a real, empty token. Reading is over only when the text is used up as well.
    if (token.empty() && text.empty()) break;
    tokens.emplace_back(token);
  }
  return tokens;
}

struct TokenCase {
  const char* name;
  const char* text;
  std::vector<std::string> tokens;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class NextTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(NextTokenTest, SplitsAsTheLanguageDefines) {
  EXPECT_EQ(Tokens(GetParam().text), GetParam().tokens);
}

// A quote opens a string only at the start of a token; inside a word, as in ab"cd, it is an
// ordinary character. A string that is never closed runs to the end of the text, delimiters
// included.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextTokenTest,
    ::testing::Values(
        TokenCase{"delimiters", " ,\tmol;x\n1 ", {"mol", "x", "1"}},
        TokenCase{"quoted_keeps_blanks", "name \"two words\" x", {"name", "two words", "x"}},
        TokenCase{"quoted_keeps_delimiters", "\"a;b,c\" d", {"a;b,c", "d"}},
        TokenCase{"final_quoted_loses_quotes", "name \"argon\"", {"name", "argon"}},
        TokenCase{"empty_quotes", "\"\" x", {"", "x"}},
        TokenCase{"unterminated_string", "text \"abc def", {"text", "abc def"}},
        TokenCase{"quote_inside_word", "ab\"cd ef", {"ab\"cd", "ef"}},
        TokenCase{"unclosed_quote_takes_the_rest", "\" x", {" x"}}),
    testing::CaseName());

struct NumberCase {
  const char* name;
  const char* text;
  double value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ParseDecimalTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseDecimalTest, ReadsOnlyPlainDecimals) {
  EXPECT_EQ(ParseDecimal(GetParam().text), GetParam().value);
}

// The longest valid prefix counts and no prefix gives 0, so 0x1p3 reads as its leading 0. Overflow
// stops at DBL_MAX instead of infinity: 123456789e305 is about 1.2e313, too large although an
// exponent of 305 alone would fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDecimalTest,
    ::testing::Values(
        NumberCase{"integer", "42", 42}, NumberCase{"signs", "-1.5", -1.5},
        NumberCase{"plus", "+2", 2}, NumberCase{"leading_white", "  \t7", 7},
        NumberCase{"point_only_fraction", ".5", 0.5}, NumberCase{"trailing_point", "5.", 5},
        NumberCase{"exponent", "1.5e3", 1500}, NumberCase{"exponent_sign", "2E-2", 0.02},
        NumberCase{"exponent_leading_zeros", "1e-006", 1e-6},
        NumberCase{"longest_prefix", "12abc", 12}, NumberCase{"dangling_exponent", "3e", 3},
        NumberCase{"dangling_exponent_sign", "3e+x", 3}, NumberCase{"not_a_number", "abc", 0},
        NumberCase{"empty", "", 0}, NumberCase{"lone_point", ".", 0}, NumberCase{"nan", "nan", 0},
        NumberCase{"NAN", "NAN", 0}, NumberCase{"inf", "inf", 0},
        NumberCase{"minus_infinity", "-infinity", 0}, NumberCase{"hexadecimal", "0x1p3", 0},
        NumberCase{"overflow", "1e999", DBL_MAX},
        NumberCase{"negative_overflow", "-9e400", -DBL_MAX}, NumberCase{"underflow", "1e-999", 0},
        NumberCase{"many_digits_overflow", "123456789e305", DBL_MAX}),
    testing::CaseName());

// The last two columns are the smallest and largest value allowed. For a string they bound its
// length, so a name has 1 to 24 characters. An option such as run takes no value.
constexpr ParamDesc kTable[] = {
    {"radius", ValueType::Double, Role::Parameter, kw::radius, 0.01, 0.5},
    {"name", ValueType::String, Role::Parameter, kw::name, 1, 24},
    {"red", ValueType::Byte, Role::Parameter, kw::red, 0, 255},
    {"size", ValueType::Int, Role::Parameter, kw::size, 0, 127},
    {"id", ValueType::Long, Role::Parameter, kw::id, 0, 2e9},
    {"run", ValueType::None, Role::Option, kw::run, 0, 0},
    {"x", ValueType::Double, Role::Parameter, kw::x, -10, 10},
};

struct Parsed {
  Status status;
  KeywordId id;
  ParamValue value;
  std::string msgs;
  std::string rest;
};

Parsed Parse(std::string_view text) {
  Parsed parsed;
  parsed.status = ParseKeyword(kTable, text, parsed.msgs, parsed.id, parsed.value);
  // ParseKeyword has moved text past what it read, so this is the part left for the next call.
  parsed.rest = std::string(text);
  return parsed;
}

TEST(ParseKeyword, ClipsARealAboveRangeWithWarning) {
  const Parsed p = Parse("radius 2");
  EXPECT_EQ(p.status, kWarning);
  EXPECT_EQ(p.id, kw::radius);
  EXPECT_EQ(p.value.d, 0.5);
  EXPECT_EQ(p.msgs, "2 clipped to 0.5 after radius; ");
}

TEST(ParseKeyword, ClipsBelowRangeToMin) {
  const Parsed p = Parse("radius -1");
  EXPECT_EQ(p.value.d, 0.01);
  EXPECT_EQ(p.msgs, "-1 clipped to 0.01 after radius; ");
}

TEST(ParseKeyword, NonFiniteWordsAreZeroAndHugeValuesClip) {
  EXPECT_EQ(Parse("x nan").value.d, 0);
  EXPECT_EQ(Parse("x inf").value.d, 0);
  // The number reader turns 1e999 into DBL_MAX, which then clips to the limit of 10 like any large
  // value.
  const Parsed huge = Parse("x 1e999");
  EXPECT_EQ(huge.value.d, 10);
  EXPECT_EQ(huge.status, kWarning);
}

TEST(ParseKeyword, IntegersAreClippedThenTruncated) {
  EXPECT_EQ(Parse("red 300.7").value.b, 255);
  EXPECT_EQ(Parse("red 300.7").status, kWarning);
  EXPECT_EQ(Parse("red 12.9").value.b, 12);
  EXPECT_EQ(Parse("red 12.9").status, kOk);
  EXPECT_EQ(Parse("size -3.5").value.i, 0);
  EXPECT_EQ(Parse("id 2000000000.9").value.l, 2000000000L);
  EXPECT_EQ(Parse("id 7.99").value.l, 7L);
}

TEST(ParseKeyword, StringsAreCutOrExtended) {
  const Parsed longName = Parse("name \"abcdefghijklmnopqrstuvwxyz\"");
  // The 26 letters are cut to the limit of 24. A string that is too short is filled up with z
  // instead, and a name with no value at all is treated like an empty one.
  EXPECT_EQ(longName.value.s, "abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(longName.status, kWarning);
  EXPECT_EQ(longName.msgs,
            "\"abcdefghijklmnopqrstuvwxyz\" clipped to \"abcdefghijklmnopqrstuvwx\" after "
            "name; ");
  const Parsed empty = Parse("name \"\"");
  EXPECT_EQ(empty.value.s, "z");
  EXPECT_EQ(empty.msgs, "\"\" extended to \"z\" after name; ");
  EXPECT_EQ(Parse("name").value.s, "z");
}

TEST(ParseKeyword, MatchingIsCaseSensitiveAndUnknownWordsAreErrors) {
  const Parsed p = Parse("Radius 2");
  // An unknown word is reported by id and status alone; no message is added.
  EXPECT_EQ(p.id, kw::not_keyword);
  EXPECT_EQ(p.status, kError);
  EXPECT_EQ(p.msgs, "");
  EXPECT_EQ(Parse("end").id, kw::not_keyword);
}

TEST(ParseKeyword, TokenWithoutLettersOrDigitsEndsReading) {
  // The lone dash ends reading without an error, even though a valid x 3 follows it.
  const Parsed p = Parse("- x 3");
  EXPECT_EQ(p.id, kw::nothing_left);
  EXPECT_EQ(p.status, kOk);
  EXPECT_EQ(Parse("   ").id, kw::nothing_left);
}

TEST(ParseKeyword, ValueIsTakenPositionallyEvenWhenItIsAKeyword) {
  const Parsed p = Parse("name run x 1");
  EXPECT_EQ(p.value.s, "run");
  EXPECT_EQ(p.rest, "x 1");
}

TEST(RemoveKeyword, KeepsTheTextBeforeAndJoinsWithOneBlank) {
  std::string text = "x 1 id 5 x 2";
  EXPECT_TRUE(RemoveKeyword(kTable, text, kw::id));
  // The blank before id stays and another joins the remainder, hence two blanks in a row.
  EXPECT_EQ(text, "x 1  x 2");
  std::string unchanged = "x 1 x 2";
  EXPECT_FALSE(RemoveKeyword(kTable, unchanged, kw::id));
  EXPECT_EQ(unchanged, "x 1 x 2");
}

TEST(ScanForKeyword, FindsALaterKeywordPastUnknownWords) {
  ParamValue value;
  // ScanForKeyword steps over words the table lacks and keywords it was not asked for, while
  // FirstKeywordIs looks at the first keyword only.
  EXPECT_TRUE(ScanForKeyword(kTable, "bogus 3 x 1 id 17 red 2", kw::id, value));
  EXPECT_EQ(value.l, 17);
  EXPECT_FALSE(ScanForKeyword(kTable, "x 1 red 2", kw::id, value));
  EXPECT_TRUE(FirstKeywordIs(kTable, "name \"a b\" x 1", kw::name, value));
  EXPECT_EQ(value.s, "a b");
  EXPECT_FALSE(FirstKeywordIs(kTable, "x 1 name a", kw::name, value));
}

// A semicolon ends a statement, but an empty line gets none, so it stays a plain blank line.
TEST(WriteLine, TerminatesStatementsAndWritesBlankSeparators) {
  std::ostringstream out;
  WriteLine(out, "run");
  WriteLine(out, "");
  EXPECT_EQ(out.str(), "run;\n\n");
}

// Each field holds a different value, so reading the wrong one for a type would show. Every result
// ends in a blank so that the next parameter can follow directly.
TEST(FormatValue, WritesEachTypeAsTheWriterDoes) {
  ParamValue value;
  value.d = 0.000001;
  value.s = "a b";
  value.b = 200;
  value.i = -3;
  value.l = 123456;
  EXPECT_EQ(FormatValue(ValueType::Double, value), "1e-06 ");
  EXPECT_EQ(FormatValue(ValueType::String, value), "\"a b\" ");
  EXPECT_EQ(FormatValue(ValueType::Byte, value), "200 ");
  EXPECT_EQ(FormatValue(ValueType::Int, value), "-3 ");
  EXPECT_EQ(FormatValue(ValueType::Long, value), "123456 ");
}

}  // namespace
}  // namespace talvex
