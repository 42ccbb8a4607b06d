#include "engine/sim.h"

#include <algorithm>

#include "engine/alive_registry.h"
#include "interactions/interaction.h"
#include "objects/monitor.h"
#include "platform/clock.h"
#include "platform/scripted_ui_host.h"
#include "script/hot_spot.h"
#include "script/obj_type.h"
#include "script/sim_object.h"
#include "script/text_format.h"

namespace talvex {
namespace {

// Questions asked of a world without a host get their safe default answer.
UiHost& SilentHost() {
  static ScriptedUiHost host;
  return host;
}

Clock& DefaultClock() {
  static SteadyClock clock;
  return clock;
}

// Position of the interaction (i, j), i <= j, in a table for n types.
size_t TablePosition(int i, int j, int n) {
  return static_cast<size_t>(j + (2 * n - i - 1) * i / 2);
}

}  // namespace

CSim::CSim(UiHost* host, Clock* clock)
    : m_host(host != nullptr ? host : &SilentHost()),
      m_clock(clock != nullptr ? clock : &DefaultClock()) {
  m_aliveIndex = RegisterAlive();
  ResetState();
  for (int id = 0; id < kGallerySize; ++id) m_gallery[static_cast<size_t>(id)] = MakeGalleryPrototype(this, id);

  m_qTemperature.Init(&temperature, 3, "sim:temperature", "K", "system temperature", 5, 1000);
  m_qGravity.Init(&gravity, 3, "sim:gravity", "m/s/ns", "gravitational acceleration", -1e7, 1e7);
  m_qDeltatime.Init(&deltatime, 3, "sim:deltatime", "ns", "time interval between steps", 1e-9, 0.0001);
  m_qUseAutoDeltatime.Init(&useAutoDeltatime, 3, "sim:use_auto_deltatime", "",
                           "whether to use automatic delta time", 0, 1);
  m_qTime.Init(&elapsedTime, 2, "sim:time", "ns", "elapsed simulation time");
  m_qAvgTimeConst.Init(&avgTimeConst, 3, "sim:avg_time_const", "ns", "smoothing time constant", 0.0001, 0.1);
  for (Quantity* q : {&m_qTemperature, &m_qGravity, &m_qDeltatime, &m_qUseAutoDeltatime, &m_qTime,
                      &m_qAvgTimeConst}) {
    q->Register(this);
  }
}

CSim::~CSim() {
  MarkDead(m_aliveIndex);
  m_history.clear();
  DeleteAllTypes();
  for (auto& prototype : m_gallery) prototype.reset();
  while (!m_table.empty()) m_table.pop_back();
}

void CSim::ResetState() {
  useAutoDeltatime = 1;
  m_objectCount = 0;
  m_limitWarned = false;
  gridOn = 1;
  autorun = 0;
  m_inHardEvents = false;
  m_createState = CreateState::Idle;
  m_createType = nullptr;
  m_replayState = ReplayState::Idle;
  m_section = SectionState::Normal;
  m_delayActive = false;
  m_delayLeft = m_delayTotal = 0;
  m_lastRecordTime = 0;
  m_pacing = 1e12;
  temperature = 100;
  gravity = 0;
  gridsize = 0.1;
  m_prepared = false;
  m_runState = RunState::Stopped;
  elapsedTime = 0;
  marginLeft = 0;
  deltatime = 1e-6;
  avgTimeConst = 0.003;
  margin = 0.5;
  threshold = 0.2;
  m_stepsPerBatch = 100;
  const uint64_t now = m_clock->NowMs();
  m_nextStepTime = now > 0 ? now - 1 : 0;
  m_events.Clear();
  m_currentEventTime = 0;
  m_batchTime = 0;
  ClearCategoryLists();
}

void CSim::MarkModified() {
  if (!autorunAccepted) m_host->SetModified(true);
}

// ---- Types and the interaction table ---------------------------------------

int CSim::TypeIndex(std::string_view name) const {
  for (size_t i = 0; i < m_types.size(); ++i) {
    if (m_types[i]->Name() == name) return static_cast<int>(i);
  }
  return -1;
}

int CSim::TypeIndex(const CObjType* type) const {
  for (size_t i = 0; i < m_types.size(); ++i) {
    if (m_types[i].get() == type) return static_cast<int>(i);
  }
  return -1;
}

CObjType* CSim::FindType(std::string_view name) const {
  const int index = TypeIndex(name);
  return index < 0 ? nullptr : m_types[static_cast<size_t>(index)].get();
}

CObjType* CSim::FindType(std::string_view name, int category) const {
  for (const auto& type : m_types) {
    if (type->Category() == category && type->Name() == name) return type.get();
  }
  return nullptr;
}

CObjType* CSim::InsertType(std::unique_ptr<CObjType> type) {
  auto position = m_types.begin();
  while (position != m_types.end() && (*position)->Category() <= type->Category()) ++position;
  const int index = static_cast<int>(position - m_types.begin());
  CObjType* inserted = m_types.insert(position, std::move(type))->get();
  InsertTypeInTable(index);
  ClearCategoryLists();
  m_prepared = false;
  return inserted;
}

std::unique_ptr<CInteraction> CSim::DefaultInteraction(int i, int j) const {
  const int category1 = m_types[static_cast<size_t>(i)]->Category();
  const int category2 = m_types[static_cast<size_t>(j)]->Category();
  for (const auto& prototype : m_gallery) {
    const InteractionTraits& traits = prototype->Traits();
    if (traits.isDefault && traits.category1 == category1 && traits.category2 == category2) {
      return prototype->Clone();
    }
  }
  return m_gallery[0]->Clone();
}

void CSim::InsertTypeInTable(int a) {
  const int n = static_cast<int>(m_types.size()) - 1;  // types before the insertion
  std::vector<std::unique_ptr<CInteraction>> table(static_cast<size_t>((n + 1) * (n + 2) / 2));
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j) {
      const int newI = i >= a ? i + 1 : i;
      const int newJ = j >= a ? j + 1 : j;
      table[TablePosition(newI, newJ, n + 1)] = std::move(m_table[TablePosition(i, j, n)]);
    }
  }
  for (int i = 0; i <= n; ++i) {
    const int first = std::min(i, a), second = std::max(i, a);
    std::unique_ptr<CInteraction> interaction = DefaultInteraction(first, second);
    interaction->SetTypes(m_types[static_cast<size_t>(first)].get(), m_types[static_cast<size_t>(second)].get());
    table[TablePosition(first, second, n + 1)] = std::move(interaction);
  }
  m_table = std::move(table);
}

