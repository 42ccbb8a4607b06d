#pragma once

#include <string>
#include <vector>

#include "engine/world_dialog_values.h"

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

// Insert Script Delay: the seconds the delay command takes (its keyword's
// range, so the dialog never offers what the command would clip), and the line.
ScriptDelayValues DelayRange(const CSim& sim);
std::string ScriptDelayCommand(double seconds);

// Opens the dialog through the world's host and submits what it returned.
void EditSystemProperties(CSim& sim);
// after, when given, runs once the dialog is closed and its lines are in.
void EditGrid(CSim& sim, std::function<void()> after = {});
void InsertScriptDelay(CSim& sim);
// Set Simulation Size stays open: each size applied is a sim_size line.
void EditSimulationSize(CSim& sim);

// "Delete Object Types" (wholeTypes) or "Delete All of Type": submits
// deltype or del_objs for each chosen name that still names a type (deleting
// a wall type takes the piston types built on it along).
void DeleteTypes(CSim& sim, bool wholeTypes);

// "Select Numerical Quantity" on the world's quantities whose access shares
// a bit with mask (1 writable, 2 readable), the current name chosen (else the
// first line). The chosen quantity, or nothing.
void ChooseQuantity(CSim& sim, int mask, const std::string& current,
                    std::function<void(const QuantityInfo&)> chosen);
// A quantity by name, or nothing.
std::optional<QuantityInfo> FindQuantityInfo(const CSim& sim, const std::string& name);
// An axis label from a quantity: its description and units, at most 30
// characters ("Temperature (K)").
std::string AxisLabelFor(const QuantityInfo& quantity);

}  // namespace talvex
