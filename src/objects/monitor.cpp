/*
 * Implements monitors, rectangles that measure and can control the molecules in them, from command
 * text to named quantities. A monitor type keeps a list of the molecule types it has a non-null
 * interaction with, and each monitor keeps one record per entry, matched by index. SyncWithWorld
 * reorders both together, and SelectRecord depends on that match to turn a molecule type's name
 * into a record. While a command is read, the record selected last receives the temperature and
 * density settings, so the order of keywords matters. Molecules inside a monitor are linked
 * through their pair records.
 */
#include "objects/monitor.h"

#include <algorithm>
#include <utility>

#include "engine/sim.h"
#include "model/geometry.h"
#include "model/interaction.h"
#include "model/kind_cast.h"
#include "objects/molecule.h"
#include "objects/mon_mol_pair.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

// Rows made with Param are bound to a member. The three control kinds carry no value and share one
// field, so CMonitorType handles them itself in ReadKeyword and WriteParams.
constexpr ParamDesc kTypeTable[] = {
    CObjType::kNameParam,
    {"destructor", ValueType::None, Role::Option, kw::destructor, 0, 0},
    {"fixer", ValueType::None, Role::Option, kw::fixer, 0, 0},
    {"heater", ValueType::None, Role::Option, kw::heater, 0, 0},
    Param<&CMonitorType::hatch>("hatch", kw::hatch, 0, 1),
    Param<&CMonitorType::label>("label", kw::label, 0, 1),
    Param<&CMonitorType::lineThickness>("linethick", kw::linethick, 1, 20),
    Param<&CMonitorType::red>("red", kw::red, 0, 255),
    Param<&CMonitorType::green>("green", kw::green, 0, 255),
    Param<&CMonitorType::blue>("blue", kw::blue, 0, 255),
};

// The rows from moltype on are not bound to members, because their target depends on the record
// selected earlier on the line. The "no" forms take a value too, so a setting survives while its
// control is off.
constexpr ParamDesc kMonitorTable[] = {
    CSimObject::kIdParam,
    Param<&CMonitor::monUid>("mon_uid", kw::mon_uid, 1, CMonitor::kMaxMonitorUid),
    Param<&CMonitor::xleft>("xleft", kw::xleft, -10, 10),
    Param<&CMonitor::xright>("xright", kw::xright, -10, 10),
    Param<&CMonitor::ytop>("ytop", kw::ytop, -10, 10),
    Param<&CMonitor::ybottom>("ybottom", kw::ybottom, -10, 10),
    {"moltype", ValueType::String, Role::Option, kw::moltype, 1, 24},
    {"fixt", ValueType::Double, Role::Option, kw::fixt, 5, 1000},
    {"nofixt", ValueType::Double, Role::Option, kw::nofixt, 5, 1000},
    {"fixdens", ValueType::Double, Role::Option, kw::fixdens, 0, 100},
    {"nofixdens", ValueType::Double, Role::Option, kw::nofixdens, 0, 100},
    {"power_on", ValueType::Double, Role::Option, kw::power_on, -100000, 100000},
    {"power_off", ValueType::Double, Role::Option, kw::power_off, -100000, 100000},
};

}  // namespace

// ---- MonitorMolRecord ------------------------------------------------------------

void MonitorMolRecord::AppendInside(MonMolPair* pair) {
  // The links live in the pair itself, so a pair can be in one inside list at a time and must not
  // be in one already when it is appended.
  pair->insidePrev = insideTail;
  pair->insideNext = nullptr;
  (insideTail != nullptr ? insideTail->insideNext : insideHead) = pair;
  insideTail = pair;
  pair->flags |= MonMolPair::kInside;
}

// The pair must be in this record's list. One with null links is taken for the sole entry, so
// passing a pair that is not listed would empty both head and tail.
void MonitorMolRecord::RemoveInside(MonMolPair* pair) {
  (pair->insidePrev != nullptr ? pair->insidePrev->insideNext : insideHead) = pair->insideNext;
  (pair->insideNext != nullptr ? pair->insideNext->insidePrev : insideTail) = pair->insidePrev;
  pair->insidePrev = pair->insideNext = nullptr;
  // Only the inside bit is cleared, so kActive keeps its state, and the pair's record pointer is
  // left as it is.
  pair->flags &= ~MonMolPair::kInside;
}

