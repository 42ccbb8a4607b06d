// The world's undo and redo: every change a person makes is kept as the
// states before and after it, and taken back through ordinary commands.
#include "engine/alive_registry.h"
#include "engine/sim.h"
#include "engine/state_restore.h"
#include "platform/ui_host.h"

namespace talvex {

Status CSim::RunCommand(std::string_view text, CommandSource source) {
  // Only a person's own command starts a change; the commands it runs in
  // turn, a replay's and an undo's own lines belong to something else.
  const bool change = source == CommandSource::User && m_commandDepth == 0 && !m_restoring &&
                      !m_history.Replaying();
  if (change && !m_changeBefore) {
    m_changeBefore = CaptureWorldState(*this);
    m_changeName = NameChange(*this, text);
    m_changeHistoryAtEnd = m_history.AppendsAtEnd();
    m_changeHistoryStart = m_history.Entries().size();
    m_changeHistoryRevision = m_history.Revision();
    m_changeRandom = SaveRandom();
  }
  const size_t alive = m_aliveIndex;
  ++m_commandDepth;
  const Status status = m_interpreter.Run(text, source);
  if (!IsAlive(alive)) return status;
  --m_commandDepth;
  if (change && m_changeScopes == 0) FinishChange();
  return status;
}

CSim::ChangeScope::ChangeScope(CSim& sim, std::string label) : m_sim(sim) {
  if (m_sim.m_changeScopes++ == 0) m_sim.m_scopeLabel = std::move(label);
}

CSim::ChangeScope::~ChangeScope() {
  if (--m_sim.m_changeScopes == 0) m_sim.FinishChange();
}

std::optional<std::string> CSim::OpenChangeLabel() const {
  if (m_changeScopes == 0) return std::nullopt;
  return m_scopeLabel;
}

void CSim::FinishChange() {
  if (m_changeBefore) {
    WorldState after = CaptureWorldState(*this);
    if (after != *m_changeBefore) {
      // A named scope is one action, never merged with the next.
      const bool named = !m_scopeLabel.empty();
      UndoHistory::Step step;
      step.label = named ? m_scopeLabel : m_changeName.label;
      step.before = std::move(*m_changeBefore);
      step.after = std::move(after);
      step.mergeKey = named ? std::string() : m_changeName.mergeKey;
      step.historyAtEnd = m_changeHistoryAtEnd;
      step.historyStart = m_changeHistoryStart;
      step.historyRevisionBefore = m_changeHistoryRevision;
      step.historyRevision = m_history.Revision();
      step.randomBefore = m_changeRandom;
      step.randomAfter = SaveRandom();
      m_undo.Record(std::move(step));
      m_host->RequestRedraw();  // also where the desktop renames Edit > Undo
    }
  }
  m_changeBefore.reset();
  m_scopeLabel.clear();
}

bool CSim::Drawing() const {
  return m_creation.state == CreateState::Pressed || m_creation.state == CreateState::Dragging ||
         m_creation.state == CreateState::Released;
}

bool CSim::CancelDrawing() {
  if (m_creation.state == CreateState::Idle) return false;
  m_creation.state = CreateState::Idle;
  if (m_runState == RunState::Paused) SetRunState(RunState::Running);
  m_host->RequestRedraw();
  return true;
}

bool CSim::CanUndo() const {
  if (Drawing()) return true;
  return m_undo.CanUndo() && !m_history.Replaying() && m_commandDepth == 0 && !StudentLesson();
}

bool CSim::CanRedo() const {
  return m_undo.CanRedo() && !m_history.Replaying() && m_commandDepth == 0 && !StudentLesson();
}

bool CSim::Undo() {
  // Undo in the middle of drawing takes back the drawing, not the change before it.
  if (Drawing()) return CancelDrawing();
  return TakeBack(true);
}

bool CSim::Redo() { return TakeBack(false); }

bool CSim::TakeBack(bool undo) {
  if (!(undo ? CanUndo() : CanRedo())) return false;
  UndoHistory::Step step = undo ? m_undo.TakeUndo() : m_undo.TakeRedo();
  // Taking back the history's last change takes its lines out of the lesson,
  // and its redo puts them back: the lesson never fills with undone work.
  // Only when other lines follow is an undo written as lines of its own.
  const bool silent =
      m_history.State() == ReplayState::Idle &&
      (undo ? step.historyAtEnd && m_history.Revision() == step.historyRevision &&
                  m_history.AppendsAtEnd() && step.historyStart <= m_history.Entries().size() &&
                  SaveRandom() == step.randomAfter
            : step.linesTaken && m_history.Revision() == step.revisionUndone &&
                  SaveRandom() == step.randomBefore);
  if (silent && undo) {
    step.lines = m_history.TakeTail(step.historyStart, step.historyRevisionBefore);
  } else if (silent) {
    m_history.PutBackTail(std::move(step.lines), step.historyRevision);
    step.lines.clear();
  }
  const WorldState target = undo ? RestoreTarget(step.before, step.after, CaptureWorldState(*this))
                                 : RestoreTarget(step.after, step.before, CaptureWorldState(*this));
  const size_t alive = m_aliveIndex;
  const bool whole = RestoreWorld(target, !silent);
  if (!IsAlive(alive)) return true;
  if (!whole) {
    m_history.AddEntry(std::string(undo ? "undo" : "redo") + " of \"" + step.label +
                           "\" could not restore everything; see the messages above",
                       HistoryKind::Message);
  }
  step.linesTaken = silent && undo;
  if (silent && undo) {
    step.revisionUndone = m_history.Revision();
    RestoreRandom(step.randomBefore);
  } else if (silent) {
    // Messages the restore reported follow the change's lines.
    step.historyRevision = m_history.Revision();
    RestoreRandom(step.randomAfter);
  } else {
    // Lines were written: the history no longer ends with this change.
    step.historyAtEnd = false;
  }
  if (undo) {
    m_undo.Undone(std::move(step));
  } else {
    m_undo.Redone(std::move(step));
  }
  MarkModified();
  m_host->RequestRedraw();
  return true;
}

bool CSim::RestoreWorld(const WorldState& target, bool recorded) {
  const WorldState now = CaptureWorldState(*this);
  const size_t alive = m_aliveIndex;
  const bool recording = m_history.Recording();
  m_history.SetRecording(recording && recorded);
  m_restoring = true;
  for (const std::string& line : RestoreCommands(now, target, m_runState != RunState::Stopped)) {
    RunCommand(line, CommandSource::User);
    if (!IsAlive(alive)) return false;
  }
  m_restoring = false;
  m_history.SetRecording(recording);
  return CaptureWorldState(*this) == target;
}

}  // namespace talvex
