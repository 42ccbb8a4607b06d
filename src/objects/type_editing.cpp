/*
 * Carries a type's settings into a dialog and turns the confirmed answer into an objtype command
 * line; the type's own fields are not written here. NewTypeOf starts from default values under a
 * proposed name, while the EditTypeProperties methods start from ValuesOf. Both routes meet in
 * EditAndSubmit, which asks, checks the answer and submits the CommandFor overload that matches
 * the values' type. A kind with settings therefore needs its values struct, ValuesOf and
 * CommandFor to agree on the same set of fields. Kinds with nothing but a name use EditName or
 * just show a message.
 */
#include "objects/type_editing.h"

#include <algorithm>
#include <cmath>

#include "engine/menu_commands.h"
#include "engine/sim.h"
#include "objects/graph.h"
#include "objects/molecule.h"
#include "objects/monitor.h"
#include "objects/piston.h"
#include "objects/slider.h"
#include "objects/textbox.h"
#include "objects/wall.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

// "objtype KIND " for a new type or a renamed copy, "change objtype KIND "
// for the type itself.
std::string Verb(const char* kindWord, const std::string& name, const CObjType* type) {
  // Keeping the name "Box" on a mol type gives: change objtype mol name "Box". Typing "Box2"
  // instead gives: objtype mol name "Box2", which leaves the old type as it was. A null type also
  // takes the second form.
  const bool change = type != nullptr && type->Name() == name;
  return std::string(change ? "change objtype " : "objtype ") + kindWord + " name \"" + name + "\"";
}

// ---- Each kind's values and command ---------------------------------------------

// The previews: a molecule at the view's scale, a monitor as the view draws it.
void AddPreview(MoleculeTypeValues& values, const CSim& sim) {
  // The scale is copied into the callback, so the preview keeps the scale the view had when the
  // dialog was prepared.
  const double scale = sim.Mapping().Scale();
  values.drawPreview = [scale](Canvas& canvas, LogicalPoint a, LogicalPoint b,
                               const MoleculeTypeValues& v) {
    // The radius is capped at 2000 so that a huge typed value cannot ask for an enormous sprite.
    // At scale 100, radius 0.25 gives 25 and a diameter of 50; line thickness 0.5 then gives 12,
    // as 12.5 is cut to a whole number.
    const auto radius = static_cast<int32_t>(std::min(2000.0, std::trunc(scale * v.radius)));
    const int32_t d = 2 * radius, l = static_cast<int32_t>(radius * v.lineThickness);
    const std::unique_ptr<Canvas> sprite = CMolType::MakeSprite(canvas, d, l, v.fill, v.line);
    // The blit takes the sprite's top-left corner, so the box's centre is shifted left and, with y
    // growing upwards, up by one radius.
    canvas.Blit(*sprite, {(a.x + b.x) / 2 - radius, (a.y + b.y) / 2 + radius}, RasterMode::And);
  };
}

void AddPreview(WallTypeValues& values) {
  values.drawPreview = [](Canvas& canvas, LogicalPoint a, LogicalPoint b, const WallTypeValues& v) {
    // The margin is set in pixels and converted, so it looks the same whatever the canvas's
    // logical units are.
    const int32_t inset = canvas.PixelsToLogical(12);
    const int32_t y = (a.y + b.y) / 2;
    canvas.Line({a.x + inset, y}, {b.x - inset, y}, CWallType::WallPen(v.line, v.lineThickness));
  };
}

void AddPreview(MonitorTypeValues& values) {
  values.drawPreview = [](Canvas& canvas, LogicalPoint a, LogicalPoint b,
                          const MonitorTypeValues& v) {
    // The label shows the type name as typed so far with ":1" after it, like a first object of the
    // type; with the label off an empty string is passed.
    CMonitorType::DrawMonitor(canvas, {a.x + 15, a.y - 15}, {b.x - 15, b.y + 15}, v.colour,
                              v.lineThickness, v.hatch, v.label ? v.name + ":1" : "", 0);
  };
}

// The values are given by position, so their order must follow the fields of MoleculeTypeValues.
// The preview is added afterwards because it needs the scale of the type's simulation.
MoleculeTypeValues ValuesOf(const CMolType& t) {
  MoleculeTypeValues values{t.Name(),
                            t.mass,
                            t.radius,
                            t.formationEnergy,
                            t.lineThickness,
                            {t.fillRed, t.fillGreen, t.fillBlue},
                            {t.lineRed, t.lineGreen, t.lineBlue},
                            {}};
  AddPreview(values, *t.Sim());
  return values;
}

// The colour parts are written with %d and the physical values with %g, which keeps six
// significant digits: 1.23456789 goes into the command as 1.23457.
std::string CommandFor(const MoleculeTypeValues& v, const CObjType* type) {
  return Verb("mol", v.name, type) +
         Format(
             " mass %g radius %g form_energy %g linethick %g fillred %d fillgreen %d fillblue "
             "%d linered %d linegreen %d lineblue %d",
             v.mass, v.radius, v.formationEnergy, v.lineThickness, v.fill.r, v.fill.g, v.fill.b,
             v.line.r, v.line.g, v.line.b);
}

