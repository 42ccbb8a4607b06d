#pragma once

#include "model/pair_record.h"

namespace talvex {

struct MonitorMolRecord;

// A molecule and a monitor that are near or inside each other. Besides the
// pair list of its interaction (while it watches a side) it may sit in the
// inside list of the monitor's record for the molecule's type.
struct MonMolPair : PairRecord {
  // Sides, as bits: the ones watched are in data1, the scheduled crossing in data2.
  static constexpr int kTop = 1, kBottom = 2, kLeft = 4, kRight = 8;
  static constexpr int kInside = 1, kActive = 2;

  MonMolPair* insidePrev = nullptr;
  MonMolPair* insideNext = nullptr;
  int flags = 0;
  MonitorMolRecord* record = nullptr;
};

}  // namespace talvex
