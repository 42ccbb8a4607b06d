// Graphs, sliders and textboxes made and edited through their dialogs. Each
// command is built from the dialog's values; the object changes only when
// the command is accepted.
#include <algorithm>

#include "engine/menu_commands.h"
#include "engine/sim.h"
#include "engine/world_dialogs.h"
#include "model/kind_cast.h"
#include "objects/graph.h"
#include "objects/molecule.h"
#include "objects/monitor.h"
#include "objects/piston.h"
#include "objects/slider.h"
#include "objects/text_segments.h"
#include "objects/textbox.h"
#include "objects/wall.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

// Text typed into a dialog goes between double quotes: quotes typed in it
// are dropped, so they can never end it early.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Only the double quote is dropped; other characters pass unchanged, so 5" tube goes out as "5
    // tube".
    if (c != '"') quoted += c;
  }
  return quoted + "\"";
}

// A drag that has made its object: drawing ends, and a run paused for it goes on.
void EndCreation(CSim& sim) {
  sim.Creation().Disarm();
  // Only a Paused run is resumed. Any other run state stays as it is, so finishing a drag does not
  // start a run by itself.
  if (sim.GetRunState() == RunState::Paused) sim.SetRunState(RunState::Running);
}

// The dragged rectangle (nm), left < right and bottom < top.
void DraggedRect(const CSim& sim, double& left, double& top, double& right, double& bottom) {
  // The drag may go in any direction: pressed at (5, 1) and now at (2, 4), it gives left 2, right
  // 5, bottom 1, top 4. Top takes the larger y because y grows upward here.
  const Point a = sim.Creation().down, b = sim.Creation().current;
  left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
}

// A rectangle that snapping or a tiny drag left without area makes nothing.
bool HasArea(CSim& sim, const std::string& kind, double left, double top, double right,
             double bottom) {
  // Both comparisons are strict, so a zero width or height fails. The refusal is written to the
  // history, but ending the drawing is left to the caller.
  if (right > left && top > bottom) return true;
  sim.AddHistoryEntry("A " + kind + " needs some width and height: nothing was made.",
                      HistoryKind::Message);
  sim.Host().RequestRedraw();
  return false;
}

// True while a drag is under way or has just been released. In any other state the CreateButtonUp
// methods here pass the event on to CObjType.
bool Dragged(const CSim& sim) {
  const CreateState state = sim.Creation().state;
  return state == CreateState::Dragging || state == CreateState::Released;
}

// The chooser refers to sim, so it may be used only while that CSim exists. The mask goes through
// to ChooseQuantity untouched.
QuantityChooser ChooserFor(CSim& sim) {
  return
      [&sim](int mask, const std::string& current) { return ChooseQuantity(sim, mask, current); };
}

// ---- Graphs -------------------------------------------------------------------------

std::string GraphParams(const GraphValues& v) {
  // Used for both new and changed graphs; the caller puts the command head in front. Corners use
  // %f, which keeps six decimals: 1234.5678 goes out as 1234.567800, where the %g of the slider
  // command would give 1234.57.
  std::string line =
      "xdata " + Quoted(v.xData) + " ydata " + Quoted(v.yData) + " " +
      Format("xleft %f ytop %f xright %f ybottom %f ", v.left, v.top, v.right, v.bottom);
  // A title or label that is switched off is left out of the line altogether, whatever text its
  // box still holds.
  if (v.hasTitle) line += "title " + Quoted(v.title) + " ";
  if (v.hasXLabel) line += "xlabel " + Quoted(v.xLabel) + " ";
  if (v.hasYLabel) line += "ylabel " + Quoted(v.yLabel) + " ";
  // Clamped before the cast to GraphStyle, so StyleName is not asked about a number outside 0..4:
  // -1 becomes 0 and 7 becomes 4.
  const int style = std::clamp(v.style, 0, 4);
  line += Format("filled %d size %d ", v.filled ? 1 : 0, v.size);
  line += std::string("style ") + CGraph::StyleName(static_cast<GraphStyle>(style)) + " ";
  line += Format("red %d green %d blue %d ", v.colour.r, v.colour.g, v.colour.b);
  return line;
}

// Sets only the two callbacks, which new and existing graphs share. The caller fills in the
// rectangle and, for an existing graph, its present settings.
GraphValues GraphDialogValues(CSim& sim) {
  GraphValues values;
  values.chooseQuantity = ChooserFor(sim);
  values.drawMarker = [](Canvas& canvas, LogicalPoint centre, const GraphValues& v) {
    // The same clamp as in GraphParams, so the marker previewed is of the style that the command
    // will name.
    CGraph::DrawMarker(canvas, centre, static_cast<GraphStyle>(std::clamp(v.style, 0, 4)), v.size,
                       v.filled, v.colour);
  };
  return values;
}

