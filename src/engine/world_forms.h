#pragma once

#include "engine/world_dialog_values.h"
#include "platform/form.h"

namespace talvex {

// The forms of the world-wide dialogs, their limits from the world's
// command table.
const Form<SystemPropertiesValues>& SystemPropertiesForm();
const Form<GridValues>& GridForm();
const Form<ScriptDelayValues>& ScriptDelayForm();
const Form<SimulationSizeRequest>& SimulationSizeForm();

}  // namespace talvex
