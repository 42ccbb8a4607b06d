// The Talvex desktop program: start-up as a teacher expects it (a file given on
// the command line opens; otherwise a new world), then the event loop.
#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>

#include "main_window.h"

namespace {

void ShowWelcome(QWidget* parent) {
  QSettings settings;
  const QString key = QStringLiteral("First-Time Dialogue/Show");
  if (settings.value(key, 1).toInt() == 0) return;
  QMessageBox box(parent);
  box.setWindowTitle(QStringLiteral("Welcome"));
  box.setText(QStringLiteral("Welcome to Talvex!"));
  box.setInformativeText(
      QStringLiteral("To get started, try running some of the demo simulations provided (the "
                     "files ending in .vxw) by choosing Open from the File menu. Start with "
                     "\"tour.vxw\" for a guided tour."));
  auto* again = new QCheckBox(QStringLiteral("Show me this information again in future"), &box);
  again->setChecked(true);
  box.setCheckBox(again);
  box.exec();
  settings.setValue(key, again->isChecked() ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Talvex"));
  QApplication::setApplicationName(QStringLiteral("Talvex"));
  QApplication::setDesktopFileName(QStringLiteral("talvex"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("talvex")));
  talvex::app::MainWindow window;
  const QStringList arguments = QApplication::arguments();
  // A path opens that world; "-e" (embedding) opens nothing; no argument a new world.
  if (arguments.size() > 1 && !arguments[1].startsWith(QLatin1Char('-'))) {
    if (!window.OpenDocument(arguments[1])) window.NewDocument();
  } else if (arguments.size() <= 1) {
    window.NewDocument();
  }
  window.show();
  ShowWelcome(&window);
  return QApplication::exec();
}
