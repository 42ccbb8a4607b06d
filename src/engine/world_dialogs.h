#pragma once

#include <string>
#include <vector>

#include "platform/dialog_values.h"

namespace talvex {

class CSim;

// What the world-wide dialogs start from, and the command lines that an
// edited copy turns into: only what changed, in the order the world reads it.
SystemPropertiesValues CurrentSystemProperties(const CSim& sim);
std::vector<std::string> SystemPropertiesCommands(const SystemPropertiesValues& before,
                                                  const SystemPropertiesValues& after);
GridValues CurrentGrid(const CSim& sim);
std::vector<std::string> GridCommands(const GridValues& before, const GridValues& after);
SimulationSizeValues CurrentSimulationSize(const CSim& sim);
std::string SimulationSizeCommand(const SimulationSizeValues& size);

// Opens the dialog through the world's host and submits what it returned.
void EditSystemProperties(CSim& sim);
void EditGrid(CSim& sim);

}  // namespace talvex