void CSim::RemoveTypeFromTable(int a) {
  const int n = static_cast<int>(m_types.size());  // types before the removal
  std::vector<std::unique_ptr<CInteraction>> table(static_cast<size_t>((n - 1) * n / 2));
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j) {
      if (i == a || j == a) continue;
      const int newI = i > a ? i - 1 : i;
      const int newJ = j > a ? j - 1 : j;
      table[TablePosition(newI, newJ, n - 1)] = std::move(m_table[TablePosition(i, j, n)]);
    }
  }
  m_table = std::move(table);  // the interactions of row and column a are deleted here
}

std::unique_ptr<CObjType> CSim::DetachType(CObjType* type) {
  const int index = TypeIndex(type);
  if (index < 0) return nullptr;
  RemoveTypeFromTable(index);
  std::unique_ptr<CObjType> owned = std::move(m_types[static_cast<size_t>(index)]);
  m_types.erase(m_types.begin() + index);
  return owned;
}

void CSim::DeleteType(CObjType* type) {
  if (TypeIndex(type) < 0) return;
  if (m_createType == type) {
    m_createType = nullptr;
    m_createState = CreateState::Idle;
  }
  const bool wasMolecule = type->Category() == kMolecule;
  // Withdraw removes the type from the world's lists; it is deleted here.
  type->Withdraw();
  std::unique_ptr<CObjType> owned = DetachType(type);
  ClearCategoryLists();
  if (wasMolecule) {
    for (const auto& interaction : m_table) interaction->ForgetType(type);
    for (const auto& other : m_types) {
      if (other->Category() == kMonitor) other->SyncWithWorld();
    }
  }
  m_prepared = false;
}

void CSim::DeleteAllTypes() {
  while (!m_types.empty()) DeleteType(m_types.front().get());
}

CInteraction* CSim::InteractionAt(int i, int j) const {
  if (i > j) std::swap(i, j);
  const int n = static_cast<int>(m_types.size());
  if (i < 0 || j >= n) return nullptr;
  return m_table[TablePosition(i, j, n)].get();
}

CInteraction* CSim::InteractionFor(std::string_view name1, std::string_view name2) const {
  const int i = TypeIndex(name1), j = TypeIndex(name2);
  if (i < 0 || j < 0) return nullptr;
  return InteractionAt(i, j);
}

void CSim::SetInteractionAt(int i, int j, std::unique_ptr<CInteraction> interaction) {
  if (i > j) std::swap(i, j);
  m_table[TablePosition(i, j, static_cast<int>(m_types.size()))] = std::move(interaction);
}

CInteraction* CSim::GalleryPrototype(int galleryId) const {
  if (galleryId < 0 || galleryId >= kGallerySize) return nullptr;
  return m_gallery[static_cast<size_t>(galleryId)].get();
}

CInteraction* CSim::GalleryPrototype(std::string_view name) const {
  for (const auto& prototype : m_gallery) {
    if (name == prototype->Name()) return prototype.get();
  }
  return nullptr;
}

Status CSim::ApplicableInteractions(std::string_view name1, std::string_view name2,
                                    std::vector<CInteraction*>& result) const {
  result.clear();
  const CObjType* type1 = FindType(name1);
  const CObjType* type2 = FindType(name2);
  if (type1 == nullptr || type2 == nullptr) return kError;
  for (const auto& prototype : m_gallery) {
    if (prototype->Accepts(type1->Category(), type2->Category())) result.push_back(prototype.get());
  }
  return kOk;
}

