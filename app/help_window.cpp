#include "help_window.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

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
  // "reference" and "reference#anchor" open the command reference; any other
  // topic is an anchor of the guide.
  QString page = QStringLiteral("guide.html");
  QString anchor = topic;
  if (topic.startsWith(QLatin1String(help_topic::kCommandReference))) {
    page = QStringLiteral("reference.html");
    anchor = topic.section('#', 1);
  }
  QUrl url(QStringLiteral("qrc:/help/") + page);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  window->setSource(url);
  if (!anchor.isEmpty()) window->scrollToAnchor(anchor);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace talvex::app
