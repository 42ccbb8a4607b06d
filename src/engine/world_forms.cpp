/*
 * Builds the forms of the world-wide dialogs, each as one constant table shared by every caller. A
 * field ties a widget to a member of the values struct through a member pointer, so the form holds
 * no values itself and works on whichever struct it is shown with. Forms whose numbers belong to
 * commands name a keyword per number and pass through WithLimits together with the command table;
 * the delay form works out its limits from its values instead. The size form adds buttons that act
 * on the values while the dialog stays open.
 */
#include "engine/world_forms.h"

#include <algorithm>

#include "engine/command_interpreter.h"
#include "script/check.h"
#include "script/text_format.h"

namespace talvex {

const Form<SystemPropertiesValues>& SystemPropertiesForm() {
  using V = SystemPropertiesValues;
  // The static is built on the first call and lives until the program ends, so the returned
  // reference stays valid. The timestep field is tied to autoDeltatime with enabledWhenOff, so it
  // is open for typing only while the automatic timestep is off.
  static const Form<V> form = WithLimits(
      Form<V>{.title = "Edit System Properties",
              .helpTopic = "system",
              .table = CommandInterpreter::Table(),
              .fields = {
                  {.info = NumberInfo("System Temperature (K):", 2, "Temperature"),
                   .member = &V::temperature,
                   .keyword = kw::temperature},
                  {.info = NumberInfo("Acceleration due to Gravity (m/s/ns):", 4, "Gravity"),
                   .member = &V::gravity,
                   .keyword = kw::gravity},
                  {.info = WidgetInfo(FieldWidget::Note, "(Affects molecules but not pistons)")},
                  {.info = WidgetInfo(FieldWidget::Check,
                                      "Run automatically after opening from disk", "Autorun"),
                   .member = &V::autorun},
                  {.info = NumberInfo("Integration Timestep (ns):", 9, "Timestep"),
                   .member = &V::deltatime,
                   .keyword = kw::deltatime,
                   .enabledBy = &V::autoDeltatime,
                   .enabledWhenOff = true},
                  {.info = WidgetInfo(FieldWidget::Check, "Use Automatic Timestep", "AutoTimestep"),
                   .member = &V::autoDeltatime},
                  {.info = NumberInfo("Averaging time constant for smoothed measurements (ns):", 5,
                                      "AveragingTime"),
                   .member = &V::avgTimeConst,
                   .keyword = kw::avg_time_const},
              }});
  return form;
}

const Form<GridValues>& GridForm() {
  using V = GridValues;
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Grid Settings",
      .helpTopic = "grid",
      .table = CommandInterpreter::Table(),
      .fields = {
          {.info = WidgetInfo(FieldWidget::Check, "Snap to grid", "Snap"), .member = &V::on},
          {.info = NumberInfo("Grid size (nm):", 3, "Size"),
           .member = &V::size,
           .keyword = kw::gridsize},
      }});
  return form;
}

const Form<ScriptDelayValues>& ScriptDelayForm() {
  using V = ScriptDelayValues;
  // No command table is named here, because the range travels in the values as min and max. A form
  // built once can so serve a different range at each opening.
  static const Form<V> form{
      .title = "Insert Script Delay",
      .helpTopic = "delay",
      .fields = {
          {.info = WidgetInfo(FieldWidget::Note, {}, "Explanation"),
           .text =
               [](const V& v) {
                 return "The lesson waits this long here when it is replayed (students can cut "
                        "it short with a key). Delay in seconds, " +
                        FormatG(v.min) + " to " + FormatG(v.max) + ":";
               }},
          {.info = NumberInfo("Delay (s):", 1, "Seconds"),
           .member = &V::seconds,
           .limits =
               [](const V& v) {
                 // These are the same two numbers that the note above the field quotes, so the
                 // text and the accepted range agree.
                 return FieldLimits{v.min, v.max};
               }},
      }};
  return form;
}

const Form<SimulationSizeRequest>& SimulationSizeForm() {
  using V = SimulationSizeRequest;
  // Each ready-made size is applied at once, as Apply does.
  const auto sizeButton = [](std::string_view label, std::string_view name,
                             SimulationSizeValues (*size)(const V&)) {
    // Only the function pointer is captured, by value. The finished form outlives this call, so a
    // reference to a parameter would dangle. The name is what enterPresses refers to.
    return FormField<V>{.info = WidgetInfo(FieldWidget::Button, label, name),
                        .press = [size](V& v, std::function<void()> done) {
                          // Assigning through the base reference replaces just the four size
                          // numbers; the view's measures and the apply callback of the request
                          // stay as they were. For the Apply button this writes back the same
                          // size.
                          static_cast<SimulationSizeValues&>(v) = size(v);
                          // An empty callback is allowed: the press then changes the values alone.
                          if (v.apply) v.apply(v);
                          // Called last and on both paths, when the values already hold the new
                          // size.
                          done();
                        }};
  };
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Set Simulation Size",
      .helpTopic = "size",
      .table = CommandInterpreter::Table(),
      .fields =
          {
              {.info = NumberInfo("Left edge coordinate (nm):", 3, "Left"),
               .member = &V::left,
               .keyword = kw::left},
              {.info = NumberInfo("Bottom edge coordinate (nm):", 3, "Bottom"),
               .member = &V::bottom,
               .keyword = kw::bottom},
              {.info = NumberInfo("Width (nm):", 3, "Width"),
               .member = &V::width,
               .keyword = kw::width},
              {.info = NumberInfo("Height (nm):", 3, "Height"),
               .member = &V::height,
               .keyword = kw::height},
              sizeButton("Use Default Sim Area", "Default",
                         [](const V&) { return SimulationSizeValues{}; }),
              sizeButton(
                  "Use Current Size Like v1.0", "LikeView",
                  [](const V& v) {
                    // The bottom is chosen so that the top edge lies at 2.5 whatever the height. A
                    // view 10 wide and 4 high gives left 0, bottom -1.5, width 10, height 4, and
                    // -1.5 + 4 = 2.5.
                    return SimulationSizeValues{0, 2.5 - v.viewHeight, v.viewWidth, v.viewHeight};
                  }),
              sizeButton("Apply", "Apply",
                         [](const V& v) { return static_cast<const SimulationSizeValues&>(v); }),
          },
      .okLabel = "Close",
      // Enter applies the size typed and keeps the dialog open for another.
      .enterPresses = "Apply",
  });
  return form;
}

}  // namespace talvex
