// Replaying the recorded history: delays, pauses, fast-forward and keys.
#include <algorithm>

#include "engine/sim.h"
#include "platform/ui_host.h"
#include "script/obj_type.h"

namespace talvex {

// Starts a wait that AdvanceReplay counts down in simulated time; outside a replay it does
// nothing. At a pacing of 4e9, 2 seconds become 0.5.
void CSim::DelayCommand(double seconds) {
  if (m_replayState == ReplayState::Replaying) {
    m_delayTotal = m_delayLeft = seconds * 1e9 / m_pacing;
    m_delayActive = true;
  } else if (m_replayState == ReplayState::FastForward) {
    m_delayTotal = m_delayLeft = kFastForwardWait;
    m_delayActive = true;
  }
}

void CSim::PauseCommand() {
  switch (m_replayState) {
    case ReplayState::Idle: m_replayState = ReplayState::PausedOutside; break;
    case ReplayState::Replaying: m_replayState = ReplayState::Paused; break;
    case ReplayState::FastForward:
      m_delayTotal = m_delayLeft = kFastForwardWait;
      m_delayActive = true;
      break;
    default: break;
  }
}

// Skips message entries. When no command is left, the position stays where it was.
bool CSim::MoveToNextCommand() {
  for (int index = m_historyPosition + 1; index < static_cast<int>(m_history.size()); ++index) {
    if (m_history[static_cast<size_t>(index)].kind == HistoryKind::Command) {
      m_historyPosition = index;
      return true;
    }
  }
  return false;
}

void CSim::EndReplay() {
  m_lastRecordTime = elapsedTime;
  m_replayState = ReplayState::Idle;
  m_delayActive = false;
}

// Counts down a running delay by the batch just simulated, then runs commands back to back until
// one starts a delay, pauses the replay or is the last.
void CSim::AdvanceReplay(double batchTime) {
  if (!Replaying() || m_runState == RunState::Paused) return;
  m_accumulatedReplayTime += batchTime;
  if (m_delayActive) {
    m_delayLeft = std::max(m_delayLeft - batchTime, 0.0);
    if (m_delayLeft > 1e-20) return;
    m_delayActive = false;
    if (!MoveToNextCommand()) {
      EndReplay();
      return;
    }
  }
  while (!m_delayActive && Replaying()) {
    const int position = m_historyPosition;
    if (position < 0 || position >= static_cast<int>(m_history.size()) ||
        m_history[static_cast<size_t>(position)].kind != HistoryKind::Command) {
      EndReplay();
      return;
    }
    // A copy, because running the command may add history entries and so move the stored strings.
    const std::string text = m_history[static_cast<size_t>(position)].text;
    ++m_commandsReplayed;
    if (RunCommand(text, CommandSource::Replay) == kError) {
      m_replayErrors.push_back({position, text});
      m_host->ShowMessage(
          "An error occurred while replaying a stored command; see command console for details. Replay will "
          "continue.",
          MessageButtons::Ok);
    }
    // Messages the command reported went in after it; it stays where it was.
    m_history[static_cast<size_t>(position)].text = m_currentCommand;
    // The position stays on the delay command; the move to the next one happens above, once the
    // delay has run out.
    if (m_delayActive) return;
    // Here too the position stays, and OnKey moves past the pause.
    if (m_replayState == ReplayState::Paused || m_replayState == ReplayState::PausedOutside) return;
    if (!MoveToNextCommand()) {
      EndReplay();
      return;
    }
  }
}

void CSim::ReplayHeadlessStep() {
  if (m_replayState == ReplayState::Paused) {
    OnKey(' ');  // nobody to press a key: go on at once
    return;
  }
  if (m_runState == RunState::Running) {
    StepHeadless();
    AdvanceReplay(m_batchTime);
  } else {
    // With the world not running no time passes, so the rest of a delay is handed over in one go
    // to end it.
    AdvanceReplay(m_delayActive ? m_delayLeft : 0);
  }
}

void CSim::ClearForReplay() {
  DeleteAllTypes();
  ClearCategoryLists();
  ResetState();
  m_host->RequestRedraw();
}

// Only sets up the replay: from position -1 the search begins at entry 0, and AdvanceReplay later
// runs the command found. A history without commands leaves the state Idle.
void CSim::ReplayFromStart() {
  ClearForReplay();
  m_replayState = ReplayState::Replaying;
  m_historyPosition = -1;
  if (!MoveToNextCommand()) m_replayState = ReplayState::Idle;
}

void CSim::PlayFromHere() {
  if (m_replayState == ReplayState::Replaying) {
    m_replayState = ReplayState::Idle;
  } else {
    m_replayState = ReplayState::Replaying;
  }
}

void CSim::PauseScript() {
  if (m_replayState == ReplayState::Paused) {
    OnKey(0);
  } else if (m_replayState == ReplayState::PausedOutside) {
    m_replayState = ReplayState::Idle;
  } else {
    RunCommand("pause");
  }
}

void CSim::FastForward() {
  if (m_replayState == ReplayState::FastForward) {
    m_replayState = ReplayState::Replaying;
    return;
  }
  m_replayState = ReplayState::FastForward;
  // Shortens a delay already under way; one with less than kFastForwardWait left keeps its
  // remainder.
  if (m_delayActive) m_delayLeft = m_delayTotal = std::min(m_delayLeft, kFastForwardWait);
}

// Resumes a paused replay at the command after the pause, or cuts a delay short: with m_delayLeft
// at 0, the next AdvanceReplay call ends it. The '.' key also deletes the selection and returns 0;
// other keys go back to the caller.
int CSim::OnKey(int key) {
  if (m_replayState == ReplayState::Paused) {
    m_replayState = ReplayState::Replaying;
    if (!MoveToNextCommand()) m_replayState = ReplayState::Idle;
  } else if (m_replayState == ReplayState::PausedOutside) {
    m_replayState = ReplayState::Idle;
  } else if (m_delayActive) {
    m_delayLeft = 0;
  }
  if (key == '.') {
    RunCommand("seln_delete");
    return 0;
  }
  return key;
}

}  // namespace talvex