// ---- Sliders ---------------------------------------------------------------------------

std::string SliderParams(const SliderValues& v, double left, double top, double right,
                         double bottom) {
  // The corners come as arguments rather than from the dialog's values: a new slider passes the
  // dragged rectangle, an existing one its present corners.
  std::string line = "data " + Quoted(v.quantity) + " ";
  if (v.hasTitle) line += "title " + Quoted(v.title) + " ";
  return line + Format("xleft %g ytop %g xright %g ybottom %g scalemin %g scalemax %g", left, top,
                       right, bottom, v.scaleMin, v.scaleMax);
}

// The scale as the dialog opens: within the quantity's range.
void FitScale(SliderValues& v, const CSim& sim, bool isNew) {
  // Looks up the quantity already named in v, so that name must be set before the call. If it is
  // not found, quantityFound is false and the units, range and scale stay as they were.
  const std::optional<QuantityInfo> quantity = FindQuantityInfo(sim, v.quantity);
  v.quantityFound = quantity.has_value();
  if (!quantity) return;
  v.units = quantity->units;
  v.rangeMin = quantity->min, v.rangeMax = quantity->max;
  if (isNew) {
    // A new slider starts with the whole range of its quantity.
    v.scaleMin = quantity->min, v.scaleMax = quantity->max;
    return;
  }
  // A quantity's min may be larger than its max, and std::clamp needs its bounds in order. With a
  // range of 0 to 100, a stored scale of -20 to 150 opens as 0 to 100. Each end is clamped alone,
  // so a scale running from 150 down to -20 becomes 100 down to 0 and still runs backwards.
  const double low = std::min(quantity->min, quantity->max);
  const double high = std::max(quantity->min, quantity->max);
  v.scaleMin = std::clamp(v.scaleMin, low, high);
  v.scaleMax = std::clamp(v.scaleMax, low, high);
}

// ---- Monitors ----------------------------------------------------------------------------

MonitorControlValues ControlValuesFor(CMonitorType& type) {
  // Records, power and active keep their defaults here; callers add the records, and an existing
  // monitor also its heater settings.
  MonitorControlValues values;
  values.control = type.kind;
  CSim* sim = type.Sim();
  values.editType = [sim, name = type.Name()] {
    CObjType* found = sim->FindType(name, kMonitor);
    if (found == nullptr) return MonitorKind::None;
    found->EditTypeProperties();
    // Looked up a second time because the dialog may have replaced the type, leaving the earlier
    // pointer stale. A type no longer found under this name counts as None.
    found = sim->FindType(name, kMonitor);
    return found != nullptr ? KindCast<CMonitorType>(found)->kind : MonitorKind::None;
  };
  return values;
}

// The settings of each measured molecule type, and the heater's.
std::string ControlParams(const MonitorControlValues& v) {
  // Each moltype word opens a group, and the settings after it belong to that type. One record may
  // give moltype "A" nofixt 100 fixdens 0.5, followed by power_off 10. Numbers are sent even for
  // settings that are off; the keyword alone carries the on or off.
  std::string line;
  for (const MonitorRecordValues& record : v.records) {
    line += "moltype " + Quoted(record.moleculeType);
    line += (record.fixTemperature ? " fixt " : " nofixt ") + FormatG(record.temperature);
    line += (record.fixDensity ? " fixdens " : " nofixdens ") + FormatG(record.density) + " ";
  }
  // The heater's power closes the line whatever the type's control kind is, and also when there
  // are no records.
  line += Format(v.active ? "power_on %g" : "power_off %g", v.power);
  return line;
}

}  // namespace

// The drawing ends only after the dialog has closed, so a run paused for the drag stays paused
// while the user answers. Cancel ends it too, and the command goes out last, once the run may go
// on.
int CGraphType::CreateButtonUp() {
  if (!Dragged(*m_sim)) return CObjType::CreateButtonUp();
  GraphValues values = GraphDialogValues(*m_sim);
  DraggedRect(*m_sim, values.left, values.top, values.right, values.bottom);
  if (!HasArea(*m_sim, "graph", values.left, values.top, values.right, values.bottom)) {
    EndCreation(*m_sim);
    return 0;
  }
  const std::optional<GraphValues> edited = Ask(m_sim->Host(), values);
  EndCreation(*m_sim);
  if (edited) SubmitFromMenu(*m_sim, "graph " + Quoted(m_name) + " " + GraphParams(*edited));
  return 0;
}

