#include "objects/wall.h"

#include <cmath>

#include "engine/sim.h"
#include "objects/piston.h"
#include "model/geometry.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kTypeTable[] = {
    {"name", ValueType::String, Role::Parameter, kw::name, 1, 24},
    {"linered", ValueType::Byte, Role::Parameter, kw::linered, 0, 255},
    {"lineblue", ValueType::Byte, Role::Parameter, kw::lineblue, 0, 255},
    {"linegreen", ValueType::Byte, Role::Parameter, kw::linegreen, 0, 255},
    {"linethick", ValueType::Int, Role::Parameter, kw::linethick, 1, 20},
    {"system_thermal", ValueType::None, Role::Option, kw::system_thermal, 0, 0},
    {"thermal", ValueType::None, Role::Option, kw::thermal, 0, 0},
    {"elastic", ValueType::None, Role::Option, kw::elastic, 0, 0},
    {"temperature", ValueType::Double, Role::Option, kw::temperature, 5, 1000},
};

constexpr ParamDesc kWallTable[] = {
    {"id", ValueType::Long, Role::Parameter, kw::id, 0, 2e9},
    {"x1", ValueType::Double, Role::Parameter, kw::x1, -10, 10},
    {"y1", ValueType::Double, Role::Parameter, kw::y1, -10, 10},
    {"x2", ValueType::Double, Role::Parameter, kw::x2, -10, 10},
    {"y2", ValueType::Double, Role::Parameter, kw::y2, -10, 10},
};

}  // namespace

CWallType::CWallType(WorldServices* world) : CObjType(world, kWall) { m_interacts = true; }

ParamTable CWallType::GetParamTable() const { return kTypeTable; }

Status CWallType::WriteParams(std::string& line) const {
  line += ownTemperature ? Format("temperature %g ", temperature) : std::string("system_thermal ");
  line += elastic ? "elastic " : "thermal ";
  return CObjType::WriteParams(line);
}

Status CWallType::ReadParams(std::string_view& src, std::string& msgs) {
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    switch (id) {
      case kw::name: m_name = value.s; break;
      case kw::linered: lineRed = value.b; break;
      case kw::lineblue: lineBlue = value.b; break;
      case kw::linegreen: lineGreen = value.b; break;
      case kw::linethick: lineThickness = value.i; break;
      case kw::system_thermal: ownTemperature = false; break;
      case kw::thermal: elastic = false; break;
      case kw::elastic: elastic = true; break;
      case kw::temperature:
        temperature = value.d;
        ownTemperature = true;
        break;
      default: status |= ConfusedNear(msgs, src); break;
    }
    if (status == kError) break;
    status |= ParseKeyword(src, msgs, id, value);
  }
  return status;
}

Status CWallType::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::name: value.s = m_name; return kOk;
    case kw::linered: value.b = lineRed; return kOk;
    case kw::lineblue: value.b = lineBlue; return kOk;
    case kw::linegreen: value.b = lineGreen; return kOk;
    case kw::linethick: value.i = lineThickness; return kOk;
    default: return kError;
  }
}

void CWallType::RegisterQuantities() {
  m_qTemperature.Init(&temperature, 3, m_name + ":special_t", "K",
                      "temperature (if thermal and not sys)", 5, 1000);
  m_qTemperature.Register(m_sim->Quantities());
}

std::unique_ptr<CSimObject> CWallType::NewObject() { return std::make_unique<CWall>(this); }

void CWallType::Withdraw() {
  // Pistons are built on wall types: they go first. Deleting one changes the
  // type list, so the search starts again each time.
  for (bool found = true; found;) {
    found = false;
    for (int k = 0; k < m_sim->TypeCount(); ++k) {
      CObjType* type = m_sim->TypeAt(k);
      if (type->Category() == kPiston && static_cast<CPistonType*>(type)->wallType == this) {
        m_sim->DeleteType(type);
        found = true;
        break;
      }
    }
  }
  CObjType::Withdraw();
}

