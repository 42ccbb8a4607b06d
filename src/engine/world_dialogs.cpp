/*
 * Carries world-wide settings and deletions between the simulation and its dialogs. The Current
 * functions take a snapshot, a dialog edits a copy, and the answer is turned into command lines
 * for RunCommand. System properties and grid settings send only what differs, while a delay or a
 * simulation size is sent whole. An answer may arrive after the asking function has returned, so
 * the callbacks own copies of the values but refer to the simulation, which must outlive them.
 */
#include "engine/world_dialogs.h"

#include <algorithm>
#include <cmath>

#include "engine/ask_then.h"
#include "engine/sim.h"
#include "model/obj_type.h"
#include "platform/ui_host.h"
#include "script/keyword_ids.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {
// The tolerance is absolute and far below the smallest time step the dialog offers, 1e-9, so a
// change from 1e-9 to 2e-9 still counts.
bool Changed(double a, double b) { return std::fabs(a - b) > 1e-20; }
}  // namespace

SystemPropertiesValues CurrentSystemProperties(const CSim& sim) {
  const SystemParameters& p = sim.Params();
  return {p.temperature, p.gravity, p.autorun != 0, p.deltatime, p.useAutoDeltatime > 0.5,
          p.avgTimeConst};
}

// Equal values give an empty list; raising only the temperature from 100 to 300 gives the one line
// "temperature 300". With %g a number keeps six significant digits, so 0.00123456789 is sent as
// 0.00123457.
std::vector<std::string> SystemPropertiesCommands(const SystemPropertiesValues& before,
                                                  const SystemPropertiesValues& after) {
  std::vector<std::string> lines;
  if (after.autoDeltatime != before.autoDeltatime) {
    lines.push_back(after.autoDeltatime ? "use_auto_deltatime 1" : "use_auto_deltatime 0");
  }
  if (Changed(after.deltatime, before.deltatime))
    lines.push_back(Format("deltatime %g", after.deltatime));
  if (Changed(after.avgTimeConst, before.avgTimeConst)) {
    lines.push_back(Format("avg_time_const %g", after.avgTimeConst));
  }
  if (after.temperature != before.temperature) {
    lines.push_back(Format("temperature %g", after.temperature));
  }
  if (after.gravity != before.gravity) lines.push_back(Format("gravity %g", after.gravity));
  if (after.autorun != before.autorun) lines.push_back(Format("autorun %d", after.autorun ? 1 : 0));
  return lines;
}

GridValues CurrentGrid(const CSim& sim) { return {sim.GridOn(), sim.Params().gridsize}; }

std::vector<std::string> GridCommands(const GridValues& before, const GridValues& after) {
  std::vector<std::string> lines;
  if (after.on != before.on) lines.push_back(after.on ? "grid_on 1" : "grid_on 0");
  if (Changed(after.size, before.size)) lines.push_back(Format("gridsize %g", after.size));
  return lines;
}

SimulationSizeValues CurrentSimulationSize(const CSim& sim) {
  const WorldRect& rect = sim.GetWorldRect();
  return {rect.left, rect.bottom, rect.width, rect.height};
}

ScriptDelayValues DelayRange(const CSim& sim) {
  ScriptDelayValues values;
  // Without a descriptor for the delay command both limits stay 0, and the clamp below turns the
  // default of 10 seconds into 0.
  if (const ParamDesc* desc = FindDesc(sim.GetParamTable(), kw::delay)) {
    values.min = desc->min;
    values.max = desc->max;
  }
  values.seconds = std::clamp(values.seconds, values.min, values.max);
  return values;
}

std::string ScriptDelayCommand(double seconds) { return Format("delay %g", seconds); }

std::string SimulationSizeCommand(const SimulationSizeValues& size) {
  return Format("sim_size left %g bottom %g width %g height %g", size.left, size.bottom, size.width,
                size.height);
}

void EditSystemProperties(CSim& sim) {
  // The answer is compared with this snapshot, not with the world as it is when the dialog closes,
  // so a setting changed meanwhile is overwritten only if the person edited it.
  const SystemPropertiesValues before = CurrentSystemProperties(sim);
  AskThen<SystemPropertiesValues>(sim, before, [&sim, before](const SystemPropertiesValues& after) {
    for (const std::string& line : SystemPropertiesCommands(before, after)) {
      sim.RunCommand(line);
    }
  });
}

void EditGrid(CSim& sim, std::function<void()> after) {
  const GridValues before = CurrentGrid(sim);
  AskThenAnswer<GridValues>(sim, before,
                            [&sim, before, after = std::move(after)](const GridValues* edited) {
                              // A null pointer means there are no edited values to apply. The
                              // follow-up below runs in both cases, so a caller waiting for the
                              // dialog to close hears of it either way.
                              if (edited != nullptr) {
                                for (const std::string& line : GridCommands(before, *edited)) {
                                  sim.RunCommand(line);
                                }
                              }
                              // Calling an empty std::function would throw, so callers may pass
                              // none.
                              if (after) after();
                            });
}

