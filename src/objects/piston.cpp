/*
 * Reads, writes and moves pistons: rectangular blocks that slide along one axis, driven by a
 * constant pressure or by a spring towards a rest position, and damped. The type holds the
 * mechanics and steps its pistons in a loop, while each piston holds its edges, rest corner and
 * velocity. Within a step, BeginStep must come first, since it clears the mark that AdvanceTo sets
 * and AdvancePositions reads. UpdateVelocities must run before TakeBackKick, which relies on the
 * force stored for each piston. Positions are in nm, times in ns and velocities in m/s, and 1 m/s
 * is 1 nm/ns, so velocity times time needs no conversion factor.
 */
#include "objects/piston.h"

#include <algorithm>

#include "engine/sim.h"
#include "model/geometry.h"
#include "model/kind_cast.h"
#include "model/physical_constants.h"
#include "objects/wall.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr QuantityDesc kConstPressQuantity{
    "const_press", "N/m", "fixed pressure applied by piston (when used)", 3, -1, 1};
constexpr QuantityDesc kSpringPressQuantity{
    "spring_press", "N/m/nm", "spring force constant (when used)", 3, 0, 1};
constexpr QuantityDesc kDampConstQuantity{
    "damp_const", "/ns", "damping constant (1/time const)", 3, 0, 10000};
constexpr QuantityDesc kMassQuantity{"mass", "amu", "piston mass", 3, 1, 10000};

// The numeric ranges here repeat those of the quantities above, so change both together. The lower
// limit of 1 for mass matters because the velocity updates divide by it.
constexpr ParamDesc kTypeTable[] = {
    CObjType::kNameParam,
    {"walltype", ValueType::String, Role::Parameter, kw::walltype, 1, 24},
    Param<&CPistonType::dampConst>("damp_const", kw::damp_const, 0, 10000, &kDampConstQuantity),
    {"horizontal", ValueType::None, Role::Option, kw::horizontal, 0, 0},
    {"vertical", ValueType::None, Role::Option, kw::vertical, 0, 0},
    // Each also chooses its mode; written by WriteParams itself.
    Param<&CPistonType::constPress>("const_press", kw::const_press, -1, 1, &kConstPressQuantity,
                                    Role::Option)
        .ReadByCode(),
    Param<&CPistonType::springPress>("spring_press", kw::spring_press, 0, 1, &kSpringPressQuantity,
                                     Role::Option)
        .ReadByCode(),
    Param<&CPistonType::mass>("mass", kw::mass, 1, 10000, &kMassQuantity),
};

// Width and height have no row: ReadParams derives them from the edges. The velocity range matches
// the limit in ClampVelocity.
constexpr ParamDesc kPistonTable[] = {
    CSimObject::kIdParam,
    Param<&CPiston::xleft>("xleft", kw::xleft, -10, 10),
    Param<&CPiston::xright>("xright", kw::xright, -10, 10),
    Param<&CPiston::ytop>("ytop", kw::ytop, -10, 10),
    Param<&CPiston::ybottom>("ybottom", kw::ybottom, -10, 10),
    Param<&CPiston::xlrest>("xlrest", kw::xlrest, -10, 10),
    Param<&CPiston::ytrest>("ytrest", kw::ytrest, -10, 10),
    Param<&CPiston::vx>("vx", kw::vx, -9000, 9000),
    Param<&CPiston::vy>("vy", kw::vy, -9000, 9000),
};

}  // namespace

CPistonType::CPistonType(WorldServices* world) : WithWorld(world, kPiston) {
  m_moves = true;
  m_interacts = true;
}

ParamTable CPistonType::GetParamTable() const { return kTypeTable; }

ParamTable CPistonType::TypeTable() { return kTypeTable; }

// Only the pressure of the mode in use is written, because reading either keyword also selects its
// mode; writing both would leave the piston in whichever came last. The base class appends the
// remaining parameters.
Status CPistonType::WriteParams(std::string& line) const {
  if (wallType != nullptr) line += "walltype \"" + wallType->Name() + "\" ";
  line += spring ? Format("spring_press %g ", springPress) : Format("const_press %g ", constPress);
  line += horizontal ? "horizontal " : "vertical ";
  return CObjType::WriteParams(line);
}

Status CPistonType::ReadParams(std::string_view& src, std::string& msgs) {
  const Status status = ReadKeywords(src, msgs);
  // A piston has no velocity across its allowed direction.
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = KindCast<CPiston>(object);
    (horizontal ? piston->vy : piston->vx) = 0;
  }
  return status;
}