// Unlike RemoveInside, this also cuts each pair's pointer back to the record, so no pair refers to
// the record afterwards. The next pointer is read before the links are wiped.
void MonitorMolRecord::ClearInside() {
  for (MonMolPair* pair = insideHead; pair != nullptr;) {
    MonMolPair* next = pair->insideNext;
    pair->insidePrev = pair->insideNext = nullptr;
    pair->flags &= ~MonMolPair::kInside;
    pair->record = nullptr;
    pair = next;
  }
  insideHead = insideTail = nullptr;
}

void MonitorMolRecord::RegisterQuantities(CSim* sim, const std::string& prefix) {
  struct QuantityRow {
    const char* suffix;
    const char* units;
    const char* description;
    double* value;
    double min, max;  // a writable quantity's range
  };
  // Each row holds the address of a field of this record, so the record must stay in place while
  // registered. Monitors own records through unique_ptr, which lets the vector be reordered
  // without moving the fields.
  const QuantityRow rows[19] = {
      {":fixdens", "/nm2", "mol density to fix", &fixdens, 0, 100},
      {":fixt", "K", "mol temperature to fix", &fixt, 5, 1000},
      {":number", "", "number mols this type", &number, 0, 0},
      {":exits_top", "", "net number out top", &exitsTopValue, 0, 0},
      {":exits_bottom", "", "net number out bottom", &exitsBottomValue, 0, 0},
      {":exits_left", "", "net number out left", &exitsLeftValue, 0, 0},
      {":exits_right", "", "net number out right", &exitsRightValue, 0, 0},
      {":temperature", "K", "temperature this type", &temperature, 0, 0},
      {":temperature_s", "K", "smoothed temperature this type", &temperatureS, 0, 0},
      {":avg_ke", "J/mol", "avg kinetic energy this type", &avgKe, 0, 0},
      {":avg_ke_s", "J/mol", "smoothed avg kinetic energy this type", &avgKeS, 0, 0},
      {":avg_pe", "J/mol", "avg potential energy this type", &avgPe, 0, 0},
      {":avg_pe_s", "J/mol", "smoothed avg potential energy this type", &avgPeS, 0, 0},
      {":total_energy", "J/mol", "avg total energy this type", &totalEnergy, 0, 0},
      {":total_energy_s", "J/mol", "smoothed avg total energy this type", &totalEnergyS, 0, 0},
      {":partial_p", "N/m", "partial pressure", &partialP, 0, 0},
      {":partial_p_s", "N/m", "smoothed partial pressure", &partialPS, 0, 0},
      {":num_density", "/nm2", "number density this type", &numDensity, 0, 0},
      {":num_density_s", "/nm2", "smoothed number density this type", &numDensityS, 0, 0},
  };
  const std::string base = prefix + (moltype ? moltype->Name() : std::string());
  for (int k = 0; k < 19; ++k) {
    // Writability goes by position: fixdens and fixt must stay the first two rows. The others get
    // a nominal range of 0 to 1 in place of their own limits.
    const bool writable = k < 2;
    m_quantities[k].Init(rows[k].value, writable ? 3 : 2, base + rows[k].suffix, rows[k].units,
                         rows[k].description, writable ? rows[k].min : 0,
                         writable ? rows[k].max : 1);
    m_quantities[k].Register(sim->Quantities());
  }
}

// ---- CMonitorType ------------------------------------------------------------------

CMonitorType::CMonitorType(WorldServices* world) : WithWorld(world, kMonitor) {
  m_interacts = true;
}

ParamTable CMonitorType::GetParamTable() const { return kTypeTable; }

ParamTable CMonitorType::TypeTable() { return kTypeTable; }

// The kind is written by hand because its keywords have no bound member. MonitorKind::None writes
// nothing, which reads back correctly since ReadParams starts from None.
Status CMonitorType::WriteParams(std::string& line) const {
  switch (kind) {
    case MonitorKind::Destructor: line += "destructor "; break;
    case MonitorKind::Fixer: line += "fixer "; break;
    case MonitorKind::Heater: line += "heater "; break;
    case MonitorKind::None: break;
  }
  return CObjType::WriteParams(line);
}

Status CMonitorType::ReadParams(std::string_view& src, std::string& msgs) {
  // A line that names no control kind therefore makes the type a plain monitor, even if it was a
  // heater or fixer before.
  kind = MonitorKind::None;
  m_kindGivenOnLine = false;
  const Status status = ReadKeywords(src, msgs);
  if (status != kError) SyncWithWorld();
  return status;
}

