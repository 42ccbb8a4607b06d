#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event_queue.h"
#include "engine/history.h"
#include "engine/quantity.h"
#include "engine/speed_table.h"
#include "engine/view_mapping.h"
#include "script/geometry.h"
#include "script/scripted.h"

namespace talvex {

class Clock;
class CInteraction;
class CObjType;
class CSimObject;
class HotSpot;
class UiHost;
struct PairRecord;

enum class RunState { Running = 1, Paused = 2, Stopped = 3 };
enum class ReplayState { Idle = 1, Paused = 2, Replaying = 3, FastForward = 4, PausedOutside = 6 };
enum class SectionState { Normal = 1, History = 2, State = 3 };
enum class CommandSource { User = 1, Replay = 2 };
// Mouse creation: idle, armed (a type was chosen), button pressed, dragging,
// button released (creation pending).
enum class CreateState { Idle = 1, Armed = 2, Pressed = 3, Dragging = 4, Released = 5 };

inline constexpr double kVersion = 2.2;

// The simulated world of one document: owns the object types (and through them
// all objects), the interaction table, the gallery of interaction prototypes,
// the quantity registry, the selection, the history and the system parameters.
// Every change goes through RunCommand.
class CSim : public CScripted {
 public:
  // host and clock are not owned and must outlive the world; null selects a
  // silent headless host and the steady clock.
  explicit CSim(UiHost* host = nullptr, Clock* clock = nullptr);
  ~CSim() override;

  // ---- The command path ----------------------------------------------------
  // Executes one line, records it in the history when it succeeded, reports
  // its messages, re-synchronises derived data and asks for a redraw.
  Status RunCommand(std::string_view text, CommandSource source = CommandSource::User);
  // Executes every command of the line, left to right; the world's ReadParams.
  Status ExecuteCommand(std::string_view& src, std::string& msgs, bool& noRecord);
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  ParamTable GetParamTable() const override;
  Status GetParamValue(KeywordId id, ParamValue& value) const override;
  // The text of the command being executed; handlers may extend it before it is recorded.
  std::string& CurrentCommand() { return m_currentCommand; }
  SectionState Section() const { return m_section; }

  // ---- Types and the interaction table --------------------------------------
  int TypeCount() const { return static_cast<int>(m_types.size()); }
  CObjType* TypeAt(int index) const { return m_types[static_cast<size_t>(index)].get(); }
  int TypeIndex(std::string_view name) const;
  int TypeIndex(const CObjType* type) const;
  CObjType* FindType(std::string_view name) const;
  CObjType* FindType(std::string_view name, int category) const;
  // Inserts a new type after the existing types of its category and gives it
  // its row and column of default interactions. Returns the new type.
  CObjType* InsertType(std::unique_ptr<CObjType> type);
  // Withdraws and deletes a type (its objects, its interactions).
  void DeleteType(CObjType* type);
  void DeleteAllTypes();
  // Removes a type's row and column from the table and the type from the
  // type list, handing it back (Withdraw uses this).
  std::unique_ptr<CObjType> DetachType(CObjType* type);

  CInteraction* InteractionAt(int i, int j) const;
  CInteraction* InteractionFor(std::string_view name1, std::string_view name2) const;
  // Replaces the interaction at (i, j); the old one is deleted.
  void SetInteractionAt(int i, int j, std::unique_ptr<CInteraction> interaction);
  int InteractionCount() const { return static_cast<int>(m_table.size()); }
  CInteraction* InteractionAtPosition(int position) const { return m_table[static_cast<size_t>(position)].get(); }
  CInteraction* GalleryPrototype(int galleryId) const;
  CInteraction* GalleryPrototype(std::string_view name) const;
  static constexpr int kGallerySize = 7;
  // Gallery prototypes usable between the two named types, in gallery order;
  // status 3 and nothing when either name is unknown.
  Status ApplicableInteractions(std::string_view name1, std::string_view name2,
                                std::vector<CInteraction*>& result) const;
  std::string MakeUniqueTypeName(std::string_view base) const;

