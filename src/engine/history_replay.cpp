// A world's history and its replay: recording with delays, replaying with
// delays, pauses, fast-forward and keys.
#include "engine/history_replay.h"

#include <algorithm>
#include <iterator>

#include "engine/sim.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {

void HistoryReplay::AddEntry(std::string text, HistoryKind kind) {
  const auto insertAt = [this](int index, HistoryEntry entry) {
    m_entries.insert(m_entries.begin() + index, std::move(entry));
  };
  HistoryEntry entry{kind, std::move(text)};
  ++m_revision;
  if (m_delayActive && m_position >= 0 && m_position < static_cast<int>(m_entries.size())) {
    // A new entry in the middle of a replayed delay splits the delay around it.
    const double waited = (m_delayTotal - m_delayLeft) * m_pacing * 1e-9;
    const double remaining = m_delayLeft * m_pacing * 1e-9;
    m_entries[static_cast<size_t>(m_position)].text = Format("delay %g", waited);
    insertAt(m_position + 1, {HistoryKind::Command, Format("delay %g", remaining)});
    insertAt(m_position + 1, std::move(entry));
    m_position += 2;
    m_delayLeft = m_delayTotal = remaining * 1e9 / m_pacing;
  } else if (m_state == ReplayState::Paused) {
    // Stays on the command that will be replayed next.
    insertAt(std::max(m_position, 0), std::move(entry));
    ++m_position;
  } else {
    // Only recorded actions carry the time since the previous one; console
    // messages do not split it.
    if (m_wasRunningAtLastRecord && kind == HistoryKind::Command) {
      insertAt(m_position + 1, {HistoryKind::Command,
                                Format("delay %g", (m_sim.Params().elapsedTime - m_lastRecordTime) *
                                                       m_pacing * 1e-9)});
      m_lastRecordTime = m_sim.Params().elapsedTime;
      ++m_position;
    }
    insertAt(m_position + 1, std::move(entry));
    ++m_position;
    // Outside a replay what is recorded has just run: playing on from here
    // starts after it.
    if (m_state == ReplayState::Idle) m_positionRan = true;
  }
  if (kind == HistoryKind::Command) {
    m_wasRunningAtLastRecord =
        m_sim.GetRunState() == RunState::Running || m_sim.GetRunState() == RunState::Paused;
  }
}

int HistoryReplay::GetEntry(HistoryEntry& entry, int kindMask, int mode, int& position) const {
  const int count = static_cast<int>(m_entries.size());
  const auto matches = [&](int index) {
    return (static_cast<int>(m_entries[static_cast<size_t>(index)].kind) & kindMask) != 0;
  };
  if (mode >= 0) {
    if (mode >= count || !matches(mode)) return 3;
    entry = m_entries[static_cast<size_t>(mode)];
    return 0;
  }
  if (count == 0) return 4;
  int start = 0;
  if (mode == static_cast<int>(HistoryMode::Current)) {
    if (position < 0 || position >= count || !matches(position)) return 4;
    entry = m_entries[static_cast<size_t>(position)];
    return 0;
  }
  if (mode == static_cast<int>(HistoryMode::Next)) start = position + 1;
  for (int index = std::max(start, 0); index < count; ++index) {
    if (matches(index)) {
      entry = m_entries[static_cast<size_t>(index)];
      position = index;
      return 0;
    }
  }
  return 4;
}

void HistoryReplay::Reset() {
  m_state = ReplayState::Idle;
  m_delayActive = false;
  m_delayLeft = m_delayTotal = 0;
  m_lastRecordTime = 0;
  m_pacing = 1e12;
}

void HistoryReplay::Delay(double seconds) {
  if (m_state == ReplayState::Replaying) {
    m_delayTotal = m_delayLeft = seconds * 1e9 / m_pacing;
    m_delayActive = true;
  } else if (m_state == ReplayState::FastForward) {
    m_delayTotal = m_delayLeft = kFastForwardWait;
    m_delayActive = true;
  }
}

void HistoryReplay::Pause() {
  switch (m_state) {
    case ReplayState::Idle: m_state = ReplayState::PausedOutside; break;
    case ReplayState::Replaying: m_state = ReplayState::Paused; break;
    case ReplayState::FastForward:
      m_delayTotal = m_delayLeft = kFastForwardWait;
      m_delayActive = true;
      break;
    default: break;
  }
}

bool HistoryReplay::MoveToNextCommand() {
  for (int index = m_position + 1; index < static_cast<int>(m_entries.size()); ++index) {
    if (m_entries[static_cast<size_t>(index)].kind == HistoryKind::Command) {
      m_position = index;
      m_positionRan = false;
      return true;
    }
  }
  return false;
}

void HistoryReplay::EndReplay() {
  m_lastRecordTime = m_sim.Params().elapsedTime;
  m_state = ReplayState::Idle;
  m_delayActive = false;
}