int CWallType::CreateButtonUp() {
  const CreateState state = m_sim->Creation().state;
  if (state != CreateState::Dragging && state != CreateState::Released) return CObjType::CreateButtonUp();
  m_sim->Creation().state = CreateState::Armed;
  const Point down = m_sim->Creation().down, now = m_sim->Creation().current;
  m_sim->RunCommand("wall \"" + m_name + "\" " +
                    Format("x1 %g y1 %g x2 %g y2 %g", down.x, down.y, now.x, now.y));
  return 0;
}

ParamTable CWall::GetParamTable() const { return kWallTable; }

Status CWall::ReadParams(std::string_view& src, std::string& msgs) {
  givenFlags = 0;
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    switch (id) {
      case kw::x1: x1 = value.d, givenFlags |= 1; break;
      case kw::y1: y1 = value.d, givenFlags |= 2; break;
      case kw::x2: x2 = value.d, givenFlags |= 4; break;
      case kw::y2: y2 = value.d, givenFlags |= 8; break;
      case kw::id: m_id = value.l; break;
      default: status |= ConfusedNear(msgs, src); break;
    }
    if (status == kError) return status;
    status |= ParseKeyword(src, msgs, id, value);
  }
  if (status == kError) return status;
  struct Missing {
    unsigned flag;
    double* field;
    const char* message;
  };
  for (const Missing& missing : {Missing{1, &x1, "supplied 0 as missing x1 co-ord; "},
                                 Missing{4, &x2, "supplied 0 as missing x2 co-ord; "},
                                 Missing{2, &y1, "supplied 0 as missing y1 co-ord; "},
                                 Missing{8, &y2, "supplied 0 as missing y2 co-ord; "}}) {
    if (!(givenFlags & missing.flag)) {
      *missing.field = 0;
      msgs += missing.message;
      status |= kWarning;
    }
  }
  UpdateDerived();
  return status;
}

void CWall::UpdateDerived() {
  const double dx = x2 - x1, dy = y2 - y1;
  length = std::sqrt(dx * dx + dy * dy);
  if (length > 1e-20) {
    ux = dx / length;
    uy = dy / length;
  } else {
    ux = uy = 1.0;
  }
  nx = uy;
  ny = -ux;
}

Status CWall::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::id: value.l = m_id; return kOk;
    case kw::x1: value.d = x1; return kOk;
    case kw::y1: value.d = y1; return kOk;
    case kw::x2: value.d = x2; return kOk;
    case kw::y2: value.d = y2; return kOk;
    default: return kError;
  }
}

bool CWall::IntersectsRect(double left, double bottom, double right, double top) const {
  const double e = WallType()->lineThickness / m_sim->Mapping().Scale() / 2;
  if (CircleOverlapsRectangle(left, bottom, right, top, x1, y1, e) ||
      CircleOverlapsRectangle(left, bottom, right, top, x2, y2, e)) {
    return true;
  }
  // The wall's band: the quadrilateral end 1 +- e n, end 2 +- e n.
  const Point a{x1 + e * nx, y1 + e * ny}, b{x1 - e * nx, y1 - e * ny};
  const Point c{x2 - e * nx, y2 - e * ny}, d{x2 + e * nx, y2 + e * ny};
  const Point band[4][2] = {{a, b}, {b, c}, {c, d}, {d, a}};
  const Point r1{left, bottom}, r2{right, bottom}, r3{right, top}, r4{left, top};
  const Point rect[4][2] = {{r1, r2}, {r2, r3}, {r3, r4}, {r4, r1}};
  for (const auto& bandEdge : band) {
    for (const auto& rectEdge : rect) {
      if (SegmentsCross(rectEdge[0], rectEdge[1], bandEdge[0], bandEdge[1])) return true;
    }
  }
  return PointNearSegment(a, b, d, Point{left, top});
}

void CWall::MoveBy(double dx, double dy) {
  x1 += dx, x2 += dx;
  y1 += dy, y2 += dy;
  UpdateDerived();
}

}  // namespace talvex
