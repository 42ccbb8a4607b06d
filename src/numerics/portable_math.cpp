#include "numerics/portable_math.h"

#include <array>
#include <cmath>  // only sqrt, floor, fabs and bit tests: the same on every machine
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "numerics/bits.h"

namespace talvex::portable {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ln 2 in two pieces, the first with 32 bits, so that k * kLn2Hi is exact.
constexpr double kLn2Hi = 0x1.62e42feep-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
// pi/2 in three pieces of at most 33 bits, so that n * piece is exact for
// |n| < 2^20 and x - n pi/2 keeps its low bits.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double kHalfPiHi = 0x1.921fb54442d18p+0, kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kPiHi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
constexpr double kTwoOverSqrtPi = 0x1.20dd750429b6dp+0;
// atan(1/2), atan(1), atan(3/2) and atan(inf), each as a double and the rest.
constexpr double kAtanHi[] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                              kHalfPiHi};
constexpr double kAtanLo[] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                              kHalfPiLo};

constexpr uint64_t kMantissaMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t kExponentOfOne = uint64_t{1023} << 52;

uint64_t Bits(double x) { return BitCast<uint64_t>(x); }
double FromBits(uint64_t bits) { return BitCast<double>(bits); }

// 2^k for a normal power, -1022 <= k <= 1023.
double TwoTo(int k) { return FromBits(static_cast<uint64_t>(k + 1023) << 52); }

// y 2^k rounded once, for y near 1 and k from -1075 to 1024.
double ScaleByPowerOfTwo(double y, int k) {
  if (k > 1023) return y * TwoTo(1023) * TwoTo(k - 1023);
  if (k < -1021) return y * TwoTo(k + 54) * TwoTo(-54);  // exact, then the only rounding
  return y * TwoTo(k);
}

// The biased exponent less the bias: the power of two of a normal number.
int RawExponent(double x) { return static_cast<int>((Bits(x) >> 52) & 0x7ff) - 1023; }

// c[0] + c[1] z + c[2] z^2 + ... by Horner's rule.
template <size_t N>
double Polynomial(const std::array<double, N>& c, double z) {
  double sum = c[N - 1];
  for (size_t i = N - 1; i-- > 0;) sum = sum * z + c[i];
  return sum;
}

// exp(r) = 1 + r + r^2 (1/2! + r/3! + ... + r^13/15!); |r| <= ln2/2 leaves
// the first term dropped below 2^-70.
constexpr auto kExpTail = [] {
  std::array<double, 14> c{};
  double factorial = 1;
  for (size_t k = 0; k < c.size(); ++k) {
    factorial *= static_cast<double>(k + 2);
    c[k] = 1 / factorial;
  }
  return c;
}();

// log(1 + f) = 2 atanh(s), s = f / (2 + f): the series' tail after 2s is
// s (2z/3 + 2z^2/5 + ...), z = s^2 <= 0.0295.
constexpr auto kAtanhTail = [] {
  std::array<double, 12> c{};
  for (size_t n = 1; n <= c.size(); ++n) c[n - 1] = 2.0 / static_cast<double>(2 * n + 1);
  return c;
}();

// sin r = r + r z (-1/3! + z/5! - ... + z^7/17!), z = r^2 <= (pi/4)^2.
constexpr auto kSinTail = [] {
  std::array<double, 8> c{};
  double factorial = 1;
  for (size_t k = 0; k < c.size(); ++k) {
    factorial *= static_cast<double>((2 * k + 2) * (2 * k + 3));
    c[k] = (k % 2 == 0 ? -1 : 1) / factorial;
  }
  return c;
}();

// cos r = 1 - z/2 + z^2 (1/4! - z/6! + ... + z^6/16!).
constexpr auto kCosTail = [] {
  std::array<double, 7> c{};
  double factorial = 2;
  for (size_t k = 0; k < c.size(); ++k) {
    factorial *= static_cast<double>((2 * k + 3) * (2 * k + 4));
    c[k] = (k % 2 == 0 ? 1 : -1) / factorial;
  }
  return c;
}();

// atan t = t - t z (1/3 - z/5 + z^2/7 - ...), z = t^2 <= (7/16)^2.
constexpr auto kAtanTail = [] {
  std::array<double, 22> c{};
  for (size_t k = 0; k < c.size(); ++k) {
    c[k] = (k % 2 == 0 ? 1 : -1) / static_cast<double>(2 * k + 3);
  }
  return c;
}();

// erf x = (2/sqrt(pi)) x sum (-1)^n z^n / (n! (2n + 1)), z = x^2 < 0.5625.
constexpr auto kErfSeries = [] {
  std::array<double, 17> c{};
  double factorial = 1;
  for (size_t n = 0; n < c.size(); ++n) {
    if (n > 0) factorial *= static_cast<double>(n);
    c[n] = (n % 2 == 0 ? 1 : -1) / (factorial * static_cast<double>(2 * n + 1));
  }
  return c;
}();

