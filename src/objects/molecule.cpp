/*
 * Implements molecule types and their molecules: reading their parameters, creating them and
 * moving them through a time step. Mouse creation and rectangle fills are turned into script
 * lines, so those molecules pass through the same parsing as typed commands, while CreateMolecule
 * and its two callers build them directly. Within a step, BeginStep clears the forces,
 * UpdateVelocities applies what has been gathered since, and AdvancePositions moves the molecules
 * to the current event time; TakeBackKick undoes the part of a velocity change that belongs to
 * unused time. The velocity components are the primary state, and speed, cosine and sine are
 * derived from them, so they must be refreshed whenever vx or vy changes.
 */
#include "objects/molecule.h"

#include <algorithm>
#include <cmath>

#include "engine/ask_then.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "model/physical_constants.h"
#include "numerics/portable_math.h"
#include "objects/velocity_directions.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr QuantityDesc kMassQuantity{"mass", "amu", "molecular mass for this type", 3, 1, 1000};
constexpr QuantityDesc kRadiusQuantity{"radius", "nm", "hard-sphere radius for this type", 2};
constexpr QuantityDesc kFormationEnergyQuantity{
    "form_energy", "kJ/mol", "inherent potential energy", 3, -300, 300};

// The four edges at the end have no member behind them. They are listed so that FillRectangle can
// recognise them when it parses a fill command.
constexpr ParamDesc kTypeTable[] = {
    CObjType::kNameParam,
    Param<&CMolType::radius>("radius", kw::radius, 0.01, 0.5, &kRadiusQuantity),
    Param<&CMolType::mass>("mass", kw::mass, 1, 1000, &kMassQuantity),
    Param<&CMolType::formationEnergy>("form_energy", kw::form_energy, -300, 300,
                                      &kFormationEnergyQuantity),
    Param<&CMolType::fillRed>("fillred", kw::fillred, 0, 255),
    Param<&CMolType::fillBlue>("fillblue", kw::fillblue, 0, 255),
    Param<&CMolType::fillGreen>("fillgreen", kw::fillgreen, 0, 255),
    Param<&CMolType::lineRed>("linered", kw::linered, 0, 255),
    Param<&CMolType::lineBlue>("lineblue", kw::lineblue, 0, 255),
    Param<&CMolType::lineGreen>("linegreen", kw::linegreen, 0, 255),
    // Kept as a fraction of the radius: read through code that clamps it to 0..1.
    {"linethick", ValueType::Double, Role::Parameter, kw::linethick, 0, 255},
    {"left", ValueType::Double, Role::Option, kw::left, -10, 10},
    {"right", ValueType::Double, Role::Option, kw::right, -10, 10},
    {"bottom", ValueType::Double, Role::Option, kw::bottom, -10, 10},
    {"top", ValueType::Double, Role::Option, kw::top, -10, 10},
};

// The speed and direction options are not bound to members here. ReadKeyword turns them into a
// speed and an angle, from which ReadParams works out vx and vy if those were not given.
constexpr ParamDesc kMolTable[] = {
    CSimObject::kIdParam,
    Param<&CMol::x>("x", kw::x, -10, 10),
    Param<&CMol::y>("y", kw::y, -10, 10),
    Param<&CMol::vx>("vx", kw::vx, -10000, 10000),
    Param<&CMol::vy>("vy", kw::vy, -10000, 10000),
    {"speed_fixed", ValueType::Double, Role::Option, kw::speed_fixed, 0, 10000},
    {"speed_thermal", ValueType::Double, Role::Option, kw::speed_thermal, 0, 1000},
    {"speed_sys_thermal", ValueType::None, Role::Option, kw::speed_sys_thermal, 0, 0},
    {"direction_fixed", ValueType::Double, Role::Option, kw::direction_fixed, -180, 360},
    {"direction_random", ValueType::None, Role::Option, kw::direction_random, 0, 0},
};

constexpr double kMaxSpeed = 10000;
using physics::kDegreesToRadians;

}  // namespace

