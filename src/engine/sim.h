#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/change_label.h"
#include "engine/command_interpreter.h"
#include "engine/history_replay.h"
#include "engine/interaction_table.h"
#include "engine/speed_table.h"
#include "engine/stepper.h"
#include "engine/system_parameters.h"
#include "engine/undo_history.h"
#include "model/bound_quantities.h"
#include "model/creation_state.h"
#include "model/quantity.h"
#include "model/quantity_registry.h"
#include "model/view_mapping.h"
#include "model/world_services.h"
#include "script/check.h"
#include "script/scripted.h"

namespace talvex {

class Clock;
class CInteraction;
class CObjType;
class CSimObject;
class HotSpot;
class UiHost;

enum class RunState { Running = 1, Paused = 2, Stopped = 3 };

// The field of a world's system parameters that a keyword of the command
// table reads and writes (the table binds them through this).
template <auto Member>
void* SystemField(CScripted& world);

// The simulated world of one document, and the façade through which the
// views, the command-line tool and the tests reach it. It owns the object
// types (and through them all objects), the interaction table with its
// gallery, the quantity registry, the selection, the history and its replay,
// the stepper and the system parameters. Every change goes through RunCommand.
class CSim : public CScripted, public WorldServices {
 public:
  // host and clock are not owned and must outlive the world; null selects a
  // silent headless host and the steady clock.
  explicit CSim(UiHost* host = nullptr, Clock* clock = nullptr);
  ~CSim() override;

  // ---- The command path ----------------------------------------------------
  // A person's command (source User) that changes the world becomes a step
  // that Undo takes back, unless it is part of a ChangeScope's step.
  Status RunCommand(std::string_view text, CommandSource source = CommandSource::User) override;
  // Reading a world's parameters executes the line as commands.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  ParamTable GetParamTable() const override { return CommandInterpreter::Table(); }
  std::string& CurrentCommand() { return m_interpreter.CurrentCommand(); }
  SectionState Section() const { return m_interpreter.Section(); }

  // ---- Types and the interaction table --------------------------------------
  int TypeCount() const { return static_cast<int>(m_types.size()); }
  CObjType* TypeAt(int index) const {
    TALVEX_CHECK(index >= 0 && index < TypeCount(), "type index out of range");
    return m_types[static_cast<size_t>(index)].get();
  }
  int TypeIndex(std::string_view name) const;
  int TypeIndex(const CObjType* type) const override;
  CObjType* FindType(std::string_view name) const override;
  CObjType* FindType(std::string_view name, int category) const;
  // Inserts a new type after the existing types of its category and gives it
  // its row and column of default interactions. Returns the new type.
  CObjType* InsertType(std::unique_ptr<CObjType> type);
  // Withdraws and deletes a type (its objects, its interactions).
  void DeleteType(CObjType* type);
  void DeleteAllTypes();
  std::string MakeUniqueTypeName(std::string_view base) const;

  const InteractionTable& Interactions() const { return m_interactions; }
  CInteraction* InteractionFor(std::string_view name1, std::string_view name2) const;
  void SetInteractionAt(int i, int j, std::unique_ptr<CInteraction> interaction);
  static constexpr int kGallerySize = InteractionTable::kGallerySize;
  // Gallery prototypes usable between the two named types, in gallery order;
  // status 3 and nothing when either name is unknown.
  Status ApplicableInteractions(std::string_view name1, std::string_view name2,
                                std::vector<CInteraction*>& result) const;

  // ---- Objects and selection ------------------------------------------------
  int ObjectCount() const { return m_objectCount; }
  // Whether one more object may be made; false (with a once-per-reset
  // message) at the limit.
  bool AdmitObjects(long count) override;
  void CountObject(int delta) override { m_objectCount += delta; }
  void ForgetObject(const CSimObject* object) override;
  const std::vector<CSimObject*>& Selection() const override { return m_selection; }
  void ToggleSelection(CSimObject* object) override;
  void ClearSelection();

