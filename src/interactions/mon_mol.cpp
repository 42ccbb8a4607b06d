/*
 * Tracks which molecules of one type lie inside the monitors of another type, and foresees when a
 * centre crosses a monitor's side. BuildPairList turns molecules near a side into event pairs and
 * molecules within a monitor into inside-list entries, and one record can serve as both.
 * PredictEvent schedules the first crossing of an event pair, and ProcessEvent then moves the pair
 * into or out of the inside list and adjusts the counts. The inside lists hang on the monitors'
 * records but link pairs owned by the interaction, so both a rebuild and the destructor have to
 * empty them.
 */
#include "interactions/mon_mol.h"

#include <algorithm>
#include <cmath>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/molecule.h"
#include "objects/mon_mol_pair.h"
#include "objects/monitor.h"

namespace talvex {

namespace {
constexpr InteractionTraits kTraits{
    .galleryId = 6,
    .name = "mon_mol_default",
    .description =
        "Molecules are measured and controlled by monitor as specified by the monitor properties",
    .category1 = kMolecule,
    .category2 = kMonitor,
    .isDefault = true,
    .anyTypes = false,
    .usesEvents = true,
    .usesForces = false,
    .flag1 = true,
    .flag2 = false,
    .hasProperties = false,
};

// Every record of this interaction is made by its NewRecord: a MonMolPair.
MonMolPair& AsMonMolPair(PairRecord& record) {
  return static_cast<MonMolPair&>(record);  // NOLINT(*-static-cast-downcast)
}

// The monitors of the interaction's monitor type with the record of index.
template <typename Visit>
void ForEachRecord(const CObjType* monitorType, int index, Visit visit) {
  if (monitorType == nullptr || index < 0) return;
  for (CSimObject* object = monitorType->FirstObject(); object != nullptr;
       object = object->Next()) {
    auto* monitor = KindCast<CMonitor>(object);
    // A monitor whose record list is shorter than the index is passed over instead of being read
    // past its end.
    if (static_cast<size_t>(index) < monitor->records.size()) {
      visit(*monitor, *monitor->records[static_cast<size_t>(index)]);
    }
  }
}
}  // namespace

CMonMolDefaultInt::CMonMolDefaultInt(WorldServices* world) : WithWorld(world, kTraits) {}

CMonMolDefaultInt::~CMonMolDefaultInt() {
  // The pairs belong to this interaction, so a list left filled would point at records that go
  // away with it.
  ForEachRecord(m_type2, RecordIndex(),
                [](CMonitor&, MonitorMolRecord& record) { record.ClearInside(); });
}

std::unique_ptr<CInteraction> CMonMolDefaultInt::Clone() const {
  return std::make_unique<CMonMolDefaultInt>(m_world);
}

PairRecord* CMonMolDefaultInt::NewRecord() { return new MonMolPair; }

int CMonMolDefaultInt::RecordIndex() const {
  // These checks come before the referenced list is read, so an unset type or a monitor type the
  // simulation does not know gives -1. With two referenced types and m_type1 the second, the
  // result is 1 and selects records[1] of each monitor.
  if (m_type1 == nullptr || m_type2 == nullptr || m_sim->TypeIndex(m_type2) < 0) return -1;
  const auto& referenced = KindCast<const CMonitorType>(m_type2)->referenced;
  const auto found = std::find(referenced.begin(), referenced.end(), m_type1);
  return found == referenced.end() ? -1 : static_cast<int>(found - referenced.begin());
}

void CMonMolDefaultInt::BuildPairList() {
  // Active pairs go back to the free records; so do pairs that were only in
  // an inside list. Every inside list is emptied before any record is reused.
  RecyclePairs();
  const int index = RecordIndex();
  ForEachRecord(m_type2, index, [this](CMonitor&, MonitorMolRecord& record) {
    record.count = 0;
    for (MonMolPair* pair = record.insideHead; pair != nullptr;) {
      MonMolPair* next = pair->insideNext;
      // RecyclePairs has already taken back the pairs marked kActive; releasing them here as well
      // would free them twice. The mark must therefore last until this walk is over.
      if (!(pair->flags & MonMolPair::kActive)) ReleaseRecord(pair);
      pair = next;
    }
    record.ClearInside();
  });
  // Wiping the flags has to wait until here because the walk above still reads kActive.
  for (PairRecord* free = m_freeRecords; free != nullptr; free = free->next) {
    AsMonMolPair(*free).flags = 0;
  }
  if (index < 0) return;

  const double u = m_sim->Stepping().Margin();
  ForEachRecord(m_type2, index, [&](CMonitor& monitor, MonitorMolRecord& record) {
    const double left = monitor.xleft, right = monitor.xright, top = monitor.ytop,
                 bottom = monitor.ybottom;
    for (CSimObject* object = m_type1->FirstObject(); object != nullptr; object = object->Next()) {
      auto* mol = KindCast<CMol>(object);
      const double x = mol->x, y = mol->y;
      // A centre may be inside, within u of a side, or both. With left = 2, right = 5, u = 0.3 and
      // y well between bottom and top, x = 2.1 is inside and near the left side, x = 1.9 is only
      // near it, and x = 3.5 is only inside. Near a corner two side bits are set.
      const bool inside = left < x && x < right && bottom < y && y < top;
      const bool withinX = left - u < x && x < right + u;
      const bool withinY = bottom - u < y && y < top + u;
      int sides = 0;
      if (withinX && top - u < y && y < top + u) sides |= MonMolPair::kTop;
      if (withinX && bottom - u < y && y < bottom + u) sides |= MonMolPair::kBottom;
      if (withinY && left - u < x && x < left + u) sides |= MonMolPair::kLeft;
      if (withinY && right - u < x && x < right + u) sides |= MonMolPair::kRight;
      if (!inside && sides == 0) continue;
      auto* pair = &AsMonMolPair(*TakeRecord());
      pair->object1 = mol;
      pair->object2 = &monitor;
      pair->data1 = sides;
      pair->data2 = 0;
      pair->flags = 0;
      pair->record = &record;
      pair->insidePrev = pair->insideNext = nullptr;
      // Only a pair near a side joins the molecule's chain and the active pairs; a molecule deep
      // inside is held by the inside list alone.
      if (sides != 0) {
        LinkToChain(mol, pair->link1);
        AppendPair(pair);
        pair->flags |= MonMolPair::kActive;
      }
      if (inside) {
        record.AppendInside(pair);
        ++record.count;
      }
    }
    // number keeps the count found by this build, while ProcessEvent changes count alone.
    record.number = record.count;
  });
}

// Follows the centre along a straight line to the sides marked in data1 and keeps the earliest hit
// within a side's extent. With y = 1, vy = 2 and ytop = 4 the top is reached at t = 1.5; with x =
// 0 and vx = 1 that counts only if xleft <= 1.5 <= xright. A negative t means the side lies behind
// the motion.
void CMonMolDefaultInt::PredictEvent(PairRecord& record) {
  const auto* mol = KindCast<const CMol>(record.object1);
  const auto* monitor = KindCast<const CMonitor>(record.object2);
  const int sides = record.data1;
  const double x = mol->x, y = mol->y, vx = mol->vx, vy = mol->vy;
  double best = 1e30;
  int side = 0;
  if (std::fabs(vy) > 1e-20) {
    if (sides & MonMolPair::kTop) {
      const double t = (monitor->ytop - y) / vy;
      const double at = x + vx * t;
      if (t > 0 && t < 1e30 && monitor->xleft <= at && at <= monitor->xright)
        best = t, side = MonMolPair::kTop;
    }
    if (sides & MonMolPair::kBottom) {
      const double t = (monitor->ybottom - y) / vy;
      const double at = x + vx * t;
      if (t > 0 && t < best && monitor->xleft <= at && at <= monitor->xright)
        best = t, side = MonMolPair::kBottom;
    }
  }
  if (std::fabs(vx) > 1e-20) {
    if (sides & MonMolPair::kLeft) {
      const double t = (monitor->xleft - x) / vx;
      const double at = y + vy * t;
      if (t > 0 && t < best && monitor->ybottom <= at && at <= monitor->ytop)
        best = t, side = MonMolPair::kLeft;
    }
    if (sides & MonMolPair::kRight) {
      const double t = (monitor->xright - x) / vx;
      const double at = y + vy * t;
      if (t > 0 && t < best && monitor->ybottom <= at && at <= monitor->ytop)
        best = t, side = MonMolPair::kRight;
    }
  }
  if (side == 0) return;
  // best runs from the molecule's own position time: 1.5 becomes 1.7 when that time is 0.2.
  const double t = best + (mol->atPositionTime ? mol->positionTime : 0);
  if (t > m_sim->Stepping().CurrentEventTime() && t <= m_sim->Params().deltatime) {
    record.eventTime = t;
    record.data2 = side;
    m_sim->Stepping().Schedule(&record);
  }
}

void CMonMolDefaultInt::ProcessEvent(PairRecord& record) {
  auto& pair = AsMonMolPair(record);
  auto* monitor = KindCast<CMonitor>(pair.object2);
  // A destructor monitor only queues the molecule, whichever way it crosses; counts and inside
  // list stay as they are.
  if (monitor->MonitorType()->kind == MonitorKind::Destructor) {
    monitor->QueueForDestruction(KindCast<CMol>(pair.object1));
    return;
  }
  MonitorMolRecord* counts = pair.record;
  if (counts == nullptr) return;
  int* exits = pair.data2 == MonMolPair::kTop      ? &counts->exitsTop
               : pair.data2 == MonMolPair::kBottom ? &counts->exitsBottom
               : pair.data2 == MonMolPair::kLeft   ? &counts->exitsLeft
                                                   : &counts->exitsRight;
  // kInside tells leaving from entering. The exit counters are net figures: two molecules out
  // through the top and one in add 1 to exitsTop.
  if (pair.flags & MonMolPair::kInside) {
    counts->RemoveInside(&pair);
    counts->count = std::max(counts->count - 1, 0);
    ++*exits;
  } else {
    counts->AppendInside(&pair);
    ++counts->count;
    --*exits;
  }
}

}  // namespace talvex