// ---- CMolType -------------------------------------------------------------------

CMolType::CMolType(WorldServices* world) : WithWorld(world, kMolecule) {
  m_moves = true;
  m_interacts = true;
  m_snapToGrid = false;
}

ParamTable CMolType::GetParamTable() const { return kTypeTable; }

ParamTable CMolType::TypeTable() { return kTypeTable; }

Status CMolType::ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                             std::string& msgs) {
  if (desc.id != kw::linethick) return CObjType::ReadKeyword(desc, value, src, msgs);
  // The table lets values up to 255 through, so the clamp is what keeps the fraction valid: 3
  // becomes 1 with no message.
  lineThickness = std::clamp(value.d, 0.0, 1.0);
  return kOk;
}

Status CMolType::GetKeywordValue(KeywordId id, ParamValue& value) const {
  if (id != kw::linethick) return CObjType::GetKeywordValue(id, value);
  value.d = lineThickness;
  return kOk;
}

void CMolType::RegisterQuantities() {
  m_quantities.Register(*this, m_name + ":", m_sim->Quantities());
}

std::unique_ptr<CSimObject> CMolType::NewObject() { return std::make_unique<CMol>(this); }

// The pixel sizes are kept as whole numbers. The cap of 2000 is applied before the cast, so a very
// large scale can't overflow the int. The other two sizes come from the truncated radius, which
// keeps the diameter even: scale 100 and radius 0.157 give radius 15 and diameter 30, and a
// thickness of 0.25 gives a line of 3.
void CMolType::RecalcScaling() {
  radiusPx = static_cast<int>(std::min(2000.0, std::trunc(m_sim->Mapping().Scale() * radius)));
  diameterPx = 2 * radiusPx;
  linePx = static_cast<int>(radiusPx * lineThickness);
}

// Turns a drag into a "fillmol" command and a click into a "mol" command. The state is read before
// the base class handles the button, since that call may change it and the choice below depends on
// whether a drag was under way.
int CMolType::CreateButtonUp() {
  const CreateState before = m_sim->Creation().state;
  const int result = CObjType::CreateButtonUp();
  // Arming again after a release lets the user go on placing molecules without choosing the type
  // anew.
  if (m_sim->Creation().state == CreateState::Released)
    m_sim->Creation().state = CreateState::Armed;

  const Point down = m_sim->Creation().down, now = m_sim->Creation().current;
  std::string command;
  bool large = false;
  if (before == CreateState::Dragging) {
    // Only as many as the object limit leaves room for are made, so only
    // those are counted (and the packing stops there).
    const auto room = static_cast<size_t>(std::max(0, kMaxObjects - m_sim->ObjectCount()));
    previewCount =
        static_cast<int>(PackPositions(down.x, down.y, now.x, now.y, radius, room).size());
    // Up to 150 molecules are made without asking; from 151 on the user has to confirm.
    large = previewCount >= 151;
    command = "fillmol \"" + m_name + "\" " +
              Format("left %g top %g right %g bottom %g ", down.x, down.y, now.x, now.y);
  } else {
    command = "mol \"" + m_name + "\" x " + FormatG(now.x) + " y " + FormatG(now.y);
  }
  // Mode 0 follows the system temperature, which is looked up when the command is read, not now.
  // Mode 1 uses the temperature set in the dialog, and any other mode its fixed speed.
  if (speedMode == 0) {
    command += " speed_sys_thermal";
  } else if (speedMode == 1) {
    command += " speed_thermal " + FormatG(createTemperature);
  } else {
    command += " speed_fixed " + FormatG(createSpeed);
  }
  command +=
      directionMode == 1 ? " direction_fixed " + FormatG(createDirection) : " direction_random";
  if (!large) {
    m_sim->RunCommand(command);
    return result;
  }
  // Answered later in a page: the line names its type, so a type gone
  // meanwhile makes it fail harmlessly.
  CSim& sim = *m_sim;
  sim.Host().AskMessage(Format("This will create %ld close-packed molecules, which will take "
                               "some time to separate in simulation. Are you sure you want to "
                               "proceed?",
                               static_cast<long>(previewCount)),
                        MessageButtons::OkCancel, [&sim, command](MessageAnswer answer) {
                          if (answer == MessageAnswer::Ok) sim.RunCommand(command);
                        });
  return result;
}

