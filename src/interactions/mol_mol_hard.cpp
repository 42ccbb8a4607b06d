/*
 * Carries out collisions between hard discs as timed events within a step. BuildPairList must run
 * before any prediction, since it fills the pair list and sets the contact distance.
 * PredictAllEvents finds the contacts of the whole list in one pass, while PredictEvent handles
 * one pair whose molecules may already have moved. A scheduled contact then goes through
 * ProcessEvent to Collide, which advances both molecules, bounces them and has their other pairs
 * predicted again.
 */
#include "interactions/mol_mol_hard.h"

#include <cmath>

#include "engine/sim.h"
#include "interactions/contact_kernels.h"
#include "model/kind_cast.h"
#include "objects/molecule.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    .galleryId = 2,
    .name = "mol_mol_hard_int",
    .description =
        "Molecules bounce off each other like billiard balls so as to conserve kinetic energy and "
        "momentum, taking account of their individual masses and radii.",
    .category1 = kMolecule,
    .category2 = kMolecule,
    .isDefault = true,
    .anyTypes = false,
    .usesEvents = true,
    .usesForces = false,
    .flag1 = true,
    .flag2 = true,
    .hasProperties = false,
};
}

CMolMolHardInt::CMolMolHardInt(WorldServices* world) : WithWorld(world, kTraits) {}

std::unique_ptr<CInteraction> CMolMolHardInt::Clone() const {
  return std::make_unique<CMolMolHardInt>(m_world);
}

void CMolMolHardInt::BuildPairList() {
  RecyclePairs();
  const auto* type1 = KindCast<const CMolType>(m_type1);
  const auto* type2 = KindCast<const CMolType>(m_type2);
  // The margin lets discs that do not touch yet into the list before they meet.
  const double reach = m_sim->Stepping().Margin() + type1->radius + type2->radius;
  const double contact = type1->radius + type2->radius;
  m_contactDistanceSquared = contact * contact;
  m_pairs.Find(type1, type2, reach);
  const std::vector<CMol*>& first = m_pairs.First();
  const std::vector<CMol*>& second = m_pairs.Second();
  // Two types share one index range, the second after the first. With 3 molecules of type 1, pair
  // (1, 0) is stored as 1 and 3; within one type no shift is needed.
  const auto offset2 = static_cast<int32_t>(m_pairs.SameType() ? 0 : first.size());
  const std::vector<IndexPair>& pairs = m_pairs.Pairs();
  m_firsts.resize(pairs.size());
  m_seconds.resize(pairs.size());
  m_listed.resize(pairs.size());
  for (size_t k = 0; k < pairs.size(); ++k) {
    const IndexPair& indices = pairs[k];
    m_listed[k] = ListPair(first[static_cast<size_t>(indices.first)],
                           second[static_cast<size_t>(indices.second)], true);
    m_firsts[k] = indices.first;
    m_seconds[k] = offset2 + indices.second;
  }
}

void CMolMolHardInt::PredictAllEvents() {
  const std::vector<CMol*>& first = m_pairs.First();
  const std::vector<CMol*>& second = m_pairs.Second();
  const size_t count1 = first.size();
  const size_t total = m_pairs.SameType() ? count1 : count1 + second.size();
  m_motions.resize(total);
  bool allAtStart = true;
  for (size_t k = 0; k < total; ++k) {
    const CMol* m = k < count1 ? first[k] : second[k - count1];
    // The order must match the offset set in BuildPairList, first type then second, or the stored
    // indices would pick other molecules.
    m_motions[k] = {m->x, m->y, m->vx, m->vy};
    allAtStart &= !m->atPositionTime;
  }
  // A molecule already moved within the step needs the general prediction.
  if (!allAtStart) {
    CInteraction::PredictAllEvents();
    return;
  }
  Stepper& stepping = m_sim->Stepping();
  m_meeting.resize(m_listed.size() + 8);
  m_times.resize(m_listed.size() + 8);
  const size_t meeting =
      PairsMeetingWithin(m_listed.size(), m_firsts.data(), m_seconds.data(), m_motions.data(),
                         m_contactDistanceSquared, stepping.CurrentEventTime(),
                         m_sim->Params().deltatime, m_meeting.data(), m_times.data());
  for (size_t k = 0; k < meeting; ++k) {
    PairRecord* record = m_listed[m_meeting[k]];
    record->eventTime = m_times[k];
    stepping.Schedule(record);
  }
}

