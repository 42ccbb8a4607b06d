#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/ui_host.h"

namespace talvex {

// A headless UiHost that answers questions from a queue given by the test (or
// with the safe default when the queue is empty) and records what was asked.
class ScriptedUiHost : public UiHost {
 public:
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) override;
  void BeginWaitCursor() override {
    ++m_waitDepth;
    ++m_waitCursorShown;
  }
  void EndWaitCursor() override { --m_waitDepth; }
  void RequestRedraw() override { ++m_redraws; }
  void SetModified(bool modified) override { m_modified = modified; }
  std::string DocumentTitle() const override { return m_title; }
  void DispatchOneMessage() override;
  std::optional<std::string> ChooseExportFile(std::string_view defaultName) override;
  // Dialogs answer through the answers registered for their values' types;
  // a dialog without one is cancelled. Each request is counted by type.
  void Ask(DialogRequest& request) override {
    ++m_asked[request.Type()];
    dialogs.Answer(request);
  }
  bool ResolveAfterClick() const override { return resolveAfterClick; }
  void SetResolveAfterClick(bool on) override { resolveAfterClick = on; }

  // Test controls.
  DialogTable<> dialogs;
  // answer(values) returns the edited values, or nothing for Cancel; an
  // empty answer makes the dialog cancel again.
  template <class Values>
  void Answer(std::function<std::optional<Values>(const Values&)> answer) {
    if (!answer) return dialogs.Forget(std::type_index(typeid(Values)));
    dialogs.On<Values>([answer = std::move(answer)](Values& values) {
      std::optional<Values> edited = answer(values);
      if (edited) values = std::move(*edited);
      return edited.has_value();
    });
  }
  // A dialog that acts while open: answer(values) does what the person does.
  template <class Values>
  void Open(std::function<void(Values&)> answer) {
    dialogs.On<Values>([answer = std::move(answer)](Values& values) {
      answer(values);
      return true;
    });
  }
  // How often a dialog of these values was asked for.
  template <class Values>
  int Asked() const {
    const auto found = m_asked.find(std::type_index(typeid(Values)));
    return found == m_asked.end() ? 0 : found->second;
  }
  bool resolveAfterClick = true;

  void QueueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
  void QueueExportFile(std::optional<std::string> file) {
    m_exportFiles.push_back(std::move(file));
  }
  void SetTitle(std::string title) { m_title = std::move(title); }
  // Called for every dispatched window message (for re-entrancy tests).
  void OnDispatch(std::function<void()> handler) { m_onDispatch = std::move(handler); }

  const std::vector<std::string>& Messages() const { return m_messages; }
  bool Modified() const { return m_modified; }
  int Redraws() const { return m_redraws; }
  int WaitDepth() const { return m_waitDepth; }
  int WaitCursorShown() const { return m_waitCursorShown; }
  int Dispatches() const { return m_dispatches; }

 private:
  std::deque<MessageAnswer> m_answers;
  std::deque<std::optional<std::string>> m_exportFiles;
  std::map<std::type_index, int> m_asked;
  std::vector<std::string> m_messages;
  std::function<void()> m_onDispatch;
  std::string m_title = "Untitled";
  bool m_modified = false;
  int m_redraws = 0;
  int m_waitDepth = 0;
  int m_waitCursorShown = 0;
  int m_dispatches = 0;
};

}  // namespace talvex