std::string CSim::MakeUniqueTypeName(std::string_view base) const {
  for (int n = 1;; ++n) {
    std::string name = std::string(base) + Format("%d", n);
    if (TypeIndex(name) < 0) return name;
  }
}

// ---- Objects and selection ---------------------------------------------------

bool CSim::AdmitObject() {
  if (m_objectCount < kMaxObjects) return true;
  if (!m_limitWarned) {
    m_host->ShowMessage(
        Format("I'm sorry, you are not allowed to create a total of more than %ld objects "
               "simultaneously. You will not see this warning again, but no more objects will be "
               "made until some others are deleted.",
               static_cast<long>(kMaxObjects)),
        MessageButtons::Ok);
    m_limitWarned = true;
  }
  return false;
}

void CSim::ForgetObject(const CSimObject* object) {
  if (object->Type()->Category() != kMolecule) return;
  for (const auto& type : m_types) {
    if (type->Category() != kMonitor) continue;
    for (CSimObject* monitor = type->FirstObject(); monitor != nullptr; monitor = monitor->Next()) {
      static_cast<CMonitor*>(monitor)->ForgetMolecule(object);
    }
  }
}

void CSim::ToggleSelection(CSimObject* object) {
  if (object->m_selected) {
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), object), m_selection.end());
    object->m_selected = false;
    object->HideTracker();
  } else {
    m_selection.push_back(object);
    object->m_selected = true;
    if (m_runState != RunState::Running) object->ShowTracker();
  }
}

void CSim::ClearSelection() {
  while (!m_selection.empty()) ToggleSelection(m_selection.front());
}

// ---- Quantities -----------------------------------------------------------------

void CSim::RegisterQuantity(Quantity* quantity) {
  const auto position = std::upper_bound(
      m_quantities.begin(), m_quantities.end(), quantity,
      [](const Quantity* a, const Quantity* b) { return a->Name() < b->Name(); });
  m_quantities.insert(position, quantity);
  quantity->m_registry = this;
}

void CSim::UnregisterQuantity(Quantity* quantity) {
  m_quantities.erase(std::remove(m_quantities.begin(), m_quantities.end(), quantity), m_quantities.end());
  quantity->m_registry = nullptr;
}

Quantity* CSim::FindQuantity(std::string_view name) const {
  const auto position = std::lower_bound(
      m_quantities.begin(), m_quantities.end(), name,
      [](const Quantity* q, std::string_view key) { return q->Name() < key; });
  if (position == m_quantities.end() || (*position)->Name() != name) return nullptr;
  return *position;
}

// ---- Hot spots ----------------------------------------------------------------

void CSim::AddHotSpot(HotSpot* spot) {
  if (std::find(m_hotSpots.begin(), m_hotSpots.end(), spot) == m_hotSpots.end()) m_hotSpots.push_back(spot);
}

void CSim::RemoveHotSpot(HotSpot* spot) {
  m_hotSpots.erase(std::remove(m_hotSpots.begin(), m_hotSpots.end(), spot), m_hotSpots.end());
}

// ---- View mapping ---------------------------------------------------------------

void CSim::SetWorldRect(double left, double bottom, double width, double height) {
  m_worldRect = {left, bottom, width, height};
  RecalcScalingParams();
  m_host->RequestRedraw();
}

void CSim::SetViewRect(ViewRect rect) {
  m_mapping.SetClientRect(rect);
  RecalcScalingParams();
}

void CSim::RecalcScalingParams() {
  m_mapping.Recalc(m_worldRect);
  for (const auto& type : m_types) type->RecalcScaling();
}

Point CSim::SnapToGrid(Point p) const {
  return {talvex::SnapToGrid(p.x, gridsize), talvex::SnapToGrid(p.y, gridsize)};
}

// ---- Mouse creation -----------------------------------------------------------

bool CSim::ChooseCreateType(int typeIndex) {
  if (typeIndex < 0 || typeIndex >= TypeCount()) return false;
  CObjType* type = TypeAt(typeIndex);
  if (type->PrepareCreate()) {
    m_createType = type;
    if (m_runState != RunState::Stopped) {
      m_runState = RunState::Paused;
      m_prepared = false;
    }
    m_createState = CreateState::Armed;
  }
  return true;
}

bool CSim::EditTypeOf(int typeIndex) {
  if (typeIndex < 0 || typeIndex >= TypeCount()) return false;
  TypeAt(typeIndex)->EditTypeProperties();
  return true;
}

void CSim::SyncTypesWithWorld() {
  // Monitors first: their records bring quantities that the others bind to.
  for (int category : {kMonitor, kTextbox, kSlider}) {
    for (const auto& type : m_types) {
      if (type->Category() == category) type->SyncWithWorld();
    }
  }
}

}  // namespace talvex
