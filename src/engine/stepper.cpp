#include "engine/stepper.h"

#include <algorithm>
#include <cmath>

#include "engine/alive_registry.h"
#include "engine/sim.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "numerics/portable_math.h"
#include "platform/clock.h"
#include "platform/ui_host.h"

namespace talvex {
namespace {
constexpr uint64_t kBatchLimitMs = 500;
// As fast as possible: a batch ends after this long, so input waits no more.
constexpr uint64_t kFastBatchMs = 40;
// ... or after this many times the paced batch's steps (a clock that does not
// move, as in tests, must not hold a batch forever).
constexpr int kFastBatchSteps = 1000;
constexpr uint64_t kWaitCursorAfterMs = 1000;
// A batch due this long ago or longer is not caught up: the pace starts again
// from now (a machine too slow for the pace, a world started after a stop).
constexpr uint64_t kCatchUpMs = 100;
}  // namespace

void Stepper::ClearLists() {
  m_movingTypes.clear();
  m_endOfStepTypes.clear();
  m_hardInteractions.clear();
  m_softInteractions.clear();
  m_nonNullInteractions.clear();
}

double Stepper::IntendedPace() const { return 1e12 / m_sim.History().Pacing(); }

void Stepper::Reset(uint64_t now) {
  m_prepared = false;
  m_inHardEvents = false;
  m_marginLeft = 0;
  m_margin = 0.5;
  m_threshold = 0.2;
  m_stepsPerBatch = 100;
  m_nextStepTime = now > 0 ? now - 1 : 0;
  m_paced = false;
  m_events.Clear();
  m_currentEventTime = 0;
  m_batchTime = 0;
  ClearLists();
}

bool Stepper::IdleStep() {
  const Clock& clock = m_sim.GetClock();
  const uint64_t now = clock.NowMs();
  if (!m_idleStarted) {
    m_idleStarted = true;
    m_lastTick = now;
    m_nextRefreshTick = now;
    return true;
  }
  m_batchTime = 0;
  const RunState runState = m_sim.GetRunState();
  if (runState == RunState::Running) {
    if (now < m_nextStepTime && !m_asFastAsPossible) return true;
    if (!m_prepared) Prepare();
    ChooseTimeStep();
    const size_t alive = m_sim.AliveIndex();
    const int maxSteps = m_asFastAsPossible ? m_stepsPerBatch * kFastBatchSteps : m_stepsPerBatch;
    const uint64_t limitMs = m_asFastAsPossible ? kFastBatchMs : kBatchLimitMs;
    for (int steps = 0; steps < maxSteps && clock.NowMs() - now < limitMs; ++steps) {
      DoStep();
      if (!IsAlive(alive)) return false;
      // A stop that arrived while events were processed ends the batch.
      if (m_sim.GetRunState() != RunState::Running) break;
    }
    // Run as fast as possible owes the pace nothing: turned off, the world goes
    // on at its pace from now.
    // The next batch is due a batch's pace after this one was due, not after
    // now: a front end that ticks only at its frames would otherwise lose up
    // to a frame per batch. A batch late by more than a little starts afresh.
    const uint64_t due = m_paced && m_nextStepTime + kCatchUpMs >= now ? m_nextStepTime : now;
    m_paced = !m_asFastAsPossible;
    m_nextStepTime =
        m_asFastAsPossible
            ? now
            : due + static_cast<uint64_t>(m_sim.History().Pacing() * m_batchTime * 1e-6);
    m_sim.AdvanceElapsedTime(m_batchTime);
    m_pace.Sample(clock.NowMs(), m_sim.ElapsedTime());
    m_sim.Host().RequestRedraw();
  } else {
    m_paced = false;
    m_pace.Restart();
    if (runState == RunState::Stopped && m_sim.History().Replaying()) {
      m_batchTime = static_cast<double>(now - m_lastTick) * 1e6 / m_sim.History().Pacing();
      if (now >= m_nextRefreshTick) {
        m_sim.Host().RequestRedraw();
        m_nextRefreshTick = now + 200;
      }
    }
  }
  if (m_sim.History().Replaying() && m_sim.GetRunState() != RunState::Paused)
    m_sim.History().Advance(m_batchTime);
  m_lastTick = now;
  return true;
}

void Stepper::StepHeadless() {
  if (!m_prepared) Prepare();
  ChooseTimeStep();
  m_batchTime = 0;
  DoStep();
  m_sim.AdvanceElapsedTime(m_batchTime);
}

void Stepper::Prepare() {
  m_marginLeft = -1e-6;
  ClearLists();
  // The type list is in category order, so monitors measure before graphs sample.
  for (int index = 0; index < m_sim.TypeCount(); ++index) {
    CObjType* type = m_sim.TypeAt(index);
    if (type->Moves()) m_movingTypes.push_back(type);
    if (type->FollowsSteps()) m_endOfStepTypes.push_back(type);
  }
  for (const auto& interaction : m_sim.Interactions().All()) {
    const InteractionTraits& traits = interaction->Traits();
    if (traits.usesEvents) m_hardInteractions.push_back(interaction.get());
    if (traits.usesForces) m_softInteractions.push_back(interaction.get());
    if (!traits.anyTypes) m_nonNullInteractions.push_back(interaction.get());
  }
  m_sim.SyncTypesWithWorld();
  m_prepared = true;
}

void Stepper::ChooseTimeStep() {
  SystemParameters& params = m_sim.m_params;
  params.useAutoDeltatime = params.useAutoDeltatime >= 0.5 ? 1 : 0;
  if (params.useAutoDeltatime == 1) {
    params.deltatime = 1e-5;
    for (const CInteraction* interaction : m_softInteractions) {
      double mass = 0, welldepth = 0, separation = 0;
      interaction->TimeStepParameters(mass, welldepth, separation);
      const double candidate =
          std::floor(std::sqrt(mass) * portable::Exp(welldepth * -0.03333333333333333) *
                         (separation * 0.5) * 1.5e-5 * 999999999.9999999 +
                     0.5) *
          1e-9;
      params.deltatime = std::min(params.deltatime, candidate);
    }
    // A step of zero would never advance time.
    if (!(params.deltatime >= 1e-9)) params.deltatime = 1e-9;
  }
  m_stepsPerBatch = static_cast<int>(std::ceil(5e-5 / params.deltatime));
  m_threshold = 20000 * params.deltatime;
  m_margin = std::max(m_threshold, 0.5);
}

void Stepper::DoStep() {
  const size_t alive = m_sim.AliveIndex();
  const SystemParameters& params = m_sim.Params();
  const double deltatime = params.deltatime;
  m_currentEventTime = 0;
  double maxSpeedSquared = 0;
  for (CObjType* type : m_movingTypes)
    maxSpeedSquared = std::max(maxSpeedSquared, type->BeginStep());

  m_marginLeft -= 2 * std::sqrt(maxSpeedSquared) * deltatime;
  if (!(m_marginLeft > m_threshold)) {
    for (CObjType* type : m_movingTypes) {
      for (CSimObject* object : type->Objects()) object->pairChain = nullptr;
    }
    for (CInteraction* interaction : m_nonNullInteractions) interaction->BuildPairList();
    m_marginLeft = m_margin;
  }
  for (CInteraction* interaction : m_softInteractions) interaction->ComputeForces();
  m_gravityActive = std::fabs(params.gravity) > 1e-20;
  m_gravityKick = -(params.gravity * deltatime);
  for (CObjType* type : m_movingTypes) type->UpdateVelocities();
  for (CInteraction* interaction : m_hardInteractions) interaction->PredictAllEvents();

  m_stepAborted = false;
  ProcessHardEvents();
  if (!IsAlive(alive)) return;

  double stepTime = m_stepAborted ? m_abortedAt : 0;
  if (m_sim.GetRunState() != RunState::Stopped && !m_stepAborted) {
    m_currentEventTime = deltatime;
    for (CObjType* type : m_movingTypes) type->AdvancePositions();
    m_batchTime += deltatime;
    stepTime = deltatime;
  }
  const double now = params.elapsedTime + m_batchTime;
  for (CObjType* type : m_endOfStepTypes) type->EndOfStep(now, stepTime);
}

void Stepper::ProcessHardEvents() {
  const size_t alive = m_sim.AliveIndex();
  const Clock& clock = m_sim.GetClock();
  UiHost& host = m_sim.Host();
  const uint64_t start = clock.NowMs();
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
      host.DispatchOneMessage();
      if (!IsAlive(alive)) return;
      counter = 0;
      if (!waitCursor && clock.NowMs() - start > kWaitCursorAfterMs) {
        host.BeginWaitCursor();
        waitCursor = true;
      }
    }
  }
  m_inHardEvents = false;
  if (waitCursor) host.EndWaitCursor();
}

void Stepper::AbortHardEvents() {
  m_events.Clear();
  for (CObjType* type : m_movingTypes) type->AdvancePositions();
  const double unused = m_sim.Params().deltatime - m_currentEventTime;
  if (unused > 0) {
    for (CObjType* type : m_movingTypes) type->TakeBackKick(unused);
  }
  m_batchTime += m_currentEventTime;
  m_abortedAt = m_currentEventTime;
  m_stepAborted = true;
  m_inHardEvents = false;
}

}  // namespace talvex