constexpr auto kPowersOfTen = [] {
  std::array<double, 23> p{};
  p[0] = 1;
  for (size_t n = 1; n < p.size(); ++n) p[n] = p[n - 1] * 10;  // exact up to 10^22
  return p;
}();

double SinKernel(double r) {
  const double z = r * r;
  return r + r * z * Polynomial(kSinTail, z);
}

// 1 - z/2 loses the low bits of z/2; they are added back from (1 - w) - z/2.
double CosKernel(double r) {
  const double z = r * r;
  const double half = 0.5 * z;
  const double w = 1 - half;
  return w + (((1 - w) - half) + z * z * Polynomial(kCosTail, z));
}

// x = n pi/2 + r with |r| about pi/4 at most; returns n mod 4.
int QuarterTurns(double x, double& r) {
  if (std::fabs(x) <= kQuarterPi) {
    r = x;
    return 0;
  }
  const double n = std::floor(x * kTwoOverPi + 0.5);
  r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  const double quadrant = n - 4 * std::floor(n * 0.25);  // exact: n is an integer
  return static_cast<int>(quadrant);
}

}  // namespace

double Exp(double x) {
  if (x != x) return x;
  if (x > 0x1.62e42fefa39efp+9) return kInf;  // ln of the largest double
  if (x < -0x1.74910d52d3052p+9) return 0;    // below half the smallest subnormal
  const double k = std::floor(x * kInvLn2 + 0.5);
  const double hi = x - k * kLn2Hi;  // exact
  const double lo = k * kLn2Lo;
  const double r = hi - lo;
  const double rError = (hi - r) - lo;
  const double tail = r * r * Polynomial(kExpTail, r);
  return ScaleByPowerOfTwo(1 + (r + (tail + rError)), static_cast<int>(k));
}

double Log(double x) {
  if (!(x > 0)) return x == 0 ? -kInf : kNaN;
  if (x == kInf) return x;
  int k = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p54;
    k = -54;
  }
  const uint64_t bits = Bits(x);
  k += static_cast<int>(bits >> 52) - 1023;
  double m = FromBits((bits & kMantissaMask) | kExponentOfOne);
  if (m > kSqrt2) {
    m *= 0.5;
    ++k;
  }
  const double f = m - 1;  // exact
  const double s = f / (2 + f);
  const double z = s * s;
  const double tail = z * Polynomial(kAtanhTail, z);
  // log(1 + f) = f - (f^2/2 - s (f^2/2 + tail)): the large correction f^2/2
  // is formed directly, the rest is small.
  const double halfSquare = 0.5 * f * f;
  const double kd = k;
  return kd * kLn2Hi - ((halfSquare - (s * (halfSquare + tail) + kd * kLn2Lo)) - f);
}

double Pow10(int n) {
  constexpr int kExact = static_cast<int>(kPowersOfTen.size()) - 1;
  double scale = 1;
  if (n >= 0) {
    for (; n > kExact; n -= kExact) scale *= kPowersOfTen[kExact];
    return scale * kPowersOfTen[static_cast<size_t>(n)];
  }
  for (; n < -kExact; n += kExact) scale /= kPowersOfTen[kExact];
  return scale / kPowersOfTen[static_cast<size_t>(-n)];
}

int DecimalExponent(double x) {
  x = std::fabs(x);
  int e = static_cast<int>(std::floor(Log(x) * kInvLn10));
  if (Pow10(e + 1) <= x) {
    ++e;
  } else if (Pow10(e) > x) {
    --e;
  }
  return e;
}

