/*
 * Keeps the states around each change in an undo and a redo stack, with a running count of the
 * undo stack's text. Record adds a change or folds it into the last; TakeUndo and TakeRedo hand a
 * step out, and the caller returns it to the opposite stack. Redo steps are not counted in
 * m_bytes.
 */
#include "engine/undo_history.h"

namespace talvex {
namespace {

size_t StepSize(const UndoHistory::Step& step) {
  return StateSize(step.before) + StateSize(step.after);
}

}  // namespace

size_t StateSize(const WorldState& state) {
  size_t bytes = state.size.size();
  for (const WorldState::Setting& setting : state.settings) bytes += setting.line.size();
  for (const WorldState::Type& type : state.types) {
    bytes += type.line.size();
    for (const std::string& object : type.objects) bytes += object.size();
  }
  for (const WorldState::Interaction& interaction : state.interactions) {
    bytes += interaction.line.size();
  }
  return bytes;
}

void UndoHistory::Record(Step step) {
  m_redo.clear();
  if (m_mergeOpen && !step.mergeKey.empty() && !m_undo.empty() &&
      m_undo.back().mergeKey == step.mergeKey) {
    // The older `before` stays and only `after` is replaced: 1 to 2, then 2 to 5, becomes one step
    // from 1 to 5.
    Step& last = m_undo.back();
    m_bytes -= StateSize(last.after);
    last.after = std::move(step.after);
    last.historyRevision = step.historyRevision;
    last.randomAfter = step.randomAfter;
    m_bytes += StateSize(last.after);
  } else {
    m_bytes += StepSize(step);
    m_undo.push_back(std::move(step));
  }
  m_mergeOpen = true;
  DropOldest();
}

UndoHistory::Step UndoHistory::TakeUndo() {
  m_mergeOpen = false;
  // Needs CanUndo() first, since back() on an empty deque is undefined.
  Step step = std::move(m_undo.back());
  m_undo.pop_back();
  m_bytes -= StepSize(step);
  return step;
}

UndoHistory::Step UndoHistory::TakeRedo() {
  m_mergeOpen = false;
  Step step = std::move(m_redo.back());
  m_redo.pop_back();
  return step;
}

void UndoHistory::Redone(Step step) {
  m_bytes += StepSize(step);
  m_undo.push_back(std::move(step));
  DropOldest();
}

void UndoHistory::Clear() {
  m_undo.clear();
  m_redo.clear();
  m_bytes = 0;
  m_mergeOpen = false;
}

void UndoHistory::DropOldest() {
  // The newest step stays even when it alone exceeds kMaxBytes.
  while (m_undo.size() > 1 && (m_undo.size() > kMaxSteps || m_bytes > kMaxBytes)) {
    m_bytes -= StepSize(m_undo.front());
    m_undo.pop_front();
  }
}

}  // namespace talvex
