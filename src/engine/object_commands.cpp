// The commands that make, change and delete types and objects.
#include <cmath>

#include "engine/command_guard.h"
#include "engine/command_interpreter.h"
#include "engine/kind_catalog.h"
#include "engine/sim.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "platform/ui_host.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {

// Reads the word after "change" and hands the line to the method for that word with change set to
// true, so that a missing type or object is an error and nothing new is made. The parse status is
// combined into the result, which keeps a warning from the keyword itself.
Status CommandInterpreter::Change(const ParamValue&, std::string_view& src, std::string& msgs) {
  m_sim.Stepping().Invalidate();
  ParamValue value;
  KeywordId next = kw::nothing_left;
  Status status = ParseKeyword(Table(), src, msgs, next, value);
  if (status == kError) {
    // Only an unknown word goes on to the message about the nearby text; other parse errors return
    // as they are.
    if (next != kw::not_keyword) return status;
    // "change foo bar": what follows the unknown word is what confused it.
    SkipDelimiters(src);
    return ConfusedNear(msgs, src);
  }
  // Keywords below kw::end double as object categories, so next is passed on as the category
  // without a conversion.
  if (next < kw::end) return status | ObjectCommand(next, value.s, src, msgs, true);
  if (next == kw::objtype) return status | ObjTypeCommand(src, msgs, value.s, true);
  return status | ConfusedNear(msgs, src);
}

Status CommandInterpreter::ObjType(const ParamValue& value, std::string_view& src,
                                   std::string& msgs) {
  return ObjTypeCommand(src, msgs, value.s, false);
}

// Serves both objtype and "change objtype". An existing type of that name and kind is edited in
// place; a missing one is made, but only when change is false. An unknown kind word can therefore
// never reach makeType.
Status CommandInterpreter::ObjTypeCommand(std::string_view& src, std::string& msgs,
                                          std::string_view kindWord, bool change) {
  const int kind = CObjType::CategoryOfKindWord(kindWord);
  const bool validKind = kind >= 0;
  ParamValue value;

  // The name is needed before the parameters are read, because it decides whether this line edits
  // a type or makes one.
  if (!ScanForKeyword(Table(), src, kw::name, value)) {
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
    // The new type enters the simulation before its parameters are read, so a failure below has to
    // take it out through DeleteType.
    type = m_sim.InsertType(InstalledKindCatalog().makeType(&m_sim, kind));
    isNew = true;
  }
  // A copy, since reading the parameters may change the name and the old one is compared further
  // down.
  const std::string nameBefore = type->Name();
  // A new type can be read directly because it is deleted on failure. An existing type has to
  // survive a bad line unchanged, hence ReadAsAWhole.
  const Status status = isNew ? type->ReadParams(src, msgs) : ReadAsAWhole(*type, src, msgs);
  // A command that is refused makes nothing: a new type that failed goes again.
  if (isNew && (status == kError || !type->ValidateNew(msgs))) {
    m_sim.DeleteType(type);
    return kError;
  }
  type->RecalcScaling();
  if (isNew) {
    type->RegisterQuantities();
    // Passes on the largest id that commands still ahead in the history name for this type, so
    // that ids given out now can stay clear of them.
    type->RaiseLastId(LastIdInRestOfHistory(type->Name(), type->Category()));
  } else if (type->Name() != nameBefore) {
    // A renamed type's quantities (and its objects') carry the new name.
    type->RegisterQuantities();
    for (CSimObject* object : type->Objects()) object->RegisterQuantities();
  }
  m_sim.Stepping().Invalidate();
  return status;
}

// Makes an edit all or nothing: the parameters are written to text first and read back if the line
// fails. This relies on ReadParams accepting what WriteParams produces. A warning does not undo
// anything.
Status CommandInterpreter::ReadAsAWhole(CScripted& entity, std::string_view& src,
                                        std::string& msgs) {
  std::string before;
  entity.WriteParams(before);
  const Status status = entity.ReadParams(src, msgs);
  if (status != kError) return status;
  // An error refuses the whole line, so what it had changed goes back: the
  // entity reads its own written form again.
  std::string_view restore = before;
  // Messages from reading the old values back are dropped, so msgs holds only those of the refused
  // line.
  std::string ignored;
  entity.ReadParams(restore, ignored);
  return status;
}

// Takes the id from the next token of src; a negative category accepts a type of any category. The
// caller supplies both error texts, so each command reports in its own words.
CSimObject* CommandInterpreter::FindObject(std::string_view typeName, int category,
                                           std::string_view& src, std::string& msgs,
                                           const char* noType, const char* noObject) const {
  CObjType* type = m_sim.FindType(typeName);
  if (type == nullptr || (category >= 0 && type->Category() != category)) {
    msgs += noType;
    return nullptr;
  }
  const double id = ParseDecimal(NextToken(src));
  // The range is tested before the cast, and a NaN fails the test and finds no object. The cast
  // drops the fraction, so 7.9 finds object 7.
  CSimObject* object = std::fabs(id) < 4e9 ? type->FindObject(static_cast<long>(id)) : nullptr;
  if (object == nullptr) msgs += noObject;
  return object;
}

