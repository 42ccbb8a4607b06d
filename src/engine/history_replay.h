#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/history.h"

namespace talvex {

class CSim;

enum class ReplayState { Idle = 1, Paused = 2, Replaying = 3, FastForward = 4, PausedOutside = 6 };

// A world's history (recorded commands and console messages) and the replay
// of it: the position, delays, pauses, fast-forward and the pacing of
// replayed time. Owned by the world.
class HistoryReplay {
 public:
  // Simulated time (ns) a delay or pause lasts while fast-forwarding.
  static constexpr double kFastForwardWait = 2e8 / 1e12;

  explicit HistoryReplay(CSim& sim) : m_sim(sim) {}
  HistoryReplay(const HistoryReplay&) = delete;
  HistoryReplay& operator=(const HistoryReplay&) = delete;

  // ---- History ----
  // Enters a command or message after the position; a command recorded while
  // the world runs is preceded by the delay since the previous one, and an
  // entry made during a replayed delay splits that delay around it.
  void AddEntry(std::string text, HistoryKind kind);
  // 0 found, 3 bad index or wrong kind, 4 none.
  int GetEntry(HistoryEntry& entry, int kindMask, int mode, int& position) const;
  const std::vector<HistoryEntry>& Entries() const { return m_entries; }
  int Position() const { return m_position; }
  bool Recording() const { return m_recording; }
  void SetRecording(bool on) { m_recording = on; }
  void ToggleRecording() { m_recording = !m_recording; }
  void Clear() {
    m_entries.clear();
    ++m_revision;
  }
  // Counts every change to the entries, so that a later look can tell
  // whether anything was written, rewritten or removed since.
  uint64_t Revision() const { return m_revision; }
  // Whether a new entry goes at the end of the history: no replay under way
  // and the position on the last entry.
  bool AppendsAtEnd() const {
    return m_state == ReplayState::Idle && !m_delayActive &&
           m_position == static_cast<int>(m_entries.size()) - 1;
  }
  // Removes the entries from index `from` on, and stands at the new end. The
  // history is again as it was at `revision`, before they were written.
  std::vector<HistoryEntry> TakeTail(size_t from, uint64_t revision);
  // Puts entries taken with TakeTail back at the end, and stands after them:
  // the history is again as it was at `revision`.
  void PutBackTail(std::vector<HistoryEntry> entries, uint64_t revision);

  // ---- Replay ----
  ReplayState State() const { return m_state; }
  void SetState(ReplayState state) { m_state = state; }
  bool Replaying() const {
    return m_state == ReplayState::Replaying || m_state == ReplayState::FastForward;
  }
  // Replays the history from its first command on an emptied world.
  void ReplayFromStart();
  // A document read without replaying: the world stands where its history
  // ends, so nothing of it is played again from here.
  void StandAtEnd();
  // Stops a running replay, or starts one at the current position.
  void PlayFromHere();
  void PauseScript();
  // Toggles between replaying and fast-forwarding.
  void FastForward();
  // A key typed in the simulation view: resumes a paused replay or cuts a
  // delay short; a full stop deletes the selection. Returns the key.
  int OnKey(int key);
  // Advances by simulated time (ns): waits out delays, runs the commands due.
  void Advance(double batchTime);
  // One step of a headless replay: the world steps while it runs, delays
  // elapse as simulated time, and a stopped world waits out delays at once.
  void HeadlessStep();
  // The delay and pause commands.
  void Delay(double seconds);
  void Pause();
  bool DelayActive() const { return m_delayActive; }
  double DelayLeft() const { return m_delayLeft; }
  // Wall-clock time per simulated time (1e12: a picosecond per second).
  double Pacing() const { return m_pacing; }
  // Back to a new world's replay state (the entries stay).
  void Reset();

  struct ReplayError {
    int position;
    std::string text;
  };
  // Replayed commands that failed: their history index and text.
  const std::vector<ReplayError>& Errors() const { return m_errors; }
  int CommandsReplayed() const { return m_commandsReplayed; }

 private:
  // Moves the position to the next command after it; false when there is none.
  bool MoveToNextCommand();
  void EndReplay();

  CSim& m_sim;
  std::vector<HistoryEntry> m_entries;
  uint64_t m_revision = 0;
  int m_position = -1;
  bool m_positionRan = false;  // the entry at m_position has been replayed
  bool m_recording = true;
  bool m_wasRunningAtLastRecord = false;
  double m_lastRecordTime = 0;
  ReplayState m_state = ReplayState::Idle;
  bool m_delayActive = false;
  double m_delayLeft = 0;
  double m_delayTotal = 0;
  double m_pacing = 1e12;
  std::vector<ReplayError> m_errors;
  int m_commandsReplayed = 0;
};

}  // namespace talvex
