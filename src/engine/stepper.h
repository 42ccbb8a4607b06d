#pragma once

#include <cstdint>
#include <vector>

#include "engine/event_queue.h"
#include "engine/pace_meter.h"

namespace talvex {

class CInteraction;
class CObjType;
class CSim;
struct PairRecord;

// Advances a world through time: the idle batches paced against the clock,
// the steps within them, the event queue of the hard interactions and the
// lists (moving types, hard and soft interactions) a step walks. Owned by the
// world; see DoStep for the order of one step.
class Stepper {
 public:
  explicit Stepper(CSim& sim) : m_sim(sim) {}
  Stepper(const Stepper&) = delete;
  Stepper& operator=(const Stepper&) = delete;

  // One idle batch: whole steps for at most 500 ms, paced against the clock.
  // Returns false only when the world was destroyed during the batch.
  bool IdleStep();
  // One step as fast as possible, without pacing, adding its time to the
  // elapsed time (headless runs). Prepares the world first when needed.
  void StepHeadless();
  // Rebuilds the lists a step walks.
  void Prepare();
  // Sets deltatime (when automatic), steps per batch, margin and threshold.
  void ChooseTimeStep();
  void DoStep();
  void ProcessHardEvents();
  // Empties the event queue and brings every moving object to the current
  // event time; the rest of the step is dropped.
  void AbortHardEvents();

  // The world changed: the lists are rebuilt before the next step.
  void Invalidate() { m_prepared = false; }
  bool Prepared() const { return m_prepared; }
  // Something moved otherwise than by stepping (a molecule placed, a quantity
  // set): every pair list is rebuilt at the next step.
  void RequestPairListRebuild() { m_marginLeft = 0; }
  // The world's window became active again: the time it spent inactive is not
  // one huge batch.
  void RestartIdleClock() {
    m_idleStarted = false;
    m_pace.Restart();
  }
  // Run as Fast as Possible: batches follow each other without waiting for
  // the pace, each ending after about 40 ms so that the window stays
  // responsive. A setting of this session's world, never recorded.
  void SetAsFastAsPossible(bool on) {
    m_asFastAsPossible = on;
    m_pace.Restart();
  }
  bool AsFastAsPossible() const { return m_asFastAsPossible; }
  // The pace the world is meant to keep and the pace it kept, in simulated
  // picoseconds per wall second.
  double IntendedPace() const;
  const PaceMeter& Pace() const { return m_pace; }
  // Back to a new world's stepping state; now is the clock's time in ms.
  void Reset(uint64_t now);

  void Schedule(PairRecord* record) { m_events.Schedule(record); }
  void Unschedule(PairRecord* record) { m_events.Unschedule(record); }
  bool EventsPending() const { return !m_events.Empty(); }
  bool InHardEvents() const { return m_inHardEvents; }
  bool StepAborted() const { return m_stepAborted; }
  // Events processed since the world was made (collisions, bounces, crossings).
  uint64_t EventCount() const { return m_eventCount; }
  // ns within the current step.
  double CurrentEventTime() const { return m_currentEventTime; }
  // Simulated time covered by the current idle batch so far (ns).
  double BatchTime() const { return m_batchTime; }
  int StepsPerBatch() const { return m_stepsPerBatch; }
  uint64_t NextStepTime() const { return m_nextStepTime; }
  // nm: the pair-list margin, the rebuild threshold and the margin still unused.
  double Margin() const { return m_margin; }
  double Threshold() const { return m_threshold; }
  double MarginLeft() const { return m_marginLeft; }
  // Gravity of this step: whether it acts and the velocity change (m/s along y).
  bool GravityActive() const { return m_gravityActive; }
  double GravityKick() const { return m_gravityKick; }

  const std::vector<CObjType*>& MovingTypes() const { return m_movingTypes; }
  const std::vector<CInteraction*>& HardInteractions() const { return m_hardInteractions; }
  const std::vector<CInteraction*>& SoftInteractions() const { return m_softInteractions; }
  void ClearLists();

 private:
  CSim& m_sim;
  EventQueue m_events;
  uint64_t m_eventCount = 0;
  double m_currentEventTime = 0;
  double m_batchTime = 0;
  bool m_stepAborted = false;
  double m_abortedAt = 0;  // ns into the step where the last aborted step ended
  bool m_prepared = false;
  bool m_inHardEvents = false;
  int m_stepsPerBatch = 100;
  uint64_t m_nextStepTime = 0;
  bool m_paced = false;  // the last batch kept the pace: the next is due from its due time
  bool m_idleStarted = false;
  bool m_asFastAsPossible = false;
  PaceMeter m_pace;
  uint64_t m_lastTick = 0;
  uint64_t m_nextRefreshTick = 0;
  double m_margin = 0.5;
  double m_threshold = 0.2;
  double m_marginLeft = 0;
  bool m_gravityActive = false;
  double m_gravityKick = 0;
  // Types whose measurements or samples follow every step, monitors first.
  std::vector<CObjType*> m_movingTypes, m_endOfStepTypes;
  std::vector<CInteraction*> m_hardInteractions, m_softInteractions, m_nonNullInteractions;
};

}  // namespace talvex
