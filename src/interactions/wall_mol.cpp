#include "interactions/wall_mol.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "numerics/portable_math.h"
#include "objects/molecule.h"
#include "objects/wall.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    .galleryId = 1,
    .name = "wall_mol_default",
    .description =
        "Molecules bounce off walls like billiard balls with a change in velocity specified by the "
        "wall properties",
    .category1 = kMolecule,
    .category2 = kWall,
    .isDefault = true,
    .anyTypes = false,
    .usesEvents = true,
    .usesForces = false,
    .flag1 = true,
    .flag2 = false,
    .hasProperties = false,
};

// The side of a wall's line a centre belongs to (+1 along the normal, -1
// against it). A centre exactly on the line belongs to the side it came from.
int SideOf(double perp, double vn) {
  if (perp != 0) return perp > 0 ? 1 : -1;
  return vn > 0 ? -1 : 1;
}
}  // namespace

CWallMolDefaultInt::CWallMolDefaultInt(WorldServices* world) : WithWorld(world, kTraits) {}

std::unique_ptr<CInteraction> CWallMolDefaultInt::Clone() const {
  return std::make_unique<CWallMolDefaultInt>(m_world);
}

void CWallMolDefaultInt::BuildPairList() {
  RecyclePairs();
  const auto* molType = KindCast<const CMolType>(m_type1);
  const double r = molType->radius;
  const double margin = m_sim->Stepping().Margin();
  m_contactDistanceSquared = r * r;
  // A wall does not move: only the molecule uses up the margin at the ends.
  const double endReach = margin * 0.5 + r;
  m_endNeighbourDistanceSquared = endReach * endReach;
  for (CSimObject* m = molType->FirstObject(); m != nullptr; m = m->Next()) {
    auto* mol = KindCast<CMol>(m);
    for (CSimObject* w = m_type2->FirstObject(); w != nullptr; w = w->Next()) {
      const auto* wall = KindCast<const CWall>(w);
      const double d1x = mol->x - wall->x1, d1y = mol->y - wall->y1;
      const double along = d1x * wall->ux + d1y * wall->uy;
      const double perp = d1x * wall->nx + d1y * wall->ny;
      bool near = false;
      if (along < 0) {
        near = d1x * d1x + d1y * d1y <= m_endNeighbourDistanceSquared;
      } else if (along > wall->length) {
        const double d2x = mol->x - wall->x2, d2y = mol->y - wall->y2;
        near = d2x * d2x + d2y * d2y <= m_endNeighbourDistanceSquared;
      } else {
        near = std::fabs(perp) - r <= margin;
      }
      if (!near) continue;
      PairRecord* pair = ListPair(mol, const_cast<CWall*>(wall), false);
      pair->data2 = SideOf(perp, mol->vx * wall->nx + mol->vy * wall->ny);
    }
  }
}

void CWallMolDefaultInt::PredictEvent(PairRecord& pair) {
  const auto* mol = KindCast<const CMol>(pair.object1);
  const auto* wall = KindCast<const CWall>(pair.object2);
  const double r = KindCast<const CMolType>(m_type1)->radius;
  const double deltatime = m_sim->Params().deltatime;
  const double vx = mol->vx, vy = mol->vy;
  const double d1x = mol->x - wall->x1, d1y = mol->y - wall->y1;
  const double d2x = mol->x - wall->x2, d2y = mol->y - wall->y2;
  const double along = d1x * wall->ux + d1y * wall->uy;
  const double perp = d1x * wall->nx + d1y * wall->ny;
  const double vn = vx * wall->nx + vy * wall->ny;
  const double d1Squared = d1x * d1x + d1y * d1y;
  const double d2Squared = d2x * d2x + d2y * d2y;

  // A wall is never crossed. A centre on the far side of the face, or
  // squeezed past an end, goes back to its own side at once; one that went
  // round an end fairly has changed sides.
  const int side = pair.data2;
  if (side * perp < 0) {
    const bool facing = along >= 0 && along <= wall->length;
    if (facing || d1Squared < m_contactDistanceSquared || d2Squared < m_contactDistanceSquared) {
      pair.eventTime = std::max(m_sim->Stepping().CurrentEventTime(),
                                mol->atPositionTime ? mol->positionTime : 0);
      pair.data1 = kCrossed;
      m_sim->Stepping().Schedule(&pair);
      return;
    }
    pair.data2 = -side;
  }

  double tau = 1e30;
  int part = -1;
  bool overlapping = true;
  // Overlapping the wall already: bounce almost at once when moving into it.
  if (along >= 0 && along <= wall->length && std::fabs(perp) <= r) {
    if (pair.data2 * vn < 0) tau = 0.01 * deltatime, part = kFace;
    if (part < 0) return;
  } else if (d1Squared < m_contactDistanceSquared) {
    if (vx * d1x + vy * d1y < 0) tau = 0.01 * deltatime, part = kEnd1;
    if (part < 0) return;
  } else if (d2Squared < m_contactDistanceSquared) {
    if (vx * d2x + vy * d2y < 0) tau = 0.01 * deltatime, part = kEnd2;
    if (part < 0) return;
  } else {
    overlapping = false;
    // The face: the contact line lies r from the wall on the molecule's side.
    const double contactLine = pair.data2 * r;
    const double q = vy * wall->ux - vx * wall->uy;
    if (std::fabs(q) >= 1e-20) {
      const double k = (vy * d1x - vx * d1y - contactLine * (vx * wall->ux + vy * wall->uy)) / q;
      if (k >= 0 && k <= wall->length) {
        tau = (perp - contactLine) / q;
        part = kFace;
      }
    }
    // The ends, as discs of no radius.
    const double vv = vx * vx + vy * vy;
    const struct {
      double dx, dy, squared;
      int part;
    } ends[2] = {{d1x, d1y, d1Squared, kEnd1}, {d2x, d2y, d2Squared, kEnd2}};
    for (const auto& end : ends) {
      if (!(end.squared < m_endNeighbourDistanceSquared) || !(vv > 1e-20)) continue;
      const double b = 2 * (vx * end.dx + vy * end.dy);
      const double discriminant = b * b - 4 * vv * (end.squared - m_contactDistanceSquared);
      if (discriminant < 0) continue;
      const double candidate = (-b - std::sqrt(discriminant)) * 0.5 / vv;
      if (candidate >= 0 && candidate < tau) tau = candidate, part = end.part;
    }
    if (part < 0) return;
  }
  double t = tau + (mol->atPositionTime ? mol->positionTime : 0);
  // An overlap never outlasts the step: left to the next one, the molecule
  // could end the step on the far side of the line.
  if (overlapping) t = std::min(t, deltatime);
  if (t > m_sim->Stepping().CurrentEventTime() && t <= deltatime) {
    pair.eventTime = t;
    pair.data1 = part;
    m_sim->Stepping().Schedule(&pair);
  }
}

