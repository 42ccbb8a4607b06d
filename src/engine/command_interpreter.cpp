#include "engine/command_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>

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
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r\n;") - first + 1);
}

constexpr QuantityDesc kTemperatureQuantity{"temperature", "K", "system temperature", 3, 5, 1000};
constexpr QuantityDesc kGravityQuantity{"gravity", "m/s/ns", "gravitational acceleration",
                                        3,         -1e7,     1e7};
constexpr QuantityDesc kDeltatimeQuantity{"deltatime", "ns", "time interval between steps",
                                          3,           1e-9, 0.0001};
constexpr QuantityDesc kUseAutoDeltatimeQuantity{
    "use_auto_deltatime", "", "whether to use automatic delta time", 3, 0, 1};
constexpr QuantityDesc kAvgTimeConstQuantity{"avg_time_const", "ns", "smoothing time constant", 3,
                                             0.0001,           0.1};

template <auto Member>
constexpr ParamDesc SystemParam(const char* name, KeywordId id, double min, double max,
                                const QuantityDesc* quantity = nullptr) {
  using Type = typename detail::MemberOf<decltype(Member)>::Type;
  return {name,  detail::ValueTypeOf<Type>(), Role::Parameter, id, min, max,
          false, &SystemField<Member>,        quantity};
}

// A kind word: its id is its category, its value a type name.
constexpr ParamDesc KindParam(KeywordId category) {
  return {kKinds[category].word, ValueType::String, Role::Kind, category, 1, 24};
}

// A command with this keyword is not entered in the history.
constexpr ParamDesc NotRecorded(ParamDesc desc) {
  desc.noRecord = true;
  return desc;
}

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
  std::array<ParamDesc, kCategoryCount + std::size(kWorldRows)> table{};
  size_t at = 0;
  for (const Category category : KindsInMenuOrder()) table[at++] = KindParam(category);
  for (const ParamDesc& row : kWorldRows) table[at++] = row;
  return table;
}();

bool HasNoWords(std::string_view text) { return TrimDelimiters(text).empty(); }

// Whether a word of the line (not a quoted string) opens or closes a section
// of a script file.
bool MentionsSectionKeyword(std::string_view line) {
  for (KeywordId id : {kw::begin_history, kw::end_history, kw::begin_state, kw::end_state}) {
    if (StartOfWord(line, FindDesc(kCommandTable, id)->name) < line.size()) return true;
  }
  return false;
}

// What a student may do in a locked lesson: run and stop it, move sliders
// (set "q" value), use graph buttons (clear_graph "g" id), drop a selection.
bool StudentMayRun(std::string_view line) {
  std::string_view src = line;
  std::string ignored;
  KeywordId id = kw::nothing_left;
  ParamValue value;
  ParseKeyword(kCommandTable, src, ignored, id, value);
  size_t valuesAllowed = 0;
  switch (id) {
    case kw::run:
    case kw::stop:
    case kw::pause:
    case kw::seln_reset: break;
    case kw::set:
    case kw::clear_graph: valuesAllowed = 1; break;
    default: return false;
  }
  // Nothing else may ride along on the line.
  size_t words = 0;
  while (!NextToken(src).empty()) ++words;
  return words <= valuesAllowed;
}

// A line typed with an open string is recorded with the string closed, so
// that it reads back as the one statement it was.
std::string CloseOpenString(std::string_view text) {
  std::string line(text);
  if (std::count(line.begin(), line.end(), '"') % 2 == 1) line += '"';
  return line;
}

struct HandlerRow {
  KeywordId id;
  CommandInterpreter::Handler handler;
};

}  // namespace

bool StartsWithCommandWord(std::string_view statement) {
  std::string msgs;
  KeywordId id = kw::nothing_left;
  ParamValue value;
  return ParseKeyword(kCommandTable, statement, msgs, id, value) != kError &&
         id != kw::nothing_left && id != kw::not_keyword;
}

