#include "engine/command_guard.h"

#include <algorithm>

#include "engine/command_interpreter.h"
#include "script/tokenizer.h"

namespace talvex {
namespace {

// Whether a word of the line (not a quoted string) opens or closes a section
// of a script file.
bool MentionsSectionKeyword(std::string_view line) {
  for (KeywordId id : {kw::begin_history, kw::end_history, kw::begin_state, kw::end_state}) {
    if (StartOfWord(line, FindDesc(CommandInterpreter::Table(), id)->name) < line.size())
      return true;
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
  ParseKeyword(CommandInterpreter::Table(), src, ignored, id, value);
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

}  // namespace

bool HasNoWords(std::string_view text) { return TrimDelimiters(text).empty(); }

// A line typed with an open string is recorded with the string closed, so
// that it reads back as the one statement it was.
std::string CloseOpenString(std::string_view text) {
  std::string line(text);
  if (std::count(line.begin(), line.end(), '"') % 2 == 1) line += '"';
  return line;
}

std::string CommandRefusal(std::string_view line, CommandSource source, bool studentLesson) {
  if (source != CommandSource::File && MentionsSectionKeyword(line)) {
    // Sections belong to files: typed, one would end the history early when
    // the document is read again, or swallow every later typed command.
    return "begin_history, end_history, begin_state and end_state only belong in script files; ";
  }
  if (source == CommandSource::User && studentLesson && !StudentMayRun(line)) {
    return "this is a student lesson: it can be played but not changed (a teacher can unlock it "
           "from the File menu); ";
  }
  return {};
}

}  // namespace talvex
