#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talvex {

struct PairRecord;

// The scheduled pair events of one step, handed out earliest first; events at
// equal times come out in the order they were scheduled. A binary heap with
// positions kept in the records, so that any record can be taken out again
// when its pair is re-predicted.
class EventQueue {
 public:
  bool Empty() const { return m_heap.empty(); }
  size_t Size() const { return m_heap.size(); }

  void Schedule(PairRecord* record);
  // Takes a scheduled record out of the queue.
  void Unschedule(PairRecord* record);
  // Removes and returns the earliest record; the queue must not be empty.
  PairRecord* PopEarliest();
  // Unschedules every record.
  void Clear();

 private:
  bool Earlier(const PairRecord* a, const PairRecord* b) const;
  void Place(PairRecord* record, size_t index);
  void SiftUp(size_t index);
  void SiftDown(size_t index);

  std::vector<PairRecord*> m_heap;
  uint64_t m_nextOrder = 0;
};

}  // namespace talvex