// Returns the square of the greatest speed, not the speed itself, which saves a square root per
// molecule; the caller has to allow for that. A type without molecules gives 0. It must run before
// new forces are added up, as it wipes the old ones.
double CMolType::BeginStep() {
  double fastest = 0;
  for (CSimObject* object : Objects()) {
    auto* mol = KindCast<CMol>(object);
    mol->forceX = mol->forceY = 0;
    mol->pairPotentialEnergy = mol->forceVirial = mol->collisionVirial = 0;
    // Marks the position as that of the start of the step, so AdvancePositions moves the molecule
    // for the full time unless the flag is set again meanwhile.
    mol->atPositionTime = false;
    fastest = std::max(fastest, mol->vx * mol->vx + mol->vy * mol->vy);
  }
  return fastest;
}

void CMolType::UpdateVelocities() {
  // amu * Avogadro in kg/mol: a force in J/(mol nm) acting for deltatime ns
  // changes the velocity in m/s by force * k.
  const double k = m_sim->Params().deltatime / (mass * physics::kMolarMassPerAmu);
  const bool gravity = m_sim->Stepping().GravityActive();
  const double kick = m_sim->Stepping().GravityKick();
  // The new speeds and directions are worked out a batch at a time, where
  // the vector units take square roots and divisions eight at once.
  constexpr size_t kBatch = 64;
  double vxs[kBatch], vys[kBatch], speeds[kBatch], cosines[kBatch], sines[kBatch];
  const std::vector<CSimObject*>& objects = Objects();
  for (size_t start = 0; start < objects.size(); start += kBatch) {
    // The last batch may be short: 130 molecules are handled as 64, 64 and 2. Only the first count
    // entries of the arrays are filled, so nothing may read beyond them.
    const size_t count = std::min(kBatch, objects.size() - start);
    for (size_t j = 0; j < count; ++j) {
      auto* mol = KindCast<CMol>(objects[start + j]);
      mol->vx += k * mol->forceX;
      mol->vy += k * mol->forceY;
      if (gravity) mol->vy += kick;
      vxs[j] = mol->vx, vys[j] = mol->vy;
    }
    SpeedsAndDirections(count, vxs, vys, speeds, cosines, sines);
    for (size_t j = 0; j < count; ++j) {
      auto* mol = KindCast<CMol>(objects[start + j]);
      mol->speed = speeds[j], mol->cosine = cosines[j], mol->sine = sines[j];
      // The limit comes last because it tests the new speed and rebuilds vx and vy from the new
      // cosine and sine.
      mol->LimitSpeed();
    }
  }
}

// Uses the same formula as UpdateVelocities with unusedTime in place of the time step, so with a
// step of 0.002 ns and 0.0005 ns unused, a quarter of the force's change is removed. The molecules
// must still hold the forces that were applied, so this has to come before the next BeginStep.
void CMolType::TakeBackKick(double unusedTime) {
  const double k = unusedTime / (mass * physics::kMolarMassPerAmu);
  const bool gravity = m_sim->Stepping().GravityActive();
  const double kick = -(m_sim->Params().gravity * unusedTime);
  for (CSimObject* object : Objects()) {
    auto* mol = KindCast<CMol>(object);
    mol->vx -= k * mol->forceX;
    mol->vy -= k * mol->forceY;
    if (gravity) mol->vy -= kick;
    mol->UpdateDirection();
  }
}