void CGraph::EditProperties() {
  GraphValues values = GraphDialogValues(*m_sim);
  // The graph keeps no separate switches for its title and labels: an empty string means there is
  // none, and the dialog's check values are worked out from that.
  values.hasTitle = !title.empty(), values.title = title;
  values.hasXLabel = !xLabel.empty(), values.xLabel = xLabel;
  values.hasYLabel = !yLabel.empty(), values.yLabel = yLabel;
  values.xData = xData.name, values.yData = yData.name;
  values.style = static_cast<int>(style), values.filled = filled != 0, values.size = size;
  values.colour = {red, green, blue};
  values.left = xleft, values.top = ytop, values.right = xright, values.bottom = ybottom;
  const std::optional<GraphValues> edited = Ask(m_sim->Host(), values);
  if (!edited) return;
  // Every setting is sent again, not just the edited ones, because GraphParams writes the complete
  // description.
  SubmitFromMenu(*m_sim, "change graph " + Quoted(m_type->Name()) + Format(" id %ld ", m_id) +
                             GraphParams(*edited));
}

int CSliderType::CreateButtonUp() {
  if (!Dragged(*m_sim)) return CObjType::CreateButtonUp();
  double left = 0, top = 0, right = 0, bottom = 0;
  DraggedRect(*m_sim, left, top, right, bottom);
  if (!HasArea(*m_sim, "slider", left, top, right, bottom)) {
    EndCreation(*m_sim);
    return 0;
  }
  SliderValues values;
  values.chooseQuantity = ChooserFor(*m_sim);
  // Must run before Ask, so the dialog opens on the full range of whatever quantity a default
  // SliderValues names.
  FitScale(values, *m_sim, true);
  const std::optional<SliderValues> edited = Ask(m_sim->Host(), values);
  EndCreation(*m_sim);
  // OK without a quantity makes nothing, since a slider has to act on something. The drawing has
  // ended by then in either case.
  if (edited && !edited->quantity.empty()) {
    SubmitFromMenu(
        *m_sim, "slider " + Quoted(m_name) + " " + SliderParams(*edited, left, top, right, bottom));
  }
  return 0;
}

void CSlider::EditProperties() {
  SliderValues values;
  values.chooseQuantity = ChooserFor(*m_sim);
  values.hasTitle = hasTitle, values.title = title;
  values.quantity = data.name;
  values.scaleMin = scaleMin, values.scaleMax = scaleMax;
  // The stored quantity and scale must be in values first: the quantity is the lookup key, and the
  // scale is clamped in place.
  FitScale(values, *m_sim, false);
  const std::optional<SliderValues> edited = Ask(m_sim->Host(), values);
  if (!edited || edited->quantity.empty()) return;
  // This dialog does not move the slider, so its present corners go back unchanged.
  SubmitFromMenu(*m_sim, "change slider " + Quoted(m_type->Name()) + Format(" id %ld ", m_id) +
                             SliderParams(*edited, xleft, ytop, xright, ybottom));
}

namespace {

// The Edit Textbox preview: the typed text in the type's font, one pixel in
// from the box's corner.
auto TextPreview(CTextboxType& type) {
  // Captures the type by reference, so the type must outlive the preview. Y grows upward, so
  // subtracting 1 moves the text down. The typed text is encoded first, the same form in which it
  // is sent or kept.
  return [&type](Canvas& canvas, LogicalPoint topLeft, LogicalPoint, const std::string& typed) {
    type.DrawText(canvas, {topLeft.x + 1, topLeft.y - 1}, EncodeText(typed));
  };
}

}  // namespace

// Unlike graphs and sliders, a textbox asks its question here and not in CreateButtonUp. The
// encoded answer waits in pendingText. Cancel returns false and leaves pendingText as it was.
bool CTextboxType::PrepareCreate() {
  TextboxTextValues values;
  values.chooseQuantity = ChooserFor(*m_sim);
  values.editType = [this] { EditTypeProperties(); };
  values.drawPreview = TextPreview(*this);
  const std::optional<TextboxTextValues> edited = Ask(m_sim->Host(), values);
  if (!edited) return false;
  pendingText = EncodeText(edited->text);
  return true;
}

void CTextbox::EditProperties() {
  TextboxTextValues values;
  // The textbox holds encoded text. It is decoded for typing and encoded again for the command,
  // and the two steps must stay paired.
  values.text = DecodeText(text);
  values.chooseQuantity = ChooserFor(*m_sim);
  CObjType* type = m_type;
  values.editType = [type] { type->EditTypeProperties(); };
  values.drawPreview = TextPreview(*KindCast<CTextboxType>(type));
  const std::optional<TextboxTextValues> edited = Ask(m_sim->Host(), values);
  if (!edited) return;
  // The whole line: a corner left out would be supplied as 0.
  SubmitFromMenu(*m_sim, "change textbox " + Quoted(m_type->Name()) +
                             Format(" id %ld xleft %g ytop %g ", m_id, xleft, ytop) + "text \"" +
                             EncodeText(edited->text) + "\"");
}

