#pragma once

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

// Where a record stands in the world's event tree.
enum class TreePosition : int { Left = 0, Right = 1, Root = 2, Unscheduled = 3 };

// One candidate pair of objects of an interaction; also a node of the world's
// event tree. Owned by the interaction that made it, recycled through its free
// list.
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
  PairRecord* parent = nullptr;
  PairRecord* left = nullptr;
  PairRecord* right = nullptr;
  TreePosition treePosition = TreePosition::Unscheduled;
};

}  // namespace talvex
