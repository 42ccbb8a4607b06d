/*
 * Describes the dialogs for molecules, walls, pistons, a piston's rest position and drawing
 * molecules. Each function builds its form once, in a static local, and returns a reference to
 * that shared constant. Fields tie a label and a name to a member of the values struct, and derive
 * receives the name of what changed, or kFormOpening, to bring dependent members up to date. The
 * names given to the fields must therefore match the strings that derive compares. Forms work on
 * the values only; whatever needs the simulation comes in through callbacks stored there.
 */
#include "objects/object_forms.h"

#include <cmath>
#include <numbers>

#include "objects/form_parts.h"
#include "objects/molecule.h"
#include "objects/piston.h"
#include "objects/wall.h"

namespace talvex {

using namespace form_parts;

namespace {

constexpr std::string_view kHelp = "building";
// Multiply radians by this to get degrees, divide degrees by it to get radians.
constexpr double kDegrees = 180 / std::numbers::pi;

// Puts wall and piston coordinates in one group with the same number format. The molecule form
// spells out its own position fields because it passes 4 where this passes 3.
FieldInfo Position(std::string_view label, std::string_view name) {
  return InGroup(NumberInfo(label, 3, name), "Position");
}

// Angles run counterclockwise from the positive x axis: speed 100 at 90 degrees gives vx about 0
// and vy 100, and at 180 degrees vx -100 and vy about 0.
void VelocityFromPolar(MoleculeValues& v) {
  const double angle = v.direction / kDegrees;
  v.vx = v.speed * std::cos(angle);
  v.vy = v.speed * std::sin(angle);
}

}  // namespace

// Speed and direction are only working values: the change command carries vx and vy. Whatever sets
// speed or direction must therefore go on to call VelocityFromPolar, or the edit would show in the
// dialog and be lost on OK.
const Form<MoleculeValues>& MoleculeForm() {
  using V = MoleculeValues;
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Molecule Properties",
      .helpTopic = kHelp,
      .table = CMol::Table(),
      .fields =
          {
              {.info = InGroup(NumberInfo("x (nm):", 4, "x"), "Position"),
               .member = &V::x,
               .keyword = kw::x},
              {.info = InGroup(NumberInfo("y (nm):", 4, "y"), "Position"),
               .member = &V::y,
               .keyword = kw::y},
              {.info = InGroup(NumberInfo("vx (m/s):", 2, "vx"), "Velocity"),
               .member = &V::vx,
               .keyword = kw::vx},
              {.info = InGroup(NumberInfo("vy (m/s):", 2, "vy"), "Velocity"),
               .member = &V::vy,
               .keyword = kw::vy},
              {.info = InGroup(NumberInfo("Speed (m/s):", 2, "Speed"), "Velocity"),
               .member = &V::speed,
               .keyword = kw::speed_fixed},
              {.info = InGroup(NumberInfo("Direction (°):", 2, "Direction"), "Velocity"),
               .member = &V::direction,
               .keyword = kw::direction_fixed},
              {.info = InGroup(
                   WidgetInfo(FieldWidget::Button, "New Random Direction", "RandomDirection"),
                   "Velocity"),
               .press =
                   [](V& v, std::function<void()> done) {
                     // The comma keeps both steps under the if. Speed is left alone, so the
                     // molecule turns without getting faster or slower. done is called even when
                     // no callback is set, so the press is still reported as finished.
                     if (v.randomDirection) v.direction = v.randomDirection(), VelocityFromPolar(v);
                     done();
                   }},
              {.info = InGroup(ChoiceInfo(FieldWidget::Radio, "Thermal speed:",
                                          {"at the system temperature", "at this temperature"},
                                          "ThermalChoice"),
                               "Thermal speed"),
               .member = &V::thermalAtSystem,
               .firstChoiceIsOn = true},
              {.info = InGroup(NumberInfo("Temperature (K):", 1, "ThermalTemperature"),
                               "Thermal speed"),
               .member = &V::thermalTemperature,
               .keyword = kw::speed_thermal},
              {.info = InGroup(WidgetInfo(FieldWidget::Button, "New Thermal Speed", "ThermalSpeed"),
                               "Thermal speed"),
               .press =
                   [](V& v, std::function<void()> done) {
                     if (v.thermalSpeed) {
                       // The radio choice picks the temperature: the system's, or the one typed
                       // below it. The direction is kept, so only the length of the velocity
                       // changes, and the components are then recomputed from it.
                       v.speed = v.thermalSpeed(v.thermalAtSystem ? v.systemTemperature
                                                                  : v.thermalTemperature);
                       VelocityFromPolar(v);
                     }
                     done();
                   }},
          },
      // The speed and direction, and the two components, follow each other.
      .derive =
          [](V& v, std::string_view changed) {
            // For vx -3 and vy 4 this gives speed 5 and direction about 126.87. atan2 keeps the
            // quadrant, so directions come out between -180 and 180.
            if (changed == kFormOpening || changed == "vx" || changed == "vy") {
              v.speed = std::hypot(v.vx, v.vy);
              v.direction = std::atan2(v.vy, v.vx) * kDegrees;
            }
            // The temperature box starts at the system's value, so switching the radio without
            // typing gives the same temperature.
            if (changed == kFormOpening) v.thermalTemperature = v.systemTemperature;
            // Only the components are recomputed here. Typing a speed of 0 therefore keeps the
            // direction shown, and a later speed points the same way again.
            if (changed == "Speed" || changed == "Direction") VelocityFromPolar(v);
            // Typing a temperature selects the second radio option. The field is marked
            // firstChoiceIsOn, so false stands for "at this temperature".
            if (changed == "ThermalTemperature") v.thermalAtSystem = false;
          },
  });
  return form;
}

