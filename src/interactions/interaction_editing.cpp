/*
 * Runs the property dialogs of the Lennard-Jones and reactive interactions and turns the answers
 * into command lines. An edit never changes the interaction in place: a temporary one is filled
 * in, asked for its command line, and that line is submitted to the world. Since the answer
 * arrives through a callback, types are carried as names and looked up again when it comes.
 * DescribeReaction supplies the texts shown beside the reaction's values, and ReactionCommands
 * makes one or two lines from them.
 */
#include "interactions/interaction_editing.h"

#include <cmath>

#include "engine/ask_then.h"
#include "engine/menu_commands.h"
#include "engine/sim.h"
#include "interactions/lennard_jones.h"
#include "interactions/mol_mol_reactive.h"
#include "model/kind_cast.h"
#include "objects/molecule.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

CMolType* MoleculeType(const CSim& sim, const std::string& name) {
  return KindCast<CMolType>(sim.FindType(name, CMolType::kCategory));
}

// The line of a reaction between the named reactants, or empty when a
// reactant or the first product is not a molecule type.
std::string ReactionLine(CSim& sim, const std::string& reactant1, const std::string& reactant2,
                         const std::string& product1, const std::string& product2, bool twoProducts,
                         double barrier) {
  CMolType* type1 = MoleculeType(sim, reactant1);
  CMolType* type2 = MoleculeType(sim, reactant2);
  CMolType* first = MoleculeType(sim, product1);
  // A second product that is asked for but not found leaves null here, and the line is then made
  // for a single product.
  CMolType* second = twoProducts ? MoleculeType(sim, product2) : nullptr;
  if (type1 == nullptr || type2 == nullptr || first == nullptr) return {};
  // A temporary that serves only to format the line.
  CMolMolReactiveInt reaction(&sim);
  reaction.SetTypes(type1, type2);
  reaction.product1 = first;
  reaction.product2 = second;
  reaction.products = second != nullptr ? 2 : 1;
  reaction.barrier = barrier;
  return reaction.CommandLine();
}

}  // namespace

ReactionTexts DescribeReaction(const CSim& sim, const ReactionValues& values) {
  ReactionTexts texts;
  texts.equation =
      "Equation: " + values.reactant1 + " + " + values.reactant2 + " --> " + values.product1;
  if (values.twoProducts) texts.equation += " + " + values.product2;

  const CMolType* a = MoleculeType(sim, values.reactant1);
  const CMolType* b = MoleculeType(sim, values.reactant2);
  const CMolType* p1 = MoleculeType(sim, values.product1);
  const CMolType* p2 = values.twoProducts ? MoleculeType(sim, values.product2) : nullptr;
  // A name that matches no molecule type counts as zero, so the texts can still be made for an
  // incomplete choice.
  auto energy = [](const CMolType* type) { return type != nullptr ? type->formationEnergy : 0.0; };
  auto mass = [](const CMolType* type) { return type != nullptr ? type->mass : 0.0; };
  // Products minus reactants: with 50 for the products and 20 + 10 for the reactants the rise is
  // 20, which is endothermic.
  const double rise = energy(p1) + energy(p2) - (energy(a) + energy(b));

  texts.energyChange = Format("Overall energy change in reaction = %g kJ/mol", rise);
  if (rise > 1e-20) {
    texts.energyChange += " (i.e. endothermic)";
  } else if (rise >= -1e-20) {
    texts.energyChange += " (i.e. no change)";
  } else {
    texts.energyChange += " (i.e. exothermic)";
  }
  // An uphill reaction must climb the rise as well as the barrier: a rise of 20 and a barrier of 5
  // give 25, while a rise of -20 leaves 5.
  texts.barrier = Format("Total energy barrier from reactants to products = %g kJ/mol",
                         rise > 0 ? values.barrier + rise : values.barrier);

  // The notes compare masses and radii, which needs both reactants and the first product.
  if (a == nullptr || b == nullptr || p1 == nullptr) return texts;
  if (std::fabs(mass(p1) + mass(p2) - (a->mass + b->mass)) > 1e-20) {
    texts.notes = "Warning: mass is not conserved by this reaction. ";
  }
  bool fits = true;
  if (p2 == nullptr) {
    // One product fits if it is no larger than the larger reactant: beside radii 0.2 and 0.1, a
    // product of 0.2 fits and one of 0.3 does not.
    fits = !(p1->radius > a->radius && p1->radius > b->radius);
  } else {
    // Either product may take either reactant's place, so both pairings are tried. Products of 0.1
    // and 0.2 replacing 0.2 and 0.1 fit by either one.
    fits = (p1->radius <= a->radius && p2->radius <= b->radius) ||
           (p1->radius <= b->radius && p2->radius <= a->radius);
  }
  if (!fits) {
    texts.notes +=
        "Warning: products cannot fit into space left by reactants, and may be created "
        "overlapping each other or other objects.";
  }
  return texts;
}

