/*
 * Holds what interactions share: reading and writing the two type names, and the bookkeeping of
 * pair records. Reading puts each type in a slot, then FinishTypes demands both and orders them.
 * m_records owns the records, which otherwise move between the pair list and the free records:
 * ListPair takes one, links it into the objects' chains and appends it, and RecyclePairs gives the
 * whole list back. An object's chain can hold records of several interactions, so RepredictChain
 * sends each one to its own owner.
 */
#include "model/interaction.h"

#include <algorithm>
#include <utility>

#include "model/obj_type.h"
#include "model/sim_object.h"
#include "model/world_services.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kBaseTable[] = {
    {"objtype1", ValueType::String, Role::Parameter, kw::objtype1, 1, 24},
    {"objtype2", ValueType::String, Role::Parameter, kw::objtype2, 1, 24},
};

}  // namespace

CInteraction::CInteraction(WorldServices* world, const InteractionTraits& traits)
    : m_world(world), m_traits(traits) {}

CInteraction::~CInteraction() = default;

ParamTable CInteraction::GetParamTable() const { return kBaseTable; }

Status CInteraction::WriteCommand(std::string& line) const {
  line += std::string("interaction ") + Name() + " ";
  return WriteParams(line);
}

std::string CInteraction::CommandLine() const {
  std::string line;
  WriteCommand(line);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

Status CInteraction::GetKeywordValue(KeywordId id, ParamValue& value) const {
  const CObjType* type = id == kw::objtype1 ? m_type1 : id == kw::objtype2 ? m_type2 : nullptr;
  if (type == nullptr) return kError;
  value.s = type->Name();
  return kOk;
}

bool CInteraction::Accepts(int category1, int category2) const {
  // The arguments are sorted, so (1, 0) matches traits of 0 and 1. This needs category1 <=
  // category2 in the traits.
  if (category1 > category2) std::swap(category1, category2);
  return m_traits.anyTypes || (category1 == m_traits.category1 && category2 == m_traits.category2);
}

Status CInteraction::ReadKeyword(const ParamDesc& desc, const ParamValue& value,
                                 std::string_view& src, std::string& msgs) {
  if (desc.id != kw::objtype1 && desc.id != kw::objtype2)
    return CScripted::ReadKeyword(desc, value, src, msgs);
  CObjType* type = m_world->FindType(value.s);
  if (type == nullptr) {
    msgs += "no such object type: " + value.s;
    return kError;
  }
  // A named type goes to the slot of its category, whichever keyword named it.
  if ((m_traits.anyTypes || type->Category() == m_traits.category1) && m_type1 == nullptr) {
    // With categories 0 and 1, a type of category 1 fails the test above and lands in m_type2 even
    // when objtype1 named it. With equal categories the first type read lands here, the second in
    // m_type2, and a third is refused.
    m_type1 = type;
  } else if ((!m_traits.anyTypes && type->Category() != m_traits.category2) || m_type2 != nullptr) {
    msgs += "can't use this type for this interaction:  " + value.s;
    return kError;
  } else {
    m_type2 = type;
  }
  return kOk;
}

Status CInteraction::FinishTypes(std::string& msgs, const char* missingMessage) {
  if (m_type1 == nullptr || m_type2 == nullptr) {
    msgs += missingMessage;
    return kError;
  }
  // Only equal categories are sorted by index; otherwise the slots already follow the categories.
  if (m_traits.category1 == m_traits.category2 &&
      m_world->TypeIndex(m_type1) > m_world->TypeIndex(m_type2)) {
    std::swap(m_type1, m_type2);
  }
  return kOk;
}

Status CInteraction::ReadParams(std::string_view& src, std::string& msgs) {
  const Status status = ReadKeywords(src, msgs);
  if (status == kError) return status;
  return status | FinishTypes(msgs, "need both types specified for interaction");
}

std::string CInteraction::QuantityPrefix() const {
  return "interaction:" + (m_type1 ? m_type1->Name() : std::string()) + ":" +
         (m_type2 ? m_type2->Name() : std::string()) + ":";
}

void CInteraction::PredictAllEvents() {
  for (PairRecord* record = m_firstPair; record != nullptr; record = record->next) {
    PredictEvent(*record);
  }
}

void CInteraction::TimeStepParameters(double& mass, double& welldepth, double& separation) const {
  mass = 1e30;
  welldepth = 0;
  separation = 1e30;
}

// Hooks the tail of the list to the free records, so the cost does not grow with the number of
// pairs; an empty list has no tail and changes nothing. The objects' pairChain pointers are not
// touched and still lead into the recycled records.
void CInteraction::RecyclePairs() {
  if (m_lastPair != nullptr) {
    m_lastPair->next = m_freeRecords;
    m_freeRecords = m_firstPair;
  }
  m_firstPair = m_lastPair = nullptr;
}

PairRecord* CInteraction::TakeRecord() {
  if (m_freeRecords == nullptr) {
    // Grow by half of what exists, so that a list that creeps up in size
    // allocates rarely rather than a little in every step.
    const size_t batch = std::max<size_t>(64, m_records.size() / 2);
    // 200 existing records give a batch of 100, 100 give the minimum of 64. Reserving first means
    // emplace_back cannot reallocate, and so cannot fail while a fresh record is held only by a
    // raw pointer.
    m_records.reserve(m_records.size() + batch);
    for (size_t k = 0; k < batch; ++k) {
      PairRecord* fresh = NewRecord();
      m_records.emplace_back(fresh);
      fresh->next = m_freeRecords;
      m_freeRecords = fresh;
    }
  }
  PairRecord* record = m_freeRecords;
  m_freeRecords = record->next;
  // A recycled record still carries the links and queue place of its last use, so these are reset.
  // object1 and object2 are not; ListPair sets them.
  record->owner = this;
  record->queueIndex = -1;
  record->eventTime = 0;
  record->link1 = {nullptr, record};
  record->link2 = {nullptr, record};
  record->next = record->prev = nullptr;
  return record;
}

void CInteraction::LinkToChain(CSimObject* object, PairLink& link) {
  link.next = object->pairChain;
  object->pairChain = &link;
}

void CInteraction::RepredictChain(CSimObject* object, const PairRecord* except) {
  for (PairLink* link = object->pairChain; link != nullptr; link = link->next) {
    PairRecord* record = link->record;
    if (record == except) continue;
    // The old event was worked out from the motion before the change, so it leaves the queue
    // before a new one is predicted. The record passed as except keeps whatever event it has.
    if (record->Scheduled()) m_world->UnscheduleEvent(record);
    record->owner->PredictEvent(*record);
  }
}

PairRecord* CInteraction::ListPair(CSimObject* object1, CSimObject* object2, bool secondMoves) {
  PairRecord* pair = TakeRecord();
  pair->object1 = object1;
  pair->object2 = object2;
  LinkToChain(object1, pair->link1);
  // When the second object does not move, its chain lacks this pair, and RepredictChain on that
  // object will not reach it.
  if (secondMoves) LinkToChain(object2, pair->link2);
  AppendPair(pair);
  return pair;
}

void CInteraction::AppendPair(PairRecord* record) {
  record->prev = m_lastPair;
  record->next = nullptr;
  if (m_lastPair != nullptr) {
    m_lastPair->next = record;
  } else {
    m_firstPair = record;
  }
  m_lastPair = record;
}

}  // namespace talvex
