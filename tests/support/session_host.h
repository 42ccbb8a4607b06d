#pragma once

#include "platform/scripted_ui_host.h"
#include "session/document_session.h"

namespace talvex::testing {

// The session learns of unsaved changes from its world's host, as the
// desktop's and the page's hosts tell it.
class SessionHost : public ScriptedUiHost {
 public:
  void SetModified(bool modified) override {
    ScriptedUiHost::SetModified(modified);
    if (session != nullptr) session->SetModified(modified);
  }
  DocumentSession* session = nullptr;
};

}  // namespace talvex::testing
