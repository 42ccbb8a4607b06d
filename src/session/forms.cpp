/*
 * Matches a dialog request to the form that can show its values. One constant tuple pairs each
 * values type with the function returning its form's description. FormFor tries the request
 * against the whole tuple and binds the entry that fits, while EveryFormRequest builds a
 * default-valued request from each entry, so an addition to the tuple reaches both.
 */
#include "session/forms.h"

#include <tuple>

#include "engine/world_forms.h"
#include "interactions/lennard_jones_form.h"
#include "interactions/reaction_form.h"
#include "objects/measuring_forms.h"
#include "objects/object_forms.h"
#include "objects/type_forms.h"

namespace talvex {
namespace {

// Values is part of the pointer's type, which lets Bind deduce what to ask the request for.
template <class Values>
using Describe = const Form<Values>& (*)();

// Every form, once.
const auto kForms = std::make_tuple(
    Describe<SystemPropertiesValues>{&SystemPropertiesForm}, Describe<GridValues>{&GridForm},
    Describe<ScriptDelayValues>{&ScriptDelayForm},
    Describe<SimulationSizeRequest>{&SimulationSizeForm},
    Describe<LennardJonesValues>{&LennardJonesForm}, Describe<ReactionValues>{&ReactionForm},
    Describe<MoleculeValues>{&MoleculeForm}, Describe<WallValues>{&WallForm},
    Describe<PistonValues>{&PistonForm}, Describe<MoleculeTypeValues>{&MoleculeTypeForm},
    Describe<WallTypeValues>{&WallTypeForm}, Describe<PistonTypeValues>{&PistonTypeForm},
    Describe<MonitorTypeValues>{&MonitorTypeForm}, Describe<TextboxTypeValues>{&TextboxTypeForm},
    Describe<TypeNameValues>{&TypeNameForm}, Describe<NeedWallsValues>{&NeedWallsForm},
    Describe<PistonRestValues>{&PistonRestForm}, Describe<DrawMoleculesValues>{&DrawMoleculesForm},
    Describe<GraphValues>{&GraphForm}, Describe<SliderValues>{&SliderForm},
    Describe<SliderValueValues>{&SliderValueForm}, Describe<TextboxTextValues>{&TextboxTextForm});

// A null from Get leaves out as it was; once out is set, later entries pass by, so the first match
// wins.
template <class Values>
void Bind(DialogRequest& request, Describe<Values> form, std::unique_ptr<FormModel>& out) {
  if (Values* values = request.Get<Values>(); values != nullptr && out == nullptr) {
    out = std::make_unique<BoundForm<Values>>(form(), *values);
  }
}

}  // namespace

std::unique_ptr<FormModel> FormFor(DialogRequest& request) {
  std::unique_ptr<FormModel> model;
  // The comma fold visits the entries in tuple order; with no match, model stays null.
  std::apply([&](auto... form) { (Bind(request, form, model), ...); }, kForms);
  return model;
}

std::vector<std::shared_ptr<DialogRequest>> EveryFormRequest() {
  std::vector<std::shared_ptr<DialogRequest>> requests;
  // decltype needs just the return type, so no form function is called here.
  std::apply(
      [&](auto... form) {
        (requests.push_back(
             DialogRequest::Owning(typename std::remove_cvref_t<decltype(form())>::ValuesType{})),
         ...);
      },
      kForms);
  return requests;
}

}  // namespace talvex
