/*
 * Orders pair records in an array-based binary heap with the smallest event time at the front.
 * Sifting writes its slots through Place, so a record's queueIndex follows it and Unschedule finds
 * it without a search. A record's eventTime must be set before Schedule and stay unchanged until
 * the record leaves the queue, or the heap order breaks.
 */
#include "engine/event_queue.h"

#include "model/pair_record.h"
#include "script/check.h"

namespace talvex {

bool EventQueue::Earlier(const PairRecord* a, const PairRecord* b) const {
  if (a->eventTime != b->eventTime) return a->eventTime < b->eventTime;
  return a->scheduleOrder < b->scheduleOrder;
}

void EventQueue::Place(PairRecord* record, size_t index) {
  m_heap[index] = record;
  record->queueIndex = static_cast<int32_t>(index);
}

void EventQueue::SiftUp(size_t index) {
  PairRecord* record = m_heap[index];
  while (index > 0) {
    const size_t parent = (index - 1) / 2;
    if (!Earlier(record, m_heap[parent])) break;
    Place(m_heap[parent], index);
    index = parent;
  }
  Place(record, index);
}

void EventQueue::SiftDown(size_t index) {
  PairRecord* record = m_heap[index];
  const size_t size = m_heap.size();
  for (;;) {
    size_t child = 2 * index + 1;
    if (child >= size) break;
    if (child + 1 < size && Earlier(m_heap[child + 1], m_heap[child])) ++child;
    if (!Earlier(m_heap[child], record)) break;
    Place(m_heap[child], index);
    index = child;
  }
  Place(record, index);
}

void EventQueue::Schedule(PairRecord* record) {
  record->scheduleOrder = m_nextOrder++;
  m_heap.push_back(record);
  SiftUp(m_heap.size() - 1);
}

void EventQueue::Unschedule(PairRecord* record) {
  // The record must be in the queue: a queueIndex of -1 would be used as a slot number.
  const size_t index = static_cast<size_t>(record->queueIndex);
  record->queueIndex = -1;
  PairRecord* last = m_heap.back();
  m_heap.pop_back();
  if (last == record) return;
  Place(last, index);
  // The last record may come from another branch and belong higher: with times 1, 10, 2, 11, 12,
  // 3, 4, taking out 11 puts 4 under 10, so it has to rise.
  if (index > 0 && Earlier(last, m_heap[(index - 1) / 2])) {
    SiftUp(index);
  } else {
    SiftDown(index);
  }
}

PairRecord* EventQueue::PopEarliest() {
  TALVEX_CHECK(!m_heap.empty(), "no event to pop");
  PairRecord* earliest = m_heap.front();
  Unschedule(earliest);
  return earliest;
}

void EventQueue::Clear() {
  for (PairRecord* record : m_heap) record->queueIndex = -1;
  m_heap.clear();
}

}  // namespace talvex
