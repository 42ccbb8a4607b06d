#pragma once

#include <functional>

#include <QString>

#include "dialogs/dialog_table.h"
#include "platform/ui_host.h"

class QWidget;

namespace talvex::app {

// What a document's world asks of the desktop: message boxes, dialogs, the
// wait cursor, redraws, the modified mark and the export file.
class QtUiHost final : public UiHost {
 public:
  // parent: the window message boxes belong to; redraw and modified are
  // called when the world asks for them.
  QtUiHost(std::function<QWidget*()> parent, std::function<void()> redraw,
           std::function<void(bool)> modified, std::function<QString()> title);

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void RequestRedraw() override;
  void SetModified(bool modified) override;
  std::string DocumentTitle() const override;
  void DispatchOneMessage() override;
  std::optional<std::string> ChooseExportFile(std::string_view defaultName) override;
  // Every dialog, through the registered desktop dialog of its values.
  void Ask(DialogRequest& request) override;
  // The person's setting, kept with the program's settings.
  bool ResolveAfterClick() const override;
  void SetResolveAfterClick(bool on) override;

  // True while a message box or dialog of this host is open.
  bool ModalOpen() const { return m_modalDepth > 0; }

 private:
  std::function<QWidget*()> m_parent;
  std::function<void()> m_redraw;
  std::function<void(bool)> m_modified;
  std::function<QString()> m_title;
  QtDialogTable m_dialogs;
  int m_modalDepth = 0;
  int m_waitDepth = 0;
};

}  // namespace talvex::app