WallTypeValues ValuesOf(const CWallType& t) {
  WallTypeValues values;
  values.name = t.Name();
  values.lineThickness = t.lineThickness;
  // The dialog's two flags are the opposites of the type's ownTemperature and elastic. The
  // temperature is copied even when the system's is in use, so the dialog has a number to show if
  // the choice is switched.
  values.systemTemperature = !t.ownTemperature, values.temperature = t.temperature;
  values.thermal = !t.elastic;
  values.line = {t.lineRed, t.lineGreen, t.lineBlue};
  AddPreview(values);
  return values;
}

std::string CommandFor(const WallTypeValues& v, const CObjType* type) {
  return Verb("wall", v.name, type) + Format(" linethick %d", v.lineThickness) +
         (v.systemTemperature ? std::string(" system_thermal")
                              : Format(" temperature %g", v.temperature)) +
         (v.thermal ? " thermal" : " elastic") +
         Format(" linered %d linegreen %d lineblue %d", v.line.r, v.line.g, v.line.b);
}

// Collects the choices for a piston's wall type in the order of the simulation's type list;
// NewTypeOf preselects the first.
std::vector<std::string> WallTypeNames(const CSim& sim) {
  std::vector<std::string> names;
  for (int index = 0; index < sim.TypeCount(); ++index) {
    if (sim.TypeAt(index)->Category() == kWall) names.push_back(sim.TypeAt(index)->Name());
  }
  return names;
}

// The dialog has a single pressure, filled from springPress or constPress according to the spring
// flag; CommandFor uses the same flag to choose the keyword. A piston type without a wall type
// gets an empty name, which EditAndSubmit refuses to submit.
PistonTypeValues ValuesOf(const CPistonType& t, const CSim& sim) {
  return {t.Name(),
          WallTypeNames(sim),
          t.wallType != nullptr ? t.wallType->Name() : std::string(),
          t.horizontal,
          t.mass,
          t.spring,
          t.spring ? t.springPress : t.constPress,
          t.dampConst};
}

std::string CommandFor(const PistonTypeValues& v, const CObjType* type) {
  return Verb("piston", v.name, type) + " walltype \"" + v.wallType + "\" " +
         (v.horizontal ? "horizontal " : "vertical ") + Format("mass %g ", v.mass) +
         (v.spring ? "spring_press " : "const_press ") + Format("%g", v.pressure) +
         Format(" damp_const %g", v.damping);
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

std::string CommandFor(const MonitorTypeValues& v, const CObjType* type) {
  // The table is indexed by the control's numeric value, so its order must match that enumeration.
  // Value 0 adds no word, and the clamp keeps an out-of-range value inside the four entries.
  static const char* const kControls[] = {"", " destructor", " fixer", " heater"};
  const int control = std::clamp(static_cast<int>(v.control), 0, 3);
  return Verb("monitor", v.name, type) + kControls[control] +
         Format(" hatch %d label %d linethick %d red %d green %d blue %d", v.hatch ? 1 : 0,
                v.label ? 1 : 0, v.lineThickness, v.colour.r, v.colour.g, v.colour.b);
}

TextboxTypeValues ValuesOf(const CTextboxType& t) { return {t.Name(), t.font, t.size}; }

std::string CommandFor(const TextboxTypeValues& v, const CObjType* type) {
  return Verb("textbox", v.name, type) + " font \"" + v.font + "\"" + Format(" size %d", v.size);
}

// A font face is written between double quotes too.
bool AcceptFontFace(CSim& sim, const std::string& font) {
  // A quote inside the name would end the quoted font argument early in the command.
  if (!font.empty() && font.find('"') == std::string::npos) return true;
  sim.Host().ShowMessage("A font name must not be empty or contain double quotes.",
                         MessageButtons::Ok);
  return false;
}

// The dialog of type (nullptr for a new one) on values; on OK its command.
template <class Values>
void EditAndSubmit(CSim& sim, const CObjType* type, Values values) {
  // A null type marks a new one. The values are taken by copy because they are changed here and
  // then moved into the dialog.
  values.isNew = type == nullptr;
  const std::optional<Values> edited = Ask(sim.Host(), std::move(values));
  // A cancelled dialog returns no value and ends quietly, while AcceptTypeName shows its own
  // message. Either way nothing is submitted and the edits are dropped.
  if (!edited || !AcceptTypeName(sim, edited->name, type)) return;
  // The check is made at compile time because the other values structs need not have a font
  // member.
  if constexpr (std::is_same_v<Values, TextboxTypeValues>) {
    if (!AcceptFontFace(sim, edited->font)) return;
  }
  if constexpr (std::is_same_v<Values, PistonTypeValues>) {
    if (edited->wallType.empty()) return;  // no wall type chosen: nothing to make
  }
  SubmitFromMenu(sim, CommandFor(*edited, type));
}

void EditName(CSim& sim, const char* kindWord, const CObjType* type, const std::string& name) {
  // The answer passes the same name check as the full dialogs, but the command carries nothing
  // beyond the kind and the name.
  const std::optional<TypeNameValues> edited = Ask(sim.Host(), TypeNameValues{kindWord, name});
  if (!edited || !AcceptTypeName(sim, edited->name, type)) return;
  if (type != nullptr && edited->name == type->Name()) return;  // nothing else to change
  SubmitFromMenu(sim, std::string("objtype ") + kindWord + " name \"" + edited->name + "\"");
}

}  // namespace

