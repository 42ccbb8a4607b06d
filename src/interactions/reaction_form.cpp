/*
 * Describes the reaction dialog as data: member pointers tie the input fields to ReactionValues,
 * and read-only notes show text worked out from the same values. ReactionForm puts the two kinds
 * together once and hands out the same object on later calls.
 */
#include "interactions/reaction_form.h"

#include "interactions/mol_mol_reactive.h"

namespace talvex {
namespace {

// One line of what the reaction does, from the world's own description.
FormField<ReactionValues> Outcome(std::string_view name, std::string ReactionTexts::*line) {
  // The note has no member to edit; the pointer passed as line picks which string of ReactionTexts
  // it shows.
  return {.info = InGroup(WidgetInfo(FieldWidget::Note, {}, name), "The reaction"),
          .text = [line](const ReactionValues& v) {
            // An empty describe would throw when called, so the note stays blank. Each note calls
            // describe for itself and keeps one string.
            return v.describe ? v.describe(v).*line : std::string();
          }};
}

}  // namespace

const Form<ReactionValues>& ReactionForm() {
  using V = ReactionValues;
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Edit Reactive Interaction Properties",
      .helpTopic = "reactions",
      .table = CMolMolReactiveInt::Table(),
      .fields = {
          {.info = NumberInfo("Activation barrier (kJ/mol):", 2, "Barrier"),
           .member = &V::barrier,
           .keyword = kw::barrier},
          {.info = WidgetInfo(FieldWidget::Choice, "Product molecule 1:", "Product1"),
           .member = &V::product1,
           .choicesFrom = &V::moleculeTypes},
          {.info = WidgetInfo(FieldWidget::Check, "Form two product molecules", "TwoProducts"),
           .member = &V::twoProducts},
          {.info = WidgetInfo(FieldWidget::Choice, "Product molecule 2:", "Product2"),
           .member = &V::product2,
           .enabledBy = &V::twoProducts,
           .choicesFrom = &V::moleculeTypes},
          // A reverse reaction needs two products to turn back into two reactants.
          {.info =
               WidgetInfo(FieldWidget::Check, "Set up reverse reaction automatically", "Reverse"),
           .member = &V::reverse,
           .enabledBy = &V::twoProducts},
          Outcome("Equation", &ReactionTexts::equation),
          Outcome("EnergyChange", &ReactionTexts::energyChange),
          Outcome("TotalBarrier", &ReactionTexts::barrier),
          Outcome("Notes", &ReactionTexts::notes),
      }});
  return form;
}

}  // namespace talvex
