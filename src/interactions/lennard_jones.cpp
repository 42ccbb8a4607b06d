#include "interactions/lennard_jones.h"

#include "engine/sim.h"
#include "script/obj_type.h"

namespace talvex {
namespace {

constexpr InteractionTraits kTraits{
    4, "lennard_jones_int",
    "Molecules attract or repel each other according to how far apart from one another they "
    "are; depending on the temperature and pressure, they will tend to clump together to form "
    "solids or liquids.",
    kMolecule, kMolecule, false, false, false, true, true, true, true};

constexpr ParamDesc kTable[] = {
    {"objtype1", ValueType::String, Role::Parameter, kw::objtype1, 1, 24},
    {"objtype2", ValueType::String, Role::Parameter, kw::objtype2, 1, 24},
    {"welldepth", ValueType::Double, Role::Parameter, kw::welldepth, 0, 50},
    {"eqm_sepn", ValueType::Double, Role::Parameter, kw::eqm_sepn, 0.02, 5},
    {"cutoff", ValueType::Double, Role::Parameter, kw::cutoff, 0.1, 10},
    {"max_pe", ValueType::Double, Role::Parameter, kw::max_pe, 0, 500},
};

}  // namespace

CLennardJonesInt::CLennardJonesInt(CSim* sim) : CInteraction(sim, kTraits) {}

ParamTable CLennardJonesInt::GetParamTable() const { return kTable; }

Status CLennardJonesInt::ReadParams(std::string_view& src, std::string& msgs) {
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    if (!ReadTypeKeyword(id, value, msgs, status)) {
      switch (id) {
        case kw::welldepth: welldepth = value.d; break;
        case kw::eqm_sepn: eqmSepn = value.d; break;
        case kw::cutoff: cutoff = value.d; break;
        case kw::max_pe: maxPe = value.d; break;
        default: status |= ConfusedNear(msgs, src); break;
      }
    }
    if (status == kError) return status;
    status |= ParseKeyword(src, msgs, id, value);
  }
  if (status == kError) return status;
  return status | FinishTypes(msgs, "need both types specified for interaction");
}

Status CLennardJonesInt::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::welldepth: value.d = welldepth; return kOk;
    case kw::eqm_sepn: value.d = eqmSepn; return kOk;
    case kw::cutoff: value.d = cutoff; return kOk;
    case kw::max_pe: value.d = maxPe; return kOk;
    default: return CInteraction::GetParamValue(id, value);
  }
}

void CLennardJonesInt::RegisterQuantities() {
  const std::string prefix = QuantityPrefix();
  m_qCutoff.Init(&cutoff, 3, prefix + "cutoff", "nm", "cutoff distance", 0.1, 10);
  m_qEqmSepn.Init(&eqmSepn, 3, prefix + "eqm_sepn", "nm", "equilibrium pair separation", 0.1, 10);
  m_qMaxPe.Init(&maxPe, 3, prefix + "max_pe", "kJ/mol", "max pair potl energy", 0.1, 10);
  m_qWelldepth.Init(&welldepth, 3, prefix + "welldepth", "kJ/mol", "potential energy well depth", 0.1, 10);
  for (Quantity* q : {&m_qCutoff, &m_qEqmSepn, &m_qMaxPe, &m_qWelldepth}) q->Register(m_sim);
}

std::unique_ptr<CInteraction> CLennardJonesInt::Clone() const {
  return std::make_unique<CLennardJonesInt>(m_sim);
}

}  // namespace talvex
