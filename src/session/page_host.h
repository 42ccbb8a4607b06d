#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui_host.h"

namespace talvex {

class PageRequests;

// What a world in the page asks of the person, answered without blocking:
// its dialogs and questions wait in the page's requests; a message becomes
// a banner.
class PageHost final : public UiHost {
 public:
  explicit PageHost(PageRequests& requests) : m_requests(&requests) {}

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) override;
  // A question answered later waits with the page's other requests.
  void AskMessage(std::string_view text, MessageButtons buttons,
                  std::function<void(MessageAnswer)> answered) override;
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void RequestRedraw() override { m_redraw = true; }
  void SetModified(bool modified) override {
    if (onModified) onModified(modified);
  }
  std::string DocumentTitle() const override { return title ? title() : std::string(); }
  void DispatchOneMessage() override {}
  // Graph data goes into the downloads folder, to be handed to the person.
  std::optional<std::string> ChooseExportFile(std::string_view defaultName) override;
  void AskLater(std::shared_ptr<DialogRequest> request, std::function<void()> done) override;
  bool ResolveAfterClick() const override { return m_resolveAfterClick; }
  void SetResolveAfterClick(bool on) override { m_resolveAfterClick = on; }

  std::function<void(bool)> onModified;
  std::function<std::string()> title;
  std::string downloadFolder = "/downloads";

  bool TakeRedraw() { return std::exchange(m_redraw, false); }
  std::vector<std::string> TakeBanners() { return std::exchange(m_banners, {}); }
  // The files written for the person since the last call.
  std::vector<std::string> TakeExports() { return std::exchange(m_exports, {}); }

 private:
  PageRequests* m_requests;
  bool m_redraw = true;
  bool m_resolveAfterClick = false;
  std::vector<std::string> m_banners;
  std::vector<std::string> m_exports;
};

}  // namespace talvex
