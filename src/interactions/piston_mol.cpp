/*
 * Handles hard impacts between round molecules and rectangular pistons that move along one axis.
 * BuildPairList lists the pairs close enough to meet, PredictEvent finds the next contact in the
 * piston's frame and stores its time and place in the record, and ProcessEvent brings both bodies
 * to that time and changes their velocities. The place, kept in data1 as a Kind, is the only
 * geometry passed from prediction to processing, so the contact normal is worked out again from
 * it. Since an impact alters both motions, the pairs of both bodies are then predicted anew.
 */
#include "interactions/piston_mol.h"

#include <cmath>

#include "engine/random.h"
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "numerics/portable_math.h"
#include "objects/molecule.h"
#include "objects/piston.h"
#include "objects/wall.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    .galleryId = 5,
    .name = "piston_mol_hard_int",
    .description =
        "Molecules bounce off pistons like billiard balls with a change in velocity specified by "
        "the "
        "pison wall properties and the pistons recoil along their allowed direction of movement to "
        "preserve linear momentum in that direction",
    .category1 = kMolecule,
    .category2 = kPiston,
    .isDefault = true,
    .anyTypes = false,
    .usesEvents = true,
    .usesForces = false,
    .flag1 = true,
    .flag2 = true,
    .hasProperties = false,
};

// A corner of the piston together with the Kind to store if it is the first thing hit.
struct Corner {
  int kind;
  double x, y;
};
}  // namespace

CPistonMolHardInt::CPistonMolHardInt(WorldServices* world) : WithWorld(world, kTraits) {}

std::unique_ptr<CInteraction> CPistonMolHardInt::Clone() const {
  return std::make_unique<CPistonMolHardInt>(m_world);
}

void CPistonMolHardInt::BuildPairList() {
  RecyclePairs();
  // The centre is tested against the piston's outline widened by this reach: with a radius of 0.2,
  // a margin of 0.3 and xleft = 5, molecules from x = 4.5 on are listed. Limits are inclusive.
  const double reach = m_sim->Stepping().Margin() + KindCast<const CMolType>(m_type1)->radius;
  for (CSimObject* m = m_type1->FirstObject(); m != nullptr; m = m->Next()) {
    auto* mol = KindCast<CMol>(m);
    for (CSimObject* p = m_type2->FirstObject(); p != nullptr; p = p->Next()) {
      auto* piston = KindCast<CPiston>(p);
      if (!(piston->xleft - reach <= mol->x && mol->x <= piston->xright + reach &&
            piston->ybottom - reach <= mol->y && mol->y <= piston->ytop + reach)) {
        continue;
      }
      ListPair(mol, piston, true);
    }
  }
}

