/*
 * Keeps a world's list of types, its interaction table and its stepper consistent while types come
 * and go. A type's index in m_types is also its row and column in the table, so insertion and
 * removal change both together and then invalidate the stepper. Objects are reached through their
 * types, while the selection and the hot spots are plain pointer lists that must be told when an
 * object goes. Resetting restores parameters and control state without deleting types, so replay
 * empties the type list first.
 */
#include "engine/sim.h"

#include <algorithm>

#include "engine/alive_registry.h"
#include "model/hot_spot.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "platform/clock.h"
#include "platform/scripted_ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

// Questions asked of a world without a host get their safe default answer.
UiHost& SilentHost() {
  // Built on the first call and shared by all worlds constructed with a null host.
  static ScriptedUiHost host;
  return host;
}

Clock& DefaultClock() {
  static SteadyClock clock;
  return clock;
}

}  // namespace

CSim::CSim(UiHost* host, Clock* clock)
    : m_host(host != nullptr ? host : &SilentHost()),
      m_clock(clock != nullptr ? clock : &DefaultClock()),
      m_interactions(this) {
  // RunCommand and the undo code copy this index before running a command and test it afterwards,
  // since a command may destroy the world.
  m_aliveIndex = RegisterAlive();
  // Reads m_clock to reset the stepper, so the clock must be chosen in the initializer list before
  // this runs.
  ResetState();
  RegisterWorldQuantities();
}

void CSim::RegisterWorldQuantities() {
  m_boundQuantities.Register(*this, "sim:", m_quantities);
  // Init receives the address of elapsedTime, which is why a reset has to change m_params in
  // place.
  m_qTime.Init(&m_params.elapsedTime, 2, "sim:time", "ns", "elapsed simulation time");
  m_qTime.Register(m_quantities);
}

CSim::~CSim() {
  // Marked dead before anything is torn down, so a RunCommand still on the stack returns without
  // touching members.
  MarkDead(m_aliveIndex);
  m_history.Clear();
  DeleteAllTypes();
}

void CSim::ResetState() {
  // Sets the count outright and deletes nothing; with objects still present, their later removal
  // through CountObject would drive it below zero.
  m_objectCount = 0;
  m_limitWarned = false;
  m_params.Reset();
  m_creation.Disarm();
  m_history.Reset();
  m_interpreter.SetSection(SectionState::Normal);
  m_runState = RunState::Stopped;
  m_stepper.Reset(m_clock->NowMs());
}

void CSim::UnlockStudentLesson() {
  // An ordinary document returns here, so a second unlock adds no further history entry.
  if (!StudentLesson()) return;
  m_params.studentLesson = 0;
  m_params.version = kVersion;
  m_history.AddEntry("unlocked for editing", HistoryKind::Message);
  MarkModified();
}

void CSim::MarkModified() {
  // Playing an accepted autorun rebuilds what the document already holds, so it does not count as
  // an edit.
  if (!m_autorunAccepted) m_host->SetModified(true);
}

// ---- Types and the interaction table ---------------------------------------

int CSim::TypeIndex(std::string_view name) const {
  for (size_t i = 0; i < m_types.size(); ++i) {
    if (m_types[i]->Name() == name) return static_cast<int>(i);
  }
  return -1;
}

// Compares addresses only and never dereferences type, so an unknown pointer simply gives -1.
// Indices shift when types are inserted or removed, so they should not be kept across such calls.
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

// Keeps m_types sorted by category, with equal categories in order of insertion. With categories
// 1, 1, 3, a new type of category 1 passes both equals and lands at index 2, moving the 3 to index
// 3. The table is updated after the list because it is handed the list with the new type already
// in it.
CObjType* CSim::InsertType(std::unique_ptr<CObjType> type) {
  auto position = m_types.begin();
  while (position != m_types.end() && (*position)->Category() <= type->Category()) ++position;
  const int index = static_cast<int>(position - m_types.begin());
  CObjType* inserted = m_types.insert(position, std::move(type))->get();
  m_interactions.InsertType(m_types, index);
  m_stepper.ClearLists();
  m_stepper.Invalidate();
  return inserted;
}

std::unique_ptr<CObjType> CSim::DetachType(CObjType* type) {
  const int index = TypeIndex(type);
  if (index < 0) return nullptr;
  // The table drops its row and column while index still matches the list.
  m_interactions.RemoveType(index);
  std::unique_ptr<CObjType> owned = std::move(m_types[static_cast<size_t>(index)]);
  m_types.erase(m_types.begin() + index);
  return owned;
}

void CSim::DeleteType(CObjType* type) {
  if (TypeIndex(type) < 0) return;
  // Otherwise the pending mouse creation would keep a pointer to the deleted type.
  if (m_creation.type == type) m_creation.Disarm();
  const bool wasMolecule = type->Category() == kMolecule;
  // Withdraw removes the type from the world's lists; it is deleted here.
  type->Withdraw();
  // Ownership is held until this function returns, so the pointer stays valid for the ForgetType
  // calls below, while monitors already synchronize with a list that lacks the type.
  std::unique_ptr<CObjType> owned = DetachType(type);
  m_stepper.ClearLists();
  if (wasMolecule) {
    for (const auto& interaction : m_interactions.All()) interaction->ForgetType(type);
    for (const auto& other : m_types) {
      if (other->Category() == kMonitor) other->SyncWithWorld();
    }
  }
  m_stepper.Invalidate();
}

