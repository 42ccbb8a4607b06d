/*
 * Parses command lines against one keyword table and carries out their statements from left to
 * right. Run checks the line, passes it to Execute and then works out which text may enter the
 * history. Execute stores plain parameters straight into their fields and gives other words to a
 * handler, which takes its own arguments off the rest of the line. The section state steers both:
 * in a history section only end_history acts, while lines in a state section run but are not
 * recorded.
 */
#include "engine/command_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/command_guard.h"
#include "engine/command_report.h"
#include "engine/kind_catalog.h"
#include "engine/sim.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "platform/ui_host.h"
#include "script/check.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

// The word a parse would read next, for naming it in a message.
std::string_view FirstWord(std::string_view src) { return NextToken(src); }

// A line as typed, without its surrounding blanks and semicolons.
std::string_view Trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r\n;");
  // Without this return, a line of nothing but delimiters would make substr throw on npos.
  if (first == std::string_view::npos) return {};
  // For " ;run; " first is 2 and the last kept character is at 4, so the length is 4 - 2 + 1 = 3.
  return line.substr(first, line.find_last_not_of(" \t\r\n;") - first + 1);
}

// The last two numbers of each of these descriptors repeat the limits of its row in kWorldRows. A
// changed limit has to be changed in both places for them to agree.
constexpr QuantityDesc kTemperatureQuantity{"temperature", "K", "system temperature", 3, 5, 1000};
constexpr QuantityDesc kGravityQuantity{"gravity", "m/s/ns", "gravitational acceleration",
                                        3,         -1e7,     1e7};
constexpr QuantityDesc kDeltatimeQuantity{"deltatime", "ns", "time interval between steps",
                                          3,           1e-9, 0.0001};
constexpr QuantityDesc kUseAutoDeltatimeQuantity{
    "use_auto_deltatime", "", "whether to use automatic delta time", 3, 0, 1};
constexpr QuantityDesc kAvgTimeConstQuantity{"avg_time_const", "ns", "smoothing time constant", 3,
                                             0.0001,           0.1};

// The value type is deduced from the member, so changing the type of a SystemParameters field
// changes how its row is described. The limits are not deduced and have to be given.
template <auto Member>
constexpr ParamDesc SystemParam(const char* name, KeywordId id, double min, double max,
                                const QuantityDesc* quantity = nullptr) {
  using Type = typename detail::MemberOf<decltype(Member)>::Type;
  // The row holds a function made for this member and not an address, which lets the table be a
  // constant shared by all worlds: the field is looked up in whichever world is passed in.
  return {name,  detail::ValueTypeOf<Type>(), Role::Parameter, id, min, max,
          false, &SystemField<Member>,        quantity};
}

// A kind word: its id is its category, its value a type name.
constexpr ParamDesc KindParam(KeywordId category) {
  return {kKinds[category].word, ValueType::String, Role::Kind, category, 1, 24};
}

// A command with this keyword is not entered in the history.
constexpr ParamDesc NotRecorded(ParamDesc desc) {
  // The row was passed by value, so this marks a copy that then goes into the table.
  desc.noRecord = true;
  return desc;
}