template <auto Member>
void* SystemField(CScripted& world) {
  // Only the world's own command table binds these fields.
  return &(static_cast<CSim&>(world).m_params.*Member);  // NOLINT(*-static-cast-downcast)
}

ParamTable CommandInterpreter::Table() { return kCommandTable; }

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
  m_currentCommand = line;
  const SectionState before = m_section;
  std::string msgs;
  bool noRecord = false;
  Status status = kOk;
  if (source != CommandSource::File && MentionsSectionKeyword(line)) {
    // Sections belong to files: typed, one would end the history early when
    // the document is read again, or swallow every later typed command.
    msgs = "begin_history, end_history, begin_state and end_state only belong in script files; ";
    status = kError;
  } else if (source == CommandSource::User && m_sim.StudentLesson() && !StudentMayRun(line)) {
    msgs =
        "this is a student lesson: it can be played but not changed (a teacher can unlock it "
        "from the File menu); ";
    status = kError;
  } else {
    std::string_view src = line;
    status = Execute(src, msgs, noRecord);
  }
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
      while (RemoveKeyword(kCommandTable, m_currentCommand, id)) {
      }
    }
    m_currentCommand = std::string(TrimDelimiters(m_currentCommand));
    noRecord = m_currentCommand.empty();
  }
  const bool record = !stateLine && source != CommandSource::Replay && history.Recording() &&
                      !noRecord && !HasNoWords(line);
  const auto add = [&history](std::string entry, HistoryKind kind) {
    history.AddEntry(std::move(entry), kind);
  };

  if (status == kOk) {
    if (record) add(m_currentCommand, HistoryKind::Command);
  } else if (status == kWarning) {
    if (stateLine) {
      add("line in state section of script: " + line, HistoryKind::Message);
      add("caused warning: " + msgs, HistoryKind::Message);
    } else {
      if (record) add(m_currentCommand, HistoryKind::Command);
      // Messages that call themselves warnings are not called so twice.
      add(msgs.rfind("warning: ", 0) == 0 ? msgs : "warning: " + msgs, HistoryKind::Message);
    }
  } else {
    if (stateLine) {
      add("line in state section of script: " + line, HistoryKind::Message);
      add("caused error: " + msgs, HistoryKind::Message);
    } else {
      add("***error: " + line, HistoryKind::Message);
      add(msgs, HistoryKind::Message);
    }
  }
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

