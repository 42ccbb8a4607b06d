#pragma once

// The transcendental functions whose results feed the physics (directions,
// thermal speeds, emission tables, the time step, forces).
//
// The C maths libraries of different systems (and glibc on different CPUs)
// disagree in the last bit, and a chaotic world turns one bit into a different
// lesson. These are computed from their series and identities with only
// correctly rounded operations (+ - * / and sqrt, never contracted), so they
// give the same bits on every machine and in the browser. Each is accurate to
// a few units in the last place; display-only maths may keep <cmath>.
namespace talvex::portable {

double Exp(double x);
// Natural logarithm; NaN below zero, -inf at zero.
double Log(double x);
// 10^n, exact for |n| <= 22 and correctly rounded for -22 <= n < 0.
double Pow10(int n);
// The integer e with 10^e <= |x| < 10^(e+1) (x finite and not zero), exact
// at powers of ten, where floor(log10(x)) may come out one too small.
int DecimalExponent(double x);

// Arguments beyond about 10^5 radians keep their bits but lose accuracy;
// the engine's angles are within a turn or two.
double Sin(double x);
double Cos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Asin(double x);

double Cbrt(double x);
// The complementary error function, 1 - erf(x).
double Erfc(double x);
// sqrt(x^2 + y^2) without overflow or underflow on the way.
double Hypot(double x, double y);

}  // namespace talvex::portable
