#pragma once

namespace talvex {

// "Edit Lennard-Jones Interaction Details": equilibrium separation (nm, 0.02..5),
// well depth (kJ/mol, 0..50), potential energy at zero separation (kJ/mol,
// 0..500) and cut-off distance (nm, 0.1..10).
struct LennardJonesValues {
  double separation = 0.1;
  double welldepth = 1.0;
  double maxPe = 500;
  double cutoff = 0.5;
};

}  // namespace talvex