// There is no derive here, because the four coordinates do not depend on one another. The snap
// button gets the same four members, as x and y pairs, end 1 first.
const Form<WallValues>& WallForm() {
  using V = WallValues;
  static const Form<V> form = WithLimits(
      Form<V>{.title = "Wall Properties",
              .helpTopic = kHelp,
              .table = CWall::Table(),
              .fields = {
                  {.info = Position("End 1 x (nm):", "x1"), .member = &V::x1, .keyword = kw::x1},
                  {.info = Position("End 1 y (nm):", "y1"), .member = &V::y1, .keyword = kw::y1},
                  {.info = Position("End 2 x (nm):", "x2"), .member = &V::x2, .keyword = kw::x2},
                  {.info = Position("End 2 y (nm):", "y2"), .member = &V::y2, .keyword = kw::y2},
                  GridNote<V>(),
                  SnapButton<V>("Snap This Wall to Grid", &V::x1, &V::y1, &V::x2, &V::y2),
                  GridSettings<V>(),
              }});
  return form;
}

// Width and height have no keyword and are not part of the piston command. They exist to be typed
// in and to move the edges, which are what is sent.
const Form<PistonValues>& PistonForm() {
  using V = PistonValues;
  // The size holds while an edge is typed: the opposite edge follows.
  const auto keepSize = [](V& v, std::string_view changed) {
    // On opening and after a snap the edges are taken as given and the size is measured from them.
    // Without this a snap would leave the old size behind, and the next edge typed would bring it
    // back.
    if (changed == kFormOpening || changed == "Snap") {
      v.width = v.right - v.left;
      v.height = v.top - v.bottom;
    }
    // Only the piston's own direction of motion has a speed.
    if (changed == kFormOpening) (v.horizontal ? v.vy : v.vx) = 0;
    // With left 2, right 5 and width 3, typing 4 for Left moves right to 7. Typing 1 for Width
    // instead keeps left at 2 and moves right to 3.
    if (changed == "Left" || changed == "Width") v.right = v.left + v.width;
    // Typing the right edge moves the left one, so the width stays the same.
    if (changed == "Right") v.left = v.right - v.width;
    if (changed == "Bottom") v.top = v.bottom + v.height;
    // A new height keeps the top and moves the bottom: top 8 and height 3 put the bottom at 5.
    // Typing Bottom works the other way and moves the top.
    if (changed == "Top" || changed == "Height") v.bottom = v.top - v.height;
  };
  const auto size = [](std::string_view label, std::string_view name) {
    FieldInfo info = Position(label, name);
    // Sets an upper limit of 1000 nm by hand, which the plain position fields do not get here.
    info.max = 1000;
    return info;
  };
  // The two velocity fields share one switch in opposite senses: horizontal enables vx, and
  // enabledWhenOff makes vy usable only when horizontal is off. Exactly one of them can be typed
  // in, matching the component that keepSize leaves alone on opening.
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Piston Properties",
      .helpTopic = kHelp,
      .table = CPiston::Table(),
      .fields =
          {
              {.info = WidgetInfo(FieldWidget::Note, {}, "PistonType"),
               .text = [](const V& v) { return "Piston Type:  " + v.typeName; }},
              {.info = Position("Left (nm):", "Left"), .member = &V::left, .keyword = kw::xleft},
              {.info = Position("Top (nm):", "Top"), .member = &V::top, .keyword = kw::ytop},
              {.info = Position("Right (nm):", "Right"),
               .member = &V::right,
               .keyword = kw::xright},
              {.info = Position("Bottom (nm):", "Bottom"),
               .member = &V::bottom,
               .keyword = kw::ybottom},
              {.info = size("Width (nm):", "Width"), .member = &V::width},
              {.info = size("Height (nm):", "Height"), .member = &V::height},
              {.info = Position("Rest position left (nm):", "RestLeft"),
               .member = &V::restLeft,
               .keyword = kw::xlrest},
              {.info = Position("Rest position top (nm):", "RestTop"),
               .member = &V::restTop,
               .keyword = kw::ytrest},
              {.info = InGroup(NumberInfo("Right (m/s):", 2, "vx"), "Velocity"),
               .member = &V::vx,
               .keyword = kw::vx,
               .enabledBy = &V::horizontal},
              {.info = InGroup(NumberInfo("Up (m/s):", 2, "vy"), "Velocity"),
               .member = &V::vy,
               .keyword = kw::vy,
               .enabledBy = &V::horizontal,
               .enabledWhenOff = true},
              GridNote<V>(),
              SnapButton<V>("Snap This Piston to Grid", &V::left, &V::top, &V::right, &V::bottom,
                            &V::restLeft, &V::restTop),
              GridSettings<V>(),
              TypeProperties<V>(),
          },
      .derive = keepSize,
  });
  return form;
}

