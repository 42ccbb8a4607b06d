#pragma once

#include <cstdint>

namespace talvex {

// The process-wide random sequence: a minimal-standard multiplicative
// congruential generator with a Bays-Durham shuffle. It is never reseeded by
// the program, so every run produces the same sequence.

// The generator's whole state. An undone change hands back the numbers it
// drew, so that the lesson's replay, which no longer holds the change, draws
// what the session drew.
struct RandomSnapshot {
  int64_t seed = -1;
  int64_t table[32] = {};
  int64_t last = 0;
  bool operator==(const RandomSnapshot&) const = default;
};
RandomSnapshot SaveRandom();
void RestoreRandom(const RandomSnapshot& snapshot);

// Uniform deviate in (0, 0.99999988].
double Random();
// Restarts the sequence from its beginning (tests and headless runs).
void ResetRandom();
// Starts another sequence of the same generator: seed 1 to 2147483646 (others
// are brought into that range). Separate runs that must not share their random
// numbers (statistics over several runs) seed differently.
void SeedRandom(int64_t seed);

// 2 pi times a uniform deviate, radians.
double RandomAngle();
// Angle to a wall's normal of a diffusely emitted molecule, in [-pi/2, pi/2].
double CosineLawAngle();
// Speed (m/s) of a new molecule of mass amu at temperature K: a sample of the
// two-dimensional Maxwell-Boltzmann distribution, at most 10000 m/s.
double ThermalSpeed2D(double temperature, double mass);

// step * floor(x / step + 0.5).
double RoundToMultiple(double x, double step);
// x rounded to n significant digits; magnitudes of 1e-20 or less unchanged.
double RoundToSignificant(double x, int n);

}  // namespace talvex
