#pragma once

#include <functional>
#include <string>
#include <vector>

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

// What the Specify Interactions dialog shows and does. The engine keeps the
// state; the dialog shows it again after every call that changes it.
class InteractionChoices {
 public:
  virtual ~InteractionChoices() = default;
  // The types that interact, in type-list order, for both drop-down lists.
  virtual const std::vector<std::string>& TypeNames() const = 0;
  virtual int First() const = 0;
  virtual int Second() const = 0;
  virtual void ChoosePair(int first, int second) = 0;
  virtual void ShowFirstPair() = 0;
  // The next unordered pair, after the last the first again.
  virtual void ShowNextPair() = 0;
  // The interactions that can act between the pair, the active one marked.
  virtual const std::vector<std::string>& Entries() const = 0;
  virtual int ActiveIndex() const = 0;
  // The description of an entry (-1: none chosen).
  virtual std::string Description(int entry) const = 0;
  virtual bool CanMakeActive(int entry) const = 0;
  virtual bool CanEditDetails(int entry) const = 0;
  // Puts the chosen interaction in place for the pair (after its own dialog,
  // when it has one), or edits the details of the active one.
  virtual void MakeActive(int entry) = 0;
  virtual void EditDetails(int entry) = 0;
};

}  // namespace talvex