// A row with a field and no ReadByCode needs no further code, as Execute stores its value. A
// ReadByCode row needs a case in SystemParameter, and a command needs an entry in HandlerFor.
// Sub-keywords have neither, so one that begins a statement is reported as unknown. The trailing
// true of sim_size is the same noRecord mark that NotRecorded sets.
constexpr ParamDesc kWorldRows[] = {
    // System parameters; talvex_ver warns about newer files and use_auto_deltatime is rounded.
    SystemParam<&SystemParameters::temperature>("temperature", kw::temperature, 5, 1000,
                                                &kTemperatureQuantity),
    SystemParam<&SystemParameters::gravity>("gravity", kw::gravity, -1e7, 1e7, &kGravityQuantity),
    NotRecorded(SystemParam<&SystemParameters::autorun>("autorun", kw::autorun, 0, 1)),
    SystemParam<&SystemParameters::gridOn>("grid_on", kw::grid_on, 0, 1),
    SystemParam<&SystemParameters::gridsize>("gridsize", kw::gridsize, 0.01, 1),
    NotRecorded(
        SystemParam<&SystemParameters::version>("talvex_ver", kw::talvex_ver, 0, 100).ReadByCode()),
    NotRecorded(
        SystemParam<&SystemParameters::studentLesson>("student_lesson", kw::student_lesson, 0, 1)),
    SystemParam<&SystemParameters::deltatime>("deltatime", kw::deltatime, 1e-9, 0.0001,
                                              &kDeltatimeQuantity),
    SystemParam<&SystemParameters::useAutoDeltatime>("use_auto_deltatime", kw::use_auto_deltatime,
                                                     0, 1, &kUseAutoDeltatimeQuantity)
        .ReadByCode(),
    SystemParam<&SystemParameters::avgTimeConst>("avg_time_const", kw::avg_time_const, 0.0001, 0.1,
                                                 &kAvgTimeConstQuantity),
    // Commands.
    {"begin_history", ValueType::None, Role::Option, kw::begin_history, 0, 0},
    {"end_history", ValueType::None, Role::Option, kw::end_history, 0, 0},
    {"begin_state", ValueType::None, Role::Option, kw::begin_state, 0, 0},
    {"end_state", ValueType::None, Role::Option, kw::end_state, 0, 0},
    {"objtype", ValueType::String, Role::Option, kw::objtype, 3, 7},
    {"fillmol", ValueType::None, Role::Option, kw::fillmol, 0, 0},
    {"run", ValueType::None, Role::Option, kw::run, 0, 0},
    {"stop", ValueType::None, Role::Option, kw::stop, 0, 0},
    {"interaction", ValueType::String, Role::Option, kw::interaction, 4, 20},
    {"deltype", ValueType::String, Role::Option, kw::deltype, 1, 24},
    {"reset", ValueType::None, Role::Option, kw::reset, 0, 0},
    {"delay", ValueType::Double, Role::Option, kw::delay, 0, 1000},
    {"seln_reset", ValueType::None, Role::Option, kw::seln_reset, 0, 0},
    {"select", ValueType::String, Role::Option, kw::select, 1, 24},
    {"seln_delete", ValueType::None, Role::Option, kw::seln_delete, 0, 0},
    {"pause", ValueType::None, Role::Option, kw::pause, 0, 0},
    {"del_objs", ValueType::String, Role::Option, kw::del_objs, 1, 24},
    {"del_all", ValueType::None, Role::Option, kw::del_all, 0, 0},
    {"change", ValueType::None, Role::Option, kw::change, 0, 0},
    {"seln_move", ValueType::None, Role::Option, kw::seln_move, 0, 0},
    {"set", ValueType::String, Role::Option, kw::set, 1, 64},
    {"clear_graph", ValueType::String, Role::Option, kw::clear_graph, 1, 24},
    {"sim_size", ValueType::None, Role::Option, kw::sim_size, 0, 0, true},
    // Sub-keywords, meaningful only after the command that takes them.
    {"id", ValueType::Long, Role::Option, kw::id, 0, 2e9},
    {"first_id", ValueType::Long, Role::Option, kw::first_id, 0, 2e9},
    {"last_id", ValueType::Long, Role::Option, kw::last_id, 0, 2e9},
    {"mon_uid", ValueType::Long, Role::Option, kw::mon_uid, 1, 2000},
    {"name", ValueType::String, Role::Option, kw::name, 1, 24},
    {"x", ValueType::Double, Role::Option, kw::x, -1000, 1000},
    {"y", ValueType::Double, Role::Option, kw::y, -1000, 1000},
    {"left", ValueType::Double, Role::Option, kw::left, -10, 9},
    {"bottom", ValueType::Double, Role::Option, kw::bottom, -10, 9},
    {"width", ValueType::Double, Role::Option, kw::width, 1, 20},
    {"height", ValueType::Double, Role::Option, kw::height, 1, 20},
};

