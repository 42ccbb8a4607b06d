/*
 * Records entries in the world's history and looks them up again. AddHistoryEntry inserts around
 * m_historyPosition and then moves it on, to the rest of a split delay, the command waiting behind
 * a pause or the entry just added. Delay texts and simulated time are converted into each other
 * through m_pacing. GetHistoryEntry leaves the history unchanged and keeps a search's place in the
 * caller's position.
 */
#include "engine/sim.h"
#include "script/text_format.h"

namespace talvex {

void CSim::AddHistoryEntry(std::string text, HistoryKind kind) {
  const auto insertAt = [this](int index, HistoryEntry entry) {
    m_history.insert(m_history.begin() + index, std::move(entry));
  };
  HistoryEntry entry{kind, std::move(text)};
  if (m_delayActive && m_historyPosition >= 0 &&
      m_historyPosition < static_cast<int>(m_history.size())) {
    // A new entry in the middle of a replayed delay splits the delay around it.
    const double waited = (m_delayTotal - m_delayLeft) * m_pacing * 1e-9;
    const double remaining = m_delayLeft * m_pacing * 1e-9;
    m_history[static_cast<size_t>(m_historyPosition)].text = Format("delay %g", waited);
    // At a pacing of 1e12, a total of 0.005 with 0.003 left becomes "delay 2", the entry, "delay
    // 3". The remainder is inserted first because the entry then takes the same index and pushes
    // it back.
    insertAt(m_historyPosition + 1, {HistoryKind::Command, Format("delay %g", remaining)});
    insertAt(m_historyPosition + 1, std::move(entry));
    m_historyPosition += 2;
    // The total restarts at the remainder, so a second entry during it measures its wait from this
    // split.
    m_delayLeft = m_delayTotal = remaining * 1e9 / m_pacing;
  } else if (m_replayState == ReplayState::Paused) {
    // Stays on the command that will be replayed next.
    insertAt(std::max(m_historyPosition, 0), std::move(entry));
    ++m_historyPosition;
  } else {
    // Only recorded actions carry the time since the previous one; console
    // messages do not split it.
    if (m_wasRunningAtLastRecord && kind == HistoryKind::Command) {
      insertAt(m_historyPosition + 1, {HistoryKind::Command,
                                       Format("delay %g", (elapsedTime - m_lastRecordTime) * m_pacing * 1e-9)});
      m_lastRecordTime = elapsedTime;
      ++m_historyPosition;
    }
    insertAt(m_historyPosition + 1, std::move(entry));
    ++m_historyPosition;
  }
  if (kind == HistoryKind::Command) {
    // Set after the test above, so whether a command gets a delay depends on the run state noted
    // at the previous command.
    m_wasRunningAtLastRecord = m_runState == RunState::Running || m_runState == RunState::Paused;
  }
}

int CSim::GetHistoryEntry(HistoryEntry& entry, int kindMask, int mode, int& position) const {
  const int count = static_cast<int>(m_history.size());
  const auto matches = [&](int index) {
    return (static_cast<int>(m_history[static_cast<size_t>(index)].kind) & kindMask) != 0;
  };
  if (mode >= 0) {
    if (mode >= count || !matches(mode)) return 3;
    entry = m_history[static_cast<size_t>(mode)];
    return 0;
  }
  if (count == 0) return 4;
  int start = 0;
  if (mode == static_cast<int>(HistoryMode::Current)) {
    if (position < 0 || position >= count || !matches(position)) return 4;
    entry = m_history[static_cast<size_t>(position)];
    return 0;
  }
  // From position -1 the search starts at 0; a negative mode other than Current and Next also
  // scans from the start.
  if (mode == static_cast<int>(HistoryMode::Next)) start = position + 1;
  for (int index = std::max(start, 0); index < count; ++index) {
    if (matches(index)) {
      entry = m_history[static_cast<size_t>(index)];
      position = index;
      return 0;
    }
  }
  return 4;
}

}  // namespace talvex
