// Unsaved work survives the program being killed: a copy is kept a short
// while after each change, the next start offers it, and a normal save or
// close removes it. The program killed here is this test binary run as a
// child ("--child"): a main window of its own with a changed world.
#include <csignal>
#include <sstream>

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include "app/app_test_support.h"
#include "document.h"
#include "main_window.h"
#include "recovery_keeper.h"
#include "sim_view.h"

using talvex::app::Document;
using talvex::app::MainWindow;
using talvex::app::RecoveryKeeper;
using talvex::app::testing::MessageBoxAnswerer;
using talvex::app::testing::WaitFor;

namespace {

// A world's saved text, as a kept copy holds it.
struct CSimCopy {
  explicit CSimCopy(const std::string& lines) {
    talvex::CSim world;
    world.RunCommand(lines);
    std::ostringstream out;
    world.WriteScript(out);
    text = QByteArray::fromStdString(out.str());
  }
  QByteArray text;
};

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

  // A copy that does not read back whole is never opened as the lesson it
  // names: the person is told, and may discard it or keep it for later.
  void anUnreadableCopyIsNeverOpenedAsTheLesson() {
    QTemporaryDir lessons;
    const QByteArray lesson =
        "begin_state;\nobjtype mol name A;\nend_state;\n"
        "begin_history;\nobjtype mol name A;\nend_history;\n";
    const QString lessonPath = talvex::app::testing::WriteWorld(lessons, "real.vxw", lesson);
    for (const QByteArray& copy :
         {QByteArray("\x89PNG garbage \x01\x02\x03"), QByteArray("from_a_newer_version 2;\n"),
          lesson.left(lesson.size() / 2)}) {
      WriteOrphan("K", copy, lessonPath);
      auto window = std::make_unique<MainWindow>();
      window->show();
      talvex::app::testing::AccessKeyAnswerer keepForLater({Qt::Key_R, Qt::Key_K});
      window->OfferRecovery();
      QCOMPARE(keepForLater.texts.size(), 2);
      QVERIFY2(keepForLater.texts[1].contains("The kept copy of real.vxw could not be read"),
               qPrintable(keepForLater.texts[1]));
      QVERIFY(window->ActiveDocument() == nullptr);
      QCOMPARE(Copies().size(), 1);  // kept for later
      window.reset();

      window = std::make_unique<MainWindow>();
      talvex::app::testing::AccessKeyAnswerer discard({Qt::Key_R, Qt::Key_D});
      window->OfferRecovery();
      QCOMPARE(discard.texts.size(), 2);
      QVERIFY(Copies().isEmpty());
      QFile real(lessonPath);
      QVERIFY(real.open(QIODevice::ReadOnly));
      QCOMPARE(real.readAll(), lesson);
    }
  }

  // A lesson saved elsewhere after the copy was kept is not replaced by the
  // restored world without a question.
  void aRestoredWorldAsksBeforeReplacingAFileChangedSinceItsCopy() {
    QTemporaryDir lessons;
    const QString lessonPath = talvex::app::testing::WriteWorld(lessons, "real.vxw", "");
    QByteArray copy;
    {
      CSimCopy world("objtype mol name Kept;");
      copy = world.text;
    }
    WriteOrphan("K", copy, lessonPath);
    // The lesson is saved again later, by another program.
    const QByteArray newer = "begin_state;\ntemperature 222;\nend_state;\n";
    QFile file(lessonPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(newer);
    file.flush();
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
    file.close();

    auto window = std::make_unique<MainWindow>();
    window->show();
    {
      talvex::app::testing::AccessKeyAnswerer restore({Qt::Key_R});
      window->OfferRecovery();
    }
    Document* restored = window->ActiveDocument();
    QVERIFY(restored != nullptr);
    QCOMPARE(restored->Path(), lessonPath);
    talvex::app::testing::MessageBoxAnswerer cancel(QMessageBox::Cancel);
    QApplication::setActiveWindow(window.get());
    QWidget* view = window->ViewOf(restored);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(talvex::app::testing::WaitFor([&] { return !cancel.texts.isEmpty(); }));
    QVERIFY2(cancel.texts[0].contains("real.vxw was changed after this copy of your work was kept"),
             qPrintable(cancel.texts[0]));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), newer);
    file.close();
    talvex::app::testing::CloseWithoutSaving(window);
  }

  // Where no copy can be written, the teacher is told once that nothing
  // protects unsaved work.
  void aFolderWhereNothingCanBeKeptIsSaidOnce() {
    QTemporaryDir elsewhere;
    const QString blocked = talvex::app::testing::WriteWorld(elsewhere, "a-file", "not a folder");
    QSettings().setValue("Recovery/Folder", blocked + "/recovery");
    auto window = std::make_unique<MainWindow>();
    window->show();
    Document* document = window->NewDocument();
    document->Sim().RunCommand("objtype mol name A");
    QVERIFY(talvex::app::testing::WaitFor(
        [] {
          for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) {
              return box->text().startsWith("Unsaved work cannot be kept in");
            }
          }
          return false;
        },
        RecoveryKeeper::kDelayMs + 5000));
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) {
        QVERIFY2(box->text().endsWith("; recovery is off"), qPrintable(box->text()));
        ++shown;
        box->close();
      }
    }
    QCOMPARE(shown, 1);
    // More changes say nothing more.
    document->Sim().RunCommand("objtype mol name B");
    QTest::qWait(RecoveryKeeper::kDelayMs + 500);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      QVERIFY(box == nullptr || !box->isVisible());
    }
    talvex::app::testing::CloseWithoutSaving(window);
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
  // A copy left by a program that is gone: no lock, its text and its name.
  void WriteOrphan(const QString& key, const QByteArray& copy, const QString& originalPath) {
    talvex::app::testing::WriteWorld(m_folder, key + ".vxw", copy);
    talvex::app::testing::WriteWorld(m_folder, key + ".path", originalPath.toUtf8());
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
