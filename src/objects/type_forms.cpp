/*
 * Builds the property dialogs of the simulation's types as data: each function fills a Form once,
 * on its first call, and returns a reference to that one static object. A row ties a widget to a
 * member of a values struct, and its keyword names the row of the type's command table that
 * supplies the limits, so dialog and command agree on the range. Where one row depends on another,
 * callbacks work on the values struct they are handed. The forms are const and hold no edited
 * state, so dialog after dialog can share them.
 */
#include "objects/type_forms.h"

#include <algorithm>
#include <cctype>

#include "objects/form_parts.h"
#include "objects/molecule.h"
#include "objects/monitor.h"
#include "objects/piston.h"
#include "objects/wall.h"

namespace talvex {

using namespace form_parts;

namespace {

// The one help topic of all seven forms.
constexpr std::string_view kHelp = "building";

}  // namespace

const Form<MoleculeTypeValues>& MoleculeTypeForm() {
  using V = MoleculeTypeValues;
  // WithLimits wraps the finished literal because limits are looked up by keyword in .table. A row
  // without a keyword, such as the line thickness here, has to bring its own.
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Edit Molecule Type Properties",
      .helpTopic = kHelp,
      .table = CMolType::TypeTable(),
      .fields = {
          TypeName<V>(),
          {.info = NumberInfo("Mass (amu):", 3, "Mass"), .member = &V::mass, .keyword = kw::mass},
          {.info = NumberInfo("Radius (nm):", 3, "Radius"),
           .member = &V::radius,
           .keyword = kw::radius},
          {.info = NumberInfo("Formation energy (kJ/mol):", 3, "FormationEnergy"),
           .member = &V::formationEnergy,
           .keyword = kw::form_energy},
          // A fraction of the radius: the command's own row counts pixels.
          {.info =
               [] {
                 FieldInfo info =
                     NumberInfo("Line thickness (fraction of radius):", 2, "LineThickness");
                 // Capped at 1, a line as thick as the whole radius: 0.25 on a radius of 0.2 nm
                 // means 0.05 nm. The row has no keyword because the command's pixel limits would
                 // not fit a fraction.
                 info.max = 1;
                 return info;
               }(),
           .member = &V::lineThickness},
          {.info = WidgetInfo(FieldWidget::Colour, "Fill colour:", "Fill"), .member = &V::fill},
          {.info = WidgetInfo(FieldWidget::Colour, "Line colour:", "Line"), .member = &V::line},
          Preview<V>("Preview (as in the view):"),
          RenameNote<V>(),
      }});
  return form;
}

const Form<WallTypeValues>& WallTypeForm() {
  using V = WallTypeValues;
  // Both radio pairs bind a bool that is true for the first label, hence firstChoiceIsOn:
  // systemTemperature selects "Use current system temperature" and thermal selects "Thermal".
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Edit Wall Type Properties",
      .helpTopic = kHelp,
      .table = CWallType::TypeTable(),
      .fields =
          {
              TypeName<V>(),
              {.info =
                   ChoiceInfo(FieldWidget::Radio, "Temperature:",
                              {"Use current system temperature", "Use this special temperature"},
                              "TemperatureChoice"),
               .member = &V::systemTemperature,
               .firstChoiceIsOn = true},
              {.info = NumberInfo("Special temperature (K):", 1, "Temperature"),
               .member = &V::temperature,
               .keyword = kw::temperature},
              {.info = ChoiceInfo(FieldWidget::Radio, "Molecules bounce:", {"Thermal", "Elastic"},
                                  "Bounce"),
               .member = &V::thermal,
               .firstChoiceIsOn = true},
              {.info = WidgetInfo(FieldWidget::Whole, "Line thickness (pixels):", "LineThickness"),
               .member = &V::lineThickness,
               .keyword = kw::linethick},
              {.info = WidgetInfo(FieldWidget::Colour, "Line colour:", "Line"), .member = &V::line},
              Preview<V>("Preview:"),
              RenameNote<V>(),
          },
      // Typing a special temperature chooses it.
      .derive =
          [](V& v, std::string_view changed) {
            // The string must match the name given to the temperature row above. Only the switch
            // is set, so going back to the system temperature leaves the typed number in place.
            if (changed == "Temperature") v.systemTemperature = false;
          },
  });
  return form;
}

