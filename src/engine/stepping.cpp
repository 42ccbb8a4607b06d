/*
 * Moves a world through simulated time, in paced batches of steps from IdleStep or singly from
 * StepHeadless. Prepare sorts types and interactions into the lists a step walks, and
 * ChooseTimeStep comes after it because the automatic step is derived from the soft list. DoStep
 * adds the time it covers to m_batchTime, which its caller adds to elapsedTime afterwards. Event
 * processing dispatches window messages, so the world can be stopped or destroyed in mid-step.
 */
#include <cmath>

#include "engine/alive_registry.h"
#include "engine/sim.h"
#include "interactions/interaction.h"
#include "objects/graph.h"
#include "objects/monitor.h"
#include "platform/clock.h"
#include "platform/ui_host.h"
#include "script/obj_type.h"
#include "script/sim_object.h"

namespace talvex {
namespace {
constexpr uint64_t kBatchLimitMs = 500;
constexpr uint64_t kWaitCursorAfterMs = 1000;
}  // namespace

void CSim::ClearCategoryLists() {
  m_movingTypes.clear();
  m_monitorTypes.clear();
  m_graphTypes.clear();
  m_hardInteractions.clear();
  m_softInteractions.clear();
  m_nonNullInteractions.clear();
}

bool CSim::IdleStep() {
  const uint64_t now = m_clock->NowMs();
  // The first call just sets the clocks, so time before it never counts as replay time.
  if (!m_idleStarted) {
    m_idleStarted = true;
    m_lastTick = now;
    m_nextRefreshTick = now;
    return true;
  }
  m_batchTime = 0;
  if (m_runState == RunState::Running) {
    if (now < m_nextStepTime) return true;
    if (!m_prepared) Prepare();
    ChooseTimeStep();
    // A local copy, because the members may be gone once DoStep returns.
    const size_t alive = m_aliveIndex;
    for (int steps = 0; steps < m_stepsPerBatch && m_clock->NowMs() - now < kBatchLimitMs; ++steps) {
      DoStep();
      if (!IsAlive(alive)) return false;
      // A stop that arrived while events were processed ends the batch.
      if (m_runState != RunState::Running) break;
    }
    // Converts simulated ns to wall ms: at a pacing of 1e12, a batch of 5e-5 ns makes the next one
    // due about 50 ms after this one began.
    m_nextStepTime = now + static_cast<uint64_t>(m_pacing * m_batchTime * 1e-6);
    elapsedTime += m_batchTime;
    m_host->RequestRedraw();
  } else if (m_runState == RunState::Stopped &&
             (m_replayState == ReplayState::Replaying || m_replayState == ReplayState::FastForward)) {
    // No steps run here, so the wall time since the last tick is turned into simulated time, the
    // inverse of the conversion above.
    m_batchTime = static_cast<double>(now - m_lastTick) * 1e6 / m_pacing;
    if (now >= m_nextRefreshTick) {
      m_host->RequestRedraw();
      m_nextRefreshTick = now + 200;
    }
  }
  if (Replaying() && m_runState != RunState::Paused) AdvanceReplay(m_batchTime);
  m_lastTick = now;
  return true;
}

void CSim::StepHeadless() {
  if (!m_prepared) Prepare();
  ChooseTimeStep();
  m_batchTime = 0;
  DoStep();
  elapsedTime += m_batchTime;
}

void CSim::Prepare() {
  // A negative margin fails the threshold test in DoStep, so the first step builds the pair lists
  // anew.
  marginLeft = -1e-6;
  ClearCategoryLists();
  for (const auto& type : m_types) {
    if (type->Moves()) m_movingTypes.push_back(type.get());
    if (type->Category() == kMonitor) m_monitorTypes.push_back(type.get());
    if (type->Category() == kGraph) m_graphTypes.push_back(type.get());
  }
  for (const auto& interaction : m_table) {
    const InteractionTraits& traits = interaction->Traits();
    if (traits.usesEvents) m_hardInteractions.push_back(interaction.get());
    if (traits.usesForces) m_softInteractions.push_back(interaction.get());
    if (!traits.anyTypes) m_nonNullInteractions.push_back(interaction.get());
  }
  SyncTypesWithWorld();
  m_prepared = true;
}

void CSim::ChooseTimeStep() {
  useAutoDeltatime = useAutoDeltatime >= 0.5 ? 1 : 0;
  if (useAutoDeltatime == 1) {
    deltatime = 1e-5;
    for (const CInteraction* interaction : m_softInteractions) {
      double mass = 0, welldepth = 0, separation = 0;
      interaction->TimeStepParameters(mass, welldepth, separation);
      // Rounded to whole multiples of 1e-9 ns: mass 4, welldepth 0 and separation 0.3 give 4.5e-6.
      // The smallest candidate wins, with 1e-5 as the ceiling.
      const double candidate =
          std::floor(std::sqrt(mass) * std::exp(welldepth * -0.03333333333333333) * (separation * 0.5) *
                         1.5e-5 * 999999999.9999999 +
                     0.5) *
          1e-9;
      deltatime = std::min(deltatime, candidate);
    }
    // A step of zero would never advance time.
    if (!(deltatime >= 1e-9)) deltatime = 1e-9;
  }
  m_stepsPerBatch = static_cast<int>(std::ceil(5e-5 / deltatime));
  // At a deltatime of 1e-5 the threshold is 0.2 and the margin 0.5. From 2.5e-5 up both are equal,
  // so the pair lists are rebuilt at every step.
  threshold = 20000 * deltatime;
  margin = std::max(threshold, 0.5);
}

void CSim::DoStep() {
  const size_t alive = m_aliveIndex;
  m_currentEventTime = 0;
  maxSpeedSquared = 0;
  for (CObjType* type : m_movingTypes) maxSpeedSquared = std::max(maxSpeedSquared, type->BeginStep());

  // Two objects heading for each other at top speed close the gap by twice that speed times
  // deltatime; m/s times ns gives nm.
  marginLeft -= 2 * std::sqrt(maxSpeedSquared) * deltatime;
  if (!(marginLeft > threshold)) {
    // Chains are cut on all moving objects before the first interaction builds its list.
    for (CObjType* type : m_movingTypes) {
      for (CSimObject* object = type->FirstObject(); object != nullptr; object = object->Next()) {
        object->pairChain = nullptr;
      }
    }
    for (CInteraction* interaction : m_nonNullInteractions) interaction->BuildPairList();
    marginLeft = margin;
  }
  for (CInteraction* interaction : m_softInteractions) interaction->ComputeForces();
  gravityActive = std::fabs(gravity) > 1e-20;
  gravityKick = -(gravity * deltatime);
  for (CObjType* type : m_movingTypes) type->UpdateVelocities();
  for (CInteraction* interaction : m_hardInteractions) interaction->PredictAllEvents();

  m_stepAborted = false;
  ProcessHardEvents();
  if (!IsAlive(alive)) return;

  // An aborted step has already moved the objects to the abort time, so moving them here would
  // count that time twice.
  if (m_runState != RunState::Stopped && !m_stepAborted) {
    m_currentEventTime = deltatime;
    for (CObjType* type : m_movingTypes) type->AdvancePositions();
    m_batchTime += deltatime;
  }
  if (!m_stepAborted) {
    for (CObjType* type : m_monitorTypes) static_cast<CMonitorType*>(type)->MeasureStep();
  }
  // elapsedTime still lacks the current batch, hence the sum.
  for (CObjType* type : m_graphTypes) static_cast<CGraphType*>(type)->CollectSamples(elapsedTime + m_batchTime);
}

void CSim::ProcessHardEvents() {
  const size_t alive = m_aliveIndex;
  const uint64_t start = m_clock->NowMs();
  bool waitCursor = false;
  m_inHardEvents = true;
  int counter = 0;
  while (!m_events.Empty()) {
    PairRecord* record = m_events.PopEarliest();
    m_currentEventTime = record->eventTime;
    ++m_eventCount;
    record->owner->ProcessEvent(*record);
    if (++counter > 10) {
      // Let the window system breathe; a stop or a closed document may arrive.
      m_host->DispatchOneMessage();
      // Returns without touching the host or a member, since the world no longer exists.
      if (!IsAlive(alive)) return;
      counter = 0;
      if (!waitCursor && m_clock->NowMs() - start > kWaitCursorAfterMs) {
        m_host->BeginWaitCursor();
        waitCursor = true;
      }
    }
  }
  m_inHardEvents = false;
  if (waitCursor) m_host->EndWaitCursor();
}

// Emptying the queue ends the loop in ProcessHardEvents. Just the time up to the current event is
// counted: an abort at 4e-6 in a step of 1e-5 adds 4e-6 to the batch.
void CSim::AbortHardEvents() {
  m_events.Clear();
  for (CObjType* type : m_movingTypes) type->AdvancePositions();
  m_batchTime += m_currentEventTime;
  m_stepAborted = true;
  m_inHardEvents = false;
}

}  // namespace talvex
