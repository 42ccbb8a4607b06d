#pragma once

#include "engine/quantity.h"
#include "interactions/interaction.h"

namespace talvex {

// Lennard-Jones 12-6 pair forces between two molecule types, cut off at
// cutoff and capped inside r_cap so that overlapping molecules feel a finite
// force and reach the potential energy max_pe at zero separation.
class CLennardJonesInt : public CInteraction {
 public:
  explicit CLennardJonesInt(CSim* sim);

  ParamTable GetParamTable() const override;
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  Status GetParamValue(KeywordId id, ParamValue& value) const override;
  void RegisterQuantities() override;
  std::unique_ptr<CInteraction> Clone() const override;

  double cutoff = 0.5;     // nm; no interaction at or beyond it
  double eqmSepn = 0.1;    // nm; separation of minimum energy
  double maxPe = 500;      // kJ/mol; pair energy at zero separation
  double welldepth = 1.0;  // kJ/mol
  bool edited = false;

 private:
  Quantity m_qCutoff, m_qEqmSepn, m_qMaxPe, m_qWelldepth;
};

}  // namespace talvex
