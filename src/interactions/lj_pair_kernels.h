#pragma once

#include <cstddef>
#include <cstdint>

#include "numerics/vector_units.h"

namespace talvex {

// The inner loops of the Lennard-Jones force computation over a pair list,
// written once for one pair at a time and once for the processor's vector
// units where it has them (AVX-512). Both give the same numbers bit for bit:
// every lane performs the same IEEE operations in the same order.

// What one pair adds to its first molecule: force (J/(mol nm)), virial and
// pair energy (J/mol). The second molecule gets the force negated. Aligned
// so that no record straddles two cache lines.
struct alignas(32) PairTerms {
  double forceX, forceY, virial, energy;
};

// The per-molecule sums the terms are added to, in the same layout.
using ForceSums = PairTerms;

struct LennardJonesConstants {
  double cutoffSquared;         // nm^2; pairs at or beyond interact not at all
  double innerDistanceSquared;  // nm^2; closer pairs feel the constant capped force
  double sigma6;                // nm^6
  double welldepthJ;            // J/mol
  double innerForce;            // J/(mol nm), negative
  double maxPeJ;                // J/mol, pair energy at zero separation
};

// The pairs (firsts[k], seconds[k]) of the list whose squared separation is
// below cutoffSquared, in list order: their indices and, unless dxs is null,
// their separation (second minus first). The indices count molecules in
// `xy`, which holds the positions of `positions` molecules as x, y after one
// another. Output arrays need room for count + kKernelSlack entries. Returns
// how many there are.
inline constexpr size_t kKernelSlack = 8;
size_t SelectPairsWithin(size_t count, const int32_t* firsts, const int32_t* seconds,
                         const double* xy, size_t positions, double cutoffSquared,
                         int32_t* nearFirsts, int32_t* nearSeconds, double* dxs, double* dys);

// The terms of count selected pairs from their separations.
void LennardJonesPairTerms(size_t count, const double* dxs, const double* dys,
                           const LennardJonesConstants& constants, PairTerms* terms);

// Adds the terms to the sums of both molecules of each pair, in pair order;
// pairs come grouped by their first molecule.
void AccumulatePairTerms(size_t count, const int32_t* firsts, const int32_t* seconds,
                         const PairTerms* terms, ForceSums* sums);

}  // namespace talvex
