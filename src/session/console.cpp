/*
 * Connects a console window with the world: it says whether the entry takes commands, runs a
 * submitted line, and tells the list how to catch up with the history. ConsoleEntry and
 * SubmitConsoleLine each test for a student lesson, so a line that arrives in spite of a disabled
 * entry is still refused. A ConsoleWatch remembers what its last Update saw, so each list needs
 * its own.
 */
#include "session/console.h"

#include <algorithm>

#include "engine/sim.h"
#include "session/ui_text.h"

namespace talvex {

ConsoleEntryState ConsoleEntry(const CSim& sim) {
  if (sim.StudentLesson()) {
    return {false, UiText("A student lesson takes no commands (File > Unlock Lesson for Editing)")};
  }
  return {true, UiText("Type a command and press Enter")};
}

ConsoleSubmission SubmitConsoleLine(CSim& sim, std::string line) {
  if (sim.StudentLesson()) return {false, UiText("A student lesson takes no commands")};
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  if (sim.RunCommand(line) == kOk) return {true, {}};
  return {false, UiText("Command error or warning (see history)")};
}

std::string ConsoleHistoryHelp() {
  return UiText(
      "Every command given to this world, in order: commands in black, warnings and errors in "
      "red, and during a replay the lesson's present line in green.");
}

std::string ConsoleEntryHelp() {
  return UiText(
      "Type a command, for example \"temperature 300\", and press Enter. A command with an error "
      "stays here so that you can correct it.");
}

ConsoleWatch::Change ConsoleWatch::Update(const CSim& sim, std::vector<ConsoleLine>& lines) {
  const HistoryReplay& history = sim.History();
  const bool replaying = history.Replaying() || history.State() == ReplayState::Paused;
  const int position = replaying ? history.Position() : -1;
  const size_t shown = ConsoleLinesShown(sim);
  const unsigned long long revision = history.Revision();
  if (!m_first && shown == m_shown && position == m_position && revision == m_revision) {
    return Change::None;
  }
  // Lines are only added at the end, except by a replay (which moves its
  // present line and rewrites lines) and an undo (which takes lines away).
  const bool rewritten = m_first || (shown <= m_shown && revision != m_revision) ||
                         shown < m_shown || position != m_position;
  // Going from 5 lines to 7 at the same position is an Append; staying at 5 with a new revision is
  // a Rewrite. The whole list is fetched in either case.
  lines = ConsoleLines(sim);
  m_first = false;
  m_shown = shown;
  m_position = position;
  m_revision = revision;
  return rewritten ? Change::Rewrite : Change::Append;
}

}  // namespace talvex