  // ---- Objects and selection ------------------------------------------------
  int ObjectCount() const { return m_objectCount; }
  bool LimitWarned() const { return m_limitWarned; }
  // Whether one more object may be made; false (with a once-per-reset
  // message) at the limit.
  bool AdmitObject();
  void CountObject(int delta) { m_objectCount += delta; }
  // An object is being destroyed: whatever refers to it from elsewhere
  // (monitors' inside lists and destroy queues) lets go of it.
  void ForgetObject(const CSimObject* object);
  const std::vector<CSimObject*>& Selection() const { return m_selection; }
  void ToggleSelection(CSimObject* object);
  void ClearSelection();

  // ---- Quantities -------------------------------------------------------------
  void RegisterQuantity(Quantity* quantity);
  void UnregisterQuantity(Quantity* quantity);
  Quantity* FindQuantity(std::string_view name) const;
  const std::vector<Quantity*>& Quantities() const { return m_quantities; }

  // ---- Hot spots ------------------------------------------------------------
  void AddHotSpot(HotSpot* spot);
  void RemoveHotSpot(HotSpot* spot);
  const std::vector<HotSpot*>& HotSpots() const { return m_hotSpots; }

  // ---- History ----------------------------------------------------------------
  void AddHistoryEntry(std::string text, HistoryKind kind);
  // 0 found, 3 bad index or wrong kind, 4 none.
  int GetHistoryEntry(HistoryEntry& entry, int kindMask, int mode, int& position) const;
  const std::vector<HistoryEntry>& History() const { return m_history; }
  int HistoryPosition() const { return m_historyPosition; }
  bool Recording() const { return m_recording; }
  void SetRecording(bool on) { m_recording = on; }
  ReplayState GetReplayState() const { return m_replayState; }

  // ---- Replay -------------------------------------------------------------------
  // Replays the history from its first command on an emptied world.
  void ReplayFromStart();
  // Stops a running replay, or starts one at the current position.
  void PlayFromHere();
  void PauseScript();
  void StopReplay() { m_replayState = ReplayState::Idle; }
  // Toggles between replaying and fast-forwarding (delays and pauses become
  // short waits).
  void FastForward();
  void ToggleRecording() { m_recording = !m_recording; }
  // A key typed in the simulation view: resumes a paused replay or cuts a
  // delay short; a full stop deletes the selection. Returns the key.
  int OnKey(int key);
  // Advances the replay by simulated time (ns): waits out delays and executes
  // the commands that are due. Called by every idle batch.
  void AdvanceReplay(double batchTime);
  // One step of a headless replay: the world steps while it runs, delays
  // elapse as simulated time, and a stopped world waits out delays at once.
  void ReplayHeadlessStep();
  bool Replaying() const {
    return m_replayState == ReplayState::Replaying || m_replayState == ReplayState::FastForward;
  }
  bool DelayActive() const { return m_delayActive; }
  double DelayLeft() const { return m_delayLeft; }
  // Replayed commands that failed: their history index and text.
  struct ReplayError {
    int position;
    std::string text;
  };
  const std::vector<ReplayError>& ReplayErrors() const { return m_replayErrors; }
  int CommandsReplayed() const { return m_commandsReplayed; }
  // Wall-clock time per simulated time (1e12: a picosecond per second).
  double Pacing() const { return m_pacing; }
  static constexpr double kFastForwardWait = 2e8 / 1e12;  // ns of simulated time

  // ---- Script files -------------------------------------------------------
  // Writes the state section and the history.
  Status WriteScript(std::ostream& out) const;
  // Reads and executes a script file; false only when it cannot be opened.
  // status, when given, receives the OR of the statements' statuses.
  bool LoadScript(const std::string& path, Status* status = nullptr);
  // Executes script text with the statement splitter; returns the OR of the statuses.
  Status ExecuteScriptText(std::string_view text);
  // Saves through a temporary file renamed over the target, so that a failed
  // save leaves the previous file intact.
  bool SaveScript(const std::string& path);
  // After a document was read: monitor number scan, autorun offer, unmodified.
  void AfterLoad();

