#pragma once

// The physical constants of the simulated world and the factors derived from
// them. The derived factors are stored as the exact values the calculations
// have always used (a saved lesson must replay to the same numbers); the
// checks below prove each one is the derivation its comment gives.
//
// Units: lengths nm, times ns, velocities m/s, masses amu, energies kJ/mol
// (per-molecule accumulators J/mol), temperatures K.
namespace talvex::physics {

// ---- Base constants ----------------------------------------------------------
inline constexpr double kAmu = 1.66056e-27;        // kg, atomic mass unit
inline constexpr double kBoltzmann = 1.38066e-23;  // J/K
inline constexpr double kAvogadro = 6.02e23;       // 1/mol

// ---- Derived factors ------------------------------------------------------------
inline constexpr double kHalfAmu = 8.3028e-28;                         // amu / 2, kg
inline constexpr double kInverseTwoAmu = 3.011032422797129e26;         // 1 / (2 amu), 1/kg
inline constexpr double kInverseAmu = 6.022064845594258e26;            // 1 / amu, 1/kg
inline constexpr double kTwoBoltzmann = 2.76132e-23;                   // 2 k, J/K
inline constexpr double kInverseBoltzmann = 7.242912809815595e22;      // 1 / k, K/J
inline constexpr double kAmuOverBoltzmann = 1.2027291295467384e-4;     // amu / k, K s^2/m^2
inline constexpr double kAmuOverTwoBoltzmann = 6.0136456477336916e-5;  // amu / 2k, K s^2/m^2
inline constexpr double kMolarGasConstant = 8.3115732;                 // k N_A, J/(mol K)
inline constexpr double kMolarMassPerAmu = 9.9965712e-4;               // amu N_A, kg/mol
inline constexpr double kHalfMolarKiloPerAmu =
    4.998285599999999e-7;  // amu N_A / 2000: amu (m/s)^2 -> kJ/mol, halved
inline constexpr double kInverseAvogadro = 1.6611295681063124e-24;     // 1 / N_A, mol
inline constexpr double kHalfInverseAvogadro = 8.305647840531562e-25;  // 1 / (2 N_A), mol
inline constexpr double kJoulePerPairPerKiloMolar =
    1.6611295681063124e-21;  // 1000 / N_A: kJ/mol -> J per pair
inline constexpr double kTwoJoulePerPairPerKiloMolar = 3.3222591362126247e-21;  // 2000 / N_A

// Angles.
inline constexpr double kDegreesToRadians =
    0.017453292519444445;                         // pi / 180 with pi = 3.1415926535
inline constexpr double kFullTurn = 6.283185307;  // 2 pi, radians, as random angles use it

namespace detail {
constexpr bool Agrees(double stored, double derived) {
  const double difference = stored > derived ? stored - derived : derived - stored;
  return difference <= 1e-12 * (derived > 0 ? derived : -derived);
}
}  // namespace detail

static_assert(detail::Agrees(kHalfAmu, kAmu / 2));
static_assert(detail::Agrees(kInverseTwoAmu, 1 / (2 * kAmu)));
static_assert(detail::Agrees(kInverseAmu, 1 / kAmu));
static_assert(detail::Agrees(kTwoBoltzmann, 2 * kBoltzmann));
static_assert(detail::Agrees(kInverseBoltzmann, 1 / kBoltzmann));
static_assert(detail::Agrees(kAmuOverBoltzmann, kAmu / kBoltzmann));
static_assert(detail::Agrees(kAmuOverTwoBoltzmann, kAmu / (2 * kBoltzmann)));
static_assert(detail::Agrees(kMolarGasConstant, kBoltzmann* kAvogadro));
static_assert(detail::Agrees(kMolarMassPerAmu, kAmu* kAvogadro));
static_assert(detail::Agrees(kHalfMolarKiloPerAmu, kAmu* kAvogadro / 2000));
static_assert(detail::Agrees(kInverseAvogadro, 1 / kAvogadro));
static_assert(detail::Agrees(kHalfInverseAvogadro, 0.5 / kAvogadro));
static_assert(detail::Agrees(kJoulePerPairPerKiloMolar, 1000 / kAvogadro));
static_assert(detail::Agrees(kTwoJoulePerPairPerKiloMolar, 2000 / kAvogadro));
static_assert(detail::Agrees(kDegreesToRadians, 3.1415926535 / 180));

}  // namespace talvex::physics
