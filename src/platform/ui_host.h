#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_request.h"

namespace talvex {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The answer a question gets when nobody is there to answer it: the safe one.
MessageAnswer DefaultAnswer(MessageButtons buttons);

// Everything the engine asks of a person or of the window system. The desktop
// program implements it with Qt; tests and the command-line tool use headless
// implementations.
class UiHost {
 public:
  virtual ~UiHost() = default;

  virtual MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) = 0;
  // A question answered when the person answers: answered gets the answer,
  // before this returns on the desktop, later in a page. A host that drops
  // its world drops the world's unanswered questions.
  virtual void AskMessage(std::string_view text, MessageButtons buttons,
                          std::function<void(MessageAnswer)> answered) {
    answered(ShowMessage(text, buttons));
  }
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  // All views of the document should be redrawn.
  virtual void RequestRedraw() = 0;
  virtual void SetModified(bool modified) = 0;
  virtual std::string DocumentTitle() const = 0;
  // Dispatches at most one waiting window message; the re-entrancy point of
  // long event cascades.
  virtual void DispatchOneMessage() = 0;
  // The file data is exported to, or nothing when cancelled.
  virtual std::optional<std::string> ChooseExportFile(std::string_view defaultName) = 0;
  // Every dialog: the host shows the one for the request's values and
  // returns when the person closes it. A host without a person cancels.
  virtual void Ask(DialogRequest& request) { request.accepted = false; }
  // Every dialog, answered when the person closes it: done is called once,
  // with request.accepted set (before this returns on the desktop, later in
  // a page). A host that drops its world drops the world's pending requests.
  virtual void AskLater(std::shared_ptr<DialogRequest> request, std::function<void()> done) {
    Ask(*request);
    done();
  }
  // The person's setting: whether a click that selects several objects
  // opens Resolve Multiple Selection.
  virtual bool ResolveAfterClick() const { return false; }
  virtual void SetResolveAfterClick(bool /*on*/) {}
};

}  // namespace talvex
