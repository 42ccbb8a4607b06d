#include <cmath>

#include "engine/sim.h"
#include "interactions/interaction.h"
#include "objects/graph.h"
#include "objects/molecule.h"
#include "objects/monitor.h"
#include "objects/piston.h"
#include "objects/type_factory.h"
#include "platform/ui_host.h"
#include "script/obj_type.h"
#include "script/sim_object.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

constexpr ParamDesc kCommandTable[] = {
    // Kind words: the value is a type name.
    {"mol", ValueType::String, Role::Kind, kw::mol, 1, 24},
    {"wall", ValueType::String, Role::Kind, kw::wall, 1, 24},
    {"piston", ValueType::String, Role::Kind, kw::piston, 1, 24},
    {"textbox", ValueType::String, Role::Kind, kw::textbox, 1, 24},
    {"monitor", ValueType::String, Role::Kind, kw::monitor, 1, 24},
    {"graph", ValueType::String, Role::Kind, kw::graph, 1, 24},
    {"slider", ValueType::String, Role::Kind, kw::slider, 1, 24},
    // System parameters.
    {"temperature", ValueType::Double, Role::Parameter, kw::temperature, 5, 1000},
    {"gravity", ValueType::Double, Role::Parameter, kw::gravity, -1e7, 1e7},
    {"autorun", ValueType::Byte, Role::Parameter, kw::autorun, 0, 1, true},
    {"grid_on", ValueType::Byte, Role::Parameter, kw::grid_on, 0, 1},
    {"gridsize", ValueType::Double, Role::Parameter, kw::gridsize, 0.01, 1},
    {"talvex_ver", ValueType::Double, Role::Parameter, kw::talvex_ver, 0, 100, true},
    {"deltatime", ValueType::Double, Role::Parameter, kw::deltatime, 1e-9, 0.0001},
    {"use_auto_deltatime", ValueType::Double, Role::Parameter, kw::use_auto_deltatime, 0, 1},
    {"avg_time_const", ValueType::Double, Role::Parameter, kw::avg_time_const, 0.0001, 0.1},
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

bool HasNoWords(std::string_view text) {
  return text.find_first_not_of(" ,\t\n;") == std::string_view::npos;
}

}  // namespace

ParamTable CSim::GetParamTable() const { return kCommandTable; }

Status CSim::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::temperature: value.d = temperature; return kOk;
    case kw::gravity: value.d = gravity; return kOk;
    case kw::autorun: value.b = autorun; return kOk;
    case kw::grid_on: value.b = gridOn; return kOk;
    case kw::gridsize: value.d = gridsize; return kOk;
    case kw::talvex_ver: value.d = version; return kOk;
    case kw::deltatime: value.d = deltatime; return kOk;
    case kw::use_auto_deltatime: value.d = useAutoDeltatime; return kOk;
    case kw::avg_time_const: value.d = avgTimeConst; return kOk;
    default: return kError;
  }
}

Status CSim::ReadParams(std::string_view& src, std::string& msgs) {
  bool noRecord = false;
  return ExecuteCommand(src, msgs, noRecord);
}

Status CSim::RunCommand(std::string_view text, CommandSource source) {
  // A command that arrives while a step's events are processed (a message
  // dispatched in the cascade) ends the step first: whatever it changes, no
  // event in flight may refer to it.
  if (m_inHardEvents) AbortHardEvents();
  const std::string line(text);
  m_currentCommand = line;
  const SectionState before = m_section;
  std::string msgs;
  bool noRecord = false;
  std::string_view src = line;
  const Status status = ExecuteCommand(src, msgs, noRecord);
  const bool stateLine = m_section == SectionState::State || m_section != before;
  const bool record = !stateLine && source == CommandSource::User && m_recording && !noRecord &&
                      !HasNoWords(line);

  if (status == kOk) {
    if (record) AddHistoryEntry(m_currentCommand, HistoryKind::Command);
  } else if (status == kWarning) {
    if (stateLine) {
      AddHistoryEntry("line in state section of script: " + line, HistoryKind::Message);
      AddHistoryEntry("caused warning: " + msgs, HistoryKind::Message);
    } else {
      if (record) AddHistoryEntry(m_currentCommand, HistoryKind::Command);
      AddHistoryEntry("warning: " + msgs, HistoryKind::Message);
    }
  } else {
    if (stateLine) {
      AddHistoryEntry("line in state section of script: " + line, HistoryKind::Message);
      AddHistoryEntry("caused error: " + msgs, HistoryKind::Message);
    } else {
      AddHistoryEntry("***error: " + line, HistoryKind::Message);
      AddHistoryEntry(msgs, HistoryKind::Message);
    }
  }
  if (m_runState != RunState::Running) SyncTypesWithWorld();
  m_host->RequestRedraw();
  return status;
}