Status CommandInterpreter::Execute(std::string_view& src, std::string& msgs, bool& noRecord) {
  noRecord = false;
  m_unrecordedKeywords.clear();
  ParamValue value;
  KeywordId id = kw::nothing_left;
  const ParamDesc* desc = nullptr;
  std::string_view word = FirstWord(src);
  const std::string_view line = Trimmed(src);
  Status status = ParseKeyword(kCommandTable, src, msgs, id, value, &desc);
  if (id == kw::nothing_left && !line.empty() && m_section != SectionState::History) {
    // Something that is not a word, such as "= 5": nothing to do is no success.
    msgs += Format("not a command: %.*s; ", static_cast<int>(line.size()), line.data());
    status = kError;
  }
  while (id != kw::nothing_left && status != kError) {
    if (m_section == SectionState::History) {
      // History lines are recorded, not executed; only end_history acts.
      if (id != kw::end_history) break;
      m_section = SectionState::Normal;
    } else if (id < kw::end) {
      status |= ObjectCommand(id, value.s, src, msgs, false);
    } else if (desc != nullptr && desc->field != nullptr && !desc->readByCode) {
      StoreField(*desc, m_sim, value);
    } else if (desc != nullptr && desc->role == Role::Parameter) {
      status |= SystemParameter(id, value, msgs);
    } else if (const Handler handler = HandlerFor(id)) {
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
    if (status == kError) break;
    word = FirstWord(src);
    status |= ParseKeyword(kCommandTable, src, msgs, id, value, &desc);
  }
  if (id == kw::not_keyword) {
    msgs += Format("unknown command: %.*s; ", static_cast<int>(word.size()), word.data());
  }
  m_sim.MarkModified();
  return status;
}

Status CommandInterpreter::SystemParameter(KeywordId id, const ParamValue& value,
                                           std::string& msgs) {
  SystemParameters& params = m_sim.m_params;
  switch (id) {
    case kw::use_auto_deltatime: params.useAutoDeltatime = value.d > 0.5 ? 1 : 0; return kOk;
    case kw::talvex_ver:
      params.version = value.d;
      if (value.d <= kStudentLessonVersion) return kOk;
      msgs += "file created with Talvex version newer than this one (";
      msgs += FormatG(kStudentLessonVersion);
      msgs += "); time to upgrade! ";
      return kWarning;
    default: return ConfusedNear(msgs, "");
  }
}

Status CommandInterpreter::BeginHistory(const ParamValue&, std::string_view&, std::string&) {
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
  for (CSimObject* object : m_sim.Selection()) object->HideTracker();
  return kOk;
}

Status CommandInterpreter::Stop(const ParamValue&, std::string_view&, std::string&) {
  Stepper& stepper = m_sim.Stepping();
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

Status CommandInterpreter::SelnReset(const ParamValue&, std::string_view&, std::string&) {
  m_sim.ClearSelection();
  return kOk;
}

Status CommandInterpreter::SelnDelete(const ParamValue&, std::string_view&, std::string&) {
  while (!m_sim.Selection().empty()) {
    CSimObject* object = m_sim.Selection().front();
    object->Type()->RemoveObject(object);
  }
  m_sim.Stepping().Invalidate();
  return kOk;
}

Status CommandInterpreter::Change(const ParamValue&, std::string_view& src, std::string& msgs) {
  m_sim.Stepping().Invalidate();
  ParamValue value;
  KeywordId next = kw::nothing_left;
  Status status = ParseKeyword(kCommandTable, src, msgs, next, value);
  if (status == kError) {
    if (next != kw::not_keyword) return status;
    // "change foo bar": what follows the unknown word is what confused it.
    SkipDelimiters(src);
    return ConfusedNear(msgs, src);
  }
  if (next < kw::end) return status | ObjectCommand(next, value.s, src, msgs, true);
  if (next == kw::objtype) return status | ObjTypeCommand(src, msgs, value.s, true);
  return status | ConfusedNear(msgs, src);
}

Status CommandInterpreter::ObjType(const ParamValue& value, std::string_view& src,
                                   std::string& msgs) {
  return ObjTypeCommand(src, msgs, value.s, false);
}

Status CommandInterpreter::ObjTypeCommand(std::string_view& src, std::string& msgs,
                                          std::string_view kindWord, bool change) {
  const int kind = CObjType::CategoryOfKindWord(kindWord);
  const bool validKind = kind >= 0;
  ParamValue value;

  if (!ScanForKeyword(kCommandTable, src, kw::name, value)) {
    msgs += "no objtype name specified; ";
    return kError;
  }
  CObjType* type = validKind ? m_sim.FindType(value.s, kind) : nullptr;
  bool isNew = false;
  if (type == nullptr) {
    if (change) return kError;
    if (!validKind) {
      msgs += "unknown type (not one of mol, wall, monitor, textbox or piston);";
      return kError;
    }
    type = m_sim.InsertType(InstalledKindCatalog().makeType(&m_sim, kind));
    isNew = true;
  }
  const std::string nameBefore = type->Name();
  const Status status = isNew ? type->ReadParams(src, msgs) : ReadAsAWhole(*type, src, msgs);
  // A command that is refused makes nothing: a new type that failed goes again.
  if (isNew && (status == kError || !type->ValidateNew(msgs))) {
    m_sim.DeleteType(type);
    return kError;
  }
  type->RecalcScaling();
  if (isNew) {
    type->RegisterQuantities();
    type->RaiseLastId(LastIdInRestOfHistory(type->Name(), type->Category()));
  } else if (type->Name() != nameBefore) {
    // A renamed type's quantities (and its objects') carry the new name.
    type->RegisterQuantities();
    for (CSimObject* object : type->Objects()) object->RegisterQuantities();
  }
  m_sim.Stepping().Invalidate();
  return status;
}

Status CommandInterpreter::ReadAsAWhole(CScripted& entity, std::string_view& src,
                                        std::string& msgs) {
  std::string before;
  entity.WriteParams(before);
  const Status status = entity.ReadParams(src, msgs);
  if (status != kError) return status;
  // An error refuses the whole line, so what it had changed goes back: the
  // entity reads its own written form again.
  std::string_view restore = before;
  std::string ignored;
  entity.ReadParams(restore, ignored);
  return status;
}

CSimObject* CommandInterpreter::FindObject(std::string_view typeName, int category,
                                           std::string_view& src, std::string& msgs,
                                           const char* noType, const char* noObject) const {
  CObjType* type = m_sim.FindType(typeName);
  if (type == nullptr || (category >= 0 && type->Category() != category)) {
    msgs += noType;
    return nullptr;
  }
  const double id = ParseDecimal(NextToken(src));
  CSimObject* object = std::fabs(id) < 4e9 ? type->FindObject(static_cast<long>(id)) : nullptr;
  if (object == nullptr) msgs += noObject;
  return object;
}

long CommandInterpreter::LastIdInRestOfHistory(std::string_view typeName, int category) const {
  long largest = 0;
  ParamValue value;
  std::string ignored;
  const std::vector<HistoryEntry>& history = m_sim.History().Entries();
  const int after = m_sim.History().Position() + 1;
  for (size_t k = static_cast<size_t>(after); k < history.size(); ++k) {
    const HistoryEntry& entry = history[k];
    if (entry.kind != HistoryKind::Command) continue;
    std::string_view rest = entry.text;
    KeywordId first = kw::nothing_left;
    ParseKeyword(kCommandTable, rest, ignored, first, value);
    if (first == kw::reset) break;
    if (first == kw::deltype && value.s == typeName) break;
    if (first == kw::change) ParseKeyword(kCommandTable, rest, ignored, first, value);
    if (first == category && value.s == typeName) {
      if (ScanForKeyword(kCommandTable, rest, kw::id, value)) largest = std::max(largest, value.l);
    } else if (first == kw::fillmol && category == kMolecule && NextToken(rest) == typeName) {
      if (ScanForKeyword(kCommandTable, rest, kw::last_id, value))
        largest = std::max(largest, value.l);
    }
  }
  return largest;
}

Status CommandInterpreter::ObjectCommand(int category, std::string_view typeName,
                                         std::string_view& src, std::string& msgs, bool change) {
  CObjType* type = m_sim.FindType(typeName, category);
  if (type == nullptr) {
    msgs += Format("no %s type named \"%.*s\"; ", CObjType::KindWord(category),
                   static_cast<int>(typeName.size()), typeName.data());
    return kError;
  }
  m_sim.Stepping().Invalidate();
  ParamValue value;
  if (change) {
    if (!ScanForKeyword(kCommandTable, src, kw::id, value)) {
      msgs += "no id of the object to change; ";
      return kError;
    }
    CSimObject* object = type->FindObject(value.l);
    if (object == nullptr) {
      msgs += Format("no %s \"%s\" with id %ld; ", CObjType::KindWord(category),
                     type->Name().c_str(), value.l);
      return kError;
    }
    return ReadAsAWhole(*object, src, msgs);
  }

  std::unique_ptr<CSimObject> object = type->NewObject();
  Status status = object->ReadParams(src, msgs);
  if (status == kError) return status;
  if (!HasNoWords(src)) {
    // Words the object could not read refuse the line, and with it the object.
    SkipDelimiters(src);
    return ConfusedNear(msgs, src);
  }
  CSimObject* added = type->AddObject(std::move(object));
  if (added == nullptr) return kError;
  if (!m_fillInProgress) {
    // Recorded lines carry the ids, so that a replay recreates the same objects.
    if (!ScanForKeyword(kCommandTable, m_currentCommand, kw::id, value)) {
      m_currentCommand += Format(" id %ld", added->Id());
    }
    type->CompleteRecordedCommand(*added, m_currentCommand);
  }
  return status;
}

Status CommandInterpreter::FillMol(const ParamValue&, std::string_view& src, std::string& msgs) {
  const std::string_view typeName = NextToken(src);
  CObjType* type = m_sim.FindType(typeName, kMolecule);
  if (type == nullptr) {
    msgs += "no mol of that name found; ";
    return kError;
  }
  std::string rest(src);
  src = {};
  ParamValue value;
  long firstId = 0, lastId = 0;
  if (ScanForKeyword(kCommandTable, rest, kw::first_id, value)) firstId = value.l;
  if (ScanForKeyword(kCommandTable, rest, kw::last_id, value)) lastId = value.l;
  if (firstId != 0 && lastId != 0) {
    RemoveKeyword(kCommandTable, rest, kw::first_id);
    RemoveKeyword(kCommandTable, rest, kw::last_id);
  } else {
    firstId = lastId = 0;
  }
  bool usedSupplied = false;
  m_fillInProgress = true;
  const Status status = type->FillRectangle(rest, msgs, firstId, lastId, usedSupplied);
  m_fillInProgress = false;
  if (!usedSupplied && status != kError) {
    RemoveKeyword(kCommandTable, m_currentCommand, kw::first_id);
    RemoveKeyword(kCommandTable, m_currentCommand, kw::last_id);
    m_currentCommand += Format(" first_id %ld last_id %ld", firstId, lastId);
  }
  m_sim.Stepping().Invalidate();
  return status;
}

Status CommandInterpreter::Interaction(const ParamValue& keyword, std::string_view& src,
                                       std::string& msgs) {
  const std::string_view name = keyword.s;
  m_sim.Stepping().Invalidate();
  const CInteraction* prototype = m_sim.Interactions().Prototype(name);
  if (prototype == nullptr) {
    msgs += "no such interaction: ";
    msgs += name;
    return kError;
  }
  std::unique_ptr<CInteraction> interaction = prototype->Clone();
  const Status status = interaction->ReadParams(src, msgs);
  if (status == kError) return status;
  const int i = m_sim.TypeIndex(interaction->Type1()), j = m_sim.TypeIndex(interaction->Type2());
  CInteraction* stored = interaction.get();
  m_sim.SetInteractionAt(i, j, std::move(interaction));
  stored->RegisterQuantities();
  return status;
}

Status CommandInterpreter::DelType(const ParamValue& keyword, std::string_view&,
                                   std::string& msgs) {
  const std::string_view name = keyword.s;
  m_sim.Stepping().Invalidate();
  CObjType* type = m_sim.FindType(name);
  if (type == nullptr) {
    msgs += "type to delete doesn't exist; ";
    return kError;
  }
  m_sim.DeleteType(type);
  m_sim.Host().RequestRedraw();
  bool changed = false;
  // An interaction may replace itself in the table while it is asked.
  for (int position = 0; position < m_sim.Interactions().Count(); ++position) {
    if (m_sim.Interactions().AtPosition(position)->OnTypeDeleted()) changed = true;
  }
  if (!changed) return kOk;
  msgs += "interactions modified because deleted type was previously used; ";
  if (m_sim.History().State() == ReplayState::Idle ||
      m_sim.History().State() == ReplayState::PausedOutside) {
    m_sim.Host().ShowMessage("interactions modified because deleted type was previously used",
                             MessageButtons::Ok);
  }
  return kWarning;
}

Status CommandInterpreter::Select(const ParamValue& keyword, std::string_view& src,
                                  std::string& msgs) {
  CSimObject* object =
      FindObject(keyword.s, -1, src, msgs, "select for unknown obj type attempted; ",
                 "selected object id not found; ");
  if (object == nullptr) return kError;
  m_sim.ToggleSelection(object);
  return kOk;
}

Status CommandInterpreter::SelnMove(const ParamValue&, std::string_view& src, std::string& msgs) {
  Status status = kOk;
  double dx = 0, dy = 0;
  bool gotX = false, gotY = false;
  std::string clipMessages;
  ParamValue value;
  for (;;) {
    KeywordId id = kw::nothing_left;
    const Status parsed = ParseKeyword(kCommandTable, src, clipMessages, id, value);
    if (id == kw::nothing_left) break;
    if (id == kw::x) {
      dx = value.d, gotX = true;
    } else if (id == kw::y) {
      dy = value.d, gotY = true;
    } else {
      msgs += "expected: seln_move x <displacement> y <displacement>; ";
      return kError;
    }
    status |= parsed;
  }
  msgs += clipMessages;
  if (!gotX) {
    msgs += "warning: inserted zero as missing x-displacement; ";
    status |= kWarning;
  }
  if (!gotY) {
    msgs += "warning: inserted zero as missing y-displacement; ";
    status |= kWarning;
  }
  for (CSimObject* object : m_sim.Selection()) object->MoveBy(dx, dy);
  m_sim.Stepping().Invalidate();
  return status;
}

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
  m_sim.Stepping().RequestPairListRebuild();
  return status;
}

Status CommandInterpreter::ClearGraph(const ParamValue& keyword, std::string_view& src,
                                      std::string& msgs) {
  CSimObject* graph =
      FindObject(keyword.s, kGraph, src, msgs, "no such graph type; ", "no graph with this id; ");
  if (graph == nullptr) return kError;
  graph->ClearData();
  return kOk;
}

Status CommandInterpreter::SimSize(const ParamValue&, std::string_view& src, std::string& msgs) {
  WorldRect rect = m_sim.GetWorldRect();
  bool got[4] = {false, false, false, false};
  Status status = kOk;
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
        return kError;
    }
    status |= parsed;
  }
  msgs += clipMessages;
  static const char* const kKept[4] = {
      "warning: kept existing left co-ord; ", "warning: kept existing bottom co-ord; ",
      "warning: kept existing width; ", "warning: kept existing height; "};
  for (int k = 0; k < 4; ++k) {
    if (!got[k]) {
      msgs += kKept[k];
      status |= kWarning;
    }
  }
  m_sim.SetWorldRect(rect.left, rect.bottom, rect.width, rect.height);
  return status;
}