void CPistonMolHardInt::PredictEvent(PairRecord& pair) {
  const auto* mol = KindCast<const CMol>(pair.object1);
  const auto* piston = KindCast<const CPiston>(pair.object2);
  const double R = KindCast<const CMolType>(m_type1)->radius;
  const double deltatime = m_sim->Params().deltatime;

  // Both at the later of their position times.
  const double molTime = mol->atPositionTime ? mol->positionTime : 0;
  const double pistonTime = piston->atPositionTime ? piston->positionTime : 0;
  // Each body may have been moved to a different time by earlier events, so the one that lags is
  // carried forward along its velocity before distances are compared.
  const double tau = std::max(molTime, pistonTime);
  const double x = mol->x + mol->vx * (tau - molTime), y = mol->y + mol->vy * (tau - molTime);
  const double shift = tau - pistonTime;
  const double xl = piston->xleft + piston->vx * shift, xr = piston->xright + piston->vx * shift;
  const double yt = piston->ytop + piston->vy * shift, yb = piston->ybottom + piston->vy * shift;
  // Velocity relative to the piston: from here on the piston can be treated as standing still.
  const double D = mol->vx - piston->vx, E = mol->vy - piston->vy;
  const double dl = x - xl, dr = x - xr, db = y - yb, dt = y - yt;

  // A time that is not later than the current event or lies beyond the step is dropped, and the
  // record then keeps its old time and kind.
  const auto schedule = [&](double time, int kind) {
    if (time > m_sim->Stepping().CurrentEventTime() && time <= deltatime) {
      pair.eventTime = time;
      pair.data1 = kind;
      m_sim->Stepping().Schedule(&pair);
    }
  };

  // Touching the outline already and moving into it: the impact is immediate.
  const bool outsideX = dl < 0 || dr > 0;
  const bool outsideY = db < 0 || dt > 0;
  int now = 0;
  if (outsideX && outsideY) {
    if (-R < dl && dl < 0 && 0 < dt && dt < R && D > 0 && E < 0)
      now = kTopLeft;
    else if (-R < dl && dl < 0 && -R < db && db < 0 && D > 0 && E > 0)
      now = kBottomLeft;
    else if (0 < dr && dr < R && 0 < dt && dt < R && D < 0 && E < 0)
      now = kTopRight;
    else if (0 < dr && dr < R && -R < db && db < 0 && D < 0 && E > 0)
      now = kBottomRight;
  } else if (outsideX) {
    if (dr > 0 && dr < R && D < 0)
      now = kRight;
    else if (dl < 0 && dl > -R && D > 0)
      now = kLeft;
  } else if (outsideY) {
    if (dt > 0 && dt < R && E < 0)
      now = kTop;
    else if (db < 0 && db > -R && E > 0)
      now = kBottom;
  } else {
    return;  // the centre is inside the piston: no events until it leaves
  }
  if (now != 0) {
    // The small delay matters because tau can equal the current event time, which schedule would
    // turn down.
    schedule(tau + 0.01 * deltatime, now);
    return;
  }

  // The earliest future contact; candidates in the past are not excluded.
  double best = 1e30;
  int kind = 0;
  const auto consider = [&](double t, int k) {
    if (t < best) best = t, kind = k;
  };
  // A side is touched when the centre is R away from it. With x = 1, xl = 5, R = 0.5 and D = 2 the
  // left side is met at t = 1.75, and this counts only if the centre's height then lies between yb
  // and yt. A relative speed near zero would make the division meaningless.
  if (std::fabs(D) > 1e-20) {
    double t = (xl - R - x) / D;
    if (yb <= y + E * t && y + E * t <= yt) consider(t, kLeft);
    t = (xr + R - x) / D;
    if (yb <= y + E * t && y + E * t <= yt) consider(t, kRight);
  }
  if (std::fabs(E) > 1e-20) {
    double t = (yt + R - y) / E;
    if (xl <= x + D * t && x + D * t <= xr) consider(t, kTop);
    t = (yb - R - y) / E;
    if (xl <= x + D * t && x + D * t <= xr) consider(t, kBottom);
  }
  const double vv = D * D + E * E;
  if (vv > 1e-20) {
    const Corner corners[4] = {
        {kTopLeft, xl, yt}, {kTopRight, xr, yt}, {kBottomRight, xr, yb}, {kBottomLeft, xl, yb}};
    for (const Corner& corner : corners) {
      const double px = x - corner.x, py = y - corner.y;
      // Solves |p + v t| = R for the corner; the smaller root is the first touch. For p = (-3, 0),
      // v = (2, 0) and R = 1: vv = 4, b = -12, the discriminant is 16 and t = 1. A negative
      // discriminant means the path misses the corner.
      const double b = 2 * (px * D + py * E);
      const double discriminant = b * b - 4 * vv * (px * px + py * py - R * R);
      if (discriminant < 0) continue;
      consider((-b - std::sqrt(discriminant)) * 0.5 / vv, corner.kind);
    }
  }
  if (kind == 0) return;
  schedule(tau + best, kind);
}