  // ---- Time stepping ------------------------------------------------------------
  // One idle batch: whole steps for at most 500 ms, paced against the clock.
  // Returns false only when the world was destroyed during the batch.
  bool IdleStep();
  // Rebuilds the category lists for running.
  void Prepare();
  // Sets deltatime (when automatic), steps per batch, margin and threshold.
  void ChooseTimeStep();
  // One time step.
  void DoStep();
  // One step as fast as possible, without pacing, adding its time to the
  // elapsed time (headless runs). Prepares the world first when needed.
  void StepHeadless();
  void ProcessHardEvents();
  // Empties the event queue and brings every moving object to the current
  // event time; the rest of the step is dropped.
  void AbortHardEvents();
  void ScheduleEvent(PairRecord* record) { m_events.Schedule(record); }
  void UnscheduleEvent(PairRecord* record) { m_events.Unschedule(record); }
  bool EventsPending() const { return !m_events.Empty(); }
  // Events processed since the world was made (collisions, bounces, crossings).
  uint64_t EventCount() const { return m_eventCount; }
  double CurrentEventTime() const { return m_currentEventTime; }
  // Simulated time covered by the current idle batch so far (ns).
  double BatchTime() const { return m_batchTime; }
  int StepsPerBatch() const { return m_stepsPerBatch; }
  uint64_t NextStepTime() const { return m_nextStepTime; }
  bool StepAborted() const { return m_stepAborted; }
  const std::vector<CObjType*>& MovingTypes() const { return m_movingTypes; }
  const std::vector<CInteraction*>& HardInteractions() const { return m_hardInteractions; }
  const std::vector<CInteraction*>& SoftInteractions() const { return m_softInteractions; }
  bool gravityActive = false;
  double gravityKick = 0;  // m/s per step, along y
  double maxSpeedSquared = 0;

  // ---- System parameters and state ------------------------------------------
  double temperature = 100;
  double gravity = 0;
  double deltatime = 1e-6;
  double useAutoDeltatime = 1;
  double avgTimeConst = 0.003;
  uint8_t autorun = 0;
  uint8_t gridOn = 1;
  double gridsize = 0.1;
  double version = kVersion;
  double elapsedTime = 0;  // ns, sim:time

  RunState GetRunState() const { return m_runState; }
  void SetRunState(RunState state) { m_runState = state; }
  bool Prepared() const { return m_prepared; }
  void SetPrepared(bool prepared) { m_prepared = prepared; }
  bool InHardEvents() const { return m_inHardEvents; }
  double margin = 0.5;     // nm, neighbour-list margin
  double threshold = 0.2;  // nm
  double marginLeft = 0;   // nm
  long monitorNumberCounter = 0;
  bool fillInProgress = false;
  bool autorunAccepted = false;

  // ---- View mapping ---------------------------------------------------------
  const WorldRect& GetWorldRect() const { return m_worldRect; }
  void SetWorldRect(double left, double bottom, double width, double height);
  void SetViewRect(ViewRect rect);
  void RecalcScalingParams();
  const ViewMapping& Mapping() const { return m_mapping; }
  LogicalPoint ToView(double x, double y) const { return m_mapping.ToView(x, y); }
  void ToWorld(LogicalPoint view, double& x, double& y) const { m_mapping.ToWorld(view, x, y); }
  Point SnapToGrid(Point p) const;

  // ---- Mouse creation ---------------------------------------------------------
  // Arms creation of an object of the type at index; false for a bad index.
  bool ChooseCreateType(int typeIndex);
  bool EditTypeOf(int typeIndex);
  CreateState GetCreateState() const { return m_createState; }
  void SetCreateState(CreateState state) { m_createState = state; }
  CObjType* CreateType() const { return m_createType; }
  // World points of the button press and of the mouse now (nm), and the same
  // in device pixels, set by the view.
  Point createDown, createCurrent;
  LogicalPoint createDownDevice, createCurrentDevice;

  // ---- Services ---------------------------------------------------------------
  UiHost& Host() const { return *m_host; }
  const Clock& GetClock() const { return *m_clock; }
  const SpeedTable& Speeds() const { return m_speedTable; }
  size_t AliveIndex() const { return m_aliveIndex; }
  // Restores the defaults after reset and the control state.
  void ResetState();
  // Marks the document modified (unless an accepted autorun is replaying).
  void MarkModified();
  // SyncWithWorld of every monitor type, then of every textbox and slider
  // type, so that derived lists and quantity bindings follow the world.
  void SyncTypesWithWorld();