void InsertScriptDelay(CSim& sim) {
  // The last delay chosen is offered again, as long as the program runs.
  static double lastDelay = ScriptDelayValues{}.seconds;
  ScriptDelayValues values = DelayRange(sim);
  // The remembered delay is clamped again because the range is read anew each time.
  values.seconds = std::clamp(lastDelay, values.min, values.max);
  AskThen<ScriptDelayValues>(sim, values, [&sim](const ScriptDelayValues& delay) {
    // With a range of 0 to 60, for example, an entry of 90 is both remembered and sent as 60.
    lastDelay = std::clamp(delay.seconds, delay.min, delay.max);
    sim.RunCommand(ScriptDelayCommand(lastDelay));
  });
}

void EditSimulationSize(CSim& sim) {
  // The height is top minus bottom, as y grows upward in these units: a client area of 800 by 500
  // gives 4 by 2.5 nm.
  const ViewRect& client = sim.Mapping().Client();
  // The view's size at 0.005 nm per logical unit, the older program's scale.
  SimulationSizeRequest request{
      CurrentSimulationSize(sim), (client.right - client.left) * 0.005,
      (client.top - client.bottom) * 0.005,
      [&sim](const SimulationSizeValues& size) { sim.RunCommand(SimulationSizeCommand(size)); }};
  // Close applies the size shown; Cancel keeps what was applied before it.
  AskThen<SimulationSizeRequest>(sim, std::move(request), [](const SimulationSizeRequest& shown) {
    // The answer brings its own apply, so closing the dialog sends the same sim_size command as
    // applying within it.
    if (shown.apply) shown.apply(shown);
  });
}

void DeleteTypes(CSim& sim, bool wholeTypes) {
  TypeDeletionRequest request;
  if (wholeTypes) {
    request.title = "Delete Object Types";
    request.explanation =
        "Deleting an object type will permanently remove all objects of that type. Select object "
        "types for deletion from this list:";
  } else {
    request.title = "Delete All of Type";
    request.explanation =
        "Select a type and press 'Delete Selection' to remove any instances of that type "
        "currently present. The object type will remain intact for further use.";
  }
  request.names = [&sim] {
    std::vector<std::string> names;
    for (int index = 0; index < sim.TypeCount(); ++index)
      names.push_back(sim.TypeAt(index)->Name());
    return names;
  };
  request.deleteNames = [&sim, wholeTypes](const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      if (sim.FindType(name) == nullptr) continue;  // gone with an earlier one
      // The name goes in quotes, so that one with spaces stays in one piece.
      sim.RunCommand(std::string(wholeTypes ? " deltype \"" : " del_objs \"") + name + "\"");
    }
  };
  ShowLater(sim, std::move(request));
}

namespace {

QuantityInfo InfoOf(const Quantity& q) {
  return {q.Name(), q.Description(), q.Units(), q.Min(), q.Max()};
}

}  // namespace

void ChooseQuantity(CSim& sim, int mask, const std::string& current,
                    std::function<void(const QuantityInfo&)> chosen) {
  QuantityChoice choice;
  for (const Quantity* quantity : sim.Quantities()) {
    // One shared bit is enough: mask 3 lists quantities that are writable, readable or both.
    if ((quantity->Access() & mask) == 0) continue;
    // Read before the push, the size is the index this quantity is about to get: 2 for the third
    // one listed. If no name matches, the first line stays chosen.
    if (quantity->Name() == current) choice.selected = choice.quantities.size();
    choice.quantities.push_back(InfoOf(*quantity));
  }
  // With nothing to offer, no dialog opens and chosen is not called.
  if (choice.quantities.empty()) return;
  AskThen<QuantityChoice>(sim, std::move(choice),
                          [chosen = std::move(chosen)](const QuantityChoice& answer) {
                            if (answer.selected < answer.quantities.size()) {
                              chosen(answer.quantities[answer.selected]);
                            }
                          });
}

std::optional<QuantityInfo> FindQuantityInfo(const CSim& sim, const std::string& name) {
  const Quantity* quantity = sim.Quantities().Find(name);
  if (quantity == nullptr) return std::nullopt;
  return InfoOf(*quantity);
}

std::string AxisLabelFor(const QuantityInfo& quantity) {
  constexpr size_t kMaxLabel = 30;
  const std::string units = quantity.units.empty() ? "" : " (" + quantity.units + ")";
  std::string description = quantity.description;
  // The description gives way so that the units stay whole: 28 characters and " (nm)" make 33, so
  // it is cut to 25. Units that fill the 30 by themselves leave no description, and the substr
  // below trims them.
  if (description.size() + units.size() > kMaxLabel) {
    description.resize(kMaxLabel > units.size() ? kMaxLabel - units.size() : 0);
  }
  return (description + units).substr(0, kMaxLabel);
}

}  // namespace talvex
