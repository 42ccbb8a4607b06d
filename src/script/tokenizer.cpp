/*
 * Splits command text into words and turns them into keyword ids and typed values. NextToken is
 * the base: it cuts a word or quoted string off the front of a string_view that the caller keeps
 * passing on. ParseKeyword takes one token as the keyword, looks it up in the given table and, if
 * the row has a value type, takes a second token as the value and fits it into the row's range.
 * ScanForKeyword, FirstKeywordIs and RemoveKeyword are searches built on ParseKeyword, so they
 * step over values instead of mistaking them for keywords.
 */
#include "script/tokenizer.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>

#include "script/decimal_parse.h"
#include "script/text_format.h"

namespace talvex {
namespace {

bool IsDelimiter(char c) { return kDelimiters.find(c) != std::string_view::npos; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '"';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of a validated decimal text whose magnitude lies outside the
// range of double: the largest double for an overflow, zero for an underflow.
double OutOfRangeValue(std::string_view digits, long exponent, bool negative) {
  // The power of ten of the first nonzero digit: 2 for "123.4", -3 for "0.004".
  long magnitude = 0;
  const size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const size_t firstNonZero = whole.find_first_not_of('0');
  if (firstNonZero != std::string_view::npos) {
    magnitude = static_cast<long>(whole.size() - firstNonZero) - 1;
  } else if (point != std::string_view::npos) {
    const std::string_view fraction = digits.substr(point + 1);
    const size_t fractionNonZero = fraction.find_first_not_of('0');
    if (fractionNonZero == std::string_view::npos) return negative ? -0.0 : 0.0;
    magnitude = -static_cast<long>(fractionNonZero) - 1;
  }
  // The sign of the sum is enough to tell the two cases apart, since conversion has already failed
  // on range: "12e400" gives 1 + 400 and the largest double, "0.004e-400" gives -3 - 400 and zero.
  const double result = (magnitude + exponent > 0) ? DBL_MAX : 0.0;
  return negative ? -result : result;
}

}  // namespace

std::string_view TrimDelimiters(std::string_view text) {
  const size_t first = text.find_first_not_of(kDelimiters);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kDelimiters) - first + 1);
}

void SkipDelimiters(std::string_view& src) {
  while (!src.empty() && IsDelimiter(src.front())) src.remove_prefix(1);
}

size_t StartOfWord(std::string_view line, std::string_view word) {
  for (std::string_view rest = line;;) {
    SkipDelimiters(rest);
    if (rest.empty()) return line.size();
    // rest is a suffix of line throughout, so the difference in size is the offset.
    const size_t start = line.size() - rest.size();
    // Has to be noted before NextToken strips the quotes. In the line "run" run, with the first
    // word quoted, the result is 6, the start of the second.
    const bool quoted = rest.front() == '"';
    if (NextToken(rest) == word && !quoted) return start;
  }
}

std::string_view NextToken(std::string_view& src) {
  SkipDelimiters(src);

  // The token is a view into the caller's text and stays valid only as long as that text does.
  std::string_view token;
  const size_t delimiter = src.find_first_of(kDelimiters);
  if (delimiter == std::string_view::npos) {
    token = src;
    src = {};
    if (!token.empty() && token.front() == '"') {
      token.remove_prefix(1);
      if (!token.empty() && token.back() == '"') token.remove_suffix(1);
    }
  } else if (src.front() != '"') {
    token = src.substr(0, delimiter);
    // The delimiter that ends a plain word is taken along with it.
    src.remove_prefix(delimiter + 1);
  } else {
    // The delimiter found above may lie inside the quotes, so the closing quote decides where the
    // token ends. Without a closing quote the token is all the remaining text.
    src.remove_prefix(1);
    const size_t closing = src.find('"');
    if (closing == std::string_view::npos) {
      token = src;
      src = {};
    } else {
      token = src.substr(0, closing);
      src.remove_prefix(closing + 1);
    }
  }
  return token;
}