Status CMonitorType::ReadKeyword(const ParamDesc& desc, const ParamValue& value,
                                 std::string_view& src, std::string& msgs) {
  // A second control kind on one line replaces the first, with a warning.
  const auto setKind = [&](MonitorKind newKind, const char* warning) {
    const Status status = m_kindGivenOnLine ? kWarning : kOk;
    if (m_kindGivenOnLine) msgs += warning;
    kind = newKind;
    m_kindGivenOnLine = true;
    return status;
  };
  switch (desc.id) {
    case kw::destructor:
      return setKind(MonitorKind::Destructor, "switching control type to destructor; ");
    case kw::fixer: return setKind(MonitorKind::Fixer, "switching control type to fixer; ");
    case kw::heater: return setKind(MonitorKind::Heater, "switching control type to heater; ");
    default: return CObjType::ReadKeyword(desc, value, src, msgs);
  }
}

std::unique_ptr<CSimObject> CMonitorType::NewObject() { return std::make_unique<CMonitor>(this); }

// Rebuilds the list of watched molecule types from the interaction table and edits the monitors'
// records in step. Existing records are moved, not recreated, so their settings and measurements
// survive a change of order.
void CMonitorType::SyncWithWorld() {
  std::vector<CMolType*> wanted;
  const int self = m_sim->TypeIndex(this);
  // A type that is not in the world has a negative index. The wanted list then stays empty and all
  // references are dropped by the resize below.
  if (self >= 0) {
    for (int k = 0; k < m_sim->TypeCount(); ++k) {
      CObjType* type = m_sim->TypeAt(k);
      const CInteraction* interaction = m_sim->Interactions().At(k, self);
      if (type->Category() == kMolecule && interaction != nullptr && !interaction->IsNull()) {
        wanted.push_back(KindCast<CMolType>(type));
      }
    }
  }
  const auto monitors = [this](auto&& action) {
    for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
      action(*KindCast<CMonitor>(object));
    }
  };
  // This is compared before the loop, which changes referenced until it agrees with wanted.
  const bool listChanged = wanted != referenced;
  // After step k, entries 0 to k of both lists agree. From A, B, C to C, A, D: C moves to the
  // front giving C, A, B; A already matches; D is inserted giving C, A, D, B; the resize then
  // drops B.
  for (size_t k = 0; k < wanted.size(); ++k) {
    if (k < referenced.size() && referenced[k] == wanted[k]) continue;
    // Entries before k are already settled, so the search starts at k.
    const auto later =
        std::find(referenced.begin() + static_cast<long>(std::min(k, referenced.size())),
                  referenced.end(), wanted[k]);
    if (later != referenced.end()) {
      // Move the entry (and every monitor's record for it) forward to k.
      const size_t from = static_cast<size_t>(later - referenced.begin());
      // Rotating the range from k to the found entry brings that entry to k and shifts the ones
      // between up by one, keeping their order.
      std::rotate(referenced.begin() + static_cast<long>(k),
                  referenced.begin() + static_cast<long>(from),
                  referenced.begin() + static_cast<long>(from) + 1);
      monitors([&](CMonitor& monitor) {
        // A monitor may hold fewer records than the type has references, for example before
        // CreateRecords has run, and is then left alone.
        if (from < monitor.records.size()) {
          std::rotate(monitor.records.begin() + static_cast<long>(k),
                      monitor.records.begin() + static_cast<long>(from),
                      monitor.records.begin() + static_cast<long>(from) + 1);
        }
      });
    } else {
      referenced.insert(referenced.begin() + static_cast<long>(k), wanted[k]);
      monitors([&](CMonitor& monitor) {
        auto record = std::make_unique<MonitorMolRecord>();
        record->moltype = wanted[k];
        record->nextCreatedId = monitor.monUid * 1000000;
        // A monitor already in the list needs the new record's quantities registered here. For one
        // outside the list this is left to CMonitor::RegisterQuantities, which goes through all
        // its records.
        if (monitor.InList()) record->RegisterQuantities(m_sim, monitor.QuantityPrefix());
        const size_t at = std::min(k, monitor.records.size());
        monitor.records.insert(monitor.records.begin() + static_cast<long>(at), std::move(record));
      });
    }
  }
  // Types no longer wanted have been pushed to the tail by now, so cutting the length removes
  // exactly those. The monitors' records are cut in the same way.
  referenced.resize(wanted.size());
  monitors([&](CMonitor& monitor) {
    if (monitor.records.size() > wanted.size()) monitor.records.resize(wanted.size());
    // Measured values, exit counts and the inside lists with their counts
    // stay as they are, so a stopped world keeps its read-outs and a world
    // resumed without a pair-list rebuild still counts what is inside.
    if (listChanged) monitor.resetSmoothing = true;
  });
  if (FirstObject() != nullptr) MeasurePairsAtRest();
  monitors([&](CMonitor& monitor) { monitor.MeasureAtRest(); });
}