  // ---- Quantities and hot spots -------------------------------------------------
  QuantityRegistry& Quantities() override { return m_quantities; }
  const QuantityRegistry& Quantities() const { return m_quantities; }
  void AddHotSpot(HotSpot* spot) override;
  const std::vector<HotSpot*>& HotSpots() const { return m_hotSpots; }

  // ---- History and replay ----------------------------------------------------
  HistoryReplay& History() { return m_history; }
  const HistoryReplay& History() const { return m_history; }
  // Empties the world for a replay from the start, keeping the history.
  void ClearForReplay();

  // ---- Undo and redo ---------------------------------------------------------
  // Makes the commands a person's action submits while it lives (a dialog's
  // lines, a menu command's) one undo step, named label (empty: named by the
  // first command that changes something).
  class ChangeScope {
   public:
    explicit ChangeScope(CSim& sim, std::string label = {});
    ~ChangeScope();
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

   private:
    CSim& m_sim;
  };
  // The label of the change scope open now; nothing when none is.
  std::optional<std::string> OpenChangeLabel() const;
  // Whether Undo or Redo can act now (never while a replay runs). While an
  // object is being drawn, Undo cancels the drawing.
  bool CanUndo() const;
  bool CanRedo() const;
  const UndoHistory& Undos() const { return m_undo; }
  // Takes back the last change (or makes it again) through ordinary command
  // lines, recorded like any others. False when there was nothing to do.
  bool Undo();
  bool Redo();
  // Ends the drawing of an object with nothing made (Esc, or Undo while the
  // mouse draws); a world paused for it runs on. False when none was drawn.
  bool CancelDrawing();
  // Whether an object is being drawn: its first point is down.
  bool Drawing() const;

  // ---- Script files -------------------------------------------------------
  // Writes the state section and the history; as a student lesson, the
  // state says so (the world itself stays as it is).
  Status WriteScript(std::ostream& out, bool asStudentLesson = false) const;
  // Reads and executes a script file; false only when it cannot be opened.
  // status, when given, receives the OR of the statements' statuses.
  bool LoadScript(const std::string& path, Status* status = nullptr);
  // Reads and executes a document's text as LoadScript does a file's.
  void LoadScriptText(std::string_view text, Status* status = nullptr);
  // Executes script text with the statement splitter; returns the OR of the statuses.
  Status ExecuteScriptText(std::string_view text);
  // Saves through a temporary file renamed over the target, so that a failed
  // save leaves the previous file intact. A student lesson is a copy: the
  // document stays modified.
  bool SaveScript(const std::string& path, bool asStudentLesson = false);
  // After a document was read: monitor number scan, autorun offer, unmodified.
  void AfterLoad();
  // Plays the document's history from its start without recording, as a Yes
  // to the autorun offer does.
  void AcceptAutorun();

  // ---- Time stepping ------------------------------------------------------------
  Stepper& Stepping() { return m_stepper; }
  const Stepper& Stepping() const { return m_stepper; }
  void UnscheduleEvent(PairRecord* record) override { m_stepper.Unschedule(record); }

  // ---- System parameters and state ------------------------------------------
  const SystemParameters& Params() const { return m_params; }
  // A student lesson offers playing, not editing: a person's commands other
  // than running, stopping, sliders and graph buttons are refused.
  bool StudentLesson() const { return m_params.studentLesson != 0; }
  // A teacher's deliberate unlock; the document then saves as an ordinary one.
  void UnlockStudentLesson();
  double ElapsedTime() const { return m_params.elapsedTime; }
  // Adds a finished batch's simulated time (ns) to sim:time.
  void AdvanceElapsedTime(double ns) { m_params.elapsedTime += ns; }
  RunState GetRunState() const { return m_runState; }
  void SetRunState(RunState state) { m_runState = state; }
  // The largest monitor uid a loaded document's history mentions.
  long MonitorNumberCounter() const { return m_monitorNumberCounter; }
  // A uid for a new monitor that was given none.
  long NextMonitorNumber() { return ++m_monitorNumberCounter; }

