#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talvex {

// The texts of the reaction dialog, worked out again whenever a choice changes.
struct ReactionTexts {
  std::string equation;
  std::string energyChange;
  std::string barrier;
  std::string notes;  // mass and fit warnings; empty when there are none
};

// "Edit Reactive Interaction Properties" for the reactants named: the
// barrier (kJ/mol, 0..100), the products chosen from moleculeTypes, and
// whether the reverse reaction is set up too (only with two products).
struct ReactionValues {
  std::string reactant1, reactant2;
  std::vector<std::string> moleculeTypes;
  double barrier = 0;
  bool twoProducts = false;
  bool reverse = false;
  std::string product1, product2;
  std::function<ReactionTexts(const ReactionValues&)> describe;
};

}  // namespace talvex
