// Every lesson of examples/ opened in the desktop program as a teacher opens
// it: it offers to play itself, plays through its pauses with a key press and
// ends without a failed line. With TALVEX_SCREENSHOTS set it plays at the
// lesson's own pace and saves the window at each pause and at the end.
#include <QDir>
#include <QMessageBox>

#include "app/app_test_support.h"
#include "document.h"
#include "main_window.h"
#include "sim_view.h"
#include "support/test_paths.h"

using talvex::ReplayState;
using talvex::app::Document;
using talvex::app::MainWindow;
using namespace talvex::app::testing;

class LessonsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window = ShowNewMainWindow({1000, 720});
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void cleanup() { CloseWithoutSaving(window); }

  void everyLessonPlaysToItsEnd_data() {
    QTest::addColumn<QString>("file");
    const QDir examples(QString::fromStdString(talvex::testing::ExamplesDir()));
    for (const QString& file : examples.entryList({"*.vxw"}, QDir::Files, QDir::Name)) {
      QTest::newRow(qPrintable(file)) << examples.filePath(file);
    }
  }

  void everyLessonPlaysToItsEnd() {
    QFETCH(QString, file);
    const QString shots = qEnvironmentVariable("TALVEX_SCREENSHOTS");
    {
      MessageBoxAnswerer yes(QMessageBox::Yes);
      QVERIFY(window->OpenDocument(file));
    }
    Document* document = window->ActiveDocument();
    QVERIFY(document != nullptr);
    auto& sim = document->Sim();
    if (sim.History().State() == ReplayState::Idle) {  // a world to explore, not a lesson
      QVERIFY(sim.ObjectCount() > 0);
      return;
    }
    if (shots.isEmpty()) sim.History().FastForward();
    const QString name = QFileInfo(file).completeBaseName();
    int pauses = 0;
    QVERIFY(WaitFor(
        [&] {
          if (sim.History().State() == ReplayState::Paused) {
            ++pauses;
            if (!shots.isEmpty()) {
              QTest::qWait(300);
              window->grab().save(QString("%1/lesson-%2-%3.png").arg(shots, name).arg(pauses));
            }
            QTest::keyClick(window->ViewOf(document), Qt::Key_Space);
          }
          return sim.History().State() == ReplayState::Idle;
        },
        shots.isEmpty() ? 20000 : 600000));
    if (!shots.isEmpty()) {
      QTest::qWait(3000);
      window->grab().save(QString("%1/lesson-%2-end.png").arg(shots, name));
    }
    const QString failed = sim.History().Errors().empty()
                               ? QString()
                               : QString::fromStdString(sim.History().Errors().front().text);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(sim.ObjectCount() > 0);
    QVERIFY(!document->Modified());
  }

 private:
  std::unique_ptr<MainWindow> window;
};

QTEST_MAIN(LessonsTest)
#include "lessons_test.moc"