// The kind words first, in menu order (the value is a type name), then the
// world's own keywords.
constexpr auto kCommandTable = [] {
  // This is evaluated at compile time, so more kinds in the menu order than kCategoryCount would
  // index past the array and stop the build. Fewer would leave blank rows at the end.
  std::array<ParamDesc, kCategoryCount + std::size(kWorldRows)> table{};
  size_t at = 0;
  for (const Category category : KindsInMenuOrder()) table[at++] = KindParam(category);
  for (const ParamDesc& row : kWorldRows) table[at++] = row;
  return table;
}();

struct HandlerRow {
  KeywordId id;
  CommandInterpreter::Handler handler;
};

}  // namespace

// Parses one keyword of its own copy of the view and discards the messages, so the caller's text
// is untouched and nothing is executed. A known word whose value makes the parse fail also gives
// false.
bool StartsWithCommandWord(std::string_view statement) {
  std::string msgs;
  KeywordId id = kw::nothing_left;
  ParamValue value;
  return ParseKeyword(kCommandTable, statement, msgs, id, value) != kError &&
         id != kw::nothing_left && id != kw::not_keyword;
}

// The cast is unchecked, so passing any other CScripted is undefined behaviour. The result has
// lost its type: whoever writes through it has to rely on the value type that SystemParam put in
// the same row.
template <auto Member>
void* SystemField(CScripted& world) {
  // Only the world's own command table binds these fields.
  return &(static_cast<CSim&>(world).m_params.*Member);  // NOLINT(*-static-cast-downcast)
}

ParamTable CommandInterpreter::Table() { return kCommandTable; }

// Null tells Execute that the word cannot start a statement. Both end words share EndSection, so
// outside a history section either of them returns to Normal.
CommandInterpreter::Handler CommandInterpreter::HandlerFor(KeywordId id) {
  static constexpr HandlerRow kHandlers[] = {
      {kw::begin_history, &CommandInterpreter::BeginHistory},
      {kw::end_history, &CommandInterpreter::EndSection},
      {kw::begin_state, &CommandInterpreter::BeginState},
      {kw::end_state, &CommandInterpreter::EndSection},
      {kw::objtype, &CommandInterpreter::ObjType},
      {kw::fillmol, &CommandInterpreter::FillMol},
      {kw::run, &CommandInterpreter::RunWorld},
      {kw::stop, &CommandInterpreter::Stop},
      {kw::interaction, &CommandInterpreter::Interaction},
      {kw::deltype, &CommandInterpreter::DelType},
      {kw::reset, &CommandInterpreter::Reset},
      {kw::delay, &CommandInterpreter::Delay},
      {kw::pause, &CommandInterpreter::Pause},
      {kw::seln_reset, &CommandInterpreter::SelnReset},
      {kw::select, &CommandInterpreter::Select},
      {kw::seln_delete, &CommandInterpreter::SelnDelete},
      {kw::del_objs, &CommandInterpreter::DelObjs},
      {kw::del_all, &CommandInterpreter::DelAll},
      {kw::change, &CommandInterpreter::Change},
      {kw::seln_move, &CommandInterpreter::SelnMove},
      {kw::set, &CommandInterpreter::Set},
      {kw::clear_graph, &CommandInterpreter::ClearGraph},
      {kw::sim_size, &CommandInterpreter::SimSize},
  };
  for (const HandlerRow& row : kHandlers) {
    if (row.id == id) return row.handler;
  }
  return nullptr;
}

