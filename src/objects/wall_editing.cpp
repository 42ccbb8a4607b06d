// A wall type's dialog, a wall's Properties and its tracker (a handle on each end).
#include "engine/ask_then.h"
#include "objects/editing_support.h"
#include "objects/wall.h"

namespace talvex {
namespace {

void AddPreview(WallTypeValues& values) {
  // The callback is handed the values to draw instead of capturing them, so it can show edits not
  // yet submitted. It uses the same WallPen as the view and stops 12 device pixels short of each
  // side, at mid height.
  values.drawPreview = [](Canvas& canvas, LogicalPoint a, LogicalPoint b, const WallTypeValues& v) {
    const int32_t inset = canvas.PixelsToLogical(12);
    const int32_t y = (a.y + b.y) / 2;
    canvas.Line({a.x + inset, y}, {b.x - inset, y}, CWallType::WallPen(v.line, v.lineThickness));
  };
}

WallTypeValues ValuesOf(const CWallType& t) {
  WallTypeValues values;
  values.name = t.Name();
  values.lineThickness = t.lineThickness;
  // The dialog's flags are the opposites of the type's: ownTemperature turns into
  // systemTemperature here, and elastic into thermal below.
  values.systemTemperature = !t.ownTemperature, values.temperature = t.temperature;
  values.thermal = !t.elastic;
  values.line = {t.lineRed, t.lineGreen, t.lineBlue};
  AddPreview(values);
  return values;
}

std::string CommandFor(const WallTypeValues& v, const CObjType* type) {
  // Sends either system_thermal or a temperature, not both, since the temperature keyword also
  // selects the type's own. After the verb, default values give "linethick 2 system_thermal
  // thermal linered 0 linegreen 0 lineblue 255".
  return TypeVerb("wall", v.name, type) + Format(" linethick %d", v.lineThickness) +
         (v.systemTemperature ? std::string(" system_thermal")
                              : Format(" temperature %g", v.temperature)) +
         (v.thermal ? " thermal" : " elastic") +
         Format(" linered %d linegreen %d lineblue %d", v.line.r, v.line.g, v.line.b);
}

}  // namespace

void CWallType::EditNewType(const std::string& name) {
  WallTypeValues values;
  values.name = name;
  AddPreview(values);
  // Passes nullptr because no type exists yet; the other values keep the struct's defaults.
  EditAndSubmitType(*m_sim, nullptr, values, CommandFor);
}

void CWallType::EditTypePropertiesThen(std::function<void()> closed) {
  EditAndSubmitType(*m_sim, this, ValuesOf(*this), CommandFor, std::move(closed));
}

void CWall::EditProperties() {
  WallValues values{x1, y1, x2, y2, m_sim->GridOn(), m_sim->Params().gridsize, {}};
  values.gridSettings = GridSettingsFor(*m_sim);
  AskAbout<CWall, WallValues>(*this, values, [](CWall& wall, const WallValues& edited) {
    // OK submits no command unless a coordinate has moved, with 1e-20 nm as the tolerance.
    if (!Moved(wall.x1, edited.x1, 1e-20) && !Moved(wall.y1, edited.y1, 1e-20) &&
        !Moved(wall.x2, edited.x2, 1e-20) && !Moved(wall.y2, edited.y2, 1e-20)) {
      return;
    }
    SubmitFromMenu(*wall.Sim(),
                   ChangeLine("wall", wall) + Format("x1 %g y1 %g x2 %g y2 %g", edited.x1,
                                                     edited.y1, edited.x2, edited.y2));
  });
}

Tracker CWall::NewTracker() const { return Tracker{TrackerHandles::Ends, true}; }

bool CWall::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  corner1 = m_sim->Mapping().ToView(x1, y1);
  corner2 = m_sim->Mapping().ToView(x2, y2);
  return true;
}

void CWall::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double newX2, double newY2,
                             double oldX1, double oldY1, double oldX2, double oldY2, bool resized) {
  // left and top carry end 1, right and bottom end 2, so left may be greater than right. The new
  // ends go out as a change command instead of being stored here.
  const Edges ends = TrackedEdges({x1, y1, x2, y2}, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2,
                                  oldY2, resized);
  m_sim->RunCommand("change wall \"" + m_type->Name() +
                    Format("\" id %ld x1 %g y1 %g x2 %g y2 %g", m_id, ends.left, ends.top,
                           ends.right, ends.bottom));
}

}  // namespace talvex