double ParseDecimal(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const size_t mantissaStart = pos;
  size_t digitCount = 0;
  while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digitCount;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digitCount;
  }
  // A lone sign or point holds no digit and reads as 0.
  if (digitCount == 0) return 0.0;
  const size_t mantissaEnd = pos;

  long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    // Looks ahead with its own index: pos moves past the "e" only if a digit follows, so "2e+"
    // reads as 2.
    size_t epos = pos + 1;
    bool negativeExponent = false;
    if (epos < text.size() && (text[epos] == '+' || text[epos] == '-')) {
      negativeExponent = text[epos] == '-';
      ++epos;
    }
    if (epos < text.size() && IsDigit(text[epos])) {
      while (epos < text.size() && IsDigit(text[epos])) {
        // Stops growing at six digits, which keeps a long run of digits from overflowing, while
        // the loop still consumes them all.
        if (exponent < 100000) exponent = exponent * 10 + (text[epos] - '0');
        ++epos;
      }
      if (negativeExponent) exponent = -exponent;
      pos = epos;
    }
  }

  // The validated text, without sign, for a locale-independent conversion.
  const std::string_view number = text.substr(mantissaStart, pos - mantissaStart);
  // The sign was taken off above because from_chars does not accept a leading plus; it is put back
  // at the return.
  double value = 0.0;
  const std::errc error = ParseDecimal(number, value);
  if (error == std::errc::result_out_of_range) {
    return OutOfRangeValue(text.substr(mantissaStart, mantissaEnd - mantissaStart), exponent,
                           negative);
  }
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return negative ? -value : value;
}

bool StartsWithNumber(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  // Accepts ".5" but not "." or "-x". Just the start is checked, so "5abc" passes and is then read
  // as 5.
  if (pos < text.size() && text[pos] == '.') ++pos;
  return pos < text.size() && IsDigit(text[pos]);
}

const ParamDesc* FindDesc(ParamTable table, KeywordId id) {
  for (const ParamDesc& desc : table) {
    if (desc.id == id) return &desc;
  }
  return nullptr;
}

namespace {

// A number read for a clipping warning: one beyond the double range was read
// as the largest double, and is shown as the infinity it stands for.
std::string ClippedNumber(double number) {
  if (number >= std::numeric_limits<double>::max()) return "inf";
  if (number <= -std::numeric_limits<double>::max()) return "-inf";
  return FormatG(number);
}

}  // namespace

Status ParseKeyword(ParamTable table, std::string_view& src, std::string& msgs, KeywordId& id,
                    ParamValue& value, const ParamDesc** descOut) {
  const std::string_view token = NextToken(src);
  bool hasIdentifierChar = false;
  for (char c : token) {
    if (IsIdentifierChar(c)) {
      hasIdentifierChar = true;
      break;
    }
  }
  if (!hasIdentifierChar) {
    id = kw::nothing_left;
    return kOk;
  }

  const ParamDesc* desc = nullptr;
  // The match is exact, including case, and the first row with the name wins.
  for (const ParamDesc& entry : table) {
    if (token == entry.name) {
      desc = &entry;
      break;
    }
  }
  if (desc == nullptr) {
    id = kw::not_keyword;
    return kError;
  }
  // Both outputs are set before the value is read, so a caller learns which keyword it was even
  // when the value is refused.
  id = desc->id;
  if (descOut != nullptr) *descOut = desc;

  Status status = kOk;
  switch (desc->type) {
    case ValueType::None: break;
    case ValueType::String: {
      const std::string_view text = NextToken(src);
      // For strings, min and max are lengths in bytes.
      if (static_cast<double>(text.size()) > desc->max) {
        value.s = std::string(text.substr(0, static_cast<size_t>(desc->max)));
        // The token is not zero-terminated, so it needs "%.*s" with its length.
        msgs += Format("\"%.*s\" clipped to \"%s\" after %s; ", static_cast<int>(text.size()),
                       text.data(), value.s.c_str(), desc->name);
        status = kWarning;
      } else if (static_cast<double>(text.size()) < desc->min) {
        value.s = std::string(text);
        // Pads at the end: with a minimum of 3, "ab" becomes "abz".
        value.s.resize(static_cast<size_t>(desc->min), 'z');
        msgs += Format("\"%.*s\" extended to \"%s\" after %s; ", static_cast<int>(text.size()),
                       text.data(), value.s.c_str(), desc->name);
        status = kWarning;
      } else {
        value.s = std::string(text);
      }
      break;
    }
    case ValueType::Double:
    case ValueType::Byte:
    case ValueType::Int:
    case ValueType::Long: {
      // A value that is missing or not a number is refused rather than read as
      // 0: clipped into range, it would quietly set a value nobody typed.
      const std::string_view text = NextToken(src);
      if (!StartsWithNumber(text)) {
        msgs += text.empty() ? Format("no number after %s; ", desc->name)
                             : Format("expected a number after %s, not \"%.*s\"; ", desc->name,
                                      static_cast<int>(text.size()), text.data());
        return kError;
      }
      double number = ParseDecimal(text);
      if (number > desc->max) {
        msgs += ClippedNumber(number) + " clipped to " + FormatG(desc->max) + " after " +
                desc->name + "; ";
        number = desc->max;
        status = kWarning;
      } else if (number < desc->min) {
        msgs += ClippedNumber(number) + " clipped to " + FormatG(desc->min) + " after " +
                desc->name + "; ";
        number = desc->min;
        status = kWarning;
      }
      if (desc->type == ValueType::Double) {
        value.d = number;
      } else if (desc->type == ValueType::Byte) {
        // Truncation toward zero comes after clipping, so 2.9 is stored as 2. The row's range must
        // lie within the integer type, because converting a double outside it is undefined.
        value.b = static_cast<uint8_t>(std::trunc(number));
      } else if (desc->type == ValueType::Int) {
        value.i = static_cast<int32_t>(std::trunc(number));
      } else {
        value.l = static_cast<long>(std::trunc(number));
      }
      break;
    }
    default: msgs += "internal error!"; return kError;
  }
  return status;
}