 private:
  // Command handlers; each reads the rest of the line.
  Status ObjTypeCommand(std::string_view& src, std::string& msgs, std::string_view kindWord, bool change);
  Status ObjectCommand(int category, std::string_view typeName, std::string_view& src,
                       std::string& msgs, bool change);
  Status FillMolCommand(std::string_view& src, std::string& msgs);
  Status InteractionCommand(std::string_view name, std::string_view& src, std::string& msgs);
  Status DelTypeCommand(std::string_view name, std::string& msgs);
  Status SelectCommand(std::string_view typeName, std::string_view& src, std::string& msgs);
  Status SelnMoveCommand(std::string_view& src, std::string& msgs);
  Status SetCommand(std::string_view name, std::string_view& src, std::string& msgs);
  Status ClearGraphCommand(std::string_view typeName, std::string_view& src, std::string& msgs);
  Status SimSizeCommand(std::string_view& src, std::string& msgs);
  Status DelObjsCommand(std::string_view typeName, std::string& msgs);
  Status DelAllCommand(std::string& msgs);
  void StopCommand();
  void DelayCommand(double seconds);
  void PauseCommand();
  void EndReplay();
  // Moves the position to the next command after it; false when there is none.
  bool MoveToNextCommand();
  // Empties the world for a replay from the start, keeping the history.
  void ClearForReplay();
  void ClearCategoryLists();
  void ResetCommand();
  // The largest id (and fillmol last_id) that commands after the current
  // history position mention for a type of this name.
  long LastIdInRestOfHistory(std::string_view typeName, int category) const;
  void InsertTypeInTable(int index);
  void RemoveTypeFromTable(int index);
  std::unique_ptr<CInteraction> DefaultInteraction(int i, int j) const;

  // The quantity registry is declared before anything that holds quantities,
  // so that it outlives them.
  std::vector<Quantity*> m_quantities;
  std::vector<HotSpot*> m_hotSpots;

  UiHost* m_host;
  Clock* m_clock;
  size_t m_aliveIndex = 0;
  SpeedTable m_speedTable;

  std::vector<std::unique_ptr<CObjType>> m_types;
  std::vector<std::unique_ptr<CInteraction>> m_table;  // (i, j) at j + (2n - i - 1) i / 2
  std::array<std::unique_ptr<CInteraction>, kGallerySize> m_gallery;
  std::vector<CSimObject*> m_selection;

  std::vector<HistoryEntry> m_history;
  int m_historyPosition = -1;
  bool m_recording = true;
  bool m_wasRunningAtLastRecord = false;
  double m_lastRecordTime = 0;
  ReplayState m_replayState = ReplayState::Idle;
  bool m_delayActive = false;
  double m_delayLeft = 0;
  double m_delayTotal = 0;
  double m_pacing = 1e12;  // wall-clock time per simulated time
  double m_accumulatedReplayTime = 0;
  std::vector<ReplayError> m_replayErrors;
  int m_commandsReplayed = 0;

  // Stepping state.
  EventQueue m_events;
  uint64_t m_eventCount = 0;
  double m_currentEventTime = 0;
  double m_batchTime = 0;
  bool m_stepAborted = false;
  int m_stepsPerBatch = 100;
  uint64_t m_nextStepTime = 0;
  bool m_idleStarted = false;
  uint64_t m_lastTick = 0;
  uint64_t m_nextRefreshTick = 0;
  std::vector<CObjType*> m_movingTypes, m_monitorTypes, m_graphTypes;
  std::vector<CInteraction*> m_hardInteractions, m_softInteractions, m_nonNullInteractions;

  std::string m_currentCommand;
  SectionState m_section = SectionState::Normal;
  RunState m_runState = RunState::Stopped;
  CreateState m_createState = CreateState::Idle;
  CObjType* m_createType = nullptr;
  bool m_prepared = false;
  bool m_inHardEvents = false;
  int m_objectCount = 0;
  bool m_limitWarned = false;

  WorldRect m_worldRect;
  ViewMapping m_mapping;

  Quantity m_qTemperature, m_qGravity, m_qDeltatime, m_qUseAutoDeltatime, m_qTime, m_qAvgTimeConst;
};

}  // namespace talvex