  // ---- View mapping ---------------------------------------------------------
  const WorldRect& GetWorldRect() const { return m_worldRect; }
  void SetWorldRect(double left, double bottom, double width, double height);
  void SetViewRect(ViewRect rect);
  const ViewMapping& Mapping() const override { return m_mapping; }
  bool GridOn() const override { return m_params.gridOn != 0; }
  Point SnapToGrid(Point p) const override;

  // ---- Mouse creation ---------------------------------------------------------
  // Arms creation of an object of the type at index; false for a bad index.
  bool ChooseCreateType(int typeIndex);
  // Drawing of type's objects starts: a running world pauses for it.
  void ArmCreation(CObjType* type);
  bool EditTypeOf(int typeIndex);
  CreationState& Creation() override { return m_creation; }
  const CreationState& Creation() const { return m_creation; }

  // ---- Services ---------------------------------------------------------------
  UiHost& Host() const override { return *m_host; }
  const Clock& GetClock() const { return *m_clock; }
  const SpeedTable& Speeds() const { return SpeedTable::Standard(); }
  size_t AliveIndex() const { return m_aliveIndex; }
  // Restores the defaults after reset and the control state.
  void ResetState();
  // Marks the document modified (unless an accepted autorun is replaying).
  void MarkModified();
  // SyncWithWorld of every monitor type, then of every textbox and slider
  // type, so that derived lists and quantity bindings follow the world.
  void SyncTypesWithWorld();

 private:
  // The collaborators that change the system parameters.
  friend class CommandInterpreter;
  friend class Stepper;
  template <auto Member>
  friend void* SystemField(CScripted& world);

  void RegisterWorldQuantities();
  // Removes a type's row and column from the table and the type from the
  // type list, handing it back.
  std::unique_ptr<CObjType> DetachType(CObjType* type);
  void RaiseMonitorNumberCounter(long uid) {
    m_monitorNumberCounter = std::max(m_monitorNumberCounter, uid);
  }
  void RecalcScalingParams();
  // Undo (true) or Redo.
  bool TakeBack(bool undo);
  // Brings the world to target with its own lines, recorded or not; false
  // when it could not be brought there whole.
  bool RestoreWorld(const WorldState& target, bool recorded);
  // Records the change made since m_changeBefore, if anything changed.
  void FinishChange();

  // The quantity registry is declared before anything that holds quantities,
  // so that it outlives them.
  QuantityRegistry m_quantities;
  std::vector<HotSpot*> m_hotSpots;

  UiHost* m_host;
  Clock* m_clock;
  size_t m_aliveIndex = 0;
  SystemParameters m_params;
  RunState m_runState = RunState::Stopped;

  std::vector<std::unique_ptr<CObjType>> m_types;
  InteractionTable m_interactions;
  std::vector<CSimObject*> m_selection;
  int m_objectCount = 0;
  bool m_limitWarned = false;
  long m_monitorNumberCounter = 0;
  bool m_autorunAccepted = false;

  HistoryReplay m_history{*this};
  Stepper m_stepper{*this};
  CommandInterpreter m_interpreter{*this};

  CreationState m_creation;
  UndoHistory m_undo;
  // The change being made: commands nested in commands, open scopes, the
  // state before its first command and its name.
  int m_commandDepth = 0;
  int m_changeScopes = 0;
  bool m_restoring = false;
  std::optional<WorldState> m_changeBefore;
  // The history and the random sequence when the change began, for an undo
  // that takes the change's lines back out.
  bool m_changeHistoryAtEnd = false;
  size_t m_changeHistoryStart = 0;
  uint64_t m_changeHistoryRevision = 0;
  RandomSnapshot m_changeRandom;
  ChangeName m_changeName;
  std::string m_scopeLabel;
  WorldRect m_worldRect;
  ViewMapping m_mapping;

  // The system parameters offered as "sim:" quantities, and the elapsed time.
  BoundQuantities m_boundQuantities;
  Quantity m_qTime;
};

}  // namespace talvex
