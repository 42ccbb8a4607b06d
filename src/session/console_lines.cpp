/*
 * Turns the world's history into styled console lines. ConsoleLinesShown sets where the list ends
 * and ConsoleLines copies the entries before that point, so the two agree on the count.
 * ReplayUnderWay governs both the cut in a student lesson and the marking of the present line.
 */
#include "session/console_lines.h"

#include <algorithm>

#include "engine/sim.h"

namespace talvex {
namespace {

bool ReplayUnderWay(const CSim& sim) {
  const HistoryReplay& history = sim.History();
  return history.Replaying() || history.State() == ReplayState::Paused || history.DelayActive();
}

}  // namespace

size_t ConsoleLinesShown(const CSim& sim) {
  const size_t entries = sim.History().Entries().size();
  if (!sim.StudentLesson() || !ReplayUnderWay(sim)) return entries;
  // The present line and the messages it gave, but nothing after them.
  size_t shown = static_cast<size_t>(std::max(sim.History().Position(), -1) + 1);
  while (shown < entries && sim.History().Entries()[shown].kind == HistoryKind::Message) ++shown;
  // Position 3 followed by two messages gives 4 + 2 = 6 entries; position -1 starts the count at
  // 0.
  return shown;
}

std::vector<ConsoleLine> ConsoleLines(const CSim& sim) {
  const auto& entries = sim.History().Entries();
  const int current = ReplayUnderWay(sim) ? sim.History().Position() : -1;
  std::vector<ConsoleLine> lines;
  const size_t shown = ConsoleLinesShown(sim);
  lines.reserve(shown);
  for (size_t k = 0; k < shown; ++k) {
    const HistoryEntry& entry = entries[k];
    ConsoleLineStyle style = ConsoleLineStyle::Command;
    // Tested before the position, so a message keeps its own style even where the replay stands.
    if (entry.kind == HistoryKind::Message) {
      style = ConsoleLineStyle::Message;
    } else if (static_cast<int>(k) == current) {
      style = ConsoleLineStyle::Current;
    }
    lines.push_back({entry.text, style});
  }
  return lines;
}

}  // namespace talvex