Status CSim::ExecuteCommand(std::string_view& src, std::string& msgs, bool& noRecord) {
  noRecord = false;
  ParamValue value;
  KeywordId id = kw::nothing_left;
  const ParamDesc* desc = nullptr;
  Status status = ParseKeyword(src, msgs, id, value, &desc);
  while (id != kw::nothing_left && status != kError) {
    if (m_section == SectionState::History) {
      // History lines are recorded, not executed; only end_history acts.
      if (id != kw::end_history) break;
      m_section = SectionState::Normal;
    } else if (id < kw::end) {
      status |= ObjectCommand(id, value.s, src, msgs, false);
    } else {
      switch (id) {
        case kw::temperature: temperature = value.d; break;
        case kw::gravity: gravity = value.d; break;
        case kw::autorun: autorun = value.b; break;
        case kw::grid_on: gridOn = value.b; break;
        case kw::gridsize: gridsize = value.d; break;
        case kw::deltatime: deltatime = value.d; break;
        case kw::use_auto_deltatime: useAutoDeltatime = value.d > 0.5 ? 1 : 0; break;
        case kw::avg_time_const: avgTimeConst = value.d; break;
        case kw::talvex_ver:
          if (value.d > kVersion) {
            msgs += "file created with Talvex version newer than this one (";
            msgs += FormatG(kVersion);
            msgs += "); time to upgrade! ";
            status |= kWarning;
          }
          version = value.d;
          break;
        case kw::begin_history: m_section = SectionState::History; break;
        case kw::end_history: m_section = SectionState::Normal; break;
        case kw::begin_state: m_section = SectionState::State; break;
        case kw::end_state: m_section = SectionState::Normal; break;
        case kw::objtype: status |= ObjTypeCommand(src, msgs, value.s, false); break;
        case kw::fillmol: status |= FillMolCommand(src, msgs); break;
        case kw::run:
          m_runState = RunState::Running;
          m_prepared = false;
          for (CSimObject* object : m_selection) object->HideTracker();
          break;
        case kw::stop: StopCommand(); break;
        case kw::interaction: status |= InteractionCommand(value.s, src, msgs); break;
        case kw::deltype: status |= DelTypeCommand(value.s, msgs); break;
        case kw::reset: ResetCommand(); break;
        case kw::delay: DelayCommand(value.d); break;
        case kw::pause: PauseCommand(); break;
        case kw::seln_reset: ClearSelection(); break;
        case kw::select: status |= SelectCommand(value.s, src, msgs); break;
        case kw::seln_delete:
          while (!m_selection.empty()) delete m_selection.front();
          m_prepared = false;
          break;
        case kw::del_objs: status |= DelObjsCommand(value.s, msgs); break;
        case kw::del_all: status |= DelAllCommand(msgs); break;
        case kw::change: {
          m_prepared = false;
          KeywordId next = kw::nothing_left;
          status |= ParseKeyword(src, msgs, next, value);
          if (status == kError) break;
          if (next < kw::end) {
            status |= ObjectCommand(next, value.s, src, msgs, true);
          } else if (next == kw::objtype) {
            status |= ObjTypeCommand(src, msgs, value.s, true);
          } else {
            status |= ConfusedNear(msgs, src);
          }
          break;
        }
        case kw::seln_move: status |= SelnMoveCommand(src, msgs); break;
        case kw::set: status |= SetCommand(value.s, src, msgs); break;
        case kw::clear_graph: status |= ClearGraphCommand(value.s, src, msgs); break;
        case kw::sim_size: status |= SimSizeCommand(src, msgs); break;
        default:
          msgs += "unknown command before: ";
          msgs += src;
          status |= kError;
          break;
      }
    }
    if (status != kError && desc != nullptr && desc->noRecord) noRecord = true;
    if (status == kError) break;
    status |= ParseKeyword(src, msgs, id, value, &desc);
  }
  MarkModified();
  return status;
}