Status CommandInterpreter::DelObjs(const ParamValue& keyword, std::string_view&,
                                   std::string& msgs) {
  const std::string_view typeName = keyword.s;
  if (m_sim.GetRunState() != RunState::Stopped) {
    msgs += "del_objs only allowed with sim stopped; ";
    return kError;
  }
  CObjType* type = m_sim.FindType(typeName);
  if (type == nullptr) {
    msgs += "unknown type for del_obs: ";
    msgs += typeName;
    msgs += "; ";
    return kError;
  }
  type->DeleteAllObjects();
  m_sim.Stepping().Invalidate();
  return kOk;
}

Status CommandInterpreter::DelAll(const ParamValue&, std::string_view&, std::string& msgs) {
  if (m_sim.GetRunState() != RunState::Stopped) {
    msgs += "del_all only allowed with sim stopped; ";
    return kError;
  }
  for (int index = 0; index < m_sim.TypeCount(); ++index) m_sim.TypeAt(index)->DeleteAllObjects();
  m_sim.Stepping().Invalidate();
  return kOk;
}

Status CommandInterpreter::Reset(const ParamValue&, std::string_view&, std::string&) {
  // The section being read and the replay in progress are not part of the
  // world: a reset inside a script or a replay must not end them.
  const SectionState section = m_section;
  const ReplayState replay = m_sim.History().State();
  m_sim.DeleteAllTypes();
  m_sim.ResetState();
  m_section = section;
  m_sim.History().SetState(replay);
  m_sim.Host().RequestRedraw();
  return kOk;
}

}  // namespace talvex
