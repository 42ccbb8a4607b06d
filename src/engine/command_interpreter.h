#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/world_services.h"
#include "script/param_desc.h"
#include "script/status.h"

namespace talvex {

class CSim;
class CSimObject;

enum class SectionState { Normal = 1, History = 2, State = 3 };

// Executes command lines on its world: finds each command's handler by its
// keyword, records what succeeded and reports the messages. Owned by the world.
class CommandInterpreter {
 public:
  explicit CommandInterpreter(CSim& sim) : m_sim(sim) {}
  CommandInterpreter(const CommandInterpreter&) = delete;
  CommandInterpreter& operator=(const CommandInterpreter&) = delete;

  // Executes one line, records it in the history when it succeeded, reports
  // its messages, re-synchronises derived data and asks for a redraw.
  Status Run(std::string_view text, CommandSource source);
  // Executes every command of the line, left to right.
  Status Execute(std::string_view& src, std::string& msgs, bool& noRecord);
  // The text of the command being executed; handlers may extend it before it is recorded.
  std::string& CurrentCommand() { return m_currentCommand; }
  SectionState Section() const { return m_section; }
  void SetSection(SectionState section) { m_section = section; }

  // The command table: kind words, system parameters, commands and their sub-keywords.
  static ParamTable Table();

  // One command's handler: value is the keyword's own value, src the rest of the line.
  using Handler = Status (CommandInterpreter::*)(const ParamValue& value, std::string_view& src,
                                                 std::string& msgs);

 private:
  Status ObjectCommand(int category, std::string_view typeName, std::string_view& src,
                       std::string& msgs, bool change);
  Status ObjTypeCommand(std::string_view& src, std::string& msgs, std::string_view kindWord,
                        bool change);
  // Reads the rest of a change line into an existing type or object; when the
  // line is refused, the entity is as it was before.
  static Status ReadAsAWhole(CScripted& entity, std::string_view& src, std::string& msgs);
  // The object named by a type name and the id that follows in src (of the
  // category, unless it is -1); null, with the matching message, otherwise.
  CSimObject* FindObject(std::string_view typeName, int category, std::string_view& src,
                         std::string& msgs, const char* noType, const char* noObject) const;
  // The largest id (and fillmol last_id) that commands after the current
  // history position mention for a type of this name.
  long LastIdInRestOfHistory(std::string_view typeName, int category) const;

  Status SystemParameter(KeywordId id, const ParamValue& value, std::string& msgs);
  Status BeginHistory(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status BeginState(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status EndSection(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status ObjType(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status FillMol(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status RunWorld(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status Stop(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status Interaction(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status DelType(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status Reset(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status Delay(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status Pause(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status SelnReset(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status Select(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status SelnDelete(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status DelObjs(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status DelAll(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status Change(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status SelnMove(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status Set(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status ClearGraph(const ParamValue& value, std::string_view& src, std::string& msgs);
  Status SimSize(const ParamValue& value, std::string_view& src, std::string& msgs);

  // The handler of a command keyword, or null.
  static Handler HandlerFor(KeywordId id);

  CSim& m_sim;
  std::string m_currentCommand;
  SectionState m_section = SectionState::Normal;
  bool m_fillInProgress = false;
  // The keywords of the line being executed that are never recorded.
  std::vector<KeywordId> m_unrecordedKeywords;
};

// Whether a statement begins with a word of the command language (a kind's
// word, a world keyword or a section word): how a document is told from
// other text.
bool StartsWithCommandWord(std::string_view statement);

}  // namespace talvex