Status CSim::ObjTypeCommand(std::string_view& src, std::string& msgs, std::string_view kindWord,
                            bool change) {
  // The kind word is itself a keyword of the command table; its id is the category.
  const std::string lookup = std::string(kindWord) + " x";
  std::string_view lookupSrc = lookup;
  std::string ignored;
  ParamValue value;
  KeywordId kind = kw::not_keyword;
  ParseKeyword(lookupSrc, ignored, kind, value);
  const bool validKind = kind >= 0 && kind < kCategoryCount;

  if (!ScanForKeyword(src, kw::name, value)) {
    msgs += "no objtype name specified; ";
    return kError;
  }
  CObjType* type = validKind ? FindType(value.s, kind) : nullptr;
  bool isNew = false;
  if (type == nullptr) {
    if (change) return kError;
    if (!validKind) {
      msgs += "unknown type (not one of mol, wall, monitor, textbox or piston);";
      return kError;
    }
    type = InsertType(MakeType(this, kind));
    isNew = true;
  }
  Status status = type->ReadParams(src, msgs);
  if (isNew && kind == kPiston && static_cast<CPistonType*>(type)->wallType == nullptr) {
    // A piston's edges behave as walls of its wall type: without one it could
    // neither be drawn nor collide, so the new type is refused.
    DeleteType(type);
    msgs += "a piston type needs an existing wall type (walltype); ";
    return kError;
  }
  type->RecalcScaling();
  if (isNew) {
    type->RegisterQuantities();
    type->RaiseLastId(LastIdInRestOfHistory(type->Name(), type->Category()));
  }
  m_prepared = false;
  return status;
}

long CSim::LastIdInRestOfHistory(std::string_view typeName, int category) const {
  long largest = 0;
  ParamValue value;
  std::string ignored;
  for (size_t k = static_cast<size_t>(m_historyPosition + 1); k < m_history.size(); ++k) {
    const HistoryEntry& entry = m_history[k];
    if (entry.kind != HistoryKind::Command) continue;
    std::string_view rest = entry.text;
    KeywordId first = kw::nothing_left;
    ParseKeyword(rest, ignored, first, value);
    if (first == kw::reset) break;
    if (first == kw::deltype && value.s == typeName) break;
    if (first == kw::change) ParseKeyword(rest, ignored, first, value);
    if (first == category && value.s == typeName) {
      if (ScanForKeyword(rest, kw::id, value)) largest = std::max(largest, value.l);
    } else if (first == kw::fillmol && category == kMolecule &&
               NextToken(rest) == typeName) {
      if (ScanForKeyword(rest, kw::last_id, value)) largest = std::max(largest, value.l);
    }
  }
  return largest;
}

