#include "interactions/lennard_jones.h"

#include "engine/sim.h"
#include "objects/molecule.h"
#include "script/obj_type.h"

#include <algorithm>
#include <cmath>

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

namespace talvex {

void CLennardJonesInt::TimeStepParameters(double& mass, double& welldepthOut, double& separation) const {
  mass = std::min(static_cast<const CMolType*>(m_type1)->mass, static_cast<const CMolType*>(m_type2)->mass);
  welldepthOut = welldepth;
  separation = eqmSepn;
}

void CLennardJonesInt::UpdateConstants() {
  const double reach = m_sim->margin + cutoff;
  m_neighbourDistanceSquared = reach * reach;
  m_cutoffSquared = cutoff * cutoff;
  m_sigma = eqmSepn * 0.8908987183858887;  // 2^(-1/6)
  const double sigma3 = m_sigma * m_sigma * m_sigma;
  m_sigma6 = sigma3 * sigma3;
  const double epsilon = std::fabs(welldepth) < 1e-20 ? 1e-5 : welldepth;
  m_welldepthJ = 1000 * epsilon;
  // l = (sigma / r_cap)^6 solves 4 eps (13 l^2 - 7 l) = max_pe: the straight
  // inner line then reaches max_pe at r = 0.
  const double l = (-7 - std::sqrt(13 * maxPe / epsilon + 49)) * -0.038461538461538464;
  m_innerDistance = m_sigma / std::pow(l, 0.16666666666667);
  m_innerDistanceSquared = m_innerDistance * m_innerDistance;
  m_innerForce = (12 * l * l - 6 * l) * (-4 * m_welldepthJ / m_innerDistance);
}

void CLennardJonesInt::BuildPairList() {
  UpdateConstants();
  m_pairs.Find(m_type1, m_type2, m_sim->margin + cutoff);
}

namespace {

// t and the pair energy of the 12-6 potential for separations r2 (nm^2) of
// count pairs, each lane on its own: the loop runs in vector registers where
// the processor has them, with the same operations as one pair at a time.
void LennardJonesTerms(size_t count, const double* __restrict r2s, double sigma6, double welldepthJ,
                       double* __restrict forceScales, double* __restrict energies) {
#pragma omp simd
  for (size_t k = 0; k < count; ++k) {
    const double r2 = r2s[k];
    const double x = sigma6 / (r2 * r2 * r2);
    forceScales[k] = -(48 * x * x - 24 * x) * welldepthJ / r2;
    energies[k] = 2 * welldepthJ * (x * x - x);
  }
}

}  // namespace

void CLennardJonesInt::ComputeForces() {
  const std::vector<CMol*>& first = m_pairs.First();
  const std::vector<CMol*>& second = m_pairs.Second();
  const std::vector<IndexPair>& pairs = m_pairs.Pairs();
  const size_t count1 = first.size();
  // Indices of the second molecule of a pair start after the first list
  // unless both lists are the same.
  const size_t offset2 = m_pairs.SameType() ? 0 : count1;
  const size_t total = offset2 + second.size();
  m_positions.resize(total);
  m_sums.resize(total);
  const auto gather = [this](size_t k, const CMol* m) {
    m_positions[k] = {m->x, m->y};
    m_sums[k] = {m->forceX, m->forceY, m->forceVirial, m->pairPotentialEnergy};
  };
  for (size_t k = 0; k < count1; ++k) gather(k, first[k]);
  for (size_t k = count1; k < total; ++k) gather(k, second[k - count1]);

  // The listed pairs now within the cut-off, kept without branching on the
  // distance: most listed pairs lie in the margin, in no predictable order.
  const size_t listed = pairs.size();
  m_nearPairs.resize(listed);
  m_dx.resize(listed), m_dy.resize(listed), m_r2.resize(listed);
  m_forceScale.resize(listed), m_energy.resize(listed);
  const Position* positions = m_positions.data();
  size_t near = 0;
  for (const IndexPair& pair : pairs) {
    const Position& a = positions[pair.first];
    const Position& b = positions[offset2 + static_cast<size_t>(pair.second)];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double r2 = dx * dx + dy * dy;
    m_nearPairs[near] = pair;
    m_dx[near] = dx, m_dy[near] = dy, m_r2[near] = r2;
    near += static_cast<size_t>(r2 < m_cutoffSquared);
  }
  LennardJonesTerms(near, m_r2.data(), m_sigma6, m_welldepthJ, m_forceScale.data(), m_energy.data());

  // Pairs come grouped by their first molecule, which no other pair of the
  // group touches: its sums stay in registers for the group, added in the
  // same order as they would be in memory.
  Sums* sums = m_sums.data();
  int32_t current = -1;
  Sums sum{};
  for (size_t k = 0; k < near; ++k) {
    const IndexPair pair = m_nearPairs[k];
    if (pair.first != current) {
      if (current >= 0) sums[current] = sum;
      current = pair.first;
      sum = sums[current];
    }
    const double dx = m_dx[k], dy = m_dy[k], r2 = m_r2[k];
    double fx = 0, fy = 0, virial = 0, energy = 0;
    if (r2 >= m_innerDistanceSquared) {
      const double t = m_forceScale[k];
      fx = t * dx;
      fy = t * dy;
      virial = -0.5 * t * r2;
      energy = m_energy[k];
    } else {
      double r = 0, ex = 0.7071067811865, ey = 0.7071067811865;
      if (r2 > 1e-20) {
        r = std::sqrt(r2);
        ex = dx / r;
        ey = dy / r;
      }
      fx = m_innerForce * ex;
      fy = m_innerForce * ey;
      virial = -0.5 * r * m_innerForce;
      energy = 0.5 * (1000 * maxPe + m_innerForce * r);
    }
    sum.forceX += fx;
    sum.forceY += fy;
    sum.virial += virial;
    sum.energy += energy;
    Sums& b = sums[offset2 + static_cast<size_t>(pair.second)];
    b.forceX -= fx;
    b.forceY -= fy;
    b.virial += virial;
    b.energy += energy;
  }
  if (current >= 0) sums[current] = sum;

  const auto scatter = [this](size_t k, CMol* m) {
    const Sums& s = m_sums[k];
    m->forceX = s.forceX;
    m->forceY = s.forceY;
    m->forceVirial = s.virial;
    m->pairPotentialEnergy = s.energy;
  };
  for (size_t k = 0; k < count1; ++k) scatter(k, first[k]);
  for (size_t k = count1; k < total; ++k) scatter(k, second[k - count1]);
}

double CLennardJonesInt::PairEnergy(double r) const {
  if (r >= cutoff) return 0;
  if (r * r >= m_innerDistanceSquared) {
    const double x = m_sigma6 / (r * r * r * r * r * r);
    return 4 * m_welldepthJ * (x * x - x);
  }
  return 1000 * maxPe + m_innerForce * r;
}

double CLennardJonesInt::PairForce(double r) const {
  if (r >= cutoff) return 0;
  if (r * r >= m_innerDistanceSquared) {
    const double x = m_sigma6 / (r * r * r * r * r * r);
    return 4 * m_welldepthJ / r * (12 * x * x - 6 * x);
  }
  return -m_innerForce;
}

}  // namespace talvex