double Sin(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (x == 0) return x;  // keeps the sign of zero
  double r = 0;
  switch (QuarterTurns(x, r)) {
    case 0: return SinKernel(r);
    case 1: return CosKernel(r);
    case 2: return -SinKernel(r);
    default: return -CosKernel(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return kNaN;
  double r = 0;
  switch (QuarterTurns(x, r)) {
    case 0: return CosKernel(r);
    case 1: return -SinKernel(r);
    case 2: return -CosKernel(r);
    default: return SinKernel(r);
  }
}

double Atan(double x) {
  if (x != x) return x;
  const double ax = std::fabs(x);
  if (ax >= 0x1p66) return x > 0 ? kHalfPiHi + kHalfPiLo : -(kHalfPiHi + kHalfPiLo);
  if (ax < 0x1p-27) return x;
  // Near the breakpoints 1/2, 1 and 3/2 (and infinity) the argument moves to
  // t with atan(ax) = atan(breakpoint) + atan(t) and |t| <= 7/16.
  int id = -1;
  double t = ax;
  if (ax >= 0.4375) {
    if (ax < 0.6875) {
      id = 0, t = (2 * ax - 1) / (2 + ax);
    } else if (ax < 1.1875) {
      id = 1, t = (ax - 1) / (ax + 1);
    } else if (ax < 2.4375) {
      id = 2, t = (ax - 1.5) / (1 + 1.5 * ax);
    } else {
      id = 3, t = -1 / ax;
    }
  }
  const double z = t * t;
  const double tail = t * z * Polynomial(kAtanTail, z);
  const double a =
      id < 0 ? t - tail
             : kAtanHi[static_cast<size_t>(id)] - ((tail - kAtanLo[static_cast<size_t>(id)]) - t);
  return x < 0 ? -a : a;
}

double Atan2(double y, double x) {
  if (x != x || y != y) return x + y;
  const bool yNegative = std::signbit(y), xNegative = std::signbit(x);
  const auto signedBy = [yNegative](double a) { return yNegative ? -a : a; };
  if (y == 0) return xNegative ? signedBy(kPiHi + kPiLo) : y;
  if (x == 0) return signedBy(kHalfPiHi + kHalfPiLo);
  if (std::isinf(x)) {
    if (std::isinf(y)) return signedBy(xNegative ? kThreeQuarterPi : kQuarterPi);
    return xNegative ? signedBy(kPiHi + kPiLo) : signedBy(0.0);
  }
  if (std::isinf(y)) return signedBy(kHalfPiHi + kHalfPiLo);
  const int k = RawExponent(y) - RawExponent(x);
  double z = 0;
  if (k > 60) {
    z = kHalfPiHi + 0.5 * kPiLo;
  } else if (!(xNegative && k < -60)) {
    z = Atan(std::fabs(y / x));
  }
  if (!xNegative) return signedBy(z);
  return signedBy(kPiHi - (z - kPiLo));
}

double Asin(double x) {
  const double ax = std::fabs(x);
  if (!(ax <= 1)) return kNaN;
  if (ax == 1) return x > 0 ? kHalfPiHi + kHalfPiLo : -(kHalfPiHi + kHalfPiLo);
  // asin x = atan(x / sqrt(1 - x^2)); near 1, 1 - |x| is exact.
  const double cosineSquared = ax < 0.5 ? 1 - x * x : (1 - ax) * (1 + ax);
  return Atan2(x, std::sqrt(cosineSquared));
}

double Cbrt(double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  double ax = std::fabs(x);
  int scale = 0;
  if (ax < 0x1p-1022) {
    ax *= 0x1p54;
    scale = -18;
  }
  // ax = m 2^(3q + rem) with m in [1, 8): cbrt(ax) = cbrt(m) 2^q.
  const uint64_t bits = Bits(ax);
  const int e = static_cast<int>(bits >> 52) - 1023;
  const int q = e >= 0 ? e / 3 : -((2 - e) / 3);
  const int rem = e - 3 * q;
  const double m = FromBits((bits & kMantissaMask) | kExponentOfOne) * (rem == 0 ? 1 : rem * 2);
  double t = 1 + (m - 1) * (1.0 / 7);  // within 16 % of cbrt(m)
  for (int i = 0; i < 4; ++i) {        // Halley's method: the error cubes each time
    const double cube = t * t * t;
    t = t * (cube + 2 * m) / (2 * cube + m);
  }
  t += (m / (t * t) - t) / 3;  // a last Newton step, as a small correction
  const double root = t * TwoTo(q + scale);
  return x < 0 ? -root : root;
}

double Erfc(double x) {
  if (x != x) return x;
  if (x < 0) return 2 - Erfc(-x);
  if (x < 0.75) return 1 - kTwoOverSqrtPi * x * Polynomial(kErfSeries, x * x);
  if (x > 27.3) return 0;  // below the smallest subnormal
  // exp(-x^2) as exp(-xh^2) exp(-(x - xh)(x + xh)): xh keeps 26 bits, so xh^2
  // is exact and a large x^2 loses no bits on the way.
  const double xh = FromBits(Bits(x) & ~((uint64_t{1} << 27) - 1));
  const double gauss = Exp(-xh * xh) * Exp(-(x - xh) * (x + xh));
  // Laplace's continued fraction, even form:
  // erfc x = (2/sqrt(pi)) x exp(-x^2) / (1 + 2x^2 - 1*2/(5 + 2x^2 - 3*4/(9 + 2x^2 - ...))),
  // summed from a depth at which the part left out is below the last bit.
  const double z = 2 * x * x;
  const int depth = static_cast<int>(130 / (x * x)) + 8;
  double t = 0;
  for (int n = depth; n >= 1; --n) {
    const double dn = n;
    t = (2 * dn - 1) * (2 * dn) / (4 * dn + 1 + z - t);
  }
  return kTwoOverSqrtPi * x * gauss / (1 + z - t);
}

double Hypot(double x, double y) {
  double a = std::fabs(x), b = std::fabs(y);
  if (std::isinf(a) || std::isinf(b)) return kInf;
  if (a != a || b != b) return kNaN;
  if (a < b) std::swap(a, b);
  if (a == 0) return 0;
  double scale = 1;
  if (a > 0x1p500) {
    a *= 0x1p-600, b *= 0x1p-600, scale = 0x1p600;
  } else if (a < 0x1p-500) {
    a *= 0x1p600, b *= 0x1p600, scale = 0x1p-600;
  }
  return std::sqrt(a * a + b * b) * scale;
}

}  // namespace talvex::portable
