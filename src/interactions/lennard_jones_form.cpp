#include "interactions/lennard_jones_form.h"

#include "interactions/lennard_jones.h"

namespace talvex {

const Form<LennardJonesValues>& LennardJonesForm() {
  using V = LennardJonesValues;
  static const Form<V> form = WithLimits(Form<V>{
      "Edit Lennard-Jones Interaction Details",
      "Molecules closer than the equilibrium separation repel; further apart they attract, most "
      "strongly by the well depth, until the cut-off distance.",
      "lennard-jones",
      CLennardJonesInt::Table(),
      {
          {NumberInfo("Equilibrium separation (nm):", 4, "Separation"), &V::separation,
           kw::eqm_sepn},
          {NumberInfo("Well depth (kJ/mol):", 3, "WellDepth"), &V::welldepth, kw::welldepth},
          {NumberInfo("Potential energy at zero separation (kJ/mol):", 2, "MaxPe"), &V::maxPe,
           kw::max_pe},
          {NumberInfo("Cut-off distance (nm):", 3, "Cutoff"), &V::cutoff, kw::cutoff},
      },
      {}});
  return form;
}

}  // namespace talvex