void CWallMolDefaultInt::PredictAllEvents() {
  const double r = KindCast<const CMolType>(m_type1)->radius;
  const double deltatime = m_sim->Params().deltatime;
  for (PairRecord* pair = FirstPair(); pair != nullptr; pair = pair->next) {
    const auto* mol = KindCast<const CMol>(pair->object1);
    const auto* wall = KindCast<const CWall>(pair->object2);
    // A molecule on its own side whose centre lies farther from every point
    // of the wall than r plus the path it can cover in this step (a little
    // more, for rounding) touches nothing and changes sides nowhere: no event.
    const double d1x = mol->x - wall->x1, d1y = mol->y - wall->y1;
    const double perp = d1x * wall->nx + d1y * wall->ny;
    if (pair->data2 * perp > 0 && wall->length > 0 && !mol->atPositionTime) {
      const double along = d1x * wall->ux + d1y * wall->uy;
      double distanceSquared = perp * perp;
      if (along < 0) {
        distanceSquared = d1x * d1x + d1y * d1y;
      } else if (along > wall->length) {
        const double d2x = mol->x - wall->x2, d2y = mol->y - wall->y2;
        distanceSquared = d2x * d2x + d2y * d2y;
      }
      const double path = std::sqrt(mol->vx * mol->vx + mol->vy * mol->vy) * deltatime;
      const double reach = r + path * (1 + 1e-9) + 1e-12;
      if (distanceSquared > reach * reach) continue;
    }
    PredictEvent(*pair);
  }
}

void CWallMolDefaultInt::ProcessEvent(PairRecord& pair) {
  auto* mol = KindCast<CMol>(pair.object1);
  const auto* wall = KindCast<const CWall>(pair.object2);
  const auto* molType = KindCast<const CMolType>(m_type1);
  const auto* wallType = wall->WallType();
  mol->AdvanceTo(pair.eventTime);
  const int side = pair.data2;

  if (pair.data1 == kFace || pair.data1 == kCrossed) {
    // On the far side (pushed there, or drifted there before a delayed
    // bounce): back to its own side, mirrored in the wall's line.
    const double perp = (mol->x - wall->x1) * wall->nx + (mol->y - wall->y1) * wall->ny;
    if (side * perp < 0) {
      mol->x -= 2 * perp * wall->nx;
      mol->y -= 2 * perp * wall->ny;
      // It jumped: the neighbour lists are rebuilt before the next step.
      m_sim->Stepping().RequestPairListRebuild();
    }
  }
  if (pair.data1 == kCrossed) {
    if (side * (mol->vx * wall->nx + mol->vy * wall->ny) >= 0) {
      RepredictChain(mol, &pair);
      return;
    }
  }

  // The surface normal at the contact.
  double mx = 1, my = 0;
  if (pair.data1 == kFace || pair.data1 == kCrossed) {
    mx = side * wall->nx, my = side * wall->ny;
  } else {
    const double ex = pair.data1 == kEnd1 ? wall->x1 : wall->x2;
    const double ey = pair.data1 == kEnd1 ? wall->y1 : wall->y2;
    const double dx = mol->x - ex, dy = mol->y - ey;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 1e-20) mx = dx / distance, my = dy / distance;
  }

  const double oldVx = mol->vx, oldVy = mol->vy;
  double c = 0, s = 0;
  if (wallType->elastic) {
    c = (my * my - mx * mx) * mol->cosine - 2 * mx * my * mol->sine;
    s = (mx * mx - my * my) * mol->sine - 2 * mx * my * mol->cosine;
  } else {
    const double angle = CosineLawAngle();
    c = mx * portable::Cos(angle) - my * portable::Sin(angle);
    s = mx * portable::Sin(angle) + my * portable::Cos(angle);
  }
  // The molecule always leaves towards the side it came from.
  if (c * mx + s * my < 0) c = -c, s = -s;
  if (!wallType->elastic) {
    const double temperature =
        wallType->ownTemperature ? wallType->temperature : m_sim->Params().temperature;
    mol->speed = m_sim->Speeds().WallEmissionSpeed(temperature, molType->mass);
  }
  mol->cosine = c;
  mol->sine = s;
  mol->vx = mol->speed * c;
  mol->vy = mol->speed * s;
  const double dvx = mol->vx - oldVx, dvy = mol->vy - oldVy;
  mol->collisionVirial += std::sqrt(dvx * dvx + dvy * dvy) * molType->radius * molType->mass;
  RepredictChain(mol, &pair);
}

}  // namespace talvex
