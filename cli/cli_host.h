#pragma once

#include <iosfwd>

#include "platform/ui_host.h"

namespace talvex {

// The command-line tool's host: message boxes go to standard error as
// "talvex-cli: " and their text; questions take their safe default answer.
class CliUiHost : public UiHost {
 public:
  explicit CliUiHost(std::ostream& err) : m_err(err) {}

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) override;
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void RequestRedraw() override {}
  void SetModified(bool) override {}
  std::string DocumentTitle() const override { return "talvex-cli"; }
  void DispatchOneMessage() override {}
  std::optional<std::string> ChooseExportFile(std::string_view) override { return std::nullopt; }

 private:
  std::ostream& m_err;
};

}  // namespace talvex