Status CommandInterpreter::Run(std::string_view text, CommandSource source) {
  // A command that arrives while a step's events are processed (a message
  // dispatched in the cascade) ends the step first: whatever it changes, no
  // event in flight may refer to it.
  Stepper& stepper = m_sim.Stepping();
  if (stepper.InHardEvents()) stepper.AbortHardEvents();
  const std::string line =
      source == CommandSource::File ? std::string(text) : CloseOpenString(text);
  // From here on there are two texts: line stays as it was for the report, while m_currentCommand
  // may be extended by handlers and is cut down below before it is recorded.
  m_currentCommand = line;
  const SectionState before = m_section;
  std::string msgs;
  bool noRecord = false;
  Status status = kOk;
  if (std::string refused = CommandRefusal(line, source, m_sim.StudentLesson()); !refused.empty()) {
    msgs = std::move(refused);
    status = kError;
  } else {
    std::string_view src = line;
    status = Execute(src, msgs, noRecord);
  }
  // A line that opens or closes a section counts as well as the lines inside a state section. With
  // end_state, m_section is already Normal again and only the comparison with before catches it. A
  // line in the middle of a history section passes both tests and can be recorded.
  const bool stateLine = m_section == SectionState::State || m_section != before;
  HistoryReplay& history = m_sim.History();
  if (noRecord) {
    // Keywords that are never recorded (autorun, talvex_ver, sim_size) leave
    // the line; what else it did is recorded, or it would be lost on reopening.
    for (KeywordId id : m_unrecordedKeywords) {
      if (id == kw::sim_size) {
        // sim_size reads the rest of its line.
        m_currentCommand.resize(StartOfWord(m_currentCommand, FindDesc(kCommandTable, id)->name));
        continue;
      }
      // The loop has an empty body because the call does the work and tells whether it removed
      // something; a keyword may occur more than once on the line.
      while (RemoveKeyword(kCommandTable, m_currentCommand, id)) {
      }
    }
    m_currentCommand = std::string(TrimDelimiters(m_currentCommand));
    // The line stays out of the history only if nothing else was on it: "autorun 1; run" is still
    // recorded, as "run".
    noRecord = m_currentCommand.empty();
  }
  // Replayed lines are already in the history, and recording them would add them a second time.
  // Success is not tested here; the report receives the status next to this flag.
  const bool record = !stateLine && source != CommandSource::Replay && history.Recording() &&
                      !noRecord && !HasNoWords(line);
  ReportCommand(history, {status, line, m_currentCommand, msgs, stateLine, record});
  if (m_sim.GetRunState() != RunState::Running) m_sim.SyncTypesWithWorld();
  m_sim.Host().RequestRedraw();
#if defined(TALVEX_CHECK_INVARIANTS)
  // Whatever a command did, the world's bookkeeping must still hold.
  if (const auto check = InstalledKindCatalog().checkInvariants) {
    const std::string problem = check(m_sim);
    TALVEX_CHECK(problem.empty(), problem.c_str());
  }
#endif
  return status;
}

// The loop works one parse ahead: id, value and desc describe the statement about to run, and src
// starts after it. A warning is kept in status and the next statement still runs, while an error
// ends the line. Nothing is rolled back here, so statements before the failing one stay done.
Status CommandInterpreter::Execute(std::string_view& src, std::string& msgs, bool& noRecord) {
  noRecord = false;
  m_unrecordedKeywords.clear();
  ParamValue value;
  KeywordId id = kw::nothing_left;
  const ParamDesc* desc = nullptr;
  // Both views are taken before ParseKeyword moves src forward, because the messages quote the
  // text as it was.
  std::string_view word = FirstWord(src);
  const std::string_view line = Trimmed(src);
  Status status = ParseKeyword(kCommandTable, src, msgs, id, value, &desc);
  // Inside a history section such text is no error, since lines there are kept as text and not
  // carried out.
  if (id == kw::nothing_left && !line.empty() && m_section != SectionState::History) {
    // Something that is not a word, such as "= 5": nothing to do is no success.
    msgs += Format("not a command: %.*s; ", static_cast<int>(line.size()), line.data());
    status = kError;
  }
  while (id != kw::nothing_left && status != kError) {
    // For any other word the rest of the line is not even parsed. Once end_history has switched
    // the section back, statements after it on the same line are executed normally.
    if (m_section == SectionState::History) {
      // History lines are recorded, not executed; only end_history acts.
      if (id != kw::end_history) break;
      m_section = SectionState::Normal;
    } else if (id < kw::end) {
      // The ids of kind words lie below kw::end, and the word's own value is the type name. The
      // false marks this as a plain object command and not a change.
      status |= ObjectCommand(id, value.s, src, msgs, false);
    } else if (desc != nullptr && desc->field != nullptr && !desc->readByCode) {
      // This test has to come before the one for the Parameter role, which would otherwise also
      // catch the plain fields and send them to SystemParameter, where they have no case.
      StoreField(*desc, m_sim, value);
    } else if (desc != nullptr && desc->role == Role::Parameter) {
      status |= SystemParameter(id, value, msgs);
    } else if (const Handler handler = HandlerFor(id)) {
      // The handler moves src past its own arguments, and what it leaves is the next statement. In
      // set "q" 5 run the parse has taken q, Set takes the 5, and run is parsed next.
      status |= (this->*handler)(value, src, msgs);
    } else {
      msgs += "unknown command before: ";
      msgs += src;
      status |= kError;
    }
    if (status != kError && desc != nullptr && desc->noRecord) {
      noRecord = true;
      m_unrecordedKeywords.push_back(id);
    }
    // Leaving before the next parse keeps the rest of the line unread after a failure, so that it
    // adds no messages of its own.
    if (status == kError) break;
    word = FirstWord(src);
    status |= ParseKeyword(kCommandTable, src, msgs, id, value, &desc);
  }
  // The word was copied just before the last parse, so it still names the one that was not
  // recognised.
  if (id == kw::not_keyword) {
    msgs += Format("unknown command: %.*s; ", static_cast<int>(word.size()), word.data());
  }
  // Done even after an error, because earlier statements of the line may already have changed the
  // world.
  m_sim.MarkModified();
  return status;
}