// The form has no fields. Its derive ignores what changed and sets the answer outright, so the
// values returned by OK say to draw. Cancel returns no values, and CPistonType::CreateButtonUp
// then falls back on a default PistonRestValues.
const Form<PistonRestValues>& PistonRestForm() {
  using V = PistonRestValues;
  // OK draws the rest position; Cancel leaves the piston resting where it was drawn.
  static const Form<V> form{
      .title = "Specify Piston Rest Position",
      .intro =
          "Where does this piston rest? Click its rest position in the simulation view, or "
          "let it rest where you drew it.",
      .helpTopic = kHelp,
      .derive = [](V& v, std::string_view) { v.answer = PistonRestAnswer::DrawRestPosition; },
      .okLabel = "Draw Rest Position",
      .cancelLabel = "Same As Current",
  };
  return form;
}

const Form<DrawMoleculesValues>& DrawMoleculesForm() {
  using V = DrawMoleculesValues;
  // The order of the radio texts matters. In Direction, "Random" comes first and fixedDirection
  // true means the second text, the reverse of the molecule form's ThermalChoice, which sets
  // firstChoiceIsOn.
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Draw Molecules",
      .intro = "Click in the simulation view to place one molecule, or drag a rectangle to fill "
               "it with close-packed molecules. Press Esc to stop drawing.",
      .helpTopic = kHelp,
      .table = CMol::Table(),
      .fields =
          {
              {.info =
                   InGroup(ChoiceInfo(FieldWidget::Radio, "Speed:",
                                      {"Thermal distribution at the system temperature",
                                       "Thermal distribution at this temperature", "Fixed speed"},
                                      "SpeedChoice"),
                           "Speed"),
               .member = &V::speedMode},
              {.info =
                   InGroup(WithUnits(NumberInfo("Temperature:", 1, "Temperature"), "K"), "Speed"),
               .member = &V::temperature,
               .keyword = kw::speed_thermal},
              {.info = InGroup(WithUnits(NumberInfo("Speed:", 1, "Speed"), "m/s"), "Speed"),
               .member = &V::speed,
               .keyword = kw::speed_fixed},
              {.info = InGroup(ChoiceInfo(FieldWidget::Radio, "Direction:",
                                          {"Random", "Fixed angle"}, "DirectionChoice"),
                               "Direction"),
               .member = &V::fixedDirection},
              {.info = InGroup(WithUnits(NumberInfo("Angle:", 1, "Angle"), "°"), "Direction"),
               .member = &V::angle,
               .keyword = kw::direction_fixed},
          },
      // Typing into a field chooses the option it belongs to.
      .derive =
          [](V& v, std::string_view changed) {
            // Temperature selects kThermal, the option that uses the typed temperature, not the
            // system's. The tests name the number boxes; the radios are SpeedChoice and
            // DirectionChoice, so choosing an option by hand matches none of them and is not
            // overridden.
            if (changed == "Temperature") v.speedMode = V::kThermal;
            if (changed == "Speed") v.speedMode = V::kFixed;
            if (changed == "Angle") v.fixedDirection = true;
          },
      .okLabel = "Start Drawing",
  });
  return form;
}

}  // namespace talvex