// A velocity in m/s is also one in nm/ns, so no conversion is needed. A molecule already brought
// to positionTime moves only for the rest: at 500 m/s, with t = 0.002 and positionTime = 0.0005,
// it moves 0.75 nm. The flag and time are left alone, so a second call would move the molecules
// again.
void CMolType::AdvancePositions() {
  const double t = m_sim->Stepping().CurrentEventTime();
  for (CSimObject* object : Objects()) {
    auto* mol = KindCast<CMol>(object);
    if (mol->atPositionTime) {
      mol->x += mol->vx * (t - mol->positionTime);
      mol->y += mol->vy * (t - mol->positionTime);
    } else {
      mol->x += mol->vx * t;
      mol->y += mol->vy * t;
    }
  }
}

// The direction is in radians. Speed, cosine, sine and both components are set together here so
// that they agree from the start, and the id is set before the type takes ownership. The returned
// pointer does not own the molecule.
CMol* CMolType::CreateMolecule(double x, double y, double speed, double direction, long id) {
  auto molecule = std::make_unique<CMol>(this);
  molecule->x = x;
  molecule->y = y;
  molecule->cosine = portable::Cos(direction);
  molecule->sine = portable::Sin(direction);
  // A negative speed becomes 0; it does not turn the molecule round.
  molecule->speed = std::clamp(speed, 0.0, kMaxSpeed);
  molecule->vx = molecule->speed * molecule->cosine;
  molecule->vy = molecule->speed * molecule->sine;
  molecule->SetId(id);
  return KindCast<CMol>(AddObject(std::move(molecule)));
}

CMol* CMolType::CreateThermalMolecule(double x, double y, double temperature, long id) {
  const double speed = ThermalSpeed2D(temperature, mass);
  return CreateMolecule(x, y, speed, RandomAngle(), id);
}

// Products take their ids from a counter of their own, which moves on by one with each call.
CMol* CMolType::CreateProductMolecule(double x, double y, double speed, double direction) {
  return CreateMolecule(x, y, speed, direction, productIdCounter++);
}

// Packs discs in staggered rows, each even row shifted sideways by r to sit in the gaps of the row
// before. The corners may come in any order, as they are sorted first. Every disc gets a little
// clearance, so neighbours don't start in contact.
std::vector<Point> CMolType::PackPositions(double x1, double y1, double x2, double y2,
                                           double discRadius, size_t maxCount) const {
  OrderCorners(x1, y1, x2, y2);
  const double w = x2 - x1, h = y2 - y1;
  const double r = discRadius + kCreationClearance;
  const double s = 2 * r;
  std::vector<Point> centres;
  // A rectangle too small for one disc in either direction still yields a molecule, placed at its
  // middle. This also keeps h - s from being negative below.
  if (w < s || h < s) {
    centres.push_back({x1 + w * 0.5, y1 + h * 0.5});
    return centres;
  }
  const long oddCount = static_cast<long>(std::floor(w / s));
  const long evenCount = static_cast<long>(std::floor((w - r) / s));
  // Rows lie r times the square root of 3 apart. With r = 0.5, w = 3.2 and h = 3, odd rows hold 3
  // discs, even rows floor(2.7) = 2, and there are floor(2 / 0.866) + 1 = 3 rows, making 3 + 2 + 3
  // = 8 discs.
  const long rows = static_cast<long>(std::floor((h - s) / (r * 1.7320508))) + 1;
  for (long row = 1; row <= rows; ++row) {
    const double y = y1 + r * (static_cast<double>(row - 1) * 1.7320508 + 1);
    const bool odd = row % 2 == 1;
    const long count = odd ? oddCount : evenCount;
    for (long j = 0; j < count; ++j) {
      if (centres.size() >= maxCount) return centres;
      // With r = 0.5 the centres of an odd row lie 0.5, 1.5, 2.5 from the left edge and those of
      // an even row 1.0, 2.0.
      centres.push_back({x1 + r * static_cast<double>(odd ? 2 * j + 1 : 2 * j + 2), y});
    }
  }
  return centres;
}

