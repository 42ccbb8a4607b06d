// Unsaved work survives the program being killed: a copy is kept a short
// while after each change, the next start offers it, and a normal save or
// close removes it. The program killed here is this test binary run as a
// child ("--child"): a main window of its own with a changed world.
#include <csignal>

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include "app/app_test_support.h"
#include "document.h"
#include "main_window.h"
#include "recovery_keeper.h"

using talvex::app::Document;
using talvex::app::MainWindow;
using talvex::app::RecoveryKeeper;
using talvex::app::testing::MessageBoxAnswerer;
using talvex::app::testing::WaitFor;

namespace {

// The child: a changed world, "kept" on standard output once its copy is
// written, then waits to be killed.
int RunChild(const QString& lines) {
  MainWindow window;
  window.show();
  Document* document = window.NewDocument();
  QObject::connect(&window.Recovery(), &RecoveryKeeper::Kept, [](const QString& path) {
    std::printf("kept %s\n", qPrintable(path));
    std::fflush(stdout);
  });
  for (const QString& line : lines.split(QLatin1Char(';'))) {
    document->Sim().RunCommand(line.toStdString());
  }
  return QApplication::exec();
}

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(m_folder.isValid());
    QSettings settings;
    settings.clear();
    settings.setValue("Recovery/Folder", m_folder.path());
    settings.sync();
  }

  void aKilledProgramsUnsavedWorldIsOfferedAndRestoredUntilSaved() {
    QProcess child;
    StartChild(child, "objtype mol name A;mol A x 1 y 1 vx 0 vy 0;mol A x 2 y 1 vx 0 vy 0");
    QVERIFY(WaitForCopy(child));

    // While the child lives its copy is its own: nothing is offered.
    {
      auto window = std::make_unique<MainWindow>();
      MessageBoxAnswerer answer(QMessageBox::Yes);
      window->OfferRecovery();
      QVERIFY(answer.texts.isEmpty());
      window.reset();
    }
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));

    auto window = std::make_unique<MainWindow>();
    window->show();
    MessageBoxAnswerer restore(QMessageBox::Yes);
    window->OfferRecovery();
    QCOMPARE(restore.texts.size(), 1);
    QVERIFY2(restore.texts[0].contains("an untitled world"), qPrintable(restore.texts[0]));
    Document* restored = window->ActiveDocument();
    QVERIFY(restored != nullptr);
    QCOMPARE(restored->Sim().ObjectCount(), 2);
    QVERIFY(restored->Modified());

    // Still unsaved, it is still kept; saved, its copy goes.
    QVERIFY(!Copies().isEmpty());
    QTemporaryDir elsewhere;
    const QString saved = elsewhere.filePath("restored.vxw");
    QVERIFY(restored->Save(saved));
    QVERIFY(Copies().isEmpty());
    MessageBoxAnswerer none(QMessageBox::Yes);
    window->OfferRecovery();
    QVERIFY(none.texts.isEmpty());
    talvex::app::testing::CloseWithoutSaving(window);
  }

  void discardRemovesTheCopyAndAClosedDocumentLeavesNone() {
    QProcess child;
    StartChild(child, "objtype mol name B");
    QVERIFY(WaitForCopy(child));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(Copies().size(), 1);
    {
      auto window = std::make_unique<MainWindow>();
      MessageBoxAnswerer discard(QMessageBox::Discard);
      window->OfferRecovery();
      QCOMPARE(discard.texts.size(), 1);
      QVERIFY(window->ActiveDocument() == nullptr);
    }
    QVERIFY(Copies().isEmpty());

    // A change kept, then the program closed normally without saving.
    auto window = std::make_unique<MainWindow>();
    window->show();
    Document* document = window->NewDocument();
    QSignalSpy kept(&window->Recovery(), &RecoveryKeeper::Kept);
    document->Sim().RunCommand("objtype mol name C");
    QVERIFY(kept.wait(RecoveryKeeper::kDelayMs + 5000));
    QCOMPARE(Copies().size(), 1);
    talvex::app::testing::CloseWithoutSaving(window);
    QVERIFY(Copies().isEmpty());
  }

 private:
  // Until the child says its copy was written.
  static bool WaitForCopy(QProcess& child) {
    QByteArray output;
    return WaitFor(
        [&] {
          output += child.readAllStandardOutput();
          return output.contains("kept");
        },
        15000);
  }
  void StartChild(QProcess& child, const QString& lines) {
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({"--child", lines});
    child.start();
    QVERIFY(child.waitForStarted(10000));
  }
  QStringList Copies() const { return QDir(m_folder.path()).entryList({"*.vxw"}, QDir::Files); }

  QTemporaryDir m_folder;
};

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Talvex Tests"));
  QApplication::setApplicationName(QStringLiteral("Talvex Recovery Tests"));
  if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--child")) {
    return RunChild(QString::fromLocal8Bit(argv[2]));
  }
  RecoveryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "recovery_test.moc"
