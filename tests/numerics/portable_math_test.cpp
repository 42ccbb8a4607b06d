/*
 * Holds the portable math functions to the C library's results within a few units in the last
 * place. Most one-argument functions run through a table of cases: a single parameterised test
 * draws 100000 seeded inputs for each row, compares against a long double reference and keeps the
 * worst distance. Atan2, Hypot, the special values and the decimal helpers have tests of their
 * own, because they need pairs of inputs or exact answers.
 */
#include "numerics/portable_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace talvex::portable {
namespace {

// Distance in units of the last place: the number of doubles between a and b.
int64_t UlpsBetween(double a, double b) {
  // Maps the bits of a double to an integer that rises with its value. Negative doubles have bits
  // that grow with their magnitude, so they are mirrored: -0.0 has the bits of the int64 minimum
  // and becomes 0, the same as 0.0, and the next double below it becomes -1.
  const auto ordered = [](double x) {
    const auto bits = std::bit_cast<int64_t>(x);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// The C library's long double functions, rounded once to double, stand for
// the true value (on x86-64 they carry 11 more bits than a double).
struct Case {
  const char* name;
  std::function<double(double)> ours;
  std::function<long double(long double)> reference;
  // For a logarithmic case low must be above 0, since the sampler divides by it.
  double low, high;
  bool logarithmic;  // inputs spread evenly over the exponents, not the values
  bool bothSigns;
  int64_t allowedUlps;
};

// Exp stops at 709 because e^710 no longer fits a double. Its results below about -708 are
// subnormal, and the test skips them.
const Case kCases[] = {
    {"Exp", Exp, [](long double x) { return std::exp(x); }, -740, 709, false, false, 1},
    {"Exp near 0", Exp, [](long double x) { return std::exp(x); }, 1e-20, 1, true, true, 1},
    {"Log", Log, [](long double x) { return std::log(x); }, 1e-300, 1e300, true, false, 1},
    {"Log near 1", Log, [](long double x) { return std::log(x); }, 0.5, 2, false, false, 1},
    {"Sin", Sin, [](long double x) { return std::sin(x); }, 1e-12, 100, true, true, 2},
    {"Sin one turn", Sin, [](long double x) { return std::sin(x); }, 0, 6.3, false, true, 2},
    {"Cos", Cos, [](long double x) { return std::cos(x); }, 1e-12, 100, true, true, 2},
    {"Cos one turn", Cos, [](long double x) { return std::cos(x); }, 0, 6.3, false, true, 2},
    {"Atan", Atan, [](long double x) { return std::atan(x); }, 1e-20, 1e20, true, true, 1},
    {"Asin", Asin, [](long double x) { return std::asin(x); }, 0, 1, false, true, 2},
    {"Asin near 0", Asin, [](long double x) { return std::asin(x); }, 1e-20, 1, true, true, 2},
    {"Cbrt", Cbrt, [](long double x) { return std::cbrt(x); }, 1e-300, 1e300, true, true, 1},
    // Three roundings past the two exponentials; used only for the emission table.
    {"Erfc", Erfc, [](long double x) { return std::erfc(x); }, 0, 26, false, false, 4},
    {"Erfc small", Erfc, [](long double x) { return std::erfc(x); }, 1e-20, 3, true, true, 4},
};

class Accuracy : public ::testing::TestWithParam<Case> {};

TEST_P(Accuracy, StaysWithinAFewUlpsOfTheTrueValueOverTheRange) {
  const Case& c = GetParam();
  // The seed is fixed, so a failure repeats on the next run with the same library.
  std::mt19937_64 generator(20261217);
  std::uniform_real_distribution<double> unit(0, 1);
  int64_t worst = 0;
  double worstInput = 0;
  for (int i = 0; i < 100000; ++i) {
    double x = c.logarithmic ? c.low * std::pow(c.high / c.low, unit(generator))
                             : c.low + (c.high - c.low) * unit(generator);
    // Odd iterations are negated, so exactly half of the inputs are negative in a case with both
    // signs.
    if (c.bothSigns && (i & 1)) x = -x;
    const double expected = static_cast<double>(c.reference(x));
    // Subnormals carry fewer significant bits. The test also passes over an expected result of
    // exactly 0.
    if (std::fabs(expected) < std::numeric_limits<double>::min()) continue;  // subnormal results
    const int64_t ulps = UlpsBetween(c.ours(x), expected);
    // Keeping the input with its error lets the message print it in hexadecimal, which gives back
    // the same bits.
    if (ulps > worst) worst = ulps, worstInput = x;
  }
  EXPECT_LE(worst, c.allowedUlps) << c.name << " is " << worst << " ulps off at " << std::hexfloat
                                  << worstInput;
}

INSTANTIATE_TEST_SUITE_P(PortableMath, Accuracy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           // GoogleTest takes only letters, digits and underscores in a test name,
                           // so "Exp near 0" becomes "Exp_near_0".
                           std::string name = param.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

// Both arguments take either sign, which reaches the four quadrants, and are scaled separately by
// powers from 1e-8 to 1e8.
TEST(PortableMath, Atan2AgreesOnEveryQuadrantAndAcrossTheScales) {
  std::mt19937_64 generator(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  int64_t worst = 0;
  for (int i = 0; i < 100000; ++i) {
    const double y = unit(generator) * std::pow(10.0, 8 * unit(generator));
    const double x = unit(generator) * std::pow(10.0, 8 * unit(generator));
    const auto expected =
        static_cast<double>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
    worst = std::max(worst, UlpsBetween(Atan2(y, x), expected));
  }
  EXPECT_LE(worst, 2);
}

TEST(PortableMath, Atan2SignedZerosAndInfinitiesAreTheCLibrarys) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0, -0.0, 1.0, -1.0, inf, -inf, 1e-310, -3e300};
  for (double y : values) {
    for (double x : values) {
      const double expected = std::atan2(y, x);
      const double got = Atan2(y, x);
      // The sign needs its own check because UlpsBetween puts 0.0 and -0.0 at distance 0, while
      // atan2(-0.0, 1) must stay negative.
      EXPECT_EQ(std::signbit(got), std::signbit(expected)) << y << ", " << x;
      EXPECT_LE(UlpsBetween(got, expected), 1) << y << ", " << x;
    }
  }
}

TEST(PortableMath, HypotIsExactWhereItCanBeAndNeverOverflowsOnTheWay) {
  EXPECT_EQ(Hypot(3, 4), 5);
  EXPECT_EQ(Hypot(-5, 12), 13);
  EXPECT_EQ(Hypot(0, -2.5), 2.5);
  // Squaring 1e300 would give infinity although the result, about 1.41e300, fits. On the next line
  // the squares of 3e-320 and 4e-320 would vanish to 0.
  EXPECT_EQ(Hypot(1e300, 1e300), std::hypot(1e300, 1e300));
  EXPECT_EQ(Hypot(3e-320, 4e-320), std::hypot(3e-320, 4e-320));
  // An infinite side wins even over NaN, as in the C library.
  EXPECT_TRUE(std::isinf(Hypot(std::numeric_limits<double>::infinity(), NAN)));
  std::mt19937_64 generator(3);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 10000; ++i) {
    const double x = unit(generator) * 1e3, y = unit(generator);
    EXPECT_LE(UlpsBetween(Hypot(x, y), std::hypot(x, y)), 1);
  }
}

TEST(PortableMath, SpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Exp(0), 1);
  EXPECT_EQ(Exp(-inf), 0);
  EXPECT_EQ(Exp(inf), inf);
  // The largest double is about e^709.78, and anything below about e^-745.1 rounds to 0, so 710
  // and -746 lie just past the two ends.
  EXPECT_EQ(Exp(710), inf);
  EXPECT_EQ(Exp(-746), 0);
  EXPECT_EQ(Exp(-744), std::exp(-744.0));  // a subnormal, rounded once
  EXPECT_EQ(Log(1), 0);
  EXPECT_EQ(Log(0), -inf);
  EXPECT_TRUE(std::isnan(Log(-1)));
  EXPECT_EQ(Log(inf), inf);
  EXPECT_EQ(Log(4.9406564584124654e-324), std::log(4.9406564584124654e-324));
  EXPECT_EQ(Sin(0), 0);
  // EXPECT_EQ would accept 0.0 for -0.0, so the sign bit is read directly.
  EXPECT_TRUE(std::signbit(Sin(-0.0)));
  EXPECT_EQ(Cos(0), 1);
  EXPECT_TRUE(std::isnan(Sin(inf)));
  EXPECT_EQ(Asin(1), std::asin(1.0));
  EXPECT_EQ(Asin(-1), std::asin(-1.0));
  EXPECT_TRUE(std::isnan(Asin(1.0000000000000002)));
  EXPECT_EQ(Cbrt(-8), -2);
  EXPECT_EQ(Cbrt(27), 3);
  // The smallest subnormal has an exact cube root, 2^-358, since 1074 is 3 times 358.
  EXPECT_EQ(Cbrt(0x1p-1074), std::cbrt(0x1p-1074));
  EXPECT_EQ(Erfc(0), 1);
  EXPECT_EQ(Erfc(-inf), 2);
  EXPECT_EQ(Erfc(inf), 0);
  EXPECT_EQ(Erfc(30), 0);
}

// 10^22 is the largest power of ten that a double holds exactly. Around each power the exponent
// must change at the right double: for n = 3, 1000 gives 3 and the double just below it gives 2.
TEST(PortableMath, PowersOfTenAndDecimalExponentsAreExactAtTheBoundaries) {
  for (int n = -22; n <= 22; ++n) {
    EXPECT_EQ(Pow10(n), std::pow(10.0, n)) << n;
    const double power = Pow10(n);
    EXPECT_EQ(DecimalExponent(power), n) << n;
    EXPECT_EQ(DecimalExponent(-power), n) << n;
    EXPECT_EQ(DecimalExponent(std::nextafter(power, 0.0)), n - 1) << n;
    EXPECT_EQ(DecimalExponent(power * 9.99), n) << n;
  }
  EXPECT_EQ(DecimalExponent(1.7976931348623157e308), 308);
  EXPECT_EQ(DecimalExponent(2.5e-300), -300);
}

}  // namespace
}  // namespace talvex::portable