const Form<PistonTypeValues>& PistonTypeForm() {
  using V = PistonTypeValues;
  // The two bools here have no firstChoiceIsOn, so the second label stands for true: "Moves
  // horizontally" for horizontal, "Spring" for spring. The pressure row is one number with two
  // meanings, so its label and limits are worked out from spring.
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Edit Piston Type Properties",
      .helpTopic = kHelp,
      .table = CPistonType::TypeTable(),
      .fields =
          {
              TypeName<V>(),
              {.info = WidgetInfo(FieldWidget::Choice, "Wall type of its edges:", "WallType"),
               .member = &V::wallType,
               .choicesFrom = &V::wallTypes},
              {.info = ChoiceInfo(FieldWidget::Choice, "Direction:",
                                  {"Moves vertically", "Moves horizontally"}, "Direction"),
               .member = &V::horizontal},
              {.info = NumberInfo("Mass (amu):", 1, "Mass"),
               .member = &V::mass,
               .keyword = kw::mass},
              {.info = ChoiceInfo(FieldWidget::Choice,
                                  "Driven by:", {"Constant pressure", "Spring"}, "Drive"),
               .member = &V::spring},
              // A constant pressure may pull (down to -1 N/m); a spring only pushes back.
              {.info = NumberInfo("Pressure:", 4, "Pressure"),
               .member = &V::pressure,
               .keyword = kw::const_press,
               .text =
                   [](const V& v) {
                     return std::string(v.spring ? "Spring, force constant (N/m per nm):"
                                                 : "Constant pressure (N/m):");
                   },
               .limits =
                   [](const V& v) {
                     // Must pick the same table row as derive below, or the clamp there could
                     // leave a number that this row refuses.
                     return RowLimits(CPistonType::TypeTable(),
                                      v.spring ? kw::spring_press : kw::const_press);
                   }},
              {.info = NumberInfo("Damping constant (1/ns):", 1, "Damping"),
               .member = &V::damping,
               .keyword = kw::damp_const},
              RenameNote<V>(),
          },
      .derive =
          [](V& v, std::string_view changed) {
            // Only a change of drive swaps the limits under the present number; after other edits
            // it stays as typed.
            if (changed != "Drive") return;
            const FieldLimits limits =
                RowLimits(CPistonType::TypeTable(), v.spring ? kw::spring_press : kw::const_press);
            // Relies on v.spring already holding the new choice. With limits of 0 to 10, for
            // example, -0.5 would become 0 and 4 would stay 4.
            v.pressure = std::clamp(v.pressure, limits.min, limits.max);
          },
  });
  return form;
}

const Form<MonitorTypeValues>& MonitorTypeForm() {
  using V = MonitorTypeValues;
  // Control has four states, so it goes through choiceOf and choose instead of a bool member. The
  // casts make a label's position, counted from 0, the enum value: "Density fixer" is stored as
  // MonitorKind 2. The labels must therefore stay in the order of the enum's values.
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Edit Monitor Type Properties",
      .helpTopic = kHelp,
      .table = CMonitorType::TypeTable(),
      .fields = {
          TypeName<V>(),
          {.info = ChoiceInfo(FieldWidget::Choice, "Control:",
                              {"Measure only", "Destructor", "Density fixer", "Heater"}, "Control"),
           .choiceOf = [](const V& v) { return static_cast<int>(v.control); },
           .choose = [](V& v, int choice) { v.control = static_cast<MonitorKind>(choice); }},
          {.info = WidgetInfo(FieldWidget::Check, "Hatch the inside", "Hatch"),
           .member = &V::hatch},
          {.info = WidgetInfo(FieldWidget::Check, "Show the monitor's name", "Label"),
           .member = &V::label},
          {.info = WidgetInfo(FieldWidget::Whole, "Line thickness (pixels):", "LineThickness"),
           .member = &V::lineThickness,
           .keyword = kw::linethick},
          {.info = WidgetInfo(FieldWidget::Colour, "Colour:", "Colour"), .member = &V::colour},
          Preview<V>("Preview:"),
          RenameNote<V>(),
      }});
  return form;
}

const Form<TextboxTypeValues>& TextboxTypeForm() {
  using V = TextboxTypeValues;
  static const Form<V> form = WithLimits(
      Form<V>{.title = "Edit Textbox Type Properties",
              .helpTopic = kHelp,
              .fields = {
                  TypeName<V>(),
                  {.info = WidgetInfo(FieldWidget::Font, "Font:", "Font"), .member = &V::font},
                  // Sizes a reader can use; the command's row allows any byte.
                  {.info =
                       [] {
                         FieldInfo info = WidgetInfo(FieldWidget::Whole, "Size (points):", "Size");
                         // This form names no command table, so the row carries its own range.
                         info.min = 4, info.max = 72;
                         return info;
                       }(),
                   .member = &V::size},
                  {.info = WidgetInfo(FieldWidget::Preview, "Example:", "preview"),
                   .draw =
                       [](const V& v, Canvas& canvas, LogicalPoint a, LogicalPoint) {
                         Font font;
                         font.face = v.font;
                         // Multiplies before dividing because both are integers: 12 points give
                         // 1200 / 72 = 16, while 12 / 72 first would give 0. The smallest size, 4,
                         // gives 5 and the largest, 72, gives 100.
                         font.height = v.size * 100 / 72;  // points to hundredths of an inch
                         // Logical y runs upwards, so subtracting 4 moves the text down from a.
                         canvas.Text({a.x + 4, a.y - 4}, "Temperature: 300 K", font, Color{});
                       }},
                  RenameNote<V>(),
              }});
  return form;
}

const Form<TypeNameValues>& TypeNameForm() {
  using V = TypeNameValues;
  // The title depends on the values because one form serves several kinds: the word "graph" gives
  // "Graph Type Properties".
  static const Form<V> form = WithLimits(Form<V>{
      .helpTopic = kHelp,
      .fields = {TypeName<V>()},
      .titleOf =
          [](const V& v) {
            std::string title = v.kindWord;
            if (!title.empty()) {
              // toupper is undefined for negative values other than EOF, and char may be signed,
              // so the letter passes through unsigned char.
              title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
            }
            return title + " Type Properties";
          },
  });
  return form;
}

const Form<NeedWallsValues>& NeedWallsForm() {
  // A plain question without fields or table, so there are no limits to look up.
  static const Form<NeedWallsValues> form{
      .title = "Need Walls to Make Pistons",
      .intro =
          "The edges of a piston behave like walls, so a piston type needs a wall type. "
          "There is none yet: make one now?",
      .helpTopic = kHelp,
      .okLabel = "Invent Wall Type",
  };
  return form;
}

}  // namespace talvex
