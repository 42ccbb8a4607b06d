#pragma once

#include <functional>
#include <optional>

#include "platform/dialog_values.h"

class QWidget;

namespace talvex::app {

// "Edit System Properties": the edited values on OK.
std::optional<SystemPropertiesValues> RunSystemPropertiesDialog(
    QWidget* parent, const SystemPropertiesValues& current);
// Grid Settings: the edited values on OK.
std::optional<GridValues> RunGridDialog(QWidget* parent, const GridValues& current);
// "Set Simulation Size": every button that applies calls apply with the
// fields; the window's size in nm at 200 units per nm is for "Use Current Size".
void RunSimulationSizeDialog(QWidget* parent, const SimulationSizeValues& current,
                             double windowWidthNm, double windowHeightNm,
                             const std::function<void(const SimulationSizeValues&)>& apply);

}  // namespace talvex::app
