#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "engine/sim.h"
#include "model/physical_constants.h"
#include "objects/molecule.h"

namespace talvex::testing {

using physics::kAmu;        // kg
using physics::kBoltzmann;  // J/K

inline void ForEachMolecule(const CSim& sim, const std::function<void(const CMol&)>& visit) {
  for (int i = 0; i < sim.TypeCount(); ++i) {
    const CObjType* type = sim.TypeAt(i);
    if (type->Category() != kMolecule) continue;
    for (const CSimObject* o = type->FirstObject(); o != nullptr; o = o->Next()) {
      visit(*static_cast<const CMol*>(o));
    }
  }
}

// Total kinetic energy, J per molecule summed (not per mole).
inline double KineticEnergy(const CSim& sim) {
  double total = 0;
  ForEachMolecule(sim, [&](const CMol& m) {
    total += 0.5 * m.MolType()->mass * kAmu * (m.vx * m.vx + m.vy * m.vy);
  });
  return total;
}

// Mean kinetic temperature: in two dimensions <m v^2 / 2> = k T.
inline double KineticTemperature(const CSim& sim) {
  int count = 0;
  ForEachMolecule(sim, [&](const CMol&) { ++count; });
  return count == 0 ? 0 : KineticEnergy(sim) / (count * kBoltzmann);
}

// Sum of the molecules' pair potential energies of the last force computation (J/mol).
inline double PairPotentialEnergy(const CSim& sim) {
  double total = 0;
  ForEachMolecule(sim, [&](const CMol& m) { total += m.pairPotentialEnergy; });
  return total;
}

struct Momentum {
  double x = 0, y = 0, magnitudeSum = 0;
};

inline Momentum TotalMomentum(const CSim& sim) {
  Momentum p;
  ForEachMolecule(sim, [&](const CMol& m) {
    const double mass = m.MolType()->mass;
    p.x += mass * m.vx;
    p.y += mass * m.vy;
    p.magnitudeSum += mass * std::hypot(m.vx, m.vy);
  });
  return p;
}

// The smallest centre distance of any two molecules divided by their contact distance.
inline double SmallestGapRatio(const CSim& sim) {
  std::vector<const CMol*> molecules;
  ForEachMolecule(sim, [&](const CMol& m) { molecules.push_back(&m); });
  double smallest = 1e30;
  for (size_t a = 0; a < molecules.size(); ++a) {
    for (size_t b = a + 1; b < molecules.size(); ++b) {
      const double contact = molecules[a]->MolType()->radius + molecules[b]->MolType()->radius;
      smallest = std::min(smallest, std::hypot(molecules[a]->x - molecules[b]->x,
                                               molecules[a]->y - molecules[b]->y) /
                                        contact);
    }
  }
  return smallest;
}

}  // namespace talvex::testing