int CMonitorType::CreateButtonUp() {
  if (!Dragged(*m_sim)) return CObjType::CreateButtonUp();
  double left = 0, top = 0, right = 0, bottom = 0;
  DraggedRect(*m_sim, left, top, right, bottom);
  // Here the drawing ends before the dialog opens, so a paused run goes on while the user answers.
  // The rectangle has to be read first, because it comes from the creation state that this
  // disarms.
  EndCreation(*m_sim);
  if (!HasArea(*m_sim, "monitor", left, top, right, bottom)) return 0;
  MonitorControlValues values = ControlValuesFor(*this);
  // Each referenced molecule type starts with the default record: nothing fixed, 100 K and density
  // 0.
  for (CMolType* moltype : referenced) values.records.push_back({moltype->Name()});
  const std::optional<MonitorControlValues> edited = Ask(m_sim->Host(), values);
  if (!edited) return 0;
  // A new monitor takes fresh ids: none are named.
  if (m_sim->RunCommand(
          "monitor " + Quoted(m_name) +
          Format(" xleft %g xright %g ytop %g ybottom %g ", left, right, top, bottom) +
          ControlParams(*edited)) != kOk) {
    m_sim->Host().ShowMessage("Errors or warnings occurred -- see console for details",
                              MessageButtons::Ok);
  }
  return 0;
}

void CMonitor::EditProperties() {
  MonitorControlValues values = ControlValuesFor(*MonitorType());
  for (const auto& record : records) {
    // Positional again: name, fix temperature, temperature, fix density, density. A record without
    // a molecule type gets an empty name.
    values.records.push_back({record->moltype != nullptr ? record->moltype->Name() : "",
                              record->fixTemperature, record->fixt, record->fixDensity,
                              record->fixdens});
  }
  values.power = powerValue;
  // powerOn is held as a number; 0.5 and above counts as on, so 0.4 opens as off.
  values.active = powerOn >= 0.5;
  const std::optional<MonitorControlValues> edited = Ask(m_sim->Host(), values);
  if (!edited) return;
  SubmitFromMenu(*m_sim, "change monitor " + Quoted(m_type->Name()) +
                             Format(" id %ld xleft %g xright %g ytop %g ybottom %g ", m_id, xleft,
                                    xright, ytop, ybottom) +
                             ControlParams(*edited));
}

// Forgets a rest position still waiting to be placed, so that the next button release is taken as
// the end of a new rectangle.
bool CPistonType::PrepareCreate() {
  placingRest = false;
  return true;
}

// May run twice for one piston. The first release stores the dragged rectangle in the drawn
// members and asks about the rest position. If the user wants to draw it, placingRest is set and
// the next release comes back here to finish the command.
int CPistonType::CreateButtonUp() {
  CreationState& creation = m_sim->Creation();
  if (placingRest) {
    // The click places the rest rectangle's top-left corner.
    placingRest = false;
    EndCreation(*m_sim);
    // The rest corner is where the button went down, so moving the mouse before letting go does
    // not shift it.
    SubmitFromMenu(
        *m_sim, "piston " + Quoted(m_name) +
                    Format(" xleft %g ytop %g xright %g ybottom %g xlrest %g ytrest %g", drawnLeft,
                           drawnTop, drawnRight, drawnBottom, creation.down.x, creation.down.y));
    return 0;
  }
  if (!Dragged(*m_sim)) return CObjType::CreateButtonUp();
  DraggedRect(*m_sim, drawnLeft, drawnTop, drawnRight, drawnBottom);
  if (!HasArea(*m_sim, "piston", drawnLeft, drawnTop, drawnRight, drawnBottom)) {
    EndCreation(*m_sim);
    return 0;
  }
  // Cancel gives no values, so the answer of a default PistonRestValues stands in for it.
  if (Ask(m_sim->Host(), PistonRestValues{}).value_or(PistonRestValues{}).answer ==
      PistonRestAnswer::DrawRestPosition) {
    placingRest = true;
    // Armed again without EndCreation, so drawing stays on for the second click and a paused run
    // stays paused until then.
    creation.state = CreateState::Armed;
    return 0;
  }
  EndCreation(*m_sim);
  // The rest corner is the rectangle's own top-left corner, so the piston rests where it was
  // drawn.
  SubmitFromMenu(*m_sim,
                 "piston " + Quoted(m_name) +
                     Format(" xleft %g ytop %g xright %g ybottom %g xlrest %g ytrest %g", drawnLeft,
                            drawnTop, drawnRight, drawnBottom, drawnLeft, drawnTop));
  return 0;
}

}  // namespace talvex
