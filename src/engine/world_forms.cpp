#include "engine/world_forms.h"

#include "engine/command_interpreter.h"
#include "script/check.h"

namespace talvex {

const Form<SystemPropertiesValues>& SystemPropertiesForm() {
  using V = SystemPropertiesValues;
  static const Form<V> form = WithLimits(Form<V>{
      "Edit System Properties",
      {},
      "system",
      CommandInterpreter::Table(),
      {
          {NumberInfo("System Temperature (K):", 2), &V::temperature, kw::temperature},
          {NumberInfo("Acceleration due to Gravity (m/s/ns):", 4), &V::gravity, kw::gravity},
          {WidgetInfo(FieldWidget::Note, "(Affects molecules but not pistons)"), {}, {}},
          {WidgetInfo(FieldWidget::Check, "Run automatically after opening from disk"),
           &V::autorun,
           {}},
          {NumberInfo("Integration Timestep (ns):", 9), &V::deltatime, kw::deltatime,
           &V::autoDeltatime, true},
          {WidgetInfo(FieldWidget::Check, "Use Automatic Timestep"), &V::autoDeltatime, {}},
          {NumberInfo("Averaging time constant for smoothed measurements (ns):", 5),
           &V::avgTimeConst, kw::avg_time_const},
      },
      {}});
  return form;
}

const Form<GridValues>& GridForm() {
  static const Form<GridValues> form = WithLimits(
      Form<GridValues>{"Grid Settings",
                       {},
                       "grid",
                       CommandInterpreter::Table(),
                       {
                           {WidgetInfo(FieldWidget::Check, "Snap to grid"), &GridValues::on, {}},
                           {NumberInfo("Grid size (nm):", 3), &GridValues::size, kw::gridsize},
                       },
                       {}});
  return form;
}

}  // namespace talvex