Status CPistonType::ReadKeyword(const ParamDesc& desc, const ParamValue& value,
                                std::string_view& src, std::string& msgs) {
  switch (desc.id) {
    case kw::horizontal: horizontal = true; return kOk;
    case kw::vertical: horizontal = false; return kOk;
    case kw::const_press: spring = false, constPress = value.d; return kOk;
    case kw::spring_press: spring = true, springPress = value.d; return kOk;
    case kw::walltype: {
      CObjType* found = m_sim->FindType(value.s, kWall);
      // An unknown name leaves the previous wall type in place.
      if (found == nullptr) {
        msgs += "no such wall type: " + value.s + "; ";
        return kError;
      }
      wallType = KindCast<CWallType>(found);
      return kOk;
    }
    default: return CObjType::ReadKeyword(desc, value, src, msgs);
  }
}

// The walltype row is bound to no field, so its value is supplied here as the wall type's name. A
// type without a wall type yields an error rather than an empty name.
Status CPistonType::GetKeywordValue(KeywordId id, ParamValue& value) const {
  if (id != kw::walltype) return CObjType::GetKeywordValue(id, value);
  if (wallType == nullptr) return kError;
  value.s = wallType->Name();
  return kOk;
}

void CPistonType::RegisterQuantities() {
  m_quantities.Register(*this, m_name + ":", m_sim->Quantities());
}

std::unique_ptr<CSimObject> CPistonType::NewObject() { return std::make_unique<CPiston>(this); }

bool CPistonType::ValidateNew(std::string& msgs) {
  if (wallType != nullptr) return true;
  msgs += "a piston type needs an existing wall type (walltype); ";
  return false;
}

// Returns the square of the highest speed, not the speed itself, and 0 when there are no pistons.
double CPistonType::BeginStep() {
  double fastest = 0;
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = KindCast<CPiston>(object);
    piston->atPositionTime = false;
    fastest = std::max(fastest, piston->vx * piston->vx + piston->vy * piston->vy);
  }
  return fastest;
}

void CPistonType::UpdateVelocities() {
  const double dt = m_sim->Params().deltatime;
  // The velocity change (m/s) from a force of 1 N/m on 1 nm of edge for dt.
  const double gain = dt * 1e-18 / (mass * physics::kAmu);
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = KindCast<CPiston>(object);
    double force = 0;
    if (spring) {
      // The force is positive when the piston lies beyond its rest position, and it is subtracted
      // from the velocity below, so the spring pulls back. With height 0.5, a displacement of 0.2
      // and springPress 0.1, the force is 0.01.
      force = horizontal ? piston->height * (piston->xleft - piston->xlrest) * springPress
                         : piston->width * (piston->ytop - piston->ytrest) * springPress;
    } else {
      force = (horizontal ? piston->height : piston->width) * constPress;
    }
    // Kept because the piston may have moved by the time TakeBackKick runs, and a spring force
    // worked out afresh would then differ from the one applied.
    piston->stepForce = force;
    double& v = horizontal ? piston->vx : piston->vy;
    v = v - gain * force;
    // Damping acts on the velocity after the kick. TakeBackKick inverts the two in reverse order,
    // so a change here must be mirrored there.
    v = v - v * dt * dampConst;
    piston->ClampVelocity();
  }
}

// Replaces the kick of a full step by that of the part used. With no force, dt 0.001 and dampConst
// 500, kept is 0.5, so a velocity of 50 was 100 before the step; with 0.0005 unused, the damping
// factor is 0.75 and the velocity becomes 75.
void CPistonType::TakeBackKick(double unusedTime) {
  const double dt = m_sim->Params().deltatime;
  const double usedTime = dt - unusedTime;
  const double kept = 1 - dt * dampConst;
  // Dividing by a factor near zero would blow the velocity up. The negated test also catches NaN.
  if (!(kept > 1e-6)) return;  // damped to rest either way
  const double perNs = 1e-18 / (mass * physics::kAmu);
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = KindCast<CPiston>(object);
    double& v = horizontal ? piston->vx : piston->vy;
    // Undo the whole step's kick and damping, then give those of the time used.
    const double before = v / kept + dt * perNs * piston->stepForce;
    v = (before - usedTime * perNs * piston->stepForce) * (1 - usedTime * dampConst);
    piston->ClampVelocity();
  }
}

void CPistonType::AdvancePositions() {
  const double t = m_sim->Stepping().CurrentEventTime();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = KindCast<CPiston>(object);
    // A piston already moved by AdvanceTo only needs the remainder: one placed at 0.002 moves for
    // 0.003 more when t is 0.005. The mark and its time are left as they are, so a second call in
    // the same step would add the movement again.
    const double tau = piston->atPositionTime ? t - piston->positionTime : t;
    piston->xleft += piston->vx * tau, piston->xright += piston->vx * tau;
    piston->ytop += piston->vy * tau, piston->ybottom += piston->vy * tau;
    piston->UpdateDisplacement();
  }
}

