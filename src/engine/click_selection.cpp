/*
 * Turns clicks, rubber bands and choices from a list into changes of the world's selection. Clicks
 * and bands ask each type in turn to select what lies in a rectangle. The resolver instead takes a
 * snapshot of the selection as command text and submits select and seln_reset lines as the choice
 * changes.
 */
#include "engine/click_selection.h"

#include <algorithm>
#include <memory>

#include "engine/ask_then.h"
#include "engine/sim.h"
#include "engine/world_dialog_values.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {

int ClickSelect(CSim& sim, Point at, bool extend, bool single) {
  // Dividing by the scale keeps the reach constant on screen: at 100 units per nm it is 0.02 nm.
  const double reach = 2 / sim.Mapping().Scale();
  const double left = at.x - reach, right = at.x + reach;
  const double bottom = at.y - reach, top = at.y + reach;
  const auto& selection = sim.Selection();
  if (selection.size() == 1 && selection[0]->IntersectsRect(left, bottom, right, top)) return 0;
  if (!selection.empty() && (!extend || single)) sim.RunCommand("seln_reset");
  // Read after the reset, so that objects the click replaced do not lower the count.
  const size_t before = selection.size();
  for (int index = 0; index < sim.TypeCount(); ++index) {
    if (sim.TypeAt(index)->SelectInRect(left, bottom, right, top, false, single) && single) break;
  }
  // The sizes are unsigned: with 3 before and 2 now, min gives 2 - 2 = 0 instead of wrapping
  // round.
  return static_cast<int>(sim.Selection().size() - std::min(before, sim.Selection().size()));
}

void BandSelect(CSim& sim, Point corner1, Point corner2) {
  // Sorting the corners lets the band be dragged in any direction.
  const double left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
  const double bottom = std::min(corner1.y, corner2.y), top = std::max(corner1.y, corner2.y);
  for (int index = 0; index < sim.TypeCount(); ++index) {
    sim.TypeAt(index)->SelectInRect(left, bottom, right, top, true, false);
  }
}

SelectionResolver::SelectionResolver(CSim& sim) : m_sim(sim) {
  for (const CSimObject* object : sim.Selection()) {
    // The text is exactly what select takes as its arguments, because Choose puts it behind that
    // word unchanged.
    m_lines.push_back("\"" + object->Type()->Name() + "\" " + Format("%ld", object->Id()));
  }
  m_chosen.assign(m_lines.size(), true);
  m_chosenCount = m_lines.size();
}

void SelectionResolver::Choose(const std::vector<bool>& chosen) {
  // Flags match lines by position, so a list of another length is ignored.
  if (chosen.size() != m_lines.size()) return;
  const auto count = static_cast<size_t>(std::count(chosen.begin(), chosen.end(), true));
  if (m_chosenCount > 1 && count == 1) {
    // Narrowing to one line keeps exactly that object.
    m_sim.RunCommand("seln_reset");
    const size_t line =
        static_cast<size_t>(std::find(chosen.begin(), chosen.end(), true) - chosen.begin());
    m_sim.RunCommand("select " + m_lines[line]);
  } else if (count > 0) {
    // Each select toggles its object.
    for (size_t line = 0; line < m_lines.size(); ++line) {
      if (chosen[line] != m_chosen[line]) m_sim.RunCommand("select " + m_lines[line]);
    }
  } else {
    m_sim.RunCommand("seln_reset");
  }
  // Stored last, because the toggling above compares against the previous choice.
  m_chosen = chosen;
  m_chosenCount = count;
}

void ResolveMultipleSelection(CSim& sim) {
  // The resolver lives as long as the dialog, which a page closes later.
  auto resolver = std::make_shared<SelectionResolver>(sim);
  UiHost& host = sim.Host();
  ResolveSelectionRequest request;
  request.lines = resolver->Lines();
  request.alwaysDisplay = host.ResolveAfterClick();
  request.choose = [resolver](const std::vector<bool>& chosen) { resolver->Choose(chosen); };
  request.keep = [&host](bool on) { host.SetResolveAfterClick(on); };
  ShowLater(sim, std::move(request));
}

}  // namespace talvex
