/*
 * Holds ParseDecimal and ParseDecimalByStrtod to the same error code and the same bits for the
 * same text. A fixed list covers rounding ties, subnormals and both ends of the range, and then
 * 20000 random doubles are each printed in four formats and read back. The generator has a fixed
 * seed, so a failure can be repeated.
 */
#include "script/decimal_parse.h"

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace talvex {
namespace {

// The browser build reads numbers through strtod; a lesson must read the same
// bits there as here.
TEST(DecimalParse, TheStrtodPathReadsTheSameBitsAsFromChars) {
  const char* cases[] = {"0",
                         "0.000",
                         "1",
                         "0.1",
                         "2.5",
                         "3.14159265358979323846264338327950288",
                         "1e22",
                         "1e23",
                         "9007199254740993",          // halfway between two doubles: rounds to even
                         "9007199254740993.0000001",  // just above halfway
                         "2.2250738585072011e-308",   // the largest subnormal's neighbourhood
                         "2.2250738585072014e-308",
                         "4.9406564584124654e-324",
                         "1e-310",
                         "1.7976931348623157e308",
                         "1.7976931348623158e308",  // still rounds down to the largest double
                         "1.8e308",
                         "1e-400",
                         "2e-324",
                         "123456789012345678901234567890",
                         ".5",
                         "5.",
                         "1.5E+3",
                         "0.30000000000000004",
                         "6.02214076e23",
                         "1.380649e-23"};
  for (const char* text : cases) {
    double fast = -1, slow = -1;
    const std::errc fastError = ParseDecimal(text, fast);
    const std::errc slowError = ParseDecimalByStrtod(text, slow);
    EXPECT_EQ(fastError, slowError) << text;
    // In this list the value counts only on success; the random loop below compares it after a
    // failure too.
    if (fastError == std::errc()) {
      EXPECT_EQ(std::bit_cast<uint64_t>(fast), std::bit_cast<uint64_t>(slow)) << text;
    }
  }
  std::mt19937_64 generator(11);
  for (int i = 0; i < 20000; ++i) {
    // The mask clears the sign and the lowest exponent bit. The exponent field can then never be
    // all ones, so neither infinity nor NaN turns up, while zero and subnormals still can.
    const double x = std::bit_cast<double>(generator() & 0x7fefffffffffffffULL);
    // 17 digits identify a double exactly, 15 and 7 give text that may round to a neighbour, and
    // 25 supply more digits than a double can hold.
    for (const char* format : {"%.17g", "%.15g", "%.6e", "%.25g"}) {
      char text[64];
      std::snprintf(text, sizeof text, format, x);
      double fast = -1, slow = -1;
      EXPECT_EQ(ParseDecimal(text, fast), ParseDecimalByStrtod(text, slow)) << text;
      EXPECT_EQ(std::bit_cast<uint64_t>(fast), std::bit_cast<uint64_t>(slow)) << text;
    }
  }
}

}  // namespace
}  // namespace talvex
