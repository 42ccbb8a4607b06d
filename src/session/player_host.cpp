/*
 * Stores what a lesson asks of its host until the page collects it. Messages, export paths and
 * slider requests pile up here, and each Take call hands them over and empties its store.
 */
#include "session/player_host.h"

#include "platform/dialog_request.h"

namespace talvex {

MessageAnswer PlayerHost::ShowMessage(std::string_view text, MessageButtons buttons) {
  // Any button set other than a lone OK counts as a question, which DropQuestions later relies on.
  m_shown.push_back({std::string(text), buttons != MessageButtons::Ok});
  return DefaultAnswer(buttons);
}

std::vector<std::string> PlayerHost::TakeBanners() {
  std::vector<std::string> texts;
  for (Shown& shown : m_shown) texts.push_back(std::move(shown.text));
  m_shown.clear();
  return texts;
}

void PlayerHost::DropQuestions() {
  std::erase_if(m_shown, [](const Shown& shown) { return shown.question; });
}

std::optional<std::string> PlayerHost::ChooseExportFile(std::string_view defaultName) {
  std::string name(defaultName);
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  // The running number keeps repeated names apart: data.csv becomes data-1.csv, then data-2.csv.
  std::string path =
      m_exportFolder + "/" + stem + "-" + std::to_string(++m_exportCount) + extension;
  m_exports.push_back(path);
  return path;
}

void PlayerHost::Ask(DialogRequest& request) {
  // The dialog is refused at once; only a slider's values are kept, and a newer request replaces
  // an uncollected one.
  request.accepted = false;
  if (const SliderValueValues* values = request.Get<SliderValueValues>()) m_valueRequest = *values;
}

}  // namespace talvex