Status CMolType::FillRectangle(std::string_view rest, std::string& msgs, long& firstId,
                               long& lastId, bool& usedSupplied) {
  usedSupplied = false;
  double left = 0, right = 0, top = 0, bottom = 0;
  unsigned got = 0;
  Status status = kOk;
  ParamValue value;
  // Each edge sets its own bit, and 15 means all four have been read. They may come in any order
  // but must stand before everything else, since any other keyword ends the command with an error.
  // What follows them stays in rest and is passed on to each molecule.
  while (got != 15) {
    KeywordId id = kw::nothing_left;
    const Status parsed = ParseKeyword(rest, msgs, id, value);
    switch (id) {
      case kw::left: left = value.d, got |= 1; break;
      case kw::right: right = value.d, got |= 2; break;
      case kw::top: top = value.d, got |= 4; break;
      case kw::bottom: bottom = value.d, got |= 8; break;
      default: msgs += "failed to get box coords for fill rectangle; "; return kError;
    }
    status |= parsed;
  }

  const std::vector<Point> positions = PackPositions(left, bottom, right, top, radius);
  const long count = static_cast<long>(positions.size());
  // Supplied ids are used only if the range holds every position: 10 to 14 will do for 5
  // molecules, as 10 + 5 - 1 = 14, but for 6 a new range is taken. Zero in either id means none
  // were supplied.
  if (firstId != 0 && lastId != 0 && firstId + count - 1 <= lastId) {
    usedSupplied = true;
  } else {
    // The molecules raise the id counter as they are made.
    firstId = LastId() + 1;
    lastId = firstId + count - 1;
  }

  m_sim->Host().BeginWaitCursor();
  std::string lastMessages;
  long id = firstId;
  for (const Point& p : positions) {
    // The fill stops at the object limit. What it made is recorded with the
    // same ids, and replays to the same limit.
    if (!m_sim->AdmitObjects(1)) {
      lastMessages = Format("the object limit of %ld stopped the fill after %ld of %ld molecules; ",
                            static_cast<long>(kMaxObjects), id - firstId, count);
      // Stopping before the first molecule is an error, and stopping later only a warning, since
      // part of the fill exists. lastId keeps the value for the full count in both cases.
      status |= id == firstId ? kError : kWarning;
      break;
    }
    const std::string line =
        "mol \"" + m_name + "\" " + Format("id %ld x %g y %g ", id++, p.x, p.y) + std::string(rest);
    std::string_view src = line;
    // Only the messages of the last molecule read are reported, so one complaint about the common
    // parameters isn't repeated for each molecule. The status still gathers the results of all of
    // them.
    lastMessages.clear();
    status |= m_sim->ReadParams(src, lastMessages);
    if (status == kError) break;
  }
  msgs += lastMessages;
  // The loop is left by break, never by return, so that the wait cursor begun above is ended on
  // every path.
  m_sim->Host().EndWaitCursor();
  return status;
}

// ---- CMol -------------------------------------------------------------------------

ParamTable CMol::GetParamTable() const { return kMolTable; }

ParamTable CMol::Table() { return kMolTable; }

// The options only store a speed or an angle here; the velocity is worked out once the whole line
// is read, so their order doesn't matter. If two speed options are given, the later one replaces
// the earlier.
Status CMol::ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                         std::string& msgs) {
  switch (desc.id) {
    case kw::speed_fixed: speed = value.d; return kOk;
    // The same temperature gives a different speed for each type, because the type's mass enters
    // into it.
    case kw::speed_thermal: speed = ThermalSpeed2D(value.d, MolType()->mass); return kOk;
    case kw::speed_sys_thermal:
      speed = ThermalSpeed2D(m_sim->Params().temperature, MolType()->mass);
      return kOk;
    case kw::direction_fixed: direction = value.d * kDegreesToRadians; return kOk;
    case kw::direction_random: direction = RandomAngle(); return kOk;
    default: return CSimObject::ReadKeyword(desc, value, src, msgs);
  }
}