void CPistonMolHardInt::ProcessEvent(PairRecord& pair) {
  auto* mol = KindCast<CMol>(pair.object1);
  auto* piston = KindCast<CPiston>(pair.object2);
  const auto* molType = KindCast<const CMolType>(m_type1);
  const auto* pistonType = KindCast<const CPistonType>(m_type2);
  const double time = pair.eventTime;
  mol->AdvanceTo(time);
  piston->AdvanceTo(time);

  // The normal points out of the piston. At a corner it runs from the corner to the molecule's
  // centre, with (1, 0) as a fallback when the two coincide.
  double nx = 0, ny = 0;
  const int kind = pair.data1;
  switch (kind) {
    case kLeft: nx = -1; break;
    case kRight: nx = 1; break;
    case kBottom: ny = -1; break;
    case kTop: ny = 1; break;
    default: {
      const double cx = (kind == kTopLeft || kind == kBottomLeft) ? piston->xleft : piston->xright;
      const double cy = (kind == kTopLeft || kind == kTopRight) ? piston->ytop : piston->ybottom;
      const double dx = mol->x - cx, dy = mol->y - cy;
      const double distance = std::sqrt(dx * dx + dy * dy);
      if (distance > 1e-20)
        nx = dx / distance, ny = dy / distance;
      else
        nx = 1;
      break;
    }
  }

  const bool horizontal = pistonType->horizontal;
  const double m = molType->mass, M = pistonType->mass;
  // These are references, so the assignments below change the piston and the molecule directly.
  double& V = horizontal ? piston->vx : piston->vy;  // the piston's axis velocity
  double& vAxis = horizontal ? mol->vx : mol->vy;    // the molecule's, along the axis
  double& vAcross = horizontal ? mol->vy : mol->vx;
  const CWallType* wallType = pistonType->wallType;
  // Relies on the corner kinds having the highest values in Kind.
  const bool corner = kind >= kTopLeft;
  const bool alongAxis =
      horizontal ? (kind == kLeft || kind == kRight) : (kind == kBottom || kind == kTop);

  // A piston type without a wall type bounces elastically.
  if (wallType == nullptr || wallType->elastic) {
    if (corner) {
      // The piston gives way only along its axis, so just the normal's axis part a enters its
      // share of the inverse mass and its recoil.
      const double a = horizontal ? nx : ny;
      const double relativeX = mol->vx - (horizontal ? V : 0),
                   relativeY = mol->vy - (horizontal ? 0 : V);
      const double J = 2 * (nx * relativeX + ny * relativeY) / (a * a / M + 1 / m);
      mol->vx -= J * nx / m;
      mol->vy -= J * ny / m;
      V += a * J / M;
    } else if (alongAxis) {
      // Keeps momentum and kinetic energy: with m = 1, M = 3, vAxis = 4 and V = 0, J is 6, the
      // molecule leaves at -2 and the piston at 2.
      const double J = 2 * (vAxis - V) / (1 / M + 1 / m);
      vAxis -= J / m;
      V += J / M;
    } else {
      vAcross = -vAcross;  // reflected off a side across the axis; the piston is not pushed
    }
  } else {
    // Thermal: share the momentum along the axis, then emit the molecule by
    // the cosine law at a thermal speed with the piston taking the recoil.
    const double shared = M + m <= 1e-20 ? 0 : (M * V + m * vAxis) / (M + m);
    V = vAxis = shared;
    vAcross = 0;
    const double theta = CosineLawAngle();
    double dx = nx * portable::Cos(theta) + ny * portable::Sin(theta);
    double dy = nx * portable::Sin(theta) - ny * portable::Cos(theta);
    // The formula above can point into the piston: the normal (0, 1) with theta = 0 gives (0, -1),
    // which is turned round to (0, 1).
    if (dx * nx + dy * ny < 0) dx = -dx, dy = -dy;
    const double temperature =
        wallType->ownTemperature ? wallType->temperature : m_sim->Params().temperature;
    const double s = m_sim->Speeds().WallEmissionSpeed(temperature, m);
    const double da = horizontal ? dx : dy, dc = horizontal ? dy : dx;
    // P is the momentum that gives both bodies together the energy m * s * s / 2 on top of the
    // shared motion. For an emission straight across the axis it is m * s; along the axis part of
    // the energy goes to the piston.
    const double radicand = m * s * s / ((1 / M + 1 / m) * da * da + dc * dc / m);
    const double P = radicand < 0 ? 0 : std::sqrt(radicand);
    mol->vx += P * dx / m;
    mol->vy += P * dy / m;
    V -= P * da / M;
  }
  mol->UpdateDirection();
  mol->LimitSpeed();
  piston->ClampVelocity();
  // Predictions read the velocities, so both chains wait until the limits have been applied.
  RepredictChain(mol, &pair);
  RepredictChain(piston, &pair);
}

}  // namespace talvex
