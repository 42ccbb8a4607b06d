#pragma once

#include <optional>
#include <string>
#include <vector>

#include "objects/slider_values.h"
#include "platform/ui_host.h"

namespace talvex {

// The host of a lesson player: it never blocks. Every message becomes a
// banner for the page to show beside the lesson, a question takes its safe
// default answer, a slider's "Enter New Value" becomes a pending request the
// page answers with a field of its own, and a graph's data is written into
// a folder the page offers as downloads.
class PlayerHost final : public UiHost {
 public:
  explicit PlayerHost(std::string exportFolder) : m_exportFolder(std::move(exportFolder)) {}

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) override;
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void RequestRedraw() override { m_redrawRequested = true; }
  void SetModified(bool modified) override { m_modified = modified; }
  std::string DocumentTitle() const override { return m_title; }
  void DispatchOneMessage() override {}
  std::optional<std::string> ChooseExportFile(std::string_view defaultName) override;
  void Ask(DialogRequest& request) override;

  void SetTitle(std::string title) { m_title = std::move(title); }
  bool Modified() const { return m_modified; }
  // Whether a redraw was asked for since the last call.
  bool TakeRedrawRequest() { return std::exchange(m_redrawRequested, false); }
  // The messages shown since the last call, oldest first.
  std::vector<std::string> TakeBanners();
  // Forgets the questions asked since the last TakeBanners (the player asks
  // the autorun question itself, with buttons).
  void DropQuestions();
  // The files written for download since the last call.
  std::vector<std::string> TakeExports() { return std::exchange(m_exports, {}); }
  // A slider's value box asked for a value; empty when none is waiting.
  std::optional<SliderValueValues> TakeValueRequest() { return std::exchange(m_valueRequest, {}); }

 private:
  std::string m_exportFolder;
  std::string m_title = "lesson";
  bool m_modified = false;
  bool m_redrawRequested = false;
  int m_exportCount = 0;
  struct Shown {
    std::string text;
    bool question = false;
  };
  std::vector<Shown> m_shown;
  std::vector<std::string> m_exports;
  std::optional<SliderValueValues> m_valueRequest;
};

}  // namespace talvex
