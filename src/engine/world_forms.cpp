#include "engine/world_forms.h"

#include "engine/command_interpreter.h"
#include "script/check.h"

namespace talvex {

const Form<SystemPropertiesValues>& SystemPropertiesForm() {
  using V = SystemPropertiesValues;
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

}  // namespace talvex