void HistoryReplay::Advance(double batchTime) {
  if (!Replaying() || m_sim.GetRunState() == RunState::Paused) return;
  if (m_delayActive) {
    m_delayLeft = std::max(m_delayLeft - batchTime, 0.0);
    // Twenty steps of 1e-5 ns leave a rounding remainder of about 1e-20 ns
    // of a 2e-4 ns delay: what is left below a millionth of a step is done.
    if (m_delayLeft > 1e-6 * m_sim.Params().deltatime) return;
    m_delayActive = false;
    if (!MoveToNextCommand()) {
      EndReplay();
      return;
    }
  }
  while (!m_delayActive && Replaying()) {
    const int position = m_position;
    if (position < 0 || position >= static_cast<int>(m_entries.size()) ||
        m_entries[static_cast<size_t>(position)].kind != HistoryKind::Command) {
      EndReplay();
      return;
    }
    const std::string text = m_entries[static_cast<size_t>(position)].text;
    ++m_commandsReplayed;
    if (m_sim.RunCommand(text, CommandSource::Replay) == kError) {
      m_errors.push_back({position, text});
      m_sim.Host().ShowMessage(
          "An error occurred while replaying a stored command; see command console for details. "
          "Replay will "
          "continue.",
          MessageButtons::Ok);
    }
    // Messages the command reported went in after it; it stays where it was.
    // A line that is never recorded (sim_size) leaves nothing to write back,
    // and keeps its text.
    if (!m_sim.CurrentCommand().empty() &&
        m_entries[static_cast<size_t>(position)].text != m_sim.CurrentCommand()) {
      m_entries[static_cast<size_t>(position)].text = m_sim.CurrentCommand();
      ++m_revision;
    }
    m_positionRan = true;
    if (m_delayActive) return;
    if (m_state == ReplayState::Paused || m_state == ReplayState::PausedOutside) return;
    if (!MoveToNextCommand()) {
      EndReplay();
      return;
    }
  }
}

void HistoryReplay::HeadlessStep() {
  if (m_state == ReplayState::Paused) {
    OnKey(' ');  // nobody to press a key: go on at once
    return;
  }
  if (m_sim.GetRunState() == RunState::Running) {
    m_sim.Stepping().StepHeadless();
    Advance(m_sim.Stepping().BatchTime());
  } else {
    Advance(m_delayActive ? m_delayLeft : 0);
  }
}

void HistoryReplay::ReplayFromStart() {
  m_sim.ClearForReplay();
  m_state = ReplayState::Replaying;
  m_position = -1;
  if (!MoveToNextCommand()) m_state = ReplayState::Idle;
}

std::vector<HistoryEntry> HistoryReplay::TakeTail(size_t from, uint64_t revision) {
  from = std::min(from, m_entries.size());
  std::vector<HistoryEntry> tail(
      std::make_move_iterator(m_entries.begin() + static_cast<long>(from)),
      std::make_move_iterator(m_entries.end()));
  m_entries.resize(from);
  m_revision = revision;
  m_position = static_cast<int>(m_entries.size()) - 1;
  m_positionRan = true;
  return tail;
}

void HistoryReplay::PutBackTail(std::vector<HistoryEntry> entries, uint64_t revision) {
  m_entries.insert(m_entries.end(), std::make_move_iterator(entries.begin()),
                   std::make_move_iterator(entries.end()));
  m_revision = revision;
  m_position = static_cast<int>(m_entries.size()) - 1;
  m_positionRan = true;
}

void HistoryReplay::StandAtEnd() {
  m_state = ReplayState::Idle;
  m_delayActive = false;
  m_position = static_cast<int>(m_entries.size()) - 1;
  m_positionRan = true;
}

void HistoryReplay::PlayFromHere() {
  if (m_state == ReplayState::Replaying) {
    m_state = ReplayState::Idle;
    return;
  }
  if (m_state == ReplayState::Paused) {
    OnKey(0);  // on past the pause
    return;
  }
  m_state = ReplayState::Replaying;
  // An entry that has run already is never run twice: play on from the next.
  if (m_positionRan && !m_delayActive && !MoveToNextCommand()) m_state = ReplayState::Idle;
}

void HistoryReplay::PauseScript() {
  if (m_state == ReplayState::Paused) {
    OnKey(0);
  } else if (m_state == ReplayState::PausedOutside) {
    m_state = ReplayState::Idle;
  } else {
    m_sim.RunCommand("pause");
  }
}

void HistoryReplay::FastForward() {
  if (m_state == ReplayState::FastForward) {
    m_state = ReplayState::Replaying;
    return;
  }
  const bool starting = m_state == ReplayState::Idle;
  m_state = ReplayState::FastForward;
  // Started here, like Play from Here: an entry that has run is not run again.
  // With nothing left to play (a lesson opened without playing it, or one
  // played to its end), the lesson plays from its start, fast.
  if (starting && m_positionRan && !m_delayActive && !MoveToNextCommand()) {
    ReplayFromStart();
    if (m_state == ReplayState::Replaying) m_state = ReplayState::FastForward;
  }
  if (m_delayActive) m_delayLeft = m_delayTotal = std::min(m_delayLeft, kFastForwardWait);
}

int HistoryReplay::OnKey(int key) {
  if (m_state == ReplayState::Paused) {
    m_state = ReplayState::Replaying;
    if (!MoveToNextCommand()) m_state = ReplayState::Idle;
  } else if (m_state == ReplayState::PausedOutside) {
    m_state = ReplayState::Idle;
  } else if (m_delayActive) {
    m_delayLeft = 0;
  }
  // A full stop deletes the selection, when there is one to delete and the
  // world is still.
  if (key == '.' && m_sim.GetRunState() == RunState::Stopped && !m_sim.Selection().empty()) {
    m_sim.RunCommand("seln_delete");
    return 0;
  }
  return key;
}

}  // namespace talvex
