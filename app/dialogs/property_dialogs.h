#pragma once

#include <optional>

#include "platform/object_dialog_values.h"

class QWidget;

namespace talvex::app {

// The objects' own property dialogs: the edited values on OK.
std::optional<MonitorControlValues> RunMonitorControlDialog(QWidget* parent,
                                                            const MonitorControlValues& current);
std::optional<MoleculeValues> RunMoleculeDialog(QWidget* parent, const MoleculeValues& current);
std::optional<WallValues> RunWallDialog(QWidget* parent, const WallValues& current);
std::optional<PistonValues> RunPistonDialog(QWidget* parent, const PistonValues& current);

}  // namespace talvex::app
