/*
 * Replays queued answers and file choices in the order they were queued, one per question, and
 * logs each message shown.
 */
#include "platform/scripted_ui_host.h"

namespace talvex {

MessageAnswer ScriptedUiHost::ShowMessage(std::string_view text, MessageButtons buttons) {
  m_messages.emplace_back(text);
  if (m_answers.empty()) return DefaultAnswer(buttons);
  const MessageAnswer answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

void ScriptedUiHost::DispatchOneMessage() {
  ++m_dispatches;
  if (m_onDispatch) m_onDispatch();
}

// A queued nullopt is used up and returned as a cancel, the same result an empty queue gives.
std::optional<std::string> ScriptedUiHost::ChooseExportFile(std::string_view) {
  if (m_exportFiles.empty()) return std::nullopt;
  std::optional<std::string> file = std::move(m_exportFiles.front());
  m_exportFiles.pop_front();
  return file;
}

}  // namespace talvex
