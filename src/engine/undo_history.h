#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/history.h"
#include "engine/random.h"
#include "engine/world_state.h"

namespace talvex {

// The changes a person made to a world in this session, as the states before
// and after each, for Edit > Undo and Redo. Running the world is no change.
class UndoHistory {
 public:
  struct Step {
    std::string label;  // "Move 3 Objects"
    WorldState before, after;
    // Steps with the same non-empty key that follow each other merge into
    // one (a slider dragged through many values is undone at once).
    std::string mergeKey;
    // Where the change left the lesson's history. A change that wrote the
    // history's last lines is taken back by removing them (kept in `lines`
    // for its redo), so that undoing and redoing leave the lesson as it was.
    bool historyAtEnd = false;           // the change began with the history at its end
    size_t historyStart = 0;             // the number of entries before the change
    uint64_t historyRevisionBefore = 0;  // the history's revision before the change
    uint64_t historyRevision = 0;        // and just after it
    std::vector<HistoryEntry> lines;
    bool linesTaken = false;      // the undo removed the lines, into `lines`
    uint64_t revisionUndone = 0;  // the history's revision once they were removed
    // The random sequence before and after the change: an undo that removes
    // its lines gives back what it drew, while nothing else has drawn since.
    RandomSnapshot randomBefore, randomAfter;
  };

  // The oldest steps go when there are more, or when together they hold
  // more text than this; the redo steps are never dropped.
  static constexpr size_t kMaxSteps = 200;
  static constexpr size_t kMaxBytes = size_t{128} << 20;

  // A new change: it ends what could be redone.
  void Record(Step step);
  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  // The label of the step Undo or Redo would take back; empty when none.
  std::string UndoLabel() const { return CanUndo() ? m_undo.back().label : std::string(); }
  std::string RedoLabel() const { return CanRedo() ? m_redo.back().label : std::string(); }
  // Hand over the step to undo or redo; the caller gives it back with
  // Undone or Redone once the world has been restored.
  Step TakeUndo();
  Step TakeRedo();
  void Undone(Step step) { m_redo.push_back(std::move(step)); }
  void Redone(Step step);
  void Clear();
  size_t UndoCount() const { return m_undo.size(); }

 private:
  void DropOldest();

  std::deque<Step> m_undo;
  std::vector<Step> m_redo;
  size_t m_bytes = 0;  // held by m_undo
  // Whether the last step was recorded just now (no undo or redo since), so
  // that the next may merge with it.
  bool m_mergeOpen = false;
};

// The bytes of text a state holds (for the limit above).
size_t StateSize(const WorldState& state);

}  // namespace talvex
