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

void CSim::FinishChange() {
  if (m_changeBefore) {
    WorldState after = CaptureWorldState(*this);
    if (after != *m_changeBefore) {
      // A named scope is one action, never merged with the next.
      const bool named = !m_scopeLabel.empty();
      m_undo.Record({named ? m_scopeLabel : m_changeName.label, std::move(*m_changeBefore),
                     std::move(after), named ? std::string() : m_changeName.mergeKey});
      m_host->RequestRedraw();  // also where the desktop renames Edit > Undo
    }
  }
  m_changeBefore.reset();
  m_scopeLabel.clear();
}

bool CSim::CanUndo() const {
  return m_undo.CanUndo() && !m_history.Replaying() && m_commandDepth == 0 && !StudentLesson();
}

bool CSim::CanRedo() const {
  return m_undo.CanRedo() && !m_history.Replaying() && m_commandDepth == 0 && !StudentLesson();
}

bool CSim::Undo() { return TakeBack(true); }

bool CSim::Redo() { return TakeBack(false); }

bool CSim::TakeBack(bool undo) {
  if (!(undo ? CanUndo() : CanRedo())) return false;
  UndoHistory::Step step = undo ? m_undo.TakeUndo() : m_undo.TakeRedo();
  const WorldState now = CaptureWorldState(*this);
  const WorldState target = undo ? RestoreTarget(step.before, step.after, now)
                                 : RestoreTarget(step.after, step.before, now);
  const size_t alive = m_aliveIndex;
  m_restoring = true;
  for (const std::string& line : RestoreCommands(now, target, m_runState != RunState::Stopped)) {
    RunCommand(line, CommandSource::User);
    if (!IsAlive(alive)) return true;
  }
  m_restoring = false;
  if (CaptureWorldState(*this) != target) {
    m_history.AddEntry(std::string(undo ? "undo" : "redo") + " of \"" + step.label +
                           "\" could not restore everything; see the messages above",
                       HistoryKind::Message);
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

}  // namespace talvex
