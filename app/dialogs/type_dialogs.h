#pragma once

#include <optional>
#include <string>

#include <QString>

#include "platform/type_dialog_values.h"

class QWidget;

namespace talvex::app {

// The type dialogs: the edited values on OK, nothing on Cancel.
std::optional<MoleculeTypeValues> RunMoleculeTypeDialog(QWidget* parent,
                                                        const MoleculeTypeValues& current,
                                                        bool isNew);
std::optional<WallTypeValues> RunWallTypeDialog(QWidget* parent, const WallTypeValues& current,
                                                bool isNew);
std::optional<PistonTypeValues> RunPistonTypeDialog(QWidget* parent,
                                                    const PistonTypeValues& current, bool isNew);
std::optional<MonitorTypeValues> RunMonitorTypeDialog(QWidget* parent,
                                                      const MonitorTypeValues& current, bool isNew);
std::optional<TextboxTypeValues> RunTextboxTypeDialog(QWidget* parent,
                                                      const TextboxTypeValues& current, bool isNew);
// A graph's or slider's type: its name.
std::optional<std::string> RunTypeNameDialog(QWidget* parent, const QString& kind,
                                             const std::string& current);
// "Need Walls to Make Pistons": true for "Invent Wall Type".
bool RunNeedWallsDialog(QWidget* parent);

}  // namespace talvex::app