Status CSim::ObjectCommand(int category, std::string_view typeName, std::string_view& src,
                           std::string& msgs, bool change) {
  CObjType* type = FindType(typeName, category);
  if (type == nullptr) return kOk;  // the rest of the line is read as further commands
  m_prepared = false;
  ParamValue value;
  if (change) {
    if (!ScanForKeyword(src, kw::id, value)) return kError;
    CSimObject* object = type->FindObject(value.l);
    if (object == nullptr) return kError;
    return object->ReadParams(src, msgs);
  }

  std::unique_ptr<CSimObject> object = type->NewObject();
  Status status = object->ReadParams(src, msgs);
  if (status == kError) return status;
  CSimObject* added = type->AddObject(std::move(object));
  if (added == nullptr) return kError;
  if (!fillInProgress) {
    // Recorded lines carry the ids, so that a replay recreates the same objects.
    if (!talvex::ScanForKeyword(kCommandTable, m_currentCommand, kw::id, value)) {
      m_currentCommand += Format(" id %ld", added->Id());
    }
    if (category == kMonitor &&
        !talvex::ScanForKeyword(kCommandTable, m_currentCommand, kw::mon_uid, value)) {
      m_currentCommand += Format(" mon_uid %ld", MonitorUid(*added));
    }
  }
  return status;
}

Status CSim::FillMolCommand(std::string_view& src, std::string& msgs) {
  const std::string_view typeName = NextToken(src);
  auto* type = static_cast<CMolType*>(FindType(typeName, kMolecule));
  if (type == nullptr) {
    msgs += "no mol of that name found; ";
    return kError;
  }
  std::string rest(src);
  src = {};
  ParamValue value;
  long firstId = 0, lastId = 0;
  if (talvex::ScanForKeyword(kCommandTable, rest, kw::first_id, value)) firstId = value.l;
  if (talvex::ScanForKeyword(kCommandTable, rest, kw::last_id, value)) lastId = value.l;
  if (firstId != 0 && lastId != 0) {
    RemoveKeyword(kCommandTable, rest, kw::first_id);
    RemoveKeyword(kCommandTable, rest, kw::last_id);
  } else {
    firstId = lastId = 0;
  }
  bool usedSupplied = false;
  fillInProgress = true;
  const Status status = type->FillRectangle(rest, msgs, firstId, lastId, usedSupplied);
  fillInProgress = false;
  if (!usedSupplied && status != kError) {
    RemoveKeyword(kCommandTable, m_currentCommand, kw::first_id);
    RemoveKeyword(kCommandTable, m_currentCommand, kw::last_id);
    m_currentCommand += Format(" first_id %ld last_id %ld", firstId, lastId);
  }
  m_prepared = false;
  return status;
}

Status CSim::InteractionCommand(std::string_view name, std::string_view& src, std::string& msgs) {
  m_prepared = false;
  const CInteraction* prototype = GalleryPrototype(name);
  if (prototype == nullptr) {
    msgs += "no such interaction: ";
    msgs += name;
    return kError;
  }
  std::unique_ptr<CInteraction> interaction = prototype->Clone();
  const Status status = interaction->ReadParams(src, msgs);
  if (status == kError) return status;
  const int i = TypeIndex(interaction->Type1()), j = TypeIndex(interaction->Type2());
  CInteraction* stored = interaction.get();
  SetInteractionAt(i, j, std::move(interaction));
  stored->RegisterQuantities();
  return status;
}

Status CSim::DelTypeCommand(std::string_view name, std::string& msgs) {
  m_prepared = false;
  CObjType* type = FindType(name);
  if (type == nullptr) {
    msgs += "type to delete doesn't exist; ";
    return kError;
  }
  DeleteType(type);
  m_host->RequestRedraw();
  bool changed = false;
  // An interaction may replace itself in the table while it is asked.
  for (int position = 0; position < InteractionCount(); ++position) {
    if (m_table[static_cast<size_t>(position)]->OnTypeDeleted()) changed = true;
  }
  if (!changed) return kOk;
  msgs += "interactions modified because deleted type was previously used; ";
  if (m_replayState == ReplayState::Idle || m_replayState == ReplayState::PausedOutside) {
    m_host->ShowMessage("interactions modified because deleted type was previously used",
                        MessageButtons::Ok);
  }
  return kWarning;
}