// Looks only at commands after the current history position and stops at a reset or at the
// deletion of the named type, since later ids belong to a type made afresh. If the commands ahead
// name id 5, then last_id 40, then delete the type, then name id 90, the result is 40. With no
// match it is 0.
long CommandInterpreter::LastIdInRestOfHistory(std::string_view typeName, int category) const {
  long largest = 0;
  ParamValue value;
  std::string ignored;
  const std::vector<HistoryEntry>& history = m_sim.History().Entries();
  // A position of -1 gives 0, the first entry.
  const int after = m_sim.History().Position() + 1;
  for (size_t k = static_cast<size_t>(after); k < history.size(); ++k) {
    const HistoryEntry& entry = history[k];
    if (entry.kind != HistoryKind::Command) continue;
    std::string_view rest = entry.text;
    KeywordId first = kw::nothing_left;
    ParseKeyword(Table(), rest, ignored, first, value);
    if (first == kw::reset) break;
    if (first == kw::deltype && value.s == typeName) break;
    // Steps over "change", so that the tests below see the category keyword and its type name in
    // both forms of the command.
    if (first == kw::change) ParseKeyword(Table(), rest, ignored, first, value);
    if (first == category && value.s == typeName) {
      if (ScanForKeyword(Table(), rest, kw::id, value)) largest = std::max(largest, value.l);
    } else if (first == kw::fillmol && category == kMolecule && NextToken(rest) == typeName) {
      // A fill names a range of ids, of which only the upper end matters here.
      if (ScanForKeyword(Table(), rest, kw::last_id, value)) largest = std::max(largest, value.l);
    }
  }
  return largest;
}

// With change, edits the one object that the id selects. Otherwise it makes an object, reads the
// whole line into it, and adds it to the type only when nothing is left unread.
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
    if (!ScanForKeyword(Table(), src, kw::id, value)) {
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

  // The object belongs to this method until AddObject takes it, so each early return below
  // discards it and leaves the type as it was.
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
  // During a fill the current command is the fillmol line, which FillMol completes with a range of
  // ids; single ids must not be appended to it.
  if (!m_fillInProgress) {
    // Recorded lines carry the ids, so that a replay recreates the same objects.
    if (!ScanForKeyword(Table(), m_currentCommand, kw::id, value)) {
      m_currentCommand += Format(" id %ld", added->Id());
    }
    type->CompleteRecordedCommand(*added, m_currentCommand);
  }
  return status;
}

// Works on a copy of the line, from which the id keywords can be removed before the type reads the
// rest. Supplied ids count only as a pair: if either is missing or 0, both are set to 0.
Status CommandInterpreter::FillMol(const ParamValue&, std::string_view& src, std::string& msgs) {
  const std::string_view typeName = NextToken(src);
  CObjType* type = m_sim.FindType(typeName, kMolecule);
  if (type == nullptr) {
    msgs += "no mol of that name found; ";
    return kError;
  }
  std::string rest(src);
  // Marks the whole line as read, since the copy in rest is parsed from here on.
  src = {};
  ParamValue value;
  long firstId = 0, lastId = 0;
  if (ScanForKeyword(Table(), rest, kw::first_id, value)) firstId = value.l;
  if (ScanForKeyword(Table(), rest, kw::last_id, value)) lastId = value.l;
  if (firstId != 0 && lastId != 0) {
    RemoveKeyword(Table(), rest, kw::first_id);
    RemoveKeyword(Table(), rest, kw::last_id);
  } else {
    firstId = lastId = 0;
  }
  bool usedSupplied = false;
  m_fillInProgress = true;
  const Status status = type->FillRectangle(rest, msgs, firstId, lastId, usedSupplied);
  m_fillInProgress = false;
  // Removing any old range first leaves a single pair on the recorded line. With firstId 12 and
  // lastId 40 it then ends in "first_id 12 last_id 40", which a replay supplies to the fill again.
  if (!usedSupplied && status != kError) {
    RemoveKeyword(Table(), m_currentCommand, kw::first_id);
    RemoveKeyword(Table(), m_currentCommand, kw::last_id);
    m_currentCommand += Format(" first_id %ld last_id %ld", firstId, lastId);
  }
  m_sim.Stepping().Invalidate();
  return status;
}

// Reads the parameters into a clone of the named prototype, so a line that fails leaves both the
// prototype and the table of interactions untouched.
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
  // The move below empties the unique_ptr, so the address is kept here for registering the
  // quantities once the interaction is in the table.
  CInteraction* stored = interaction.get();
  m_sim.SetInteractionAt(i, j, std::move(interaction));
  stored->RegisterQuantities();
  return status;
}

// Deletes the type first and then asks each interaction whether that changed it. If one did, the
// result is a warning instead of kOk, although the deletion has succeeded.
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
  // The message box is limited to the two states in which no replay is under way; otherwise the
  // text goes to msgs alone.
  if (m_sim.History().State() == ReplayState::Idle ||
      m_sim.History().State() == ReplayState::PausedOutside) {
    m_sim.Host().ShowMessage("interactions modified because deleted type was previously used",
                             MessageButtons::Ok);
  }
  return kWarning;
}

// Empties one type but keeps the type itself. Refused unless the simulation is stopped.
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

// Empties every type but deletes none of them, under the same condition as DelObjs.
Status CommandInterpreter::DelAll(const ParamValue&, std::string_view&, std::string& msgs) {
  if (m_sim.GetRunState() != RunState::Stopped) {
    msgs += "del_all only allowed with sim stopped; ";
    return kError;
  }
  for (int index = 0; index < m_sim.TypeCount(); ++index) m_sim.TypeAt(index)->DeleteAllObjects();
  m_sim.Stepping().Invalidate();
  return kOk;
}

}  // namespace talvex