// Handles the rows marked ReadByCode, whose values need more than being stored.
Status CommandInterpreter::SystemParameter(KeywordId id, const ParamValue& value,
                                           std::string& msgs) {
  SystemParameters& params = m_sim.m_params;
  switch (id) {
    // Anything above 0.5 switches it on: 0.7 is stored as 1, while 0.5 and 0.3 are stored as 0.
    case kw::use_auto_deltatime: params.useAutoDeltatime = value.d > 0.5 ? 1 : 0; return kOk;
    case kw::talvex_ver:
      // Stored before the check, so a newer file's number is kept too. The result is then a
      // warning and not an error, which lets the rest of the line run.
      params.version = value.d;
      if (value.d <= kStudentLessonVersion) return kOk;
      msgs += "file created with Talvex version newer than this one (";
      msgs += FormatG(kStudentLessonVersion);
      msgs += "); time to upgrade! ";
      return kWarning;
    // Reached by a ReadByCode row that was given no case above.
    default: return ConfusedNear(msgs, "");
  }
}

Status CommandInterpreter::BeginHistory(const ParamValue&, std::string_view&, std::string&) {
  // This takes effect within the line: the next word Execute parses is already treated as history.
  m_section = SectionState::History;
  return kOk;
}

Status CommandInterpreter::BeginState(const ParamValue&, std::string_view&, std::string&) {
  m_section = SectionState::State;
  return kOk;
}

Status CommandInterpreter::EndSection(const ParamValue&, std::string_view&, std::string&) {
  m_section = SectionState::Normal;
  return kOk;
}

Status CommandInterpreter::RunWorld(const ParamValue&, std::string_view&, std::string&) {
  m_sim.SetRunState(RunState::Running);
  m_sim.Stepping().Invalidate();
  // Only the trackers go while the world runs. The objects stay selected, and Stop shows the
  // trackers again.
  for (CSimObject* object : m_sim.Selection()) object->HideTracker();
  return kOk;
}

Status CommandInterpreter::Stop(const ParamValue&, std::string_view&, std::string&) {
  Stepper& stepper = m_sim.Stepping();
  // Run has already done this for a line that came through it; the check also covers a stop
  // reached through Execute alone.
  if (stepper.InHardEvents()) stepper.AbortHardEvents();
  m_sim.SetRunState(RunState::Stopped);
  stepper.Invalidate();
  for (CSimObject* object : m_sim.Selection()) object->ShowTracker();
  return kOk;
}

Status CommandInterpreter::Delay(const ParamValue& value, std::string_view&, std::string&) {
  m_sim.History().Delay(value.d);
  return kOk;
}

Status CommandInterpreter::Pause(const ParamValue&, std::string_view&, std::string&) {
  m_sim.History().Pause();
  return kOk;
}

