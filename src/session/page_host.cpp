#include "session/page_host.h"

#include <filesystem>

#include "session/page_requests.h"

namespace talvex {

MessageAnswer PageHost::ShowMessage(std::string_view text, MessageButtons buttons) {
  if (buttons == MessageButtons::Ok) {
    m_banners.emplace_back(text);
    return MessageAnswer::Ok;
  }
  return askNow ? askNow(text, buttons) : DefaultAnswer(buttons);
}

std::optional<std::string> PageHost::ChooseExportFile(std::string_view defaultName) {
  std::error_code ignored;
  std::filesystem::create_directories(downloadFolder, ignored);
  // Only the name's last part: the page decides where its files go.
  const std::string name = std::filesystem::path(defaultName).filename().string();
  const std::string path = downloadFolder + "/" + (name.empty() ? "data.txt" : name);
  m_exports.push_back(path);
  return path;
}

void PageHost::AskLater(std::shared_ptr<DialogRequest> request, std::function<void()> done) {
  m_requests->AddDialog(std::move(request), std::move(done));
}

}  // namespace talvex