void CSim::DeleteAllTypes() {
  while (!m_types.empty()) DeleteType(m_types.front().get());
}

CInteraction* CSim::InteractionFor(std::string_view name1, std::string_view name2) const {
  // Lookup by name takes the first match in any category; an unknown name yields null.
  const int i = TypeIndex(name1), j = TypeIndex(name2);
  if (i < 0 || j < 0) return nullptr;
  return m_interactions.At(i, j);
}

Status CSim::ApplicableInteractions(std::string_view name1, std::string_view name2,
                                    std::vector<CInteraction*>& result) const {
  // Cleared before the names are checked, so an error leaves an empty result. The pointers added
  // later still belong to the gallery.
  result.clear();
  const CObjType* type1 = FindType(name1);
  const CObjType* type2 = FindType(name2);
  if (type1 == nullptr || type2 == nullptr) return kError;
  for (const auto& prototype : m_interactions.Gallery()) {
    if (prototype->Accepts(type1->Category(), type2->Category())) result.push_back(prototype.get());
  }
  return kOk;
}

// Returns the lowest free number, counting from 1 across all categories: with "A1" and "A3" taken,
// base "A" gives "A2". The name is not reserved until a type bearing it is inserted.
std::string CSim::MakeUniqueTypeName(std::string_view base) const {
  for (int n = 1;; ++n) {
    std::string name = std::string(base) + Format("%d", n);
    if (TypeIndex(name) < 0) return name;
  }
}

// ---- Objects and selection ---------------------------------------------------

bool CSim::AdmitObjects(long count) {
  // Reaching kMaxObjects exactly is allowed. Nothing is reserved here; the count moves only
  // through CountObject.
  if (m_objectCount + count <= kMaxObjects) return true;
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
  for (const auto& type : m_types) type->ForgetObject(object);
  // Each spot is told of its withdrawal before its pointer leaves the list.
  std::erase_if(m_hotSpots, [object](HotSpot* spot) {
    if (spot->Owner() != object) return false;
    spot->Withdrawn();
    return true;
  });
}

// An object's m_selected flag must agree with its presence in m_selection. ClearSelection relies
// on this: toggling the front element has to remove it, or its loop would not end.
void CSim::ToggleSelection(CSimObject* object) {
  if (object->m_selected) {
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), object),
                      m_selection.end());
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

// ---- Hot spots ----------------------------------------------------------------

void CSim::AddHotSpot(HotSpot* spot) {
  // A spot added twice is kept once.
  if (std::find(m_hotSpots.begin(), m_hotSpots.end(), spot) == m_hotSpots.end())
    m_hotSpots.push_back(spot);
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
  // The mapping is recalculated before the types are told to rescale.
  m_mapping.Recalc(m_worldRect);
  for (const auto& type : m_types) type->RecalcScaling();
}

Point CSim::SnapToGrid(Point p) const {
  // The namespace qualifier is needed because the member function hides the free function of the
  // same name.
  return {talvex::SnapToGrid(p.x, m_params.gridsize), talvex::SnapToGrid(p.y, m_params.gridsize)};
}

// ---- Mouse creation -----------------------------------------------------------

bool CSim::ChooseCreateType(int typeIndex) {
  if (typeIndex < 0 || typeIndex >= TypeCount()) return false;
  CObjType* type = TypeAt(typeIndex);
  // The result reports only a valid index: true is returned even when PrepareCreate declines and
  // nothing is armed.
  if (type->PrepareCreate()) ArmCreation(type);
  return true;
}

void CSim::ArmCreation(CObjType* type) {
  m_creation.type = type;
  // A stopped world stays stopped. Paused is what CancelDrawing looks for when it sets the world
  // running again.
  if (m_runState != RunState::Stopped) {
    m_runState = RunState::Paused;
    m_stepper.Invalidate();
  }
  m_creation.state = CreateState::Armed;
}

bool CSim::EditTypeOf(int typeIndex) {
  if (typeIndex < 0 || typeIndex >= TypeCount()) return false;
  TypeAt(typeIndex)->EditTypeProperties();
  return true;
}

void CSim::SyncTypesWithWorld() {
  // Monitors first: their records bring quantities that the others bind to.
  for (const Category category : KindsInSyncOrder()) {
    // One pass over the list per category keeps the required order, whatever order the types are
    // stored in.
    for (const auto& type : m_types) {
      if (type->Category() == category) type->SyncWithWorld();
    }
  }
}

}  // namespace talvex

namespace talvex {

Status CSim::ReadParams(std::string_view& src, std::string& msgs) {
  bool noRecord = false;
  // Goes straight to the interpreter, bypassing RunCommand's capture of the world, so this call
  // opens no undo step itself.
  return m_interpreter.Execute(src, msgs, noRecord);
}

void CSim::SetInteractionAt(int i, int j, std::unique_ptr<CInteraction> interaction) {
  m_interactions.Set(i, j, std::move(interaction));
}

void CSim::ClearForReplay() {
  // Whether the document offers to play itself belongs to the document, not
  // to the world its history rebuilds: a lesson saved after it played must
  // still offer to play for the next class.
  const uint8_t autorun = m_params.autorun;
  // The world is rebuilt from its history: no earlier change can be taken back.
  m_undo.Clear();
  // Must precede ResetState, which zeroes the object count.
  DeleteAllTypes();
  m_stepper.ClearLists();
  ResetState();
  m_params.autorun = autorun;
  m_host->RequestRedraw();
}

}  // namespace talvex