// The name arrives as the keyword's own value and the number is the next token. Each refusal
// returns before the value is written, so a refused set leaves the quantity as it was.
Status CommandInterpreter::Set(const ParamValue& keyword, std::string_view& src,
                               std::string& msgs) {
  const std::string_view name = keyword.s;
  const std::string_view text = NextToken(src);
  if (!StartsWithNumber(text)) {
    msgs += "set needs a number after the quantity's name; ";
    return kError;
  }
  double number = ParseDecimal(text);
  Quantity* quantity = m_sim.Quantities().Find(name);
  if (quantity == nullptr) {
    msgs += "named quantity does not exist; ";
    return kError;
  }
  if (!quantity->Writable()) {
    msgs += "this quantity not writeable ";
    return kError;
  }
  Status status = kOk;
  // A number out of range is clipped with a warning instead of refused: with limits of 5 and 1000,
  // 2 is stored as 5 and 2000 as 1000.
  if (number < quantity->Min()) {
    number = quantity->Min();
    msgs += "clipped value to allowed min; ";
    status = kWarning;
  } else if (number > quantity->Max()) {
    number = quantity->Max();
    msgs += "clipped value to allowed max; ";
    status = kWarning;
  }
  *quantity->ValuePtr() = number;
  // The value was written through a bare pointer, so no setter has reacted to it. The rebuild is
  // requested whichever quantity it was.
  m_sim.Stepping().RequestPairListRebuild();
  return status;
}

Status CommandInterpreter::ClearGraph(const ParamValue& keyword, std::string_view& src,
                                      std::string& msgs) {
  CSimObject* graph =
      FindObject(keyword.s, kGraph, src, msgs, "no such graph type; ", "no graph with this id; ");
  // FindObject has already added the fitting message when it returns null.
  if (graph == nullptr) return kError;
  graph->ClearData();
  return kOk;
}

// Starts from the present rectangle, so a side that is not given keeps its value, with a warning.
// A side given twice takes the later value. The loop reads to the end of the line, so no other
// command can follow on it.
Status CommandInterpreter::SimSize(const ParamValue&, std::string_view& src, std::string& msgs) {
  WorldRect rect = m_sim.GetWorldRect();
  bool got[4] = {false, false, false, false};
  Status status = kOk;
  // Clip messages are held back until the whole line has been read; if a wrong word turns up, only
  // the usage message is shown.
  std::string clipMessages;
  ParamValue value;
  for (;;) {
    KeywordId id = kw::nothing_left;
    const Status parsed = ParseKeyword(kCommandTable, src, clipMessages, id, value);
    if (id == kw::nothing_left) break;
    switch (id) {
      case kw::left: rect.left = value.d, got[0] = true; break;
      case kw::bottom: rect.bottom = value.d, got[1] = true; break;
      case kw::width: rect.width = value.d, got[2] = true; break;
      case kw::height: rect.height = value.d, got[3] = true; break;
      default:
        msgs += "expected: sim_size left <nm> bottom <nm> width <nm> height <nm>; ";
        // Returns before SetWorldRect, so for "sim_size left 0 run" the word run refuses the line
        // and the new left is dropped.
        return kError;
    }
    status |= parsed;
  }
  msgs += clipMessages;
  // The order must match the indexes of got: left, bottom, width, height.
  static const char* const kKept[4] = {
      "warning: kept existing left co-ord; ", "warning: kept existing bottom co-ord; ",
      "warning: kept existing width; ", "warning: kept existing height; "};
  for (int k = 0; k < 4; ++k) {
    if (!got[k]) {
      msgs += kKept[k];
      status |= kWarning;
    }
  }
  // The four sides are applied in one call, after all of them have been read.
  m_sim.SetWorldRect(rect.left, rect.bottom, rect.width, rect.height);
  return status;
}

Status CommandInterpreter::Reset(const ParamValue&, std::string_view&, std::string&) {
  // The section being read and the replay in progress are not part of the
  // world: a reset inside a script or a replay must not end them.
  const SectionState section = m_section;
  const ReplayState replay = m_sim.History().State();
  m_sim.DeleteAllTypes();
  m_sim.ResetState();
  // Put back after both calls above, so that nothing they do to the section or the replay state
  // remains.
  m_section = section;
  m_sim.History().SetState(replay);
  m_sim.Host().RequestRedraw();
  return kOk;
}

}  // namespace talvex
