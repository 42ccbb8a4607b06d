#include "objects/piston.h"

#include <algorithm>

#include "engine/sim.h"
#include "objects/wall.h"
#include "model/geometry.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kTypeTable[] = {
    {"name", ValueType::String, Role::Parameter, kw::name, 1, 24},
    {"walltype", ValueType::String, Role::Parameter, kw::walltype, 1, 24},
    {"damp_const", ValueType::Double, Role::Parameter, kw::damp_const, 0, 10000},
    {"horizontal", ValueType::None, Role::Option, kw::horizontal, 0, 0},
    {"vertical", ValueType::None, Role::Option, kw::vertical, 0, 0},
    {"const_press", ValueType::Double, Role::Option, kw::const_press, -1, 1},
    {"spring_press", ValueType::Double, Role::Option, kw::spring_press, 0, 1},
    {"mass", ValueType::Double, Role::Parameter, kw::mass, 1, 10000},
};

constexpr ParamDesc kPistonTable[] = {
    {"id", ValueType::Long, Role::Parameter, kw::id, 0, 2e9},
    {"xleft", ValueType::Double, Role::Parameter, kw::xleft, -10, 10},
    {"xright", ValueType::Double, Role::Parameter, kw::xright, -10, 10},
    {"ytop", ValueType::Double, Role::Parameter, kw::ytop, -10, 10},
    {"ybottom", ValueType::Double, Role::Parameter, kw::ybottom, -10, 10},
    {"xlrest", ValueType::Double, Role::Parameter, kw::xlrest, -10, 10},
    {"ytrest", ValueType::Double, Role::Parameter, kw::ytrest, -10, 10},
    {"vx", ValueType::Double, Role::Parameter, kw::vx, -9000, 9000},
    {"vy", ValueType::Double, Role::Parameter, kw::vy, -9000, 9000},
};

}  // namespace

CPistonType::CPistonType(WorldServices* world) : CObjType(world, kPiston) {
  m_moves = true;
  m_interacts = true;
}

ParamTable CPistonType::GetParamTable() const { return kTypeTable; }

Status CPistonType::WriteParams(std::string& line) const {
  if (wallType != nullptr) line += "walltype \"" + wallType->Name() + "\" ";
  line += spring ? Format("spring_press %g ", springPress) : Format("const_press %g ", constPress);
  line += horizontal ? "horizontal " : "vertical ";
  return CObjType::WriteParams(line);
}

Status CPistonType::ReadParams(std::string_view& src, std::string& msgs) {
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    switch (id) {
      case kw::name: m_name = value.s, givenFlags |= 2; break;
      case kw::mass: mass = value.d, givenFlags |= 4; break;
      case kw::damp_const: dampConst = value.d, givenFlags |= 32; break;
      case kw::horizontal: horizontal = true, givenFlags |= 64; break;
      case kw::vertical: horizontal = false, givenFlags |= 64; break;
      case kw::const_press:
        spring = false, constPress = value.d, givenFlags |= 16;
        break;
      case kw::spring_press:
        spring = true, springPress = value.d, givenFlags |= 8;
        break;
      case kw::walltype: {
        CObjType* found = m_sim->FindType(value.s, kWall);
        if (found == nullptr) {
          msgs += "no such wall type: " + value.s + "; ";
          status |= kError;
        } else {
          wallType = static_cast<CWallType*>(found);
          givenFlags |= 1;
        }
        break;
      }
      default: status |= ConfusedNear(msgs, src); break;
    }
    if (status == kError) break;
    status |= ParseKeyword(src, msgs, id, value);
  }
  // A piston has no velocity across its allowed direction.
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = static_cast<CPiston*>(object);
    (horizontal ? piston->vy : piston->vx) = 0;
  }
  return status;
}

Status CPistonType::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::name: value.s = m_name; return kOk;
    case kw::walltype:
      if (wallType == nullptr) return kError;
      value.s = wallType->Name();
      return kOk;
    case kw::damp_const: value.d = dampConst; return kOk;
    case kw::mass: value.d = mass; return kOk;
    default: return kError;
  }
}

void CPistonType::RegisterQuantities() {
  m_qConstPress.Init(&constPress, 3, m_name + ":const_press", "N/m",
                     "fixed pressure applied by piston (when used)", -1, 1);
  m_qSpringPress.Init(&springPress, 3, m_name + ":spring_press", "N/m/nm",
                      "spring force constant (when used)", 0, 1);
  m_qDampConst.Init(&dampConst, 3, m_name + ":damp_const", "/ns", "damping constant (1/time const)", 0, 10000);
  m_qMass.Init(&mass, 3, m_name + ":mass", "amu", "piston mass", 1, 10000);
  for (Quantity* q : {&m_qConstPress, &m_qSpringPress, &m_qDampConst, &m_qMass}) q->Register(m_sim->Quantities());
}

std::unique_ptr<CSimObject> CPistonType::NewObject() { return std::make_unique<CPiston>(this); }

bool CPistonType::ValidateNew(std::string& msgs) {
  if (wallType != nullptr) return true;
  msgs += "a piston type needs an existing wall type (walltype); ";
  return false;
}