// Passing self lets a type keep its own name. For a new type self is null, so a name found on any
// existing type is refused.
bool AcceptTypeName(CSim& sim, const std::string& name, const CObjType* self) {
  const char* problem = nullptr;
  if (name.empty()) {
    problem = "A type needs a name.";
  } else if (name.find('"') != std::string::npos) {
    problem = "A type name must not contain double quotes.";
  } else if (const CObjType* other = sim.FindType(name); other != nullptr && other != self) {
    // This message is built and shown at once because it includes the name; the fixed messages
    // share the call at the end.
    sim.Host().ShowMessage(
        "There is already a type called \"" + name + "\"; please choose another name.",
        MessageButtons::Ok);
    return false;
  }
  if (problem == nullptr) return true;
  sim.Host().ShowMessage(problem, MessageButtons::Ok);
  return false;
}

void NewTypeOf(CSim& sim, int category) {
  // The range check must come first, since category indexes kKinds on the next line.
  if (category < 0 || category >= kCategoryCount) return;
  const std::string name = sim.MakeUniqueTypeName(kKinds[category].nameBase);
  UiHost& host = sim.Host();
  switch (category) {
    case kMolecule: {
      MoleculeTypeValues values;
      values.name = name;
      AddPreview(values, sim);
      EditAndSubmit(sim, nullptr, values);
      return;
    }
    case kWall: {
      WallTypeValues values;
      values.name = name;
      AddPreview(values);
      EditAndSubmit(sim, nullptr, values);
      return;
    }
    case kPiston: {
      PistonTypeValues values;
      values.name = name;
      values.wallTypes = WallTypeNames(sim);
      if (values.wallTypes.empty()) {
        // Declining the question ends the piston too. Otherwise the wall type's dialog runs first,
        // and the names are read again because it may have been cancelled or its name refused. The
        // piston's name was proposed before that dialog, so AcceptTypeName later catches a clash
        // with the new wall type.
        if (!Ask(host, NeedWallsValues{})) return;
        NewTypeOf(sim, kWall);
        values.wallTypes = WallTypeNames(sim);
        if (values.wallTypes.empty()) return;
      }
      // Preselecting the first wall type means that accepting the dialog unchanged still names a
      // valid one.
      values.wallType = values.wallTypes.front();
      EditAndSubmit(sim, nullptr, values);
      return;
    }
    case kMonitor: {
      MonitorTypeValues values;
      values.name = name;
      AddPreview(values);
      EditAndSubmit(sim, nullptr, values);
      return;
    }
    case kTextbox: {
      TextboxTypeValues values;
      values.name = name;
      EditAndSubmit(sim, nullptr, values);
      return;
    }
    // Categories without a case above, such as graphs and sliders, are asked for a name alone.
    default: EditName(sim, CObjType::KindWord(category), nullptr, name); return;
  }
}

// ---- Type Properties of each kind -------------------------------------------------------

void CMolType::EditTypeProperties() { EditAndSubmit(*m_sim, this, ValuesOf(*this)); }

void CWallType::EditTypeProperties() { EditAndSubmit(*m_sim, this, ValuesOf(*this)); }

void CPistonType::EditTypeProperties() {
  PistonTypeValues values = ValuesOf(*this, *m_sim);
  // Unlike NewTypeOf, this does not offer to make a wall type; it reports the lack and leaves the
  // piston type unchanged.
  if (values.wallTypes.empty()) {
    m_sim->Host().ShowMessage("No wall types defined; cannot make a new piston type",
                              MessageButtons::Ok);
    return;
  }
  EditAndSubmit(*m_sim, this, values);
}

void CMonitorType::EditTypeProperties() { EditAndSubmit(*m_sim, this, ValuesOf(*this)); }

void CTextboxType::EditTypeProperties() { EditAndSubmit(*m_sim, this, ValuesOf(*this)); }

void CGraphType::EditTypeProperties() {
  m_sim->Host().ShowMessage("No type properties to edit for graphs", MessageButtons::Ok);
}

void CSliderType::EditTypeProperties() {
  m_sim->Host().ShowMessage("No type properties to edit for sliders", MessageButtons::Ok);
}

}  // namespace talvex