Status CSim::SelectCommand(std::string_view typeName, std::string_view& src, std::string& msgs) {
  CObjType* type = FindType(typeName);
  if (type == nullptr) {
    msgs += "select for unknown obj type attempted; ";
    return kError;
  }
  const double id = ParseDecimal(NextToken(src));
  CSimObject* object = std::fabs(id) < 4e9 ? type->FindObject(static_cast<long>(id)) : nullptr;
  if (object == nullptr) {
    msgs += "selected object id not found; ";
    return kError;
  }
  ToggleSelection(object);
  return kOk;
}

Status CSim::SelnMoveCommand(std::string_view& src, std::string& msgs) {
  Status status = kOk;
  double dx = 0, dy = 0;
  bool gotX = false, gotY = false;
  std::string clipMessages;
  ParamValue value;
  for (;;) {
    KeywordId id = kw::nothing_left;
    const Status parsed = ParseKeyword(src, clipMessages, id, value);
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
  for (CSimObject* object : m_selection) object->MoveBy(dx, dy);
  m_prepared = false;
  return status;
}

Status CSim::SetCommand(std::string_view name, std::string_view& src, std::string& msgs) {
  double number = ParseDecimal(NextToken(src));
  Quantity* quantity = FindQuantity(name);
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
    msgs += "warning: clipped value to allowed min; ";
    status = kWarning;
  } else if (number > quantity->Max()) {
    number = quantity->Max();
    msgs += "warning: clipped value to allowed max; ";
    status = kWarning;
  }
  *quantity->ValuePtr() = number;
  marginLeft = 0;
  return status;
}

Status CSim::ClearGraphCommand(std::string_view typeName, std::string_view& src, std::string& msgs) {
  CObjType* type = FindType(typeName);
  if (type == nullptr || type->Category() != kGraph) {
    msgs += "no such graph type; ";
    return kError;
  }
  const double id = ParseDecimal(NextToken(src));
  CSimObject* graph = std::fabs(id) < 4e9 ? type->FindObject(static_cast<long>(id)) : nullptr;
  if (graph == nullptr) {
    msgs += "no graph with this id; ";
    return kError;
  }
  static_cast<CGraph*>(graph)->ClearData();
  return kOk;
}

Status CSim::SimSizeCommand(std::string_view& src, std::string& msgs) {
  WorldRect rect = m_worldRect;
  bool got[4] = {false, false, false, false};
  Status status = kOk;
  std::string clipMessages;
  ParamValue value;
  for (;;) {
    KeywordId id = kw::nothing_left;
    const Status parsed = ParseKeyword(src, clipMessages, id, value);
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
  SetWorldRect(rect.left, rect.bottom, rect.width, rect.height);
  return status;
}

Status CSim::DelObjsCommand(std::string_view typeName, std::string& msgs) {
  if (m_runState != RunState::Stopped) {
    msgs += "del_objs only allowed with sim stopped; ";
    return kError;
  }
  CObjType* type = FindType(typeName);
  if (type == nullptr) {
    msgs += "unknown type for del_obs: ";
    msgs += typeName;
    msgs += "; ";
    return kError;
  }
  type->DeleteAllObjects();
  m_prepared = false;
  return kOk;
}

Status CSim::DelAllCommand(std::string& msgs) {
  if (m_runState != RunState::Stopped) {
    msgs += "del_all only allowed with sim stopped; ";
    return kError;
  }
  for (const auto& type : m_types) type->DeleteAllObjects();
  m_prepared = false;
  return kOk;
}

void CSim::StopCommand() {
  if (m_inHardEvents) AbortHardEvents();
  m_runState = RunState::Stopped;
  m_prepared = false;
  for (CSimObject* object : m_selection) object->ShowTracker();
}

void CSim::ResetCommand() {
  // The section being read and the replay in progress are not part of the
  // world: a reset inside a script or a replay must not end them.
  const SectionState section = m_section;
  const ReplayState replay = m_replayState;
  DeleteAllTypes();
  ResetState();
  m_section = section;
  m_replayState = replay;
  m_host->RequestRedraw();
}

}  // namespace talvex
