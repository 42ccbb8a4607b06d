#include "help_window.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include "session/help_address.h"

// The guide is a resource of a static library: the linker keeps it only when
// it is named.
static void LoadHelpResource() { Q_INIT_RESOURCE(help); }

namespace talvex::app {

QWidget* ShowHelp(const QString& topic) {
  LoadHelpResource();
  // One window shared by every document and dialog; it closes with the
  // program, not with the dialog that opened it.
  static QPointer<QTextBrowser> window;
  if (window == nullptr) {
    window = new QTextBrowser;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setWindowTitle(QStringLiteral("Talvex Help"));
    window->setOpenExternalLinks(false);
    window->resize(640, 560);
  }
  const HelpAddress address = HelpAddressOf(topic.toStdString());
  const QString anchor = QString::fromStdString(address.anchor);
  QUrl url(QStringLiteral("qrc:/help/") + QString::fromStdString(address.page));
  if (!anchor.isEmpty()) url.setFragment(anchor);
  window->setSource(url);
  if (!anchor.isEmpty()) window->scrollToAnchor(anchor);
  // A modal dialog blocks every window but its own: opened from one, the help
  // window becomes the dialog's window while it is open, so that it can be
  // read and scrolled beside it, and stays when the dialog closes.
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      dialog != nullptr && window->parentWidget() != dialog) {
    QRect geometry = window->geometry();
    if (!window->isVisible()) {
      // Beside the dialog where the screen has room, else over its right part.
      const QRect screen = dialog->screen()->availableGeometry();
      geometry.moveTopLeft(dialog->frameGeometry().topRight() + QPoint(8, 0));
      if (geometry.right() > screen.right()) geometry.moveRight(screen.right());
      if (geometry.left() < screen.left()) geometry.moveLeft(screen.left());
      if (geometry.bottom() > screen.bottom()) geometry.moveBottom(screen.bottom());
      if (geometry.top() < screen.top()) geometry.moveTop(screen.top());
    }
    window->setParent(dialog, Qt::Window);
    window->setGeometry(geometry);
    QObject::connect(dialog, &QDialog::finished, window, [] {
      if (window == nullptr) return;
      const QRect kept = window->geometry();
      const bool shown = window->isVisible();
      window->setParent(nullptr, Qt::Window);
      window->setGeometry(kept);
      if (shown) window->show();
    });
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace talvex::app