ParamTable CPiston::GetParamTable() const { return kPistonTable; }

ParamTable CPiston::Table() { return kPistonTable; }

// Coordinates the line leaves out are not kept from before but derived anew, so a change command
// has to name every one that should stay.
Status CPiston::ReadParams(std::string_view& src, std::string& msgs) {
  KeywordSet given;
  Status status = ReadKeywords(src, msgs, &given);
  if (status == kError) return status;

  bool supplied = false;
  // The left edge is settled before the right, which may depend on it. With only xright 2 given,
  // xleft becomes 1.5; with neither given, the edges are 0 and 0.5. The vertical pair works the
  // same way, with the top above the bottom.
  if (!given.Has(kw::xleft)) xleft = given.Has(kw::xright) ? xright - 0.5 : 0, supplied = true;
  if (!given.Has(kw::xright)) xright = xleft + 0.5, supplied = true;
  if (!given.Has(kw::ytop)) ytop = given.Has(kw::ybottom) ? ybottom + 0.5 : 0, supplied = true;
  if (!given.Has(kw::ybottom)) ybottom = ytop - 0.5, supplied = true;
  // The rest position defaults to the final top-left corner, so it must follow the edges; the
  // piston then starts with no displacement. A missing velocity becomes 0 without a warning.
  if (!given.Has(kw::xlrest)) xlrest = xleft, supplied = true;
  if (!given.Has(kw::ytrest)) ytrest = ytop, supplied = true;
  if (!given.Has(kw::vx)) vx = 0;
  if (!given.Has(kw::vy)) vy = 0;
  if (supplied) {
    msgs += "supplied one or more missing co-ordinates; ";
    status |= kWarning;
  }
  // Forces, the rest rectangle and the trackers use this stored size, so it must be refreshed
  // whenever the edges are set independently.
  width = xright - xleft;
  height = ytop - ybottom;
  UpdateDisplacement();
  return status;
}

void CPiston::RegisterQuantities() {
  // Names join type, id and suffix: piston 7 of type P gets P:7:xleft.
  const std::string prefix = m_type->Name() + Format(":%ld", m_id);
  struct QuantityRow {
    const char* suffix;
    double* value;
    const char* description;
    bool settable;
  };
  // The row count must match the size of m_quantities. Only the rest position can be set; the
  // edges and displacements are results of the motion.
  const QuantityRow rows[8] = {
      {":xleft", &xleft, "current left edge x coordinate", false},
      {":ytop", &ytop, "current top edge y coordinate", false},
      {":xright", &xright, "current right edge x coordinate", false},
      {":ybottom", &ybottom, "current bottom edge y coordinate", false},
      {":xdispl", &xdispl, "x displacement from rest position", false},
      {":ydispl", &ydispl, "y displacement from rest position", false},
      {":xlrest", &xlrest, "rest position left edge x coordinate", true},
      {":ytrest", &ytrest, "rest position top edge y coordinate", true},
  };
  for (int k = 0; k < 8; ++k) {
    m_quantities[k].Init(rows[k].value, rows[k].settable ? 3 : 2, prefix + rows[k].suffix, "nm",
                         rows[k].description, rows[k].settable ? -10 : 0,
                         rows[k].settable ? 10 : 1);
    m_quantities[k].Register(m_sim->Quantities());
  }
}

// The rest rectangle counts as part of the piston, so an overlap with either is enough. It has the
// piston's own size and extends down from ytrest, as y grows upwards.
bool CPiston::IntersectsRect(double left, double bottom, double right, double top) const {
  return RectanglesOverlap(left, bottom, right, top, xleft, ybottom, xright, ytop) ||
         RectanglesOverlap(left, bottom, right, top, xlrest, ytrest - height, xlrest + width,
                           ytrest);
}

void CPiston::AdvanceTo(double t) {
  // An unmarked piston still stands where the step began, so t itself is the time to cover.
  const double tau = atPositionTime ? t - positionTime : t;
  xleft += vx * tau, xright += vx * tau;
  ytop += vy * tau, ybottom += vy * tau;
  UpdateDisplacement();
  positionTime = t;
  atPositionTime = true;
}

void CPiston::ClampVelocity() {
  if (PistonType()->horizontal) {
    vx = std::clamp(vx, -9000.0, 9000.0);
    vy = 0;
  } else {
    vy = std::clamp(vy, -9000.0, 9000.0);
    vx = 0;
  }
}

// The rest position moves along, so the displacement, and with it the spring force, stays the
// same.
void CPiston::MoveBy(double dx, double dy) {
  xleft += dx, xright += dx, xlrest += dx;
  ytop += dy, ybottom += dy, ytrest += dy;
  UpdateDisplacement();
}

}  // namespace talvex
