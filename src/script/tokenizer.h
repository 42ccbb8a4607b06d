#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "script/param_desc.h"
#include "script/status.h"

namespace talvex {

// Removes the first word, or the first double-quoted string, from the front
// of src and returns it (empty when nothing is left). Delimiters are blank,
// comma, tab, newline and semicolon; a quoted string keeps its delimiters and
// cannot contain a double quote.
std::string_view NextToken(std::string_view& src);

// The delimiters of words: blank, comma, tab, newline and semicolon.
inline constexpr std::string_view kDelimiters = " ,\t\n;";
// text without the delimiters at its start and end.
std::string_view TrimDelimiters(std::string_view text);
// Removes the delimiters at the start of src.
void SkipDelimiters(std::string_view& src);
// Where the first occurrence of word outside a quoted string starts in line
// (line's size when there is none).
size_t StartOfWord(std::string_view line, std::string_view word);

// Reads the longest prefix of text that is a plain decimal number: optional
// white space and sign, digits with an optional point, an optional exponent.
// Anything else (including "nan", "inf" and hexadecimal forms) reads as 0, so
// the result is always finite; magnitudes beyond the double range become the
// largest double of that sign.
double ParseDecimal(std::string_view text);
// Whether text starts as ParseDecimal reads a number: at least one digit
// after the optional white space, sign and point.
bool StartsWithNumber(std::string_view text);

// Reads one keyword of table from src and, by its value type, one value; the
// value is clipped into the keyword's range with a warning appended to msgs.
// Returns id 28 when nothing is left to read, id 22 with status 3 for a word
// that is not in the table.
Status ParseKeyword(ParamTable table, std::string_view& src, std::string& msgs, KeywordId& id,
                    ParamValue& value, const ParamDesc** desc = nullptr);

// Reads keyword after keyword of a copy of text until id is found (its value
// is then in value) or the text is used up. Messages are discarded.
bool ScanForKeyword(ParamTable table, std::string_view text, KeywordId id, ParamValue& value);

// Whether the first keyword of text is id (its value is then in value).
bool FirstKeywordIs(ParamTable table, std::string_view text, KeywordId id, ParamValue& value);

// Removes the first occurrence of keyword id and its value from text: the text
// before it stays as it was, the text after it follows after one blank.
// Returns false and leaves text unchanged when the keyword does not occur.
bool RemoveKeyword(ParamTable table, std::string& text, KeywordId id);

// The entry of table whose id is id, or null.
const ParamDesc* FindDesc(ParamTable table, KeywordId id);

// Formats value as the generic writer does for a keyword of this type,
// followed by one blank.
std::string FormatValue(ValueType type, const ParamValue& value);

// Writes one statement of a script file: a non-empty line followed by ";",
// an empty line as a blank separator line.
Status WriteLine(std::ostream& out, std::string_view line);

}  // namespace talvex