// ---- CMonitor --------------------------------------------------------------------

CMonitor::CMonitor(CObjType* type) : WithWorld(type) {}

ParamTable CMonitor::GetParamTable() const { return kMonitorTable; }

// Type "box" with id 3 gives "box:3:", so the monitor has "box:3:temperature", and its record for
// type "gas" has "box:3:gas:number". Both places that register records use this, so names agree.
std::string CMonitor::QuantityPrefix() const { return m_type->Name() + Format(":%ld:", m_id); }

// Each moltype comes before its own settings, because reading applies them to the record selected
// last. Settings are written even when switched off, so the stored value is not lost.
Status CMonitor::WriteParams(std::string& line) const {
  for (const auto& record : records) {
    line += "moltype \"" + (record->moltype ? record->moltype->Name() : std::string()) + "\"";
    line += (record->fixTemperature ? " fixt " : " nofixt ") + FormatG(record->fixt);
    line += (record->fixDensity ? " fixdens " : " nofixdens ") + FormatG(record->fixdens);
    line += " ";
  }
  if (MonitorType()->kind == MonitorKind::Heater) {
    // powerOn is a double because it is also a writable quantity, and 0.5 splits on from off. A
    // heater that is on with value 50 writes "power_on 50 ".
    line += Format(powerOn >= 0.5 ? "power_on %g " : "power_off %g ", powerValue);
  }
  return CSimObject::WriteParams(line);
}

// Fills the records once, in the order of the type's list. The flag is set even if that list is
// empty; from then on SyncWithWorld makes the changes.
void CMonitor::CreateRecords() {
  if (recordsCreated) return;
  for (CMolType* moltype : MonitorType()->referenced) {
    auto record = std::make_unique<MonitorMolRecord>();
    record->moltype = moltype;
    records.push_back(std::move(record));
  }
  recordsCreated = true;
}

Status CMonitor::ReadParams(std::string_view& src, std::string& msgs) {
  CreateRecords();
  // A change that would leave no area keeps the monitor where it was: its
  // densities and pressures divide by the area.
  const double oldLeft = xleft, oldRight = xright, oldTop = ytop, oldBottom = ybottom;
  // No record is selected at the start of a line, so a fixt before the first moltype gives a
  // warning instead of changing a record chosen by an earlier command.
  m_currentRecord = nullptr;
  Status status = ReadKeywords(src, msgs);

  // Swapping comes before the area is computed, so reversed corners do not make a factor negative:
  // xleft 2 and xright -1 become -1 and 2, a width of 3.
  if (xleft > xright) {
    std::swap(xleft, xright);
    msgs += "swapped left and right co-ords; ";
    status |= kWarning;
  }
  if (ybottom > ytop) {
    std::swap(ybottom, ytop);
    msgs += "swapped top and bottom co-ords; ";
    status |= kWarning;
  }
  area = (ytop - ybottom) * (xright - xleft);
  if (area < 1e-20) {
    msgs += "illegal attempt to create monitor with zero area; ";
    status |= kError;
    xleft = oldLeft, xright = oldRight, ytop = oldTop, ybottom = oldBottom;
    // The area is computed again so that it belongs to the restored corners.
    area = (ytop - ybottom) * (xright - xleft);
  }
  // Zero means no number yet. One given by mon_uid on the line, or held from an earlier command,
  // is kept.
  if (monUid == 0 && status != kError) {
    monUid = FreeMonitorUid();
    if (monUid == 0) {
      msgs += "no free monitor number (at most 2000 monitors); ";
      status |= kError;
    }
  }
  // Each monitor number owns a block of a million ids: number 7 starts at 7000000. The highest
  // number the message above allows, 2000, gives 2000000000, which still fits a 32-bit long.
  for (auto& record : records) record->nextCreatedId = monUid * 1000000;
  return status;
}

