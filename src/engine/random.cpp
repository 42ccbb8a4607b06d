/*
 * Draws from one process-wide sequence and turns the deviates into angles and speeds. The sampling
 * functions all go through Random, which advances the shared state, so one extra draw shifts every
 * later result. A seed of 0 or less marks a state whose table is not filled yet; the next draw
 * fills it.
 */
#include "engine/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/physical_constants.h"
#include "numerics/portable_math.h"

namespace talvex {
namespace {

// 64-bit arithmetic throughout, so the sequence is the same where long has 32 bits.
constexpr int64_t kMultiplier = 16807;
constexpr int64_t kModulus = 2147483647;
// Schrage's split of the modulus: 16807 * 127773 + 2836 = 2147483647.
constexpr int64_t kQ = 127773;
constexpr int64_t kR = 2836;
constexpr int kTableSize = 32;
constexpr int64_t kDivisor = 1 + (kModulus - 1) / kTableSize;  // 67108864
constexpr double kMaxDeviate = 0.99999988;

using GeneratorState = RandomSnapshot;
static_assert(sizeof(GeneratorState::table) == kTableSize * sizeof(int64_t));

GeneratorState& State() {
  static GeneratorState state;
  return state;
}

// One step of the multiplicative generator by Schrage's method (no overflow).
void Advance(int64_t& seed) {
  const int64_t k = seed / kQ;
  seed = kMultiplier * (seed - k * kQ) - kR * k;
  if (seed < 0) seed += kModulus;
}

}  // namespace

double Random() {
  GeneratorState& s = State();
  if (s.seed <= 0 || s.last == 0) {
    s.seed = std::max(-s.seed, int64_t{1});
    // Forty steps: the first eight (j = 39 to 32) only warm up the generator, the rest fill the
    // table from 31 down to 0.
    for (int j = kTableSize + 7; j >= 0; --j) {
      Advance(s.seed);
      if (j < kTableSize) s.table[j] = s.seed;
    }
    s.last = s.table[0];
  }
  Advance(s.seed);
  // The previous output picks the slot: values from 1 to 2147483646 give 0 to 31.
  const int j = static_cast<int>(s.last / kDivisor);
  s.last = s.table[j];
  s.table[j] = s.seed;
  return std::min(static_cast<double>(s.last) / kModulus, kMaxDeviate);
}

void ResetRandom() { State() = GeneratorState{}; }

RandomSnapshot SaveRandom() { return State(); }

void RestoreRandom(const RandomSnapshot& snapshot) { State() = snapshot; }

double RandomAngle() { return physics::kFullTurn * Random(); }

double CosineLawAngle() { return portable::Asin(2 * Random() - 1); }

double ThermalSpeed2D(double temperature, double mass) {
  const double u = Random();
  const double c =
      -portable::Log(1 - u) * physics::kTwoBoltzmann * temperature / (mass * physics::kAmu);
  // Written as a negation so that a NaN, as from zero temperature and zero mass, also gives 0.
  if (!(c >= 0)) return 0;
  return std::min(std::sqrt(c), 10000.0);
}

void SeedRandom(int64_t seed) {
  GeneratorState& s = State();
  s = GeneratorState{};
  // The generator starts from -seed; a seed in (0, 2^31 - 1) gives a fresh sequence.
  const int64_t inRange = 1 + (seed % (kModulus - 1) + (kModulus - 1)) % (kModulus - 1);
  // Seed 5 becomes 6 and -1 becomes 2147483646; the minus sign makes Random rebuild its table.
  s.seed = -std::min(inRange, kModulus - 1);
}

double RoundToMultiple(double x, double step) { return step * std::floor(x / step + 0.5); }

double RoundToSignificant(double x, int n) {
  if (std::fabs(x) > 1e-20) {
    // For x = 1234 with exponent 3 and n = 2, p is 100 and the result 1200.
    const double p = portable::Pow10(portable::DecimalExponent(x) - n + 1);
    x = p * std::floor(x / p + 0.5);
  }
  return x;
}

}  // namespace talvex
