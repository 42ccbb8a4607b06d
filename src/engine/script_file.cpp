// The document file: the state section that rebuilds a world, and its history.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/alive_registry.h"
#include "engine/document_text.h"
#include "engine/file_write.h"
#include "engine/sim.h"
#include "engine/statement_splitter.h"
#include "engine/world_state.h"
#include "model/interaction.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "platform/ui_host.h"
#include "script/text_format.h"
#include "script/tokenizer.h"

namespace talvex {

// Writes the current state first and then the recorded commands, leaving message entries out. The
// result is the status of the capture, unless the stream has failed, which gives kError.
Status CSim::WriteScript(std::ostream& out, bool asStudentLesson) const {
  Status status = kOk;
  WorldState state = CaptureWorldState(*this, &status);
  // Locks only the captured copy; the running world stays as it is.
  if (asStudentLesson) LockForStudents(state);
  WriteStateSection(out, state);
  WriteLine(out, "");
  WriteLine(out, "begin_history");
  for (const HistoryEntry& entry : m_history.Entries()) {
    if (entry.kind == HistoryKind::Command) WriteLine(out, entry.text);
  }
  WriteLine(out, "");
  WriteLine(out, "end_history");
  return out.good() ? status : kError;
}

// Feeds the text to the splitter one character at a time and runs each statement as soon as it is
// complete. A failing statement does not stop the rest; the statuses are combined.
Status CSim::ExecuteScriptText(std::string_view text) {
  Status status = kOk;
  StatementSplitter splitter;
  for (size_t k = 0; k < text.size(); ++k) {
    // Only a CR directly before an LF is dropped; a lone CR still reaches the splitter.
    char c = text[k];
    // Files written on other systems end lines with CR LF.
    if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    if (std::optional<std::string> statement = splitter.Feed(c)) {
      status |= RunCommand(*statement, CommandSource::File);
      if (!IsAlive(m_aliveIndex)) return status;
    }
  }
  // A document cut off inside a section: reported like any malformed
  // statement, and the world is out of the section again.
  if (Section() != SectionState::Normal) {
    m_history.AddEntry(Section() == SectionState::State ? "script ended inside its state section"
                                                        : "script ended inside its history section",
                       HistoryKind::Message);
    m_history.AddEntry("caused error: missing end_state or end_history; ", HistoryKind::Message);
    m_interpreter.SetSection(SectionState::Normal);
    status |= kError;
  }
  return status;
}

// Returns true once the file has been read and decoded, even if commands in it failed; their
// outcome goes to statusOut.
bool CSim::LoadScript(const std::string& path, Status* statusOut) {
  std::ifstream in(path, std::ios::binary);
  // On some systems a directory can be opened as a stream, so that case is tested separately.
  if (!in || std::filesystem::is_directory(path)) {
    m_host->ShowMessage("Unable to open " + path, MessageButtons::Ok);
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  std::string why;
  const std::optional<std::string> text = DecodeDocument(content.str(), why);
  if (!text) {
    m_host->ShowMessage("Unable to open " + path + ": " + why, MessageButtons::Ok);
    return false;
  }
  LoadScriptText(*text, statusOut);
  return true;
}

// Runs AfterLoad even after errors, since the statements that succeeded have already changed the
// world. The wait cursor ends before a message box can open.
void CSim::LoadScriptText(std::string_view text, Status* statusOut) {
  m_host->BeginWaitCursor();
  const Status status = ExecuteScriptText(text);
  m_host->EndWaitCursor();
  if (statusOut != nullptr) *statusOut = status;
  if (status == kWarning) {
    m_host->ShowMessage(
        "At least one warning occurred from loading this script. See command console for details.",
        MessageButtons::Ok);
  } else if (status == kError) {
    m_host->ShowMessage(
        "At least one error occurred from loading this script. See command console for details.",
        MessageButtons::Ok);
  }
  AfterLoad();
}

// Builds the whole document in memory before the file is touched, so a failed capture leaves an
// existing file alone. A status other than kOk refuses the save, a warning included.
bool CSim::SaveScript(const std::string& path, bool asStudentLesson) {
  std::ostringstream text;
  if (WriteScript(text, asStudentLesson) != kOk) {
    m_host->ShowMessage("Error in file save", MessageButtons::Ok);
    return false;
  }
  std::string reason;
  switch (WriteFileAtomically(path, text.str(), &reason)) {
    case FileWriteResult::CannotCreate:
      m_host->ShowMessage("Error trying to open file to save to: " + path + " (" + reason + ")",
                          MessageButtons::Ok);
      return false;
    case FileWriteResult::WriteFailed:
      m_host->ShowMessage("Error in file save: " + path + " (" + reason + ")", MessageButtons::Ok);
      return false;
    case FileWriteResult::Ok: break;
  }
  // A student lesson is a locked copy, so writing it does not count as saving the document itself.
  if (!asStudentLesson) m_host->SetModified(false);
  return true;
}

// Finishes a load: undo steps from before it are dropped, the monitor counter is raised, and the
// autorun question is asked. The modified mark is cleared last.
void CSim::AfterLoad() {
  m_undo.Clear();
  ParamValue value;
  for (const HistoryEntry& entry : m_history.Entries()) {
    if (entry.kind != HistoryKind::Command) continue;
    // Goes through the recorded commands and not the monitors present, so numbers of monitors
    // deleted since are covered as well.
    if (!FirstKeywordIs(GetParamTable(), entry.text, kw::monitor, value)) continue;
    if (ScanForKeyword(entry.text, kw::mon_uid, value)) {
      RaiseMonitorNumberCounter(value.l);
    }
  }
  if (m_params.autorun != 0) {
    // Answered later (in a page), a Yes plays the history from its start then.
    m_host->AskMessage(
        "This simulation is intended to be run automatically from its start. Do this now?",
        MessageButtons::YesNo, [this](MessageAnswer answer) {
          if (answer == MessageAnswer::Yes) AcceptAutorun();
        });
  }
  // If the question was answered Yes at once, the replay already stands at its first command, and
  // moving to the end would skip the whole history.
  if (!m_autorunAccepted) m_history.StandAtEnd();
  m_host->SetModified(false);
}

// May run inside AfterLoad or long after it, depending on when the host delivers the answer. The
// flag is what tells AfterLoad to leave the history position alone.
void CSim::AcceptAutorun() {
  m_autorunAccepted = true;
  m_history.SetRecording(false);
  m_history.ReplayFromStart();
}

}  // namespace talvex
