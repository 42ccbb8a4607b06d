#pragma once

namespace talvex {

// "Edit Lennard-Jones Interaction Details" (lennard_jones_form.h): equilibrium
// separation (nm), well depth (kJ/mol), potential energy at zero separation
// (kJ/mol) and cut-off distance (nm).
struct LennardJonesValues {
  double separation = 0.1;
  double welldepth = 1.0;
  double maxPe = 500;
  double cutoff = 0.5;
};

}  // namespace talvex