// Hands out fresh numbers from the world's counter while they last, then falls back on numbers
// that have become free. Returns 0 when none is left, which ReadParams reports as an error.
long CMonitor::FreeMonitorUid() const {
  const long next = m_sim->NextMonitorNumber();
  if (next <= kMaxMonitorUid) return next;
  // Every number was handed out once: take the smallest that no monitor holds.
  std::vector<bool> taken(static_cast<size_t>(kMaxMonitorUid) + 1, false);
  // Numbers are unique across all monitor types, not just this one, so the scan covers every type
  // in the world.
  for (int k = 0; k < m_sim->TypeCount(); ++k) {
    const CObjType* type = m_sim->TypeAt(k);
    if (type->Category() != kMonitor) continue;
    for (const CSimObject* object : type->Objects()) {
      const long uid = KindCast<const CMonitor>(object)->monUid;
      // The range test protects the index and also skips monitors still at 0, such as the one
      // being numbered.
      if (uid >= 1 && uid <= kMaxMonitorUid) taken[static_cast<size_t>(uid)] = true;
    }
  }
  for (long uid = 1; uid <= kMaxMonitorUid; ++uid) {
    if (!taken[static_cast<size_t>(uid)]) return uid;
  }
  return 0;
}

Status CMonitor::ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                             std::string& msgs) {
  const KeywordId id = desc.id;
  switch (id) {
    case kw::moltype: return SelectRecord(value.s, msgs);
    case kw::fixt:
    case kw::nofixt:
      // Both keywords store the value and differ only in the switch: "nofixt 300" turns the
      // control off and keeps 300 as the setting.
      return SetRecordControl(&MonitorMolRecord::fixTemperature, &MonitorMolRecord::fixt,
                              id == kw::fixt, value.d,
                              id == kw::fixt ? "no mol type specified for fixt; "
                                             : "no mol type specified for nofixt; ",
                              msgs);
    case kw::fixdens:
    case kw::nofixdens:
      return SetRecordControl(&MonitorMolRecord::fixDensity, &MonitorMolRecord::fixdens,
                              id == kw::fixdens, value.d,
                              id == kw::fixdens ? "no mol type specified for fixd; "
                                                : "no mol type specified for nofixd; ",
                              msgs);
    case kw::power_on: powerOn = 1, powerValue = value.d; return kOk;
    case kw::power_off: powerOn = 0, powerValue = value.d; return kOk;
    default: return CSimObject::ReadKeyword(desc, value, src, msgs);
  }
}

// The member pointers let temperature and density share this code. Without a selected record
// nothing is changed and the caller's message is added as a warning.
Status CMonitor::SetRecordControl(bool MonitorMolRecord::*switchedOn,
                                  double MonitorMolRecord::*setting, bool on, double value,
                                  const char* noRecord, std::string& msgs) {
  if (m_currentRecord == nullptr) {
    msgs += noRecord;
    return kWarning;
  }
  m_currentRecord->*switchedOn = on;
  m_currentRecord->*setting = value;
  return kOk;
}

Status CMonitor::SelectRecord(const std::string& moltypeName, std::string& msgs) {
  // The selection is cleared before the lookup. After an unknown name, the settings that follow
  // then give warnings instead of landing on the previously selected record.
  m_currentRecord = nullptr;
  const CObjType* moltype = m_sim->FindType(moltypeName);
  const auto& list = MonitorType()->referenced;
  const auto found = std::find(list.begin(), list.end(), moltype);
  // The position in the type's list is used directly as the index into records, so the bound is
  // checked as well as the match.
  if (moltype != nullptr && found != list.end() &&
      static_cast<size_t>(found - list.begin()) < records.size()) {
    m_currentRecord = records[static_cast<size_t>(found - list.begin())].get();
    return kOk;
  }
  msgs += "monitor doesn't use mol type: " + moltypeName + "; ";
  return kWarning;
}