Status CMol::ReadParams(std::string_view& src, std::string& msgs) {
  KeywordSet given;
  Status status = ReadKeywords(src, msgs, &given);
  if (status == kError) return status;

  const bool givenSpeed = given.Has(kw::speed_fixed) || given.Has(kw::speed_thermal) ||
                          given.Has(kw::speed_sys_thermal);
  const bool givenDirection = given.Has(kw::direction_fixed) || given.Has(kw::direction_random);
  const bool speedAndDirection = givenSpeed && givenDirection;
  status |= SupplyMissing<double>(given,
                                  {{kw::x, &x, 0, "supplied 0 as missing x co-ord; "},
                                   {kw::y, &y, 0, "supplied 0 as missing y co-ord; "}},
                                  msgs);
  // Each component is settled separately, and a given one wins over the options: "vx 100
  // speed_fixed 500 direction_fixed 90" gives vx 100 and a vy of 500. A speed without a direction,
  // or the reverse, is not enough, and the missing component becomes 0 with a warning.
  if (!given.Has(kw::vx)) {
    if (speedAndDirection) {
      vx = portable::Cos(direction) * speed;
    } else {
      vx = 0;
      msgs += "inserted 0 as missing x-vel; ";
      status |= kWarning;
    }
  }
  if (!given.Has(kw::vy)) {
    if (speedAndDirection) {
      vy = portable::Sin(direction) * speed;
    } else {
      vy = 0;
      msgs += "inserted 0 as missing y-vel; ";
      status |= kWarning;
    }
  }
  // The speed is worked out again because the option's value need not match the final components:
  // vx 100 and vy 500 make about 510, not the 500 that was asked for.
  UpdateDirection();
  return status;
}

bool CMol::IntersectsRect(double left, double bottom, double right, double top) const {
  return CircleOverlapsRectangle(left, bottom, right, top, x, y, MolType()->radius);
}

void CMol::MoveBy(double dx, double dy) {
  x += dx;
  y += dy;
}

// Call this after changing vx or vy directly. It applies no upper limit; that is left to
// LimitSpeed.
void CMol::UpdateDirection() { SpeedAndDirection(vx, vy, speed, cosine, sine); }

// Shortens the velocity without turning it, and so relies on cosine and sine being up to date:
// speed 20000 with cosine 0.6 and sine 0.8 becomes vx 6000 and vy 8000.
void CMol::LimitSpeed() {
  if (speed > kMaxSpeed) {
    speed = kMaxSpeed;
    vx = kMaxSpeed * cosine;
    vy = kMaxSpeed * sine;
  }
}

}  // namespace talvex

namespace talvex {

// The list is emptied first, so a caller can reuse one vector. The pointers don't own the
// molecules and hold only as long as the type keeps them. The type must be one of molecules, as
// the cast results go in unchecked.
void CollectMolecules(const CObjType* type, std::vector<CMol*>& molecules) {
  molecules.clear();
  for (CSimObject* object : type->Objects()) molecules.push_back(KindCast<CMol>(object));
}

}  // namespace talvex

namespace talvex {

// Returns false because nothing is armed yet: that happens in the callback once the dialog has
// been answered.
bool CMolType::PrepareCreate() {
  // The dialog opens on the usual choice every time, not on the last one.
  CSim& sim = *m_sim;
  AskThen<DrawMoleculesValues>(sim, DrawMoleculesValues{},
                               [&sim, name = m_name](const DrawMoleculesValues& chosen) {
                                 // The type is looked up again by name, because it may have been
                                 // deleted while the dialog was open. In that case nothing is
                                 // armed.
                                 auto* type = KindCast<CMolType>(sim.FindType(name, kMolecule));
                                 if (type == nullptr) return;
                                 type->speedMode = chosen.speedMode;
                                 type->directionMode = chosen.fixedDirection ? 1 : 0;
                                 type->createDirection = chosen.angle;
                                 type->createSpeed = chosen.speed;
                                 type->createTemperature = chosen.temperature;
                                 // Arming comes after the settings are stored, since
                                 // CreateButtonUp reads them to write its command.
                                 sim.ArmCreation(type);
                               });
  return false;
}

}  // namespace talvex
