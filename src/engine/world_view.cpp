/*
 * Decides what the view shows of a world and when it needs attention, using only the world's state
 * and a Canvas. DrawWorld paints from back to front, while StatusLine puts together the text from
 * the run state, the history and the measured pace. StatusBlinks is shared by the text and by
 * WantsIdleTime, so a blinking line also asks for the time it needs to blink. The two printing
 * functions work as a pair: the result of the first must be handed to the second.
 */
#include "engine/world_view.h"

#include <optional>

#include "engine/sim.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "script/text_format.h"

namespace talvex {

void DrawWorld(CSim& sim, Canvas& canvas) {
  const ViewMapping& mapping = sim.Mapping();
  const ViewRect& client = mapping.Client();
  canvas.FillRect({client.left, client.top}, {client.right, client.bottom},
                  Brush::Solid(Color{255, 255, 255}));
  if (mapping.HasBars()) {
    const Brush grey = Brush::Solid(Color{192, 192, 192});
    for (const ViewRect& bar : {mapping.Bar1(), mapping.Bar2()}) {
      canvas.FillRect({bar.left, bar.top}, {bar.right, bar.bottom}, grey);
    }
  }
  // Later types are painted over earlier ones, and all of them over the ground and the bars.
  for (int index = 0; index < sim.TypeCount(); ++index) sim.TypeAt(index)->DrawObjects(canvas);
  const CreationState& creation = sim.Creation();
  // A creation can be under way with no type set, so the state alone is not enough to go by.
  if (creation.state != CreateState::Idle && creation.type != nullptr) {
    creation.type->DrawCreateFeedback(canvas);
  }
  if (sim.GetRunState() == RunState::Stopped) {
    for (CSimObject* object : sim.Selection()) object->DrawTracker(canvas);
  }
}

bool StatusBlinks(const CSim& sim) {
  const ReplayState replay = sim.History().State();
  return sim.Creation().state != CreateState::Idle || replay == ReplayState::Paused ||
         replay == ReplayState::PausedOutside;
}

namespace {

// A lesson read without playing it: a history of commands, nothing built,
// and no replay going on.
bool AwaitsItsReplay(const CSim& sim) {
  if (sim.TypeCount() != 0 || sim.History().State() != ReplayState::Idle) return false;
  for (const HistoryEntry& entry : sim.History().Entries()) {
    if (entry.kind == HistoryKind::Command) return true;
  }
  return false;
}

// A pace for people: three significant digits, never as a power of ten.
std::string PaceText(double psPerSecond) {
  // With %.3g, 1234 would come out as 1.23e+03; here it prints as 1234, while 12.345 prints as
  // 12.3.
  return psPerSecond >= 1000 ? Format("%.0f", psPerSecond) : Format("%.3g", psPerSecond);
}

// What the running world achieves, when it is not the pace it is meant to
// keep: a slow machine must never pass for the physics.
std::string PaceNote(const CSim& sim) {
  // Empty while there is no measurement, and then no note is given.
  const std::optional<double> achieved = sim.Stepping().Pace().Achieved();
  if (sim.GetRunState() != RunState::Running || !achieved) return {};
  // This mode has no intended pace to compare with, so the achieved one is shown whenever it is
  // known.
  if (sim.Stepping().AsFastAsPossible()) {
    return PaceText(*achieved) + " ps/s, as fast as possible  ";
  }
  const double intended = sim.Stepping().IntendedPace();
  // A shortfall of up to a tenth is passed over. With 100 intended, 95 adds nothing and 80 adds
  // the note.
  if (*achieved >= 0.9 * intended) return {};
  return PaceText(*achieved) + " ps/s (slower than the intended " + PaceText(intended) + " ps/s)  ";
}

}  // namespace

std::string StatusLine(const CSim& sim, bool blinkShown) {
  const double delay = sim.History().DelayActive() ? sim.History().DelayLeft() : 0;
  std::string line = Format("sim: %f ns  delay: %f ns  ", sim.ElapsedTime(), delay);
  const bool creating = sim.Creation().state != CreateState::Idle;
  if (creating) {
    line += Format("x: %g nm  y: %g nm  ", sim.Creation().current.x, sim.Creation().current.y);
  } else {
    line += sim.GetRunState() == RunState::Running ? "  Sim running!  " : "  Sim stopped  ";
    line += PaceNote(sim);
  }
  // When drawing and a paused replay coincide, the drawing request is the one shown.
  if (blinkShown && StatusBlinks(sim)) {
    line += creating ? "Press Esc to stop drawing" : "Replay paused -- press a key";
  } else if (AwaitsItsReplay(sim)) {
    line += "A lesson not played yet -- Simulation > Replay Script from Start plays it";
  }
  return line;
}

bool WantsIdleTime(const CSim& sim) {
  return sim.GetRunState() == RunState::Running || sim.History().Replaying() ||
         sim.History().DelayActive() || StatusBlinks(sim);
}

bool PauseForPrinting(CSim& sim) {
  if (sim.GetRunState() != RunState::Running) return false;
  // Paused, not Stopped, so DrawWorld leaves the selection trackers out while a running world is
  // printed.
  sim.SetRunState(RunState::Paused);
  return true;
}

void ResumeAfterPrinting(CSim& sim, bool pausedByPrinting) {
  // The state is checked again, so a world that was stopped in the meantime is not set running.
  if (pausedByPrinting && sim.GetRunState() == RunState::Paused) {
    sim.SetRunState(RunState::Running);
  }
}

}  // namespace talvex
