/*
 * Computes Lennard-Jones forces, virials and energies between the molecules of two types, or
 * within one type. BuildPairList refreshes the derived constants and searches for pairs again when
 * the margin, the cut-off or the molecules have changed. ComputeForces then copies positions and
 * sums into flat arrays, narrows the pairs through a short list and writes the sums back. Both
 * lists are judged by how far molecules have moved since they were made. An edited parameter needs
 * UpdateConstants, run by BuildPairList and EnergiesAtRest, before the derived constants follow
 * it.
 */
#include "interactions/lennard_jones.h"

#include <algorithm>
#include <cmath>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "model/obj_type.h"
#include "numerics/portable_math.h"
#include "objects/molecule.h"

namespace talvex {
namespace {

constexpr InteractionTraits kTraits{
    .galleryId = 4,
    .name = "lennard_jones_int",
    .description =
        "Molecules attract or repel each other according to how far apart from one another they "
        "are; depending on the temperature and pressure, they will tend to clump together to form "
        "solids or liquids.",
    .category1 = kMolecule,
    .category2 = kMolecule,
    .isDefault = false,
    .anyTypes = false,
    .usesEvents = false,
    .usesForces = true,
    .flag1 = true,
    .flag2 = true,
    .hasProperties = true,
};

constexpr QuantityDesc kCutoffQuantity{"cutoff", "nm", "cutoff distance", 3, 0.1, 10};
constexpr QuantityDesc kEqmSepnQuantity{"eqm_sepn", "nm", "equilibrium pair separation",
                                        3,          0.1,  10};
constexpr QuantityDesc kMaxPeQuantity{"max_pe", "kJ/mol", "max pair potl energy", 3, 0.1, 10};
constexpr QuantityDesc kWelldepthQuantity{"welldepth", "kJ/mol", "potential energy well depth",
                                          3,           0.1,      10};

// UpdateConstants leans on these lower limits: a positive eqm_sepn keeps sigma above zero, and a
// max_pe of at least 0 keeps its square root real.
constexpr ParamDesc kTable[] = {
    {"objtype1", ValueType::String, Role::Parameter, kw::objtype1, 1, 24},
    {"objtype2", ValueType::String, Role::Parameter, kw::objtype2, 1, 24},
    Param<&CLennardJonesInt::welldepth>("welldepth", kw::welldepth, 0, 50, &kWelldepthQuantity),
    Param<&CLennardJonesInt::eqmSepn>("eqm_sepn", kw::eqm_sepn, 0.02, 5, &kEqmSepnQuantity),
    Param<&CLennardJonesInt::cutoff>("cutoff", kw::cutoff, 0.1, 10, &kCutoffQuantity),
    Param<&CLennardJonesInt::maxPe>("max_pe", kw::max_pe, 0, 500, &kMaxPeQuantity),
};

}  // namespace

CLennardJonesInt::CLennardJonesInt(WorldServices* world) : WithWorld(world, kTraits) {}

ParamTable CLennardJonesInt::Table() { return kTable; }

ParamTable CLennardJonesInt::GetParamTable() const { return kTable; }

void CLennardJonesInt::RegisterQuantities() {
  m_quantities.Register(*this, QuantityPrefix(), m_sim->Quantities());
}

// Hands on only the world: the new interaction starts with default parameters and no pair list.
std::unique_ptr<CInteraction> CLennardJonesInt::Clone() const {
  return std::make_unique<CLennardJonesInt>(m_world);
}

}  // namespace talvex

