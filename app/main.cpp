// The Talvex desktop program: start-up as a teacher expects it (a file given on
// the command line opens; otherwise a new world), then the event loop.
#include <QApplication>
#include <QIcon>

#include "main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Talvex"));
  QApplication::setApplicationName(QStringLiteral("Talvex"));
  QApplication::setDesktopFileName(QStringLiteral("talvex"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("talvex")));
  talvex::app::MainWindow window;
  window.ShowAbout();
  const QStringList arguments = QApplication::arguments();
  // A path opens that world; "-e" (embedding) opens nothing; no argument a new world.
  if (arguments.size() > 1 && !arguments[1].startsWith(QLatin1Char('-'))) {
    if (!window.OpenDocument(arguments[1])) window.NewDocument();
  } else if (arguments.size() <= 1) {
    window.NewDocument();
  }
  window.show();
  talvex::app::MainWindow::ShowWelcome(&window);
  window.OfferRecovery();
  return QApplication::exec();
}
