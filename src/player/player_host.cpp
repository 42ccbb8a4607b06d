/*
 * Never waits for a person: messages become banners and get the default answer, exports get
 * generated paths, and dialogs are cancelled at once.
 */
#include "player/player_host.h"

#include "platform/dialog_request.h"

namespace talvex {

MessageAnswer PlayerHost::ShowMessage(std::string_view text, MessageButtons buttons) {
  m_banners.emplace_back(text);
  return DefaultAnswer(buttons);
}

std::optional<std::string> PlayerHost::ChooseExportFile(std::string_view defaultName) {
  std::string name(defaultName);
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  // The count goes before the extension and is shared by all names: at 1, "data.txt" becomes
  // "data-1.txt".
  std::string path =
      m_exportFolder + "/" + stem + "-" + std::to_string(++m_exportCount) + extension;
  m_exports.push_back(path);
  return path;
}

void PlayerHost::Ask(DialogRequest& request) {
  request.accepted = false;
  if (const SliderValueValues* values = request.Get<SliderValueValues>()) m_valueRequest = *values;
}

}  // namespace talvex