double CPistonType::BeginStep() {
  double fastest = 0;
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = static_cast<CPiston*>(object);
    piston->atPositionTime = false;
    fastest = std::max(fastest, piston->vx * piston->vx + piston->vy * piston->vy);
  }
  return fastest;
}

void CPistonType::UpdateVelocities() {
  const double dt = m_sim->Params().deltatime;
  // The velocity change (m/s) from a force of 1 N/m on 1 nm of edge for dt.
  const double gain = dt * 1e-18 / (mass * 1.66056e-27);
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = static_cast<CPiston*>(object);
    double force = 0;
    if (spring) {
      force = horizontal ? piston->height * (piston->xleft - piston->xlrest) * springPress
                         : piston->width * (piston->ytop - piston->ytrest) * springPress;
    } else {
      force = (horizontal ? piston->height : piston->width) * constPress;
    }
    double& v = horizontal ? piston->vx : piston->vy;
    v = v - gain * force;
    v = v - v * dt * dampConst;
    piston->ClampVelocity();
  }
}

void CPistonType::AdvancePositions() {
  const double t = m_sim->CurrentEventTime();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* piston = static_cast<CPiston*>(object);
    const double tau = piston->atPositionTime ? t - piston->positionTime : t;
    piston->xleft += piston->vx * tau, piston->xright += piston->vx * tau;
    piston->ytop += piston->vy * tau, piston->ybottom += piston->vy * tau;
    piston->UpdateDisplacement();
  }
}

ParamTable CPiston::GetParamTable() const { return kPistonTable; }

Status CPiston::ReadParams(std::string_view& src, std::string& msgs) {
  givenFlags = 0;
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    switch (id) {
      case kw::id: m_id = value.l; break;
      case kw::xleft: xleft = value.d, givenFlags |= 1; break;
      case kw::ytop: ytop = value.d, givenFlags |= 2; break;
      case kw::xright: xright = value.d, givenFlags |= 4; break;
      case kw::ybottom: ybottom = value.d, givenFlags |= 8; break;
      case kw::xlrest: xlrest = value.d, givenFlags |= 16; break;
      case kw::ytrest: ytrest = value.d, givenFlags |= 32; break;
      case kw::vx: vx = value.d, givenFlags |= 64; break;
      case kw::vy: vy = value.d, givenFlags |= 128; break;
      default: status |= ConfusedNear(msgs, src); break;
    }
    if (status == kError) return status;
    status |= ParseKeyword(src, msgs, id, value);
  }
  if (status == kError) return status;

  bool supplied = false;
  if (!(givenFlags & 1)) xleft = (givenFlags & 4) ? xright - 0.5 : 0, supplied = true;
  if (!(givenFlags & 4)) xright = xleft + 0.5, supplied = true;
  if (!(givenFlags & 2)) ytop = (givenFlags & 8) ? ybottom + 0.5 : 0, supplied = true;
  if (!(givenFlags & 8)) ybottom = ytop - 0.5, supplied = true;
  if (!(givenFlags & 16)) xlrest = xleft, supplied = true;
  if (!(givenFlags & 32)) ytrest = ytop, supplied = true;
  if (!(givenFlags & 64)) vx = 0;
  if (!(givenFlags & 128)) vy = 0;
  if (supplied) {
    msgs += "supplied one or more missing co-ordinates; ";
    status |= kWarning;
  }
  width = xright - xleft;
  height = ytop - ybottom;
  UpdateDisplacement();
  return status;
}

Status CPiston::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::id: value.l = m_id; return kOk;
    case kw::xleft: value.d = xleft; return kOk;
    case kw::xright: value.d = xright; return kOk;
    case kw::ytop: value.d = ytop; return kOk;
    case kw::ybottom: value.d = ybottom; return kOk;
    case kw::xlrest: value.d = xlrest; return kOk;
    case kw::ytrest: value.d = ytrest; return kOk;
    case kw::vx: value.d = vx; return kOk;
    case kw::vy: value.d = vy; return kOk;
    default: return kError;
  }
}

void CPiston::RegisterQuantities() {
  const std::string prefix = m_type->Name() + Format(":%ld", m_id);
  struct QuantityRow {
    const char* suffix;
    double* value;
    const char* description;
    bool settable;
  };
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
                         rows[k].description, rows[k].settable ? -10 : 0, rows[k].settable ? 10 : 1);
    m_quantities[k].Register(m_sim->Quantities());
  }
}

bool CPiston::IntersectsRect(double left, double bottom, double right, double top) const {
  return RectanglesOverlap(left, bottom, right, top, xleft, ybottom, xright, ytop) ||
         RectanglesOverlap(left, bottom, right, top, xlrest, ytrest - height, xlrest + width, ytrest);
}

void CPiston::AdvanceTo(double t) {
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

void CPiston::MoveBy(double dx, double dy) {
  xleft += dx, xright += dx, xlrest += dx;
  ytop += dy, ybottom += dy, ytrest += dy;
  UpdateDisplacement();
}

}  // namespace talvex