void CMonitor::RegisterQuantities() {
  const std::string prefix = QuantityPrefix();
  struct QuantityRow {
    const char* name;
    const char* units;
    const char* description;
    double* value;
  };
  const QuantityRow rows[15] = {
      {"power_value", "kJ/mol/ns", "heating power (when on) per mol monitors", &powerValue},
      {"power_on", "", "whether heating switched on", &powerOn},
      {"temperature", "K", "average temperature all types ref'd", &temperature},
      {"temperature_s", "K", "smoothed average temperature all types ref'd", &temperatureS},
      {"number", "", "number of molecules", &number},
      {"avg_ke", "J/mol", "average kinetic energy all types ref'd", &avgKe},
      {"avg_ke_s", "J/mol", "average kinetic energy all types ref'd", &avgKeS},
      {"avg_pe", "J/mol", "average potential energy all types ref'd", &avgPe},
      {"avg_pe_s", "J/mol", "smoothed average potential energy all types ref'd", &avgPeS},
      {"total_energy", "J/mol", "average total energy all types ref'd", &totalEnergy},
      {"total_energy_s", "J/mol", "smoothed average total energy all types ref'd", &totalEnergyS},
      {"total_pressure", "N/m", "total pressure", &totalPressure},
      {"total_pressure_s", "N/m", "smoothed total pressure", &totalPressureS},
      {"num_density", "/nm2", "number density all types ref'd", &numDensity},
      {"num_density_s", "/nm2", "smoothed number density all types ref'd", &numDensityS},
  };
  for (int k = 0; k < 15; ++k) {
    // The first two rows are the writable ones, so their order matters. The power range of -100000
    // to 100000 equals the limits of the power_on and power_off keywords, while the switch itself
    // ranges from 0 to 1.
    const int access = k == 0 || k == 1 ? 3 : 2;
    const double min = k == 0 ? -100000 : 0, max = k == 0 ? 100000 : 1;
    m_quantities[k].Init(rows[k].value, access, prefix + rows[k].name, rows[k].units,
                         rows[k].description, min, max);
    m_quantities[k].Register(m_sim->Quantities());
  }
  for (auto& record : records) record->RegisterQuantities(m_sim, prefix);
}

bool CMonitor::IntersectsRect(double left, double bottom, double right, double top) const {
  const CMonitorType* type = MonitorType();
  // The line thickness is divided by the view's scale to bring it into the units of the monitor's
  // corners.
  const double b = type->lineThickness / m_sim->Mapping().Scale();
  // A drawn label counts as part of the monitor. Its box hangs down from the top left corner and
  // is tested first, since it lies in the interior that the next test may exclude.
  if (type->label && labelDrawn &&
      RectanglesOverlap(left, bottom, right, top, xleft, ytop - labelHeight, xleft + labelWidth,
                        ytop)) {
    return true;
  }
  // Without a hatch only the border can be hit. For a monitor from 0 to 4 both ways with b = 0.1,
  // a rectangle from 1 to 2 lies wholly within the border and misses, while one from 3.95 to 4.1
  // goes on to the overlap test.
  if (!type->hatch && left > xleft + b && right < xright - b && top < ytop - b &&
      bottom > ybottom + b) {
    return false;
  }
  return RectanglesOverlap(left, bottom, right, top, xleft + b, ybottom + b, xright - b,
                           ytop - b) ||
         RectanglesOverlap(left, bottom, right, top, xleft, ybottom, xright, ytop);
}

// Opposite sides shift by the same amount, so the stored area stays valid without being computed
// again.
void CMonitor::MoveBy(double dx, double dy) {
  xleft += dx, xright += dx;
  ytop += dy, ybottom += dy;
}

// Only molecules are passed on, since monitors keep records for no other kind of object. Every
// monitor of this type is told, whether or not the molecule is inside it.
void CMonitorType::ForgetObject(const CSimObject* object) {
  if (object->Type()->Category() != kMolecule) return;
  for (CSimObject* monitor = FirstObject(); monitor != nullptr; monitor = monitor->Next()) {
    KindCast<CMonitor>(monitor)->ForgetMolecule(object);
  }
}

// A number chosen by FreeMonitorUid is not in the user's text, so it is added to the recorded
// command, for example " mon_uid 7". Running the record again then gives the same number and the
// same id block. A command that already names one is left unchanged.
void CMonitorType::CompleteRecordedCommand(const CSimObject& monitor, std::string& command) const {
  ParamValue value;
  if (!talvex::ScanForKeyword(CommandInterpreter::Table(), command, kw::mon_uid, value)) {
    command += Format(" mon_uid %ld", KindCast<const CMonitor>(monitor).monUid);
  }
}

}  // namespace talvex
