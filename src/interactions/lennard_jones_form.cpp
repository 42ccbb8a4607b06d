/*
 * Describes the dialog that edits the four Lennard-Jones parameters, tying each number field to a
 * member of the values struct and to a keyword of the interaction's parameter table.
 */
#include "interactions/lennard_jones_form.h"

#include "interactions/lennard_jones.h"

namespace talvex {

const Form<LennardJonesValues>& LennardJonesForm() {
  using V = LennardJonesValues;
  // Built once, at the first call, and kept until the program ends, so callers may hold the
  // reference. Each keyword must match a row of the table: eqm_sepn, for instance, has the limits
  // 0.02 and 5 there.
  static const Form<V> form = WithLimits(
      Form<V>{.title = "Edit Lennard-Jones Interaction Details",
              .intro = "Molecules closer than the equilibrium separation repel; further apart they "
                       "attract, most strongly by the well depth, until the cut-off distance.",
              .helpTopic = "lennard-jones",
              .table = CLennardJonesInt::Table(),
              .fields = {
                  {.info = NumberInfo("Equilibrium separation (nm):", 4, "Separation"),
                   .member = &V::separation,
                   .keyword = kw::eqm_sepn},
                  {.info = NumberInfo("Well depth (kJ/mol):", 3, "WellDepth"),
                   .member = &V::welldepth,
                   .keyword = kw::welldepth},
                  {.info = NumberInfo("Potential energy at zero separation (kJ/mol):", 2, "MaxPe"),
                   .member = &V::maxPe,
                   .keyword = kw::max_pe},
                  {.info = NumberInfo("Cut-off distance (nm):", 3, "Cutoff"),
                   .member = &V::cutoff,
                   .keyword = kw::cutoff},
              }});
  return form;
}

}  // namespace talvex
