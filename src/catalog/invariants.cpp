/*
 * Walks a whole world read-only and returns a message for the first inconsistency it meets. The
 * order matters: the type list and each type's object list come first, then the totals, the
 * interaction table, the selection and the quantity registry, so later checks can lean on
 * structure already confirmed. Kind-specific values and quantity bindings are checked during the
 * object walk. CheckInvariants is handed to the engine through the kind catalog in
 * standard_kinds.cpp.
 */
#include "catalog/invariants.h"

#include <algorithm>
#include <cmath>

#include "engine/sim.h"
#include "model/interaction.h"
#include "model/kind_cast.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "objects/graph.h"
#include "objects/molecule.h"
#include "objects/slider.h"
#include "objects/textbox.h"
#include "script/text_format.h"

namespace talvex {
namespace {

// An unbound reference passes. A bound one must name this world's registry and also be found in
// its list, since the registry pointer alone does not show that the quantity is still listed.
bool RefOk(const CSim& sim, const QuantityRef& ref) {
  if (!ref.Bound()) return true;
  return ref.Target()->Registry() == &sim.Quantities() &&
         std::find(sim.Quantities().begin(), sim.Quantities().end(), ref.Target()) !=
             sim.Quantities().end();
}

}  // namespace

std::string CheckInvariants(const CSim& sim) {
  const int n = sim.TypeCount();
  int objects = 0;
  for (int i = 0; i < n; ++i) {
    const CObjType* type = sim.TypeAt(i);
    // Equal neighbours are fine: categories 0, 0, 2 pass, while 0, 2, 1 fails at i = 2.
    if (i > 0 && sim.TypeAt(i - 1)->Category() > type->Category())
      return "type list not ordered by category";
    int counted = 0;
    const CSimObject* previous = nullptr;
    for (const CSimObject* object = type->FirstObject(); object != nullptr;
         object = object->Next()) {
      // The Prev() test also ends the walk on a list that loops back: a node reached a second time
      // comes from a different predecessor than the one it names.
      if (object->Type() != type || !object->InList() || object->Prev() != previous) {
        return "broken object list of type " + type->Name();
      }
      previous = object;
      ++counted;
      if (type->Category() == kMolecule) {
        const auto* mol = KindCast<const CMol>(object);
        for (double v : {mol->x, mol->y, mol->vx, mol->vy, mol->speed}) {
          if (!std::isfinite(v)) return "molecule with a non-finite value in type " + type->Name();
        }
      } else if (type->Category() == kTextbox) {
        for (const auto& segment : KindCast<const CTextbox>(object)->Segments()) {
          if (!RefOk(sim, segment->ref)) return "textbox bound to an unregistered quantity";
        }
      } else if (type->Category() == kGraph) {
        const auto* graph = KindCast<const CGraph>(object);
        if (!RefOk(sim, graph->xData) || !RefOk(sim, graph->yData))
          return "graph bound to an unregistered quantity";
      } else if (type->Category() == kSlider) {
        if (!RefOk(sim, KindCast<const CSlider>(object)->data))
          return "slider bound to an unregistered quantity";
      }
    }
    // For an empty type previous is still null and counted is 0, so LastObject() must be null too.
    if (previous != type->LastObject() || counted != type->ObjectCount()) {
      return "object count of type " + type->Name() + " does not match its list";
    }
    objects += counted;
  }
  if (objects != sim.ObjectCount()) {
    return Format("world counts %d objects but its types hold %d", sim.ObjectCount(), objects);
  }
  if (sim.ObjectCount() > kMaxObjects) return "more objects than the limit";

  // One entry for each unordered pair, a type with itself included: 4 types need 4 * 5 / 2 = 10.
  if (sim.Interactions().Count() != n * (n + 1) / 2) return "interaction table incomplete";
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j) {
      const CInteraction* interaction = sim.Interactions().At(i, j);
      if (interaction == nullptr) return Format("no interaction at (%d, %d)", i, j);
      // Order counts: Type1 must be the type with the lower index, so a swapped pair fails.
      if (interaction->Type1() != sim.TypeAt(i) || interaction->Type2() != sim.TypeAt(j)) {
        return Format("interaction at (%d, %d) names other types", i, j);
      }
      if (!interaction->Accepts(sim.TypeAt(i)->Category(), sim.TypeAt(j)->Category())) {
        return Format("interaction at (%d, %d) does not fit its types", i, j);
      }
    }
  }

  for (const CSimObject* selected : sim.Selection()) {
    const CObjType* type = selected->Type();
    // Tested before the walk below, so only the list of a type that belongs to this world is
    // searched.
    if (sim.TypeIndex(type) < 0 || !selected->Selected())
      return "selection holds an object not in the world";
    bool found = false;
    for (const CSimObject* object = type->FirstObject(); object != nullptr;
         object = object->Next()) {
      found = found || object == selected;
    }
    if (!found) return "selection holds a deleted object";
  }

  const auto& quantities = sim.Quantities().All();
  for (size_t k = 0; k < quantities.size(); ++k) {
    if (quantities[k]->Registry() != &sim.Quantities())
      return "registered quantity names another registry";
    if (quantities[k]->ValuePtr() == nullptr) return "registered quantity without a value";
    if (!std::isfinite(quantities[k]->Value()))
      return "quantity " + quantities[k]->Name() + " is not finite";
    // Only a decreasing name fails; equal names next to each other pass.
    if (k > 0 && quantities[k - 1]->Name() > quantities[k]->Name())
      return "quantity registry not sorted";
  }
  return {};
}

}  // namespace talvex
