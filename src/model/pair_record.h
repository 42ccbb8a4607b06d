#pragma once

#include <cstdint>

namespace talvex {

class CInteraction;
class CSimObject;
struct PairRecord;

// An entry of an object's pair chain: the next link of that chain and the
// record it stands for.
struct PairLink {
  PairLink* next = nullptr;
  PairRecord* record = nullptr;
};

// One candidate pair of objects of an interaction; also an entry of the
// world's event queue while its predicted event is scheduled. Owned by the
// interaction that made it, recycled through its free list.
struct PairRecord {
  virtual ~PairRecord() = default;

  CSimObject* object1 = nullptr;
  CSimObject* object2 = nullptr;
  PairRecord* prev = nullptr;
  PairRecord* next = nullptr;  // also links the free records
  PairLink link1;
  PairLink link2;
  double eventTime = 0;  // ns within the current step
  int data1 = 0;         // for the owning interaction
  int data2 = 0;
  CInteraction* owner = nullptr;
  // Position in the world's event queue, or -1 when not scheduled.
  int32_t queueIndex = -1;
  // Scheduling order, which breaks ties between equal event times.
  uint64_t scheduleOrder = 0;

  bool Scheduled() const { return queueIndex >= 0; }
};

}  // namespace talvex
