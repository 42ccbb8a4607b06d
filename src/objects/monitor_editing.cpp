// A monitor type's dialog, drawing a monitor, its control settings and its tracker.
#include <algorithm>

#include "engine/ask_then.h"
#include "engine/object_handle.h"
#include "model/kind_cast.h"
#include "objects/editing_support.h"
#include "objects/molecule.h"
#include "objects/monitor.h"

namespace talvex {
namespace {

// The callback captures nothing and draws from the values it is handed, so edits show at once and
// copies of the values stay independent. The preview is a still one (phase 0), inset by 15 logical
// units on each side, with ":1" standing in for an id.
void AddPreview(MonitorTypeValues& values) {
  values.drawPreview = [](Canvas& canvas, LogicalPoint a, LogicalPoint b,
                          const MonitorTypeValues& v) {
    CMonitorType::DrawMonitor(canvas, {a.x + 15, a.y - 15}, {b.x - 15, b.y + 15}, v.colour,
                              v.lineThickness, v.hatch, v.label ? v.name + ":1" : "", 0);
  };
}

MonitorTypeValues ValuesOf(const CMonitorType& t) {
  MonitorTypeValues values;
  values.name = t.Name();
  values.control = t.kind;
  values.hatch = t.hatch != 0, values.label = t.label != 0;
  values.lineThickness = t.lineThickness;
  values.colour = {t.red, t.green, t.blue};
  AddPreview(values);
  return values;
}

// Writes every setting out, so the command does not depend on defaults. A hatched fixer with the
// default look ends in " fixer hatch 1 label 1 linethick 2 red 255 green 0 blue 0".
std::string CommandFor(const MonitorTypeValues& v, const CObjType* type) {
  static const char* const kControls[] = {"", " destructor", " fixer", " heater"};
  // The kind's numeric value indexes kControls, so the words must stay in the order of
  // MonitorKind. The clamp keeps the index inside the array. No control gives an empty word, which
  // reads back as no control kind.
  const int control = std::clamp(static_cast<int>(v.control), 0, 3);
  return TypeVerb("monitor", v.name, type) + kControls[control] +
         Format(" hatch %d label %d linethick %d red %d green %d blue %d", v.hatch ? 1 : 0,
                v.label ? 1 : 0, v.lineThickness, v.colour.r, v.colour.g, v.colour.b);
}

MonitorControlValues ControlValuesFor(CMonitorType& type) {
  MonitorControlValues values;
  values.control = type.kind;
  CSim* sim = type.Sim();
  // Captures the type's name rather than the type, since the type can disappear while the dialog
  // is open. It is looked up before editing and again afterwards, and shown is told None when it
  // is no longer found.
  values.editType = [sim, name = type.Name()](std::function<void(MonitorKind)> shown) {
    CObjType* found = sim->FindType(name, kMonitor);
    if (found == nullptr) return shown(MonitorKind::None);
    found->EditTypeProperties([sim, name, shown] {
      const CObjType* again = sim->FindType(name, kMonitor);
      shown(again != nullptr ? KindCast<const CMonitorType>(again)->kind : MonitorKind::None);
    });
  };
  return values;
}

// The settings of each measured molecule type, and the heater's.
std::string ControlParams(const MonitorControlValues& v) {
  // The moltype keyword comes first in each group because the settings after it apply to the
  // record it selects. One record might give: moltype "A" fixt 300 nofixdens 10, followed by
  // power_on 10.
  std::string line;
  for (const MonitorRecordValues& record : v.records) {
    line += "moltype " + Quoted(record.moleculeType);
    // The target is written even when its control is off, so switching a control off does not lose
    // the number.
    line += (record.fixTemperature ? " fixt " : " nofixt ") + FormatG(record.temperature);
    line += (record.fixDensity ? " fixdens " : " nofixdens ") + FormatG(record.density) + " ";
  }
  line += Format(v.active ? "power_on %g" : "power_off %g", v.power);
  return line;
}

}  // namespace

// Starts from the default values with only the name filled in, not from the settings of this type.
void CMonitorType::EditNewType(const std::string& name) {
  MonitorTypeValues values;
  values.name = name;
  AddPreview(values);
  EditAndSubmitType(*m_sim, nullptr, values, CommandFor);
}

void CMonitorType::EditTypePropertiesThen(std::function<void()> closed) {
  EditAndSubmitType(*m_sim, this, ValuesOf(*this), CommandFor, std::move(closed));
}

int CMonitorType::CreateButtonUp() {
  // A click without a drag is left to the base class.
  if (!Dragged(*m_sim)) return CObjType::CreateButtonUp();
  double left = 0, top = 0, right = 0, bottom = 0;
  DraggedRect(*m_sim, left, top, right, bottom);
  // The rectangle is read first, then creation ends before the area check, so a refused rectangle
  // also ends the drag.
  EndCreation(*m_sim);
  if (!HasArea(*m_sim, "monitor", left, top, right, bottom)) return 0;
  MonitorControlValues values = ControlValuesFor(*this);
  // Only the name is given; the control settings of each measured type start at their defaults.
  for (CMolType* moltype : referenced) values.records.push_back({moltype->Name()});
  // The callback may run after this type is gone, so it holds the world by reference and copies of
  // the name and corners, never this.
  CSim& sim = *m_sim;
  AskThen<MonitorControlValues>(
      sim, values,
      [&sim, name = m_name, left, right, top, bottom](const MonitorControlValues& edited) {
        // A new monitor takes fresh ids: none are named.
        if (sim.RunCommand(
                "monitor " + Quoted(name) +
                Format(" xleft %g xright %g ytop %g ybottom %g ", left, right, top, bottom) +
                ControlParams(edited)) != kOk) {
          sim.Host().ShowMessage("Errors or warnings occurred -- see console for details",
                                 MessageButtons::Ok);
        }
      });
  return 0;
}

void CMonitor::EditProperties() {
  MonitorControlValues values = ControlValuesFor(*MonitorType());
  for (const auto& record : records) {
    // A record without a molecule type still gets an entry, with an empty name, so the entries
    // match the records one for one.
    values.records.push_back({record->moltype != nullptr ? record->moltype->Name() : "",
                              record->fixTemperature, record->fixt, record->fixDensity,
                              record->fixdens});
  }
  values.power = powerValue;
  values.active = powerOn >= 0.5;
  // The type's dialog, opened from this one, may remove the monitor.
  AskAbout<CMonitor, MonitorControlValues>(
      *this, values, [](CMonitor& monitor, const MonitorControlValues& edited) {
        // The corners are read when the dialog is accepted, not when it opened, so a monitor moved
        // in the meantime keeps its new place.
        SubmitFromMenu(*monitor.Sim(),
                       "change monitor " + Quoted(monitor.Type()->Name()) +
                           Format(" id %ld xleft %g xright %g ytop %g ybottom %g ", monitor.Id(),
                                  monitor.xleft, monitor.xright, monitor.ytop, monitor.ybottom) +
                           ControlParams(edited));
      });
}

bool CMonitor::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  return RectCorners(*m_sim, xleft, ytop, xright, ybottom, corner1, corner2);
}

void CMonitor::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double newX2,
                                double newY2, double oldX1, double oldY1, double oldX2,
                                double oldY2, bool resized) {
  ApplyTrackedEdges("monitor", *this, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2,
                    resized);
}

const char* MonitorControlDescription(MonitorKind control) {
  static const char* const kDescriptions[] = {
      "This type of monitor is not currently set to control molecules, but just measure them, so "
      "these settings are disabled.",
      "This type of monitor is currently set to just destroy any molecules that touch its "
      "boundary, so the settings below are disabled.",
      "This monitor is currently set to control molecular densities and temperatures as "
      "specified by the settings below.",
      "This type of monitor is currently set to act as a heater/cooler using the settings below, "
      "but does no control of density or temperature.",
  };
  // Indexed by the kind's numeric value like the control words in CommandFor: none, destructor,
  // fixer, heater. A new kind needs an entry in both arrays and a wider clamp.
  return kDescriptions[std::clamp(static_cast<int>(control), 0, 3)];
}

}  // namespace talvex