namespace talvex {

// Gives the smaller mass because the lighter molecule accelerates more under the same pair force.
// The well depth goes out as entered, in kJ/mol, without the floor UpdateConstants applies.
void CLennardJonesInt::TimeStepParameters(double& mass, double& welldepthOut,
                                          double& separation) const {
  mass = std::min(KindCast<const CMolType>(m_type1)->mass, KindCast<const CMolType>(m_type2)->mass);
  welldepthOut = welldepth;
  separation = eqmSepn;
}

void CLennardJonesInt::UpdateConstants() {
  m_cutoffSquared = cutoff * cutoff;
  m_sigma = eqmSepn * 0.8908987183858887;  // 2^(-1/6)
  const double sigma3 = m_sigma * m_sigma * m_sigma;
  m_sigma6 = sigma3 * sigma3;
  // A well depth of 0 would divide by zero below, so 1e-5 kJ/mol stands in for it; overlapping
  // molecules then still repel, up to max_pe.
  const double epsilon = std::fabs(welldepth) < 1e-20 ? 1e-5 : welldepth;
  m_welldepthJ = 1000 * epsilon;
  // l = (sigma / r_cap)^6 solves 4 eps (13 l^2 - 7 l) = max_pe: the straight
  // inner line then reaches max_pe at r = 0.
  const double l = (-7 - std::sqrt(13 * maxPe / epsilon + 49)) * -0.038461538461538464;
  // The square root of the cube root is the sixth root. With the defaults, l = (7 + sqrt(6549)) /
  // 26, about 3.38, which puts r_cap near 0.0727 nm for a sigma of 0.0891 nm.
  m_innerDistance = m_sigma / std::sqrt(portable::Cbrt(l));
  m_innerDistanceSquared = m_innerDistance * m_innerDistance;
  // Negative because the kernels multiply it by the direction from the first molecule to the
  // second to get the force on the first. With max_pe at least 0, l is at least 7/13, so 12 l^2 -
  // 6 l stays positive and r_cap lies inside the equilibrium separation.
  m_innerForce = (12 * l * l - 6 * l) * (-4 * m_welldepthJ / m_innerDistance);
}

void CLennardJonesInt::BuildPairList() {
  // Done even when the list is kept: well depth, separation and max_pe can change without altering
  // which pairs are in reach.
  UpdateConstants();
  const double margin = m_sim->Stepping().Margin();
  if (margin != m_foundMargin || cutoff != m_foundCutoff || !SameMolecules()) SearchPairs();
}

// Compares the order of the molecules as well as their identity, since the lists hold indices into
// these vectors. m_current is scratch space, refilled for the second type.
bool CLennardJonesInt::SameMolecules() {
  CollectMolecules(m_type1, m_current);
  if (m_current != m_pairs.First()) return false;
  if (m_pairs.SameType()) return m_type1 == m_type2;
  if (m_type1 == m_type2) return false;
  CollectMolecules(m_type2, m_current);
  return m_current == m_pairs.Second();
}

void CLennardJonesInt::SearchPairs() {
  const double margin = m_sim->Stepping().Margin();
  m_pairs.Find(m_type1, m_type2, margin + cutoff);
  ++m_pairSearches;
  m_foundMargin = margin;
  m_foundCutoff = cutoff;
  // The second molecule's index into the working arrays, which hold the
  // second type's molecules after the first's.
  const auto offset2 = static_cast<int32_t>(m_pairs.SameType() ? 0 : m_pairs.First().size());
  const std::vector<IndexPair>& pairs = m_pairs.Pairs();
  m_firsts.resize(pairs.size());
  m_seconds.resize(pairs.size());
  for (size_t k = 0; k < pairs.size(); ++k) {
    m_firsts[k] = pairs[k].first;
    // With three molecules of the first type, pair (1, 2) of two different types becomes working
    // indices 1 and 5.
    m_seconds[k] = offset2 + pairs[k].second;
  }
  m_foundXY.clear();
  const auto note = [this](const std::vector<CMol*>& molecules) {
    for (const CMol* m : molecules) m_foundXY.push_back(m->x), m_foundXY.push_back(m->y);
  };
  note(m_pairs.First());
  if (!m_pairs.SameType()) note(m_pairs.Second());
  // With a margin of 0.5 nm this skin is 0.1 nm: the short list lasts until a molecule has moved
  // about 0.05 nm, and can be redrawn from the full list until one has moved about 0.2 nm.
  m_shortSkin = 0.2 * margin;
  m_shortDrawn = false;
  m_useShortList = true;
}

namespace {

// Pairs of the list taken at a time through selection, terms and sums.
constexpr size_t kStretch = 256;

// Whether no molecule has moved `limit` or more from where it was (the
// working positions and those noted then, as x, y in the same order).
bool NoneMovedAsFarAs(const std::vector<double>& xy, const std::vector<double>& from,
                      double limit) {
  // A changed molecule count or a limit that is not positive, as a zero margin gives, counts as
  // moved and so forces new lists.
  if (from.size() != xy.size() || !(limit > 0)) return false;
  const double limitSquared = limit * limit;
  const size_t count = xy.size() / 2;
  int moved = 0;
  for (size_t k = 0; k < count; ++k) {
    const double dx = xy[2 * k] - from[2 * k], dy = xy[2 * k + 1] - from[2 * k + 1];
    // The negated comparison makes a NaN position count as moved.
    moved |= static_cast<int>(!(dx * dx + dy * dy < limitSquared));
  }
  return moved == 0;
}

// A little under half of a skin, so that rounding cannot let a pair slip in
// unlisted.
double HalfSkin(double skin) { return 0.5 * skin - 1e-6; }

}  // namespace

// Two molecules approaching each other close their gap by up to twice what either moves, hence
// half the skin.
bool CLennardJonesInt::FoundListHolds(double reachBeyondCutoff) const {
  return NoneMovedAsFarAs(m_xy, m_foundXY, HalfSkin(m_foundMargin - reachBeyondCutoff));
}

bool CLennardJonesInt::ShortListHolds() const {
  return m_shortDrawn && NoneMovedAsFarAs(m_xy, m_drawnXY, HalfSkin(m_shortSkin));
}

void CLennardJonesInt::DrawShortList() {
  // A list that lasted only a step or two saves nothing: use the full list
  // until the next search.
  if (m_shortDrawn && m_shortListSteps < 3) {
    m_useShortList = false;
    return;
  }
  // The short list can only pick from the full one, which must therefore still cover cutoff +
  // m_shortSkin at the present positions.
  if (!FoundListHolds(m_shortSkin)) SearchPairs();
  const size_t listed = m_firsts.size();
  const double reach = cutoff + m_shortSkin;
  // The kernels may write beyond the last pair they keep, so the arrays get slack first and are
  // cut to the true count afterwards.
  m_shortFirsts.resize(listed + kKernelSlack);
  m_shortSeconds.resize(listed + kKernelSlack);
  const size_t count = SelectPairsWithin(listed, m_firsts.data(), m_seconds.data(), m_xy.data(),
                                         m_xy.size() / 2, reach * reach, m_shortFirsts.data(),
                                         m_shortSeconds.data(), nullptr, nullptr);
  m_shortFirsts.resize(count);
  m_shortSeconds.resize(count);
  m_drawnXY = m_xy;
  m_shortDrawn = true;
  // Counts the drawing step too: a list drawn at one step, used at the next and outdated at the
  // third has reached 2, so the full list takes over.
  m_shortListSteps = 0;
}

void CLennardJonesInt::ComputeForces() {
  if (m_foundMargin < 0) return;  // no list yet: nothing was ever in reach
  const std::vector<CMol*>& first = m_pairs.First();
  const std::vector<CMol*>& second = m_pairs.Second();
  const size_t count1 = first.size();
  const size_t total = m_pairs.SameType() ? count1 : count1 + second.size();
  m_xy.resize(2 * total);
  m_sums.resize(total);
  const auto gather = [this](size_t k, const CMol* m) {
    m_xy[2 * k] = m->x, m_xy[2 * k + 1] = m->y;
    // Starting from the sums the molecules already hold keeps earlier contributions when scatter
    // overwrites these fields.
    m_sums[k] = {m->forceX, m->forceY, m->forceVirial, m->pairPotentialEnergy};
  };
  for (size_t k = 0; k < count1; ++k) gather(k, first[k]);
  for (size_t k = count1; k < total; ++k) gather(k, second[k - count1]);

  // The order matters: DrawShortList may switch to the full list, which must then be checked in
  // this same step. SearchPairs switches short lists on again, so one is drawn straight away.
  if (m_useShortList && !ShortListHolds()) DrawShortList();
  if (!m_useShortList && !FoundListHolds(0)) SearchPairs(), DrawShortList();
  ++m_shortListSteps;
  // The list is worked through a stretch at a time, so that what one pass
  // hands the next stays in the nearest cache; each pair still meets its
  // molecules' sums in list order.
  const bool useShort = m_useShortList;
  const std::vector<int32_t>& firsts = useShort ? m_shortFirsts : m_firsts;
  const std::vector<int32_t>& seconds = useShort ? m_shortSeconds : m_seconds;
  const size_t room = kStretch + kKernelSlack;
  m_nearFirsts.resize(room), m_nearSeconds.resize(room);
  m_dx.resize(room), m_dy.resize(room);
  m_terms.resize(room);
  const LennardJonesConstants constants{m_cutoffSquared, m_innerDistanceSquared, m_sigma6,
                                        m_welldepthJ,    m_innerForce,           1000 * maxPe};
  // 600 pairs go through as 256, 256 and 88. Selection by the true cut-off drops the pairs in the
  // margin before any terms are computed.
  for (size_t from = 0; from < firsts.size(); from += kStretch) {
    const size_t count = std::min(kStretch, firsts.size() - from);
    const size_t near = SelectPairsWithin(count, firsts.data() + from, seconds.data() + from,
                                          m_xy.data(), total, m_cutoffSquared, m_nearFirsts.data(),
                                          m_nearSeconds.data(), m_dx.data(), m_dy.data());
    LennardJonesPairTerms(near, m_dx.data(), m_dy.data(), constants, m_terms.data());
    AccumulatePairTerms(near, m_nearFirsts.data(), m_nearSeconds.data(), m_terms.data(),
                        m_sums.data());
  }

  const auto scatter = [this](size_t k, CMol* m) {
    const ForceSums& s = m_sums[k];
    m->forceX = s.forceX;
    m->forceY = s.forceY;
    m->forceVirial = s.virial;
    m->pairPotentialEnergy = s.energy;
  };
  for (size_t k = 0; k < count1; ++k) scatter(k, first[k]);
  for (size_t k = count1; k < total; ++k) scatter(k, second[k - count1]);
}

// Adds energies and virials but leaves the forces alone. It collects the molecules itself, so it
// needs no pair list, at a cost that grows with the number of possible pairs.
void CLennardJonesInt::EnergiesAtRest() {
  if (m_type1 == nullptr || m_type2 == nullptr) return;
  UpdateConstants();
  std::vector<CMol*> first, second;
  CollectMolecules(m_type1, first);
  const bool sameType = m_type1 == m_type2;
  if (!sameType) CollectMolecules(m_type2, second);
  const std::vector<CMol*>& others = sameType ? first : second;
  // Every pair once, as the step's own sums take them: half of the pair's
  // energy and of r times its force to each molecule.
  for (size_t i = 0; i < first.size(); ++i) {
    CMol* a = first[i];
    // Starting at i + 1 leaves out self-pairs and mirrored pairs: four molecules of one type give
    // six pairs.
    for (size_t j = sameType ? i + 1 : 0; j < others.size(); ++j) {
      CMol* b = others[j];
      const double dx = b->x - a->x, dy = b->y - a->y;
      const double r2 = dx * dx + dy * dy;
      if (r2 >= m_cutoffSquared) continue;
      const double r = std::sqrt(r2);
      const double energy = 0.5 * PairEnergy(r), virial = 0.5 * r * PairForce(r);
      a->pairPotentialEnergy += energy, b->pairPotentialEnergy += energy;
      a->forceVirial += virial, b->forceVirial += virial;
    }
  }
}

// At the equilibrium separation x is 1/2, so the default well depth gives 4 * 1000 * (0.25 - 0.5)
// = -1000 J/mol. The curve is not shifted to meet zero at the cut-off: with the defaults it steps
// there from about -0.13 J/mol to 0.
double CLennardJonesInt::PairEnergy(double r) const {
  if (r >= cutoff) return 0;
  if (r * r >= m_innerDistanceSquared) {
    const double x = m_sigma6 / (r * r * r * r * r * r);
    return 4 * m_welldepthJ * (x * x - x);
  }
  return 1000 * maxPe + m_innerForce * r;
}

// Minus the slope of PairEnergy, so it vanishes at x = 1/2, where 12 * 0.25 - 6 * 0.5 = 0. Inside
// r_cap the sign of m_innerForce is turned to keep repulsion positive.
double CLennardJonesInt::PairForce(double r) const {
  if (r >= cutoff) return 0;
  if (r * r >= m_innerDistanceSquared) {
    const double x = m_sigma6 / (r * r * r * r * r * r);
    return 4 * m_welldepthJ / r * (12 * x * x - 6 * x);
  }
  return -m_innerForce;
}

}  // namespace talvex