bool ScanForKeyword(ParamTable table, std::string_view text, KeywordId id, ParamValue& value) {
  std::string discarded;
  // The status is ignored, so the search continues past words the table lacks. Each round takes at
  // least one character off text, which ends the loop. Values of keywords passed on the way are
  // written to value too, even if the result is false.
  while (!text.empty()) {
    KeywordId found = kw::not_keyword;
    ParseKeyword(table, text, discarded, found, value);
    if (found == id) return true;
    discarded.clear();
  }
  return false;
}

bool FirstKeywordIs(ParamTable table, std::string_view text, KeywordId id, ParamValue& value) {
  std::string discarded;
  KeywordId found = kw::not_keyword;
  ParseKeyword(table, text, discarded, found, value);
  return found == id;
}

bool RemoveKeyword(ParamTable table, std::string& text, KeywordId id) {
  std::string_view rest = text;
  std::string discarded;
  ParamValue value;
  while (!rest.empty()) {
    // Measured before the delimiters in front of the keyword are skipped, so these are removed
    // together with it.
    const size_t before = text.size() - rest.size();
    KeywordId found = kw::not_keyword;
    ParseKeyword(table, rest, discarded, found, value);
    if (found == id) {
      // rest views the buffer of text, so the new string is built completely before it is
      // assigned, and rest must not be used afterwards. Removing a numeric radius from "mass 2
      // radius 1 x 3" joins "mass 2 ", one blank and "x 3".
      text = text.substr(0, before) + " " + std::string(rest);
      return true;
    }
  }
  return false;
}

std::string FormatValue(ValueType type, const ParamValue& value) {
  switch (type) {
    case ValueType::Double: return Format("%g ", value.d);
    // The quotes let NextToken read back a text containing blanks or commas as one value, and an
    // empty one as a value at all.
    case ValueType::String: return "\"" + value.s + "\" ";
    case ValueType::Byte: return Format("%d ", static_cast<int>(value.b));
    case ValueType::Int: return Format("%d ", static_cast<int>(value.i));
    case ValueType::Long: return Format("%ld ", value.l);
    case ValueType::None: break;
  }
  return {};
}

Status WriteLine(std::ostream& out, std::string_view line) {
  if (line.empty()) {
    out << '\n';
  } else {
    // The semicolon is itself a delimiter, so it disappears again when the line is split into
    // words.
    out << line << ";\n";
  }
  return kOk;
}

}  // namespace talvex
