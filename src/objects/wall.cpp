/*
 * Implements wall types and walls: reading and writing their command parameters, the geometry
 * derived from a wall's end points, the overlap test against a rectangle, and creation by
 * dragging. The keyword tables describe the parameters, and ReadKeyword handles the options that
 * set flags. Ending a drag issues a wall command instead of building the object directly. Code
 * that changes x1, y1, x2 or y2 must call UpdateDerived afterwards, as ReadParams and MoveBy do,
 * or direction, normal and length go stale.
 */
#include "objects/wall.h"

#include <cmath>

#include "engine/sim.h"
#include "model/geometry.h"
#include "model/kind_cast.h"
#include "objects/piston.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr QuantityDesc kTemperatureQuantity{
    "special_t", "K", "temperature (if thermal and not sys)", 3, 5, 1000};

constexpr ParamDesc kTypeTable[] = {
    CObjType::kNameParam,
    Param<&CWallType::lineRed>("linered", kw::linered, 0, 255),
    Param<&CWallType::lineBlue>("lineblue", kw::lineblue, 0, 255),
    Param<&CWallType::lineGreen>("linegreen", kw::linegreen, 0, 255),
    Param<&CWallType::lineThickness>("linethick", kw::linethick, 1, 20),
    {"system_thermal", ValueType::None, Role::Option, kw::system_thermal, 0, 0},
    {"thermal", ValueType::None, Role::Option, kw::thermal, 0, 0},
    {"elastic", ValueType::None, Role::Option, kw::elastic, 0, 0},
    // Also switches the type to its own temperature; written by WriteParams itself.
    Param<&CWallType::temperature>("temperature", kw::temperature, 5, 1000, &kTemperatureQuantity,
                                   Role::Option)
        .ReadByCode(),
};

constexpr ParamDesc kWallTable[] = {
    CSimObject::kIdParam,
    Param<&CWall::x1>("x1", kw::x1, -10, 10),
    Param<&CWall::y1>("y1", kw::y1, -10, 10),
    Param<&CWall::x2>("x2", kw::x2, -10, 10),
    Param<&CWall::y2>("y2", kw::y2, -10, 10),
};

}  // namespace

CWallType::CWallType(WorldServices* world) : WithWorld(world, kWall) { m_interacts = true; }

ParamTable CWallType::GetParamTable() const { return kTypeTable; }

ParamTable CWallType::TypeTable() { return kTypeTable; }

Status CWallType::WriteParams(std::string& line) const {
  // The type's own temperature is kept while it follows the system's, so that
  // switching back finds it again: temperature first, then system_thermal.
  line += Format("temperature %g ", temperature);
  if (!ownTemperature) line += "system_thermal ";
  line += elastic ? "elastic " : "thermal ";
  return CObjType::WriteParams(line);
}

Status CWallType::ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                              std::string& msgs) {
  switch (desc.id) {
    case kw::system_thermal: ownTemperature = false; return kOk;
    case kw::thermal: elastic = false; return kOk;
    case kw::elastic: elastic = true; return kOk;
    // Also selects the type's own temperature, so order matters: "temperature 250 system_thermal"
    // ends with 250 stored but the system's in use, while the reverse order ends with 250 in use.
    case kw::temperature:
      temperature = value.d;
      ownTemperature = true;
      return kOk;
    default: return CObjType::ReadKeyword(desc, value, src, msgs);
  }
}

void CWallType::RegisterQuantities() {
  m_quantities.Register(*this, m_name + ":", m_sim->Quantities());
}

std::unique_ptr<CSimObject> CWallType::NewObject() { return std::make_unique<CWall>(this); }

void CWallType::Withdraw() {
  // Pistons are built on wall types: they go first. Deleting one changes the
  // type list, so the search starts again each time.
  for (bool found = true; found;) {
    found = false;
    for (int k = 0; k < m_sim->TypeCount(); ++k) {
      CObjType* type = m_sim->TypeAt(k);
      // The category test comes first because the list mixes kinds and the cast is meant for
      // piston types.
      if (type->Category() == kPiston && KindCast<CPistonType>(type)->wallType == this) {
        m_sim->DeleteType(type);
        found = true;
        break;
      }
    }
  }
  // Comes last, when no piston type in the list points at this wall type any more.
  CObjType::Withdraw();
}

int CWallType::CreateButtonUp() {
  const CreateState state = m_sim->Creation().state;
  if (state != CreateState::Dragging && state != CreateState::Released)
    return CObjType::CreateButtonUp();
  // The state returns to Armed before the command runs, so whatever the command sets off already
  // finds the drag finished.
  m_sim->Creation().state = CreateState::Armed;
  const Point down = m_sim->Creation().down, now = m_sim->Creation().current;
  m_sim->RunCommand("wall \"" + m_name + "\" " +
                    Format("x1 %g y1 %g x2 %g y2 %g", down.x, down.y, now.x, now.y));
  return 0;
}

ParamTable CWall::GetParamTable() const { return kWallTable; }

ParamTable CWall::Table() { return kWallTable; }

Status CWall::ReadParams(std::string_view& src, std::string& msgs) {
  KeywordSet given;
  Status status = ReadKeywords(src, msgs, &given);
  if (status == kError) return status;
  // "x1 1 y1 2 x2 3" leaves y2 out, so it becomes 0 and a message says so. Or-ing keeps the status
  // of the reading along with that of the filling in.
  status |= SupplyMissing<double>(given,
                                  {{kw::x1, &x1, 0, "supplied 0 as missing x1 co-ord; "},
                                   {kw::x2, &x2, 0, "supplied 0 as missing x2 co-ord; "},
                                   {kw::y1, &y1, 0, "supplied 0 as missing y1 co-ord; "},
                                   {kw::y2, &y2, 0, "supplied 0 as missing y2 co-ord; "}},
                                  msgs);
  UpdateDerived();
  return status;
}

void CWall::UpdateDerived() {
  const double dx = x2 - x1, dy = y2 - y1;
  length = std::sqrt(dx * dx + dy * dy);
  // Ends (0, 0) and (3, 4) give length 5, direction (0.6, 0.8) and normal (0.8, -0.6), the
  // direction turned a quarter clockwise. A wall of no length skips the division, since 0 / 0
  // would give NaN.
  if (length > 1e-20) {
    ux = dx / length;
    uy = dy / length;
  } else {
    ux = uy = 1.0;
  }
  nx = uy;
  ny = -ux;
}

bool CWall::IntersectsRect(double left, double bottom, double right, double top) const {
  // Half the line's thickness, turned from pixels into model length by the view's scale, so the
  // test follows the zoom.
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
  // No edges cross when the rectangle lies wholly inside the band, so one of its corners settles
  // that case; a with its neighbours b and d spans the band.
  return PointNearSegment(a, b, d, Point{left, top});
}

void CWall::MoveBy(double dx, double dy) {
  x1 += dx, x2 += dx;
  y1 += dy, y2 += dy;
  UpdateDerived();
}

}  // namespace talvex