void CMolMolHardInt::PredictEvent(PairRecord& pair) {
  const auto* a = KindCast<const CMol>(pair.object1);
  const auto* b = KindCast<const CMol>(pair.object2);
  // Both molecules at a common time t0, in arithmetic only.
  double t0 = 0;
  double xA = a->x, yA = a->y, xB = b->x, yB = b->y;
  if (a->atPositionTime && b->atPositionTime) {
    // The molecule with the earlier position is carried forward to the later time. With a at 0.3
    // ns and b at 0.1 ns, b moves on by 0.2 ns; m/s times ns gives nm, so no factor is needed.
    if (a->positionTime >= b->positionTime) {
      t0 = a->positionTime;
      xB += b->vx * (t0 - b->positionTime);
      yB += b->vy * (t0 - b->positionTime);
    } else {
      t0 = b->positionTime;
      xA += a->vx * (t0 - a->positionTime);
      yA += a->vy * (t0 - a->positionTime);
    }
  } else if (a->atPositionTime) {
    t0 = a->positionTime;
    xB += b->vx * t0;
    yB += b->vy * t0;
  } else if (b->atPositionTime) {
    t0 = b->positionTime;
    xA += a->vx * t0;
    yA += a->vy * t0;
  }
  double t = 0;
  if (!ContactTime(t0, xB - xA, yB - yA, b->vx - a->vx, b->vy - a->vy, m_contactDistanceSquared,
                   t)) {
    return;
  }
  // A contact at the current event time or earlier is not scheduled; one exactly at the end of the
  // step is.
  if (t > m_sim->Stepping().CurrentEventTime() && t <= m_sim->Params().deltatime) {
    pair.eventTime = t;
    m_sim->Stepping().Schedule(&pair);
  }
}

void CMolMolHardInt::Bounce(PairRecord& pair, double& impulse, double& distance) {
  auto* a = KindCast<CMol>(pair.object1);
  auto* b = KindCast<CMol>(pair.object2);
  const double massA = a->MolType()->mass, massB = b->MolType()->mass;
  const double dx = b->x - a->x, dy = b->y - a->y;
  distance = std::sqrt(dx * dx + dy * dy);
  impulse = 0;
  // Coinciding centres give no direction to push along, and a massless molecule would divide by
  // zero; velocities then stay as they are.
  if (distance <= 1e-20 || massA <= 1e-20 || massB <= 1e-20) return;
  const double ux = dx / distance, uy = dy / distance;
  // Positive when the discs approach. Masses 30 and 10 with a at 40 m/s head-on towards a resting
  // b give 600 amu m/s: a slows to 20, b leaves at 60, and the kinetic energy is unchanged.
  impulse = 2 * massA * massB * ((a->vx - b->vx) * ux + (a->vy - b->vy) * uy) / (massA + massB);
  a->vx -= (impulse / massA) * ux;
  a->vy -= (impulse / massA) * uy;
  b->vx += (impulse / massB) * ux;
  b->vy += (impulse / massB) * uy;
  // Each molecule takes half, so the pair together counts impulse times distance once.
  a->collisionVirial += 0.5 * impulse * distance;
  b->collisionVirial += 0.5 * impulse * distance;
  a->UpdateDirection();
  b->UpdateDirection();
  a->LimitSpeed();
  b->LimitSpeed();
}

void CMolMolHardInt::Collide(PairRecord& pair, double& impulse, double& distance) {
  const double t = pair.eventTime;
  // Bounce reads the line of centres from the stored positions, so both must be at the contact
  // first.
  KindCast<CMol>(pair.object1)->AdvanceTo(t);
  KindCast<CMol>(pair.object2)->AdvanceTo(t);
  Bounce(pair, impulse, distance);
  RepredictChain(pair.object1, &pair);
  RepredictChain(pair.object2, &pair);
}

void CMolMolHardInt::ProcessEvent(PairRecord& pair) {
  double impulse = 0, distance = 0;
  Collide(pair, impulse, distance);
}

}  // namespace talvex