std::vector<std::string> ReactionCommands(CSim& sim, const ReactionValues& values) {
  std::vector<std::string> lines;
  std::string forward = ReactionLine(sim, values.reactant1, values.reactant2, values.product1,
                                     values.product2, values.twoProducts, values.barrier);
  if (forward.empty()) return lines;
  lines.push_back(std::move(forward));
  // A reaction needs two reactants, so only one with two products can be turned round. The reverse
  // line gets the same barrier value, and is left out if the second product is not a molecule
  // type.
  if (values.twoProducts && values.reverse) {
    std::string reverse = ReactionLine(sim, values.product1, values.product2, values.reactant1,
                                       values.reactant2, true, values.barrier);
    if (!reverse.empty()) lines.push_back(std::move(reverse));
  }
  return lines;
}

void CLennardJonesInt::EditProperties(bool fromGallery, std::function<void()> closed) {
  LennardJonesValues values;
  values.separation = eqmSepn;
  values.welldepth = welldepth;
  values.maxPe = maxPe;
  values.cutoff = cutoff;
  if (fromGallery) {
    // A new interaction from the gallery starts with the discs just touching, so radii of 0.2 and
    // 0.15 propose 0.35 in place of the stored separation.
    values.separation =
        KindCast<const CMolType>(m_type1)->radius + KindCast<const CMolType>(m_type2)->radius;
  }
  CSim& sim = *m_sim;
  // The names are copied into the callback because this interaction and its types may be gone by
  // the time it runs. The world is held by reference and must outlive the dialog.
  AskThenAnswer<LennardJonesValues>(
      sim, values,
      [&sim, world = m_world, first = m_type1->Name(), second = m_type2->Name(),
       closed = std::move(closed)](const LennardJonesValues* answer) {
        CObjType* type1 = sim.FindType(first, kMolecule);
        CObjType* type2 = sim.FindType(second, kMolecule);
        // A null answer, or a type that has since disappeared, submits nothing, yet closed still
        // runs below.
        if (answer != nullptr && type1 != nullptr && type2 != nullptr) {
          CLennardJonesInt edited(world);
          edited.SetTypes(type1, type2);
          edited.eqmSepn = answer->separation;
          edited.welldepth = answer->welldepth;
          edited.maxPe = answer->maxPe;
          edited.cutoff = answer->cutoff;
          SubmitFromMenu(sim, edited.CommandLine());
        }
        if (closed) closed();
      });
}

void CMolMolReactiveInt::EditProperties(bool /*fromGallery*/, std::function<void()> closed) {
  CSim& sim = *m_sim;
  ReactionValues values;
  values.reactant1 = m_type1->Name();
  values.reactant2 = m_type2->Name();
  for (int i = 0; i < sim.TypeCount(); ++i) {
    if (sim.TypeAt(i)->Category() == CMolType::kCategory)
      values.moleculeTypes.push_back(sim.TypeAt(i)->Name());
  }
  // Without this return, listed would call front() on an empty vector. The caller's closed is run
  // here too, so it is told even though no dialog opens.
  if (values.moleculeTypes.empty()) {
    if (closed) closed();
    return;
  }
  // A product that is unset or not in the list falls back to the first molecule type, so the
  // dialog starts from names it can offer.
  auto listed = [&](const CMolType* type) {
    for (const std::string& name : values.moleculeTypes) {
      if (type != nullptr && type->Name() == name) return name;
    }
    return values.moleculeTypes.front();
  };
  values.barrier = barrier;
  values.product1 = listed(product1);
  values.product2 = listed(product2);
  // Taken from the interaction and not from the name, because product2 has just been given a
  // fallback name even when there is no second product.
  values.twoProducts = products == 2 && product2 != nullptr;
  values.describe = [&sim](const ReactionValues& shown) { return DescribeReaction(sim, shown); };
  AskThenAnswer<ReactionValues>(sim, values,
                                [&sim, closed = std::move(closed)](const ReactionValues* answer) {
                                  // This interaction is replaced by the first line: nothing of it
                                  // is used.
                                  if (answer != nullptr) {
                                    // The lines are made in full before the first is submitted,
                                    // and the forward reaction goes in first.
                                    for (const std::string& line : ReactionCommands(sim, *answer))
                                      SubmitFromMenu(sim, line);
                                  }
                                  if (closed) closed();
                                });
}

}  // namespace talvex
