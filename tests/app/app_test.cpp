// The desktop program driven as a person drives it, on the offscreen platform.
#include <functional>
#include <map>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "app/app_test_support.h"
#include "console_view.h"
#include "document.h"
#include "main_window.h"
#include "objects/graph.h"
#include "objects/molecule.h"
#include "objects/slider.h"
#include "sim_view.h"

using talvex::CMol;
using talvex::MenuCommand;
using talvex::ReplayState;
using talvex::RunState;
using talvex::app::Document;
using talvex::app::MainWindow;
using namespace talvex::app::testing;

namespace {

// A graph of temperature against time with two points, in a new world.
talvex::CGraph* TwoPointGraph(Document* document) {
  // The object type has to exist before the graph command can name it.
  document->Sim().RunCommand("objtype graph name G");
  document->Sim().RunCommand(
      "graph G xleft 0.5 xright 3 ytop 2.2 ybottom 0.5 xdata sim:time ydata sim:temperature");
  auto* graph = static_cast<talvex::CGraph*>(document->Sim().FindType("G")->FirstObject());
  // The points are put in directly, so the test has known values without running the simulation.
  graph->points = {{0.001, 300}, {0.002, 310}};
  return graph;
}

}  // namespace

// Each private slot is run by Qt Test as a test of its own, with init before it and cleanup after
// it. Tests therefore start from a fresh main window and share no documents.
class AppTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window = ShowNewMainWindow();
    // Mouse and key events and painting need a window that is really up, so the test does not
    // start before then.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void cleanup() { CloseWithoutSaving(window); }

  void openingAFileWithWarningsShowsOnlyTheWarningMessage() {
    QTemporaryDir dir;
    const QString path = WriteWorld(dir, "warn.vxw", "objtype mol name A; mol A x 1 y 1;");
    // Set up before the file is opened, because the message comes up while OpenDocument is still
    // running and would wait for an answer.
    MessageBoxAnswerer answer(QMessageBox::Ok);
    QVERIFY(window->OpenDocument(path));
    QCOMPARE(answer.texts,
             QStringList{"At least one warning occurred from loading this script. See command "
                         "console for details."});
    Document* document = window->ActiveDocument();
    QVERIFY(document != nullptr);
    // A warning does not stop the load: the molecule is there, and the document counts as
    // unmodified although its script ran.
    QCOMPARE(document->Sim().ObjectCount(), 1);
    QVERIFY(!document->Modified());
    // The newest file stands first in the list, under its absolute path.
    QCOMPARE(window->RecentFiles().value(0), QFileInfo(path).absoluteFilePath());
  }

  // A failed open must give one message and leave neither a document nor an empty subwindow
  // behind.
  void anUnreadablePathLeavesNoWindow() {
    MessageBoxAnswerer answer(QMessageBox::Ok);
    QVERIFY(!window->OpenDocument("/nonexistent/world.vxw"));
    QCOMPARE(answer.texts, QStringList{"Unable to open /nonexistent/world.vxw"});
    QVERIFY(window->ActiveDocument() == nullptr);
    QVERIFY(window->findChild<QMdiArea*>()->subWindowList().isEmpty());
  }

  void autorunYesReplaysTheLessonUnmodified() {
    QTemporaryDir dir;
    const QString path =
        WriteWorld(dir, "lesson.vxw",
                   "begin_state; autorun 1; end_state; begin_history; objtype mol name A; "
                   "mol A x 1 y 1 vx 500 vy 0; run; end_history;");
    // Yes accepts the question whether to run the lesson now.
    MessageBoxAnswerer answer(QMessageBox::Yes);
    QVERIFY(window->OpenDocument(path));
    Document* document = window->ActiveDocument();
    // The replay carries on after OpenDocument has returned, so the test lets events run until the
    // recorded run command has taken effect.
    QVERIFY(WaitFor([&] { return document->Sim().GetRunState() == RunState::Running; }));
    // The replayed lesson moves its molecule.
    const double x0 = document->Sim().FindType("A") != nullptr
                          ? static_cast<CMol*>(document->Sim().FindType("A")->FirstObject())->x
                          : 0;
    QVERIFY(WaitFor([&] { return document->Sim().ElapsedTime() > 0.0005; }));
    // The molecule is looked up again after the wait, and since its vx is positive its x must have
    // grown.
    const auto* mol = static_cast<CMol*>(document->Sim().FindType("A")->FirstObject());
    QVERIFY(mol->x > x0);
    // Replaying recorded commands is not an edit, so closing would have nothing to save.
    QVERIFY(!document->Modified());
  }

  void runAndStopFromTheMenuAndOnlyTheActiveDocumentAdvances() {
    Document* first = window->NewDocument();
    first->Sim().RunCommand("objtype mol name A");
    first->Sim().RunCommand("mol A x 1 y 1 vx 300 vy 0");
    QAction* run = window->Action(MenuCommand::RunSimulation);
    // Triggering the action takes the same path as choosing it from the menu.
    run->trigger();
    QCOMPARE(first->Sim().GetRunState(), RunState::Running);
    QVERIFY(run->isChecked());
    QVERIFY(WaitFor([&] { return first->Sim().ElapsedTime() > 0; }));

    Document* second = window->NewDocument();  // now the active one
    QCOMPARE(window->ActiveDocument(), second);
    // Read after the second document became active; from here on the first one's clock must stand
    // still.
    const double firstTime = first->Sim().ElapsedTime();
    second->Sim().RunCommand("run");
    // The run command went straight to the sim, past the menu, so the action's check mark is
    // brought up to date by hand.
    window->UpdateActions();
    QVERIFY(WaitFor([&] { return second->Sim().ElapsedTime() > 0.0005; }));
    // An exact comparison is right here: not a single step may have been taken in the inactive
    // document.
    QCOMPARE(first->Sim().ElapsedTime(), firstTime);

    // The same action toggles, so triggering it on a running world stops it.
    window->Action(MenuCommand::RunSimulation)->trigger();
    QCOMPARE(second->Sim().GetRunState(), RunState::Stopped);
    QVERIFY(!window->Action(MenuCommand::RunSimulation)->isChecked());
  }

  void theConsoleExecutesALineAndKeepsAnErroneousOne() {
    Document* document = window->NewDocument();
    window->SetConsoleShown(document, true);
    auto* console = window->ConsoleOf(document);
    QVERIFY(console != nullptr);
    QLineEdit* entry = console->Entry();
    // The typed keys go through the line edit as real key events, with Return submitting the line.
    entry->setFocus();
    QTest::keyClicks(entry, "temperature 250");
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(document->Sim().Params().temperature, 250.0);
    // A line that succeeds is cleared from the entry; one that fails stays there to be corrected,
    // as the next lines check.
    QVERIFY(entry->text().isEmpty());
    QTest::keyClicks(entry, "temperature banana");
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(entry->text(), QString("temperature banana"));
    QListWidget* history = console->HistoryPane();
    QVERIFY(history->count() >= 2);
    QCOMPARE(history->item(0)->text(), QString("temperature 250"));
    // The last entry in the history pane belongs to the failed line and is shown in red.
    QCOMPARE(history->item(history->count() - 1)->foreground().color(), QColor(Qt::red));
    QVERIFY(window->Action(MenuCommand::RunSimulation)->isEnabled());
    // The status line complains until a later line succeeds.
    auto* status = window->statusBar()->findChild<QLabel*>();
    QVERIFY(status != nullptr);
    QVERIFY(status->text().contains("Command error"));
    // The failed line is still in the entry. Without selecting it the new text would be appended,
    // giving "temperature bananatemperature 260".
    entry->selectAll();
    QTest::keyClicks(entry, "temperature 260");
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY2(!status->text().contains("Command error"), qPrintable(status->text()));
  }

  void insertScriptDelayRecordsTheDelay() {
    Document* document = window->NewDocument();
    // These starting values are outside the expected range, so if the dialog never opens the
    // comparisons below fail instead of passing by chance.
    double minimum = -1, maximum = -1;
    QString label;
    // Triggering the action blocks in the dialog's own event loop. The timer is started first and
    // fires inside that loop, where it can reach the dialog; the captured locals are still alive
    // because this function is waiting.
    QTimer::singleShot(50, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* seconds = dialog->findChild<QDoubleSpinBox*>("Seconds");
      auto* explanation = dialog->findChild<QLabel*>("Explanation");
      if (seconds == nullptr || explanation == nullptr) return;
      minimum = seconds->minimum();
      maximum = seconds->maximum();
      label = explanation->text();
      // Pictures are saved only when the variable names a folder. They are for looking at, and no
      // check depends on them.
      if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
        dialog->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/delay-dialog.png");
      }
      seconds->setValue(5);
      dialog->accept();
    });
    window->Action(MenuCommand::InsertScriptDelay)->trigger();
    // The range is the delay command's own: nothing typed is clipped later.
    QCOMPARE(minimum, 0.0);
    QCOMPARE(maximum, 1000.0);
    QVERIFY2(label.contains("0 to 1000"), qPrintable(label));
    const auto& history = document->Sim().History().Entries();
    QVERIFY(!history.empty());
    // The value 5 typed in the dialog ends up as a command in the history, so replaying the lesson
    // repeats the pause.
    QCOMPARE(QString::fromStdString(history.back().text), QString("delay 5"));
  }

  void theViewPaintsTheWorldAndItsStatusLine() {
    Document* document = window->NewDocument();
    for (const char* line : {"objtype mol name A radius 0.2 fillred 0 fillgreen 0 fillblue 255",
                             "mol A x 1.9 y 1.4 vx 0 vy 0", "objtype wall name W linethick 3",
                             "wall W x1 0.2 y1 0.5 x2 3.6 y2 0.5"}) {
      // Each command is checked, so a mistake in the setup shows here and not later as a wrong
      // colour.
      QCOMPARE(document->Sim().RunCommand(line), talvex::kOk);
    }
    auto* view = window->ViewOf(document);
    QTest::qWait(50);  // the maximised window settles its size
    view->repaint();
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      window->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/simple-world.png");
    }
    const QImage& image = view->BackBuffer();
    const talvex::LogicalPoint centre = document->Sim().Mapping().ToView(1.9, 1.4);
    // The view has 100 logical units to 96 pixels and a y that is negative downwards, so a point
    // at (200, -150) lies at pixel (192, 144).
    const QPoint pixel(static_cast<int>(centre.x * 0.96), static_cast<int>(-centre.y * 0.96));
    // The middle of a molecule of radius 0.2 is well inside its edge, so the pixel shows the fill
    // colour.
    QCOMPARE(QColor(image.pixel(pixel)), QColor(0, 0, 255));
    // The wall runs from x 0.2 to 3.6 at y 0.5, so this point lies on it, away from both ends.
    const talvex::LogicalPoint onWall = document->Sim().Mapping().ToView(1.0, 0.5);
    QCOMPARE(
        QColor(image.pixel(static_cast<int>(onWall.x * 0.96), static_cast<int>(-onWall.y * 0.96))),
        QColor(0, 0, 255));
    QVERIFY(view->StatusText().startsWith("sim: 0.000000 ns  delay: 0.000000 ns    Sim stopped"));
  }

  void theGraphsClearButtonClearsItThroughACommand() {
    Document* document = window->NewDocument();
    talvex::CGraph* graph = TwoPointGraph(document);
    auto* view = window->ViewOf(document);
    QTest::qWait(50);
    // Painted before the button's rectangle is read, so that it belongs to the layout now on
    // screen.
    view->repaint();
    const QPoint button((graph->clearButton.left + graph->clearButton.right) / 2,
                        (graph->clearButton.top + graph->clearButton.bottom) / 2);
    // An empty rectangle would make the click below land on nothing meaningful, so its width is
    // checked first.
    QVERIFY(graph->clearButton.right > graph->clearButton.left);
    QTest::mouseClick(view, Qt::LeftButton, {}, button);
    QVERIFY(graph->points.empty());
    // The click goes through the command language, so clearing a graph is recorded in the history
    // and can be replayed.
    QCOMPARE(QString::fromStdString(document->Sim().History().Entries().back().text),
             QString("clear_graph \"G\" 1"));
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      graph->points = {{0.001, 300}, {0.002, 310}, {0.003, 305}};
      // A narrow one beside it, with a long title and a long y label.
      document->Sim().RunCommand("change graph G id 1 xleft 0.2 xright 2.4 ytop 2.2 ybottom 0.5");
      document->Sim().RunCommand(
          "graph G xleft 2.6 xright 3.7 ytop 2.2 ybottom 0.9 xdata sim:time ydata sim:temperature "
          "title \"Helium escaped\" ylabel \"smoothed average temperatu (K)\"");
      view->repaint();
      window->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/graph.png");
    }
  }

  void aSliderDraggedToItsEndsSetsScaleMinAndMax() {
    Document* document = window->NewDocument();
    document->Sim().RunCommand("objtype slider name S");
    // The scale is set to -100 and 100 so that the two ends differ in sign and cannot be mistaken
    // for each other.
    document->Sim().RunCommand(
        "slider S xleft 0.5 xright 3 ytop 2 ybottom 1.4 title \"Gravity\" data \"sim:gravity\" "
        "scalemin -100 scalemax 100");
    auto* slider = static_cast<talvex::CSlider*>(document->Sim().FindType("S")->FirstObject());
    auto* view = window->ViewOf(document);
    QTest::qWait(50);
    view->repaint();
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      window->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/slider.png");
    }
    for (const int direction : {+1, -1}) {
      // The knob's place is read again on each pass, since the first drag left it at the other
      // end.
      const QPoint knob((slider->knob.left + slider->knob.right) / 2,
                        (slider->knob.top + slider->knob.bottom) / 2);
      QTest::mousePress(view, Qt::LeftButton, {}, knob);
      // Built by hand so that the event says the left button is held down during the move, which
      // is what makes it a drag. The target lies 2000 pixels away, far past the end of the track.
      QMouseEvent move(QEvent::MouseMove, QPointF(knob + QPoint(direction * 2000, 0)),
                       view->mapToGlobal(QPointF(knob + QPoint(direction * 2000, 0))), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view, &move);
      view->repaint();
      QTest::mouseRelease(view, Qt::LeftButton, {}, knob + QPoint(direction * 2000, 0));
      // However far the mouse goes, the value stops at the end of the scale: 100 for the first
      // pass, -100 for the second.
      QCOMPARE(document->Sim().Params().gravity, direction * 100.0);
      // The last history entry is the set command with the final value, so the drag can be
      // replayed.
      QCOMPARE(QString::fromStdString(document->Sim().History().Entries().back().text),
               QString("set \"sim:gravity\" %1").arg(direction * 100));
      // Draws the slider again, so the next pass finds the knob where this one left it.
      view->repaint();
    }
  }

  void systemPropertiesOkWithoutChangesSubmitsNothing() {
    Document* document = window->NewDocument();
    // The value has many decimals on purpose: a dialog that wrote back a rounded field would
    // change it.
    document->Sim().RunCommand("temperature 123.456789");
    // Counted after the setup command, so any entry beyond this number came from the dialog.
    const size_t before = document->Sim().History().Entries().size();
    QTimer::singleShot(100, [] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
        dialog->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/system-properties.png");
      }
      // Accepting with nothing edited is the case under test; it also ends the dialog, so the
      // trigger below can return.
      dialog->accept();
    });
    window->Action(MenuCommand::SystemProperties)->trigger();
    QCOMPARE(document->Sim().History().Entries().size(), before);
    QCOMPARE(document->Sim().Params().temperature, 123.456789);
  }

  void printingARunningWorldPausesItAndResumes() {
    Document* document = window->NewDocument();
    document->Sim().RunCommand("objtype mol name A radius 0.2");
    document->Sim().RunCommand("mol A x 1.9 y 1.4 vx 100 vy 0");
    document->Sim().RunCommand("run");
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Writing to a PDF file needs no printer on the machine that runs the test.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("world.pdf"));
    window->ViewOf(document)->Print(&printer);
    // The size is only a rough sign that a page with content was written.
    QVERIFY(QFileInfo(dir.filePath("world.pdf")).size() > 1000);
    // The world was running before printing, and it must be running again once Print returns.
    QCOMPARE(document->Sim().GetRunState(), RunState::Running);
  }

  // The page shows the simulation area without the window's grey margins,
  // and a line as wide, in proportion, as the screen shows it.
  void thePrintedPictureIsTheAreaWithLinesAsOnScreen() {
    Document* document = window->NewDocument();
    // The area is three times as wide as it is high, a shape easily told from that of the window.
    for (const char* line : {"sim_size left 0 bottom 0 width 6 height 2", "objtype wall name W",
                             "wall W x1 0.5 y1 1 x2 5.5 y2 1"}) {
      document->Sim().RunCommand(line);
    }
    const QImage page = window->ViewOf(document)->PrintedPicture();
    QVERIFY(!page.isNull());
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      page.save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/printed.png");
    }
    // One pixel of rounding in the height counts three times in this product, which gives the
    // tolerance of 3.
    QVERIFY(std::abs(page.width() - 3 * page.height()) <= 3);  // the area's own shape
    const QColor grey(192, 192, 192);
    // Margins would show first in the corners, so opposite ones are tested for the window's grey.
    for (const QPoint corner : {QPoint(0, 0), QPoint(page.width() - 1, page.height() - 1)}) {
      QVERIFY(page.pixelColor(corner) != grey);
    }
    // The wall (2 device pixels on screen) is 4 pixels wide at twice the resolution.
    const int x = page.width() / 2;
    int inked = 0;
    // Walks down the middle column, which crosses the wall because it spans x 0.5 to 5.5 of 6, and
    // counts the pixels that are not white.
    for (int y = 0; y < page.height(); ++y) inked += page.pixelColor(x, y) != Qt::white ? 1 : 0;
    QVERIFY2(inked >= 4, qPrintable(QString::number(inked)));
  }

  void picturesAtAnyScaleAndAsSvgShowTheGraphAndItsDataCopiesAsColumns() {
    Document* document = window->NewDocument();
    TwoPointGraph(document);
    auto* view = window->ViewOf(document);
    const QImage once = view->Picture(1), thrice = view->Picture(3);
    // Each width is rounded on its own, so three times the smaller one may miss the larger by a
    // few pixels.
    QVERIFY(std::abs(thrice.width() - 3 * once.width()) <= 3);
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      thrice.save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/exported-3x.png");
    }
    const std::string svg = view->SvgPicture();
    // The polyline shows that the graph's curve was drawn as a shape in the SVG.
    QVERIFY(svg.find("<svg") != std::string::npos && svg.find("<polyline") != std::string::npos);
    // The screen's own graph is drawn again afterwards.
    view->repaint();
    const QImage& screen = view->BackBuffer();
    // The graph's top left corner, from the xleft 0.5 and ytop 2.2 it was made with.
    const talvex::LogicalPoint corner = document->Sim().Mapping().ToView(0.5, 2.2);
    int inked = 0;
    for (int x = 0; x < screen.width(); ++x) {
      // One pixel below the computed edge, to land on the line and not just above it.
      const int y = static_cast<int>(corner.y * -0.96) + 1;
      if (y >= 0 && y < screen.height()) inked += screen.pixelColor(x, y) == Qt::black ? 1 : 0;
    }
    // A long run of black in this row is the graph's frame; scattered text or other marks would
    // not reach 50 pixels so easily.
    QVERIFY2(inked > 50, qPrintable(QString::number(inked)));

    // From the Edit menu, and from the Object menu a right-click opens.
    for (const QString& item :
         {QStringLiteral("Copy &Graph Data"), QStringLiteral("&Copy Graph Data")}) {
      QAction* copy = nullptr;
      for (QAction* action : window->findChildren<QAction*>()) {
        // The two texts differ only in word order and in where the ampersand stands, so the
        // comparison has to be exact.
        if (action->text() == item) copy = action;
      }
      QVERIFY2(copy != nullptr, qPrintable(item));
      // Emptied on each pass, so the second item cannot succeed on what the first one copied.
      QApplication::clipboard()->clear();
      copy->trigger();
      const QString text = QApplication::clipboard()->text();
      // Time and value of the first point, separated by a tab so that a spreadsheet puts them in
      // two columns.
      QVERIFY2(text.contains(QStringLiteral("0.001\t300")), qPrintable(text));
    }
  }

  void runAsFastAsPossibleIsChosenFromTheMenuPerDocumentAndShowsItsPace() {
    Document* document = window->NewDocument();
    for (const char* line : {"objtype mol name A", "mol A x 1 y 1 vx 300 vy 0", "run"}) {
      document->Sim().RunCommand(line);
    }
    // Counted after the setup commands, to show later that choosing the pace adds nothing to the
    // history.
    const size_t recorded = document->Sim().History().Entries().size();
    QMenuBar* bar = window->menuBar();
    QAction* simulation = nullptr;
    for (QAction* action : bar->actions()) {
      if (action->text() == QStringLiteral("&Simulation")) simulation = action;
    }
    QVERIFY(simulation != nullptr);
    // The menu is opened with real clicks, so its being reachable by mouse is tested along with
    // the action.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(simulation).center());
    QMenu* menu = simulation->menu();
    // The item's position is only asked for once the menu is up and laid out.
    QVERIFY(WaitFor([&] { return menu->isVisible(); }));
    QAction* fast = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("Run as Fast as Possi&ble")) fast = action;
    }
    QVERIFY(fast != nullptr && fast->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fast).center());
    QVERIFY(document->Sim().Stepping().AsFastAsPossible());
    auto* view = window->ViewOf(document);
    // The status text changes as the world runs, so it is waited for and not read at once.
    QVERIFY2(WaitFor([&] { return view->StatusText().contains("as fast as possible"); }),
             qPrintable(view->StatusText()));
    QCOMPARE(document->Sim().History().Entries().size(), recorded);  // a setting, not a change
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      window->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/fast-mode.png");
    }

    // Another document keeps its own pace, and the menu shows each one's.
    Document* other = window->NewDocument();
    QVERIFY(!other->Sim().Stepping().AsFastAsPossible());
    // The new document is now active, so the same menu item must show its pace and not the first
    // one's.
    QVERIFY(!fast->isChecked());
    // A view sits directly inside its subwindow, so the parent is what the MDI area can activate.
    auto* first = qobject_cast<QMdiSubWindow*>(window->ViewOf(document)->parentWidget());
    first->mdiArea()->setActiveSubWindow(first);
    QVERIFY(WaitFor([&] { return window->ActiveDocument() == document; }));
    QVERIFY(fast->isChecked());
  }

  void theWelcomeSettingIsRemembered() {
    int shown = 0;
    const auto answer = [&shown](bool showAgain) {
      // The timer fires after this lambda has returned, so showAgain is captured by value, while
      // shown refers to the test's own counter.
      QTimer::singleShot(50, [&shown, showAgain] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        ++shown;
        box->checkBox()->setChecked(showAgain);
        box->accept();
      });
    };
    // Armed before ShowWelcome, which does not return until its box is closed.
    answer(false);
    MainWindow::ShowWelcome(window.get());
    QCOMPARE(shown, 1);
    // Unticking the box is stored as 0 in the settings, which the second call must respect.
    QCOMPARE(QSettings().value("First-Time Dialogue/Show").toInt(), 0);
    answer(true);  // would untick nothing: the box does not open
    MainWindow::ShowWelcome(window.get());
    // Waits past the 50 ms timer, which still refers to the local counter; it finds no box and
    // leaves the count at 1.
    QTest::qWait(100);
    QCOMPARE(shown, 1);
  }

  void aDocumentLivesWhileOneOfItsWindowsDoesAndAsksBeforeItsLastCloses() {
    Document* document = window->NewDocument();
    // Becomes null when the document is destroyed, so the test can ask whether it still lives
    // without touching freed memory.
    QPointer<Document> alive(document);
    // The console is opened before the view is hidden, so the document has a window at each
    // moment.
    window->SetConsoleShown(document, true);
    window->SetViewShown(document, false);
    // Gives the event loop time for deletions that were put off until later.
    QTest::qWait(20);
    QVERIFY(alive);
    QVERIFY(window->ViewOf(document) == nullptr);
    window->SetViewShown(document, true);
    QVERIFY(window->ViewOf(document) != nullptr);
    window->SetConsoleShown(document, false);
    // Unticking View > Simulation on the last window hides it, not the world:
    // the console opens in its place.
    window->SetViewShown(document, false);
    QTest::qWait(20);
    QVERIFY(alive);
    QVERIFY(window->ViewOf(document) == nullptr);
    QVERIFY(window->ConsoleOf(document) != nullptr);
    window->SetViewShown(document, true);
    window->SetConsoleShown(document, false);
    // Closing the last window of a modified world: Cancel keeps everything.
    document->Sim().RunCommand("temperature 222");
    QVERIFY(document->Modified());
    auto* viewWindow = qobject_cast<QMdiSubWindow*>(window->ViewOf(document)->parentWidget());
    QVERIFY(viewWindow != nullptr);
    {
      // Lives only in this block, so that the next close is answered by the No below and not by
      // this Cancel.
      MessageBoxAnswerer answer(QMessageBox::Cancel);
      viewWindow->close();
      QCOMPARE(answer.texts.size(), 1);
    }
    QTest::qWait(20);
    QVERIFY(alive);
    QVERIFY(window->ViewOf(document) != nullptr);
    {
      // No gives up the changes, after which the window and its document both go.
      MessageBoxAnswerer answer(QMessageBox::No);
      viewWindow->close();
    }
    QTest::qWait(50);
    QVERIFY(!alive);
    QVERIFY(window->ActiveDocument() == nullptr);
  }

  // The Window menu lists the open windows; closing a world's console hands
  // the focus to that world's view, not another world's.
  void theWindowMenuListsWorldsAndAConsoleHandsBackToItsOwnView() {
    Document* first = window->NewDocument();
    window->SetConsoleShown(first, true);
    Document* second = window->NewDocument();
    QMenu* menu = nullptr;
    for (QAction* item : window->menuBar()->actions()) {
      if (item->text() == "&Window") menu = item->menu();
    }
    QVERIFY(menu != nullptr);
    // The signal is sent by hand, so the menu brings its list up to date without being opened.
    emit menu->aboutToShow();
    int listed = 0;
    for (QAction* item : menu->actions()) listed += item->isCheckable() ? 1 : 0;
    // Only the window entries can be checked; other items of the menu are left out of the count.
    QCOMPARE(listed, 3);  // two views and a console
    QVERIFY(second != nullptr);
    auto* console = qobject_cast<QMdiSubWindow*>(window->ConsoleOf(first)->parentWidget());
    QVERIFY(console != nullptr);
    console->mdiArea()->setActiveSubWindow(console);
    QCOMPARE(window->ActiveDocument(), first);
    console->close();
    QTest::qWait(50);
    // The second world was opened last and has a view too, so focus could have gone there; it must
    // stay with the first.
    QCOMPARE(window->ActiveDocument(), first);
  }

  void aFullStopDeletesTheSelectionOnlyWhenStopped() {
    Document* document = window->NewDocument();
    document->Sim().RunCommand("objtype mol name A");
    document->Sim().RunCommand("mol A x 1 y 1 vx 0 vy 0");
    // Selects the molecule, so that the key has something to delete.
    document->Sim().RunCommand("select A 1");
    auto* view = window->ViewOf(document);
    view->setFocus();
    document->Sim().RunCommand("run");
    QTest::keyClick(view, '.');
    // The key does nothing while the world runs: the molecule is still there.
    QCOMPARE(document->Sim().ObjectCount(), 1);
    document->Sim().RunCommand("stop");
    QTest::keyClick(view, '.');
    // The same key with the same selection deletes it once the world has stopped.
    QCOMPARE(document->Sim().ObjectCount(), 0);
  }

  void f1AndADialogsHelpButtonOpenTheGuideAtTheirTopics() {
    window->NewDocument();
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* help = qobject_cast<QTextBrowser*>(FindTopLevel("HelpWindow"));
    QVERIFY(help != nullptr && help->isVisible());
    QVERIFY(help->toPlainText().contains("Getting started"));
    // F1 opens the guide at its start, so the address has no fragment.
    QVERIFY(help->source().fragment().isEmpty());
    QTimer::singleShot(100, [] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        // The ampersand marks the button's Alt letter and is taken out before comparing.
        if (button->text().remove('&') == "Help") QTest::mouseClick(button, Qt::LeftButton);
      }
      // Closes the dialog; without this the trigger below would not return.
      dialog->reject();
    });
    window->Action(MenuCommand::GridSettings)->trigger();
    // The window that F1 opened is reused, now turned to the topic of the dialog that asked.
    QCOMPARE(help->source().fragment(), QString("grid"));
    // Help is a top-level window of its own, so it is closed here and not left for the next test
    // to find.
    help->close();
  }

  void enterInSizeAndScalingAppliesTheTypedSize() {
    Document* document = window->NewDocument();
    QTimer::singleShot(100, [] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // The third field is the width.
      const auto fields = dialog->findChildren<QDoubleSpinBox*>();
      // Guards the index below should the dialog have fewer fields than expected.
      if (fields.size() < 4) return;
      QDoubleSpinBox* width = fields[2];
      if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
        dialog->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/size-dialog.png");
      }
      width->setFocus();
      // Selected first so that the 7 replaces the old width and is not added to its digits.
      width->selectAll();
      QTest::keyClicks(width, "7");
      // Return straight from the field is the point of the test: the typed text must count without
      // leaving the field first.
      QTest::keyClick(width, Qt::Key_Return);
      // Makes sure the dialog's loop ends even if Return did not close it.
      dialog->reject();
    });
    window->Action(MenuCommand::SizeAndScaling)->trigger();
    QCOMPARE(document->Sim().GetWorldRect().width, 7.0);
  }

  // Help opened from a dialog can be read beside it: its window takes keys
  // and scrolls while the dialog is open, and stays when it closes.
  void helpFromADialogScrollsWhileTheDialogIsOpen() {
    window->NewDocument();
    // Stays at -1 unless the help window was found and took the key, so a missing window fails the
    // check below.
    int scrolledTo = -1;
    // Becomes null if the window is destroyed together with the dialog, which the checks after the
    // trigger would notice.
    QPointer<QWidget> help;
    QTimer::singleShot(100, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text().remove('&') == "Help") QTest::mouseClick(button, Qt::LeftButton);
      }
      help = FindTopLevel("HelpWindow");
      auto* browser = qobject_cast<QTextBrowser*>(help.data());
      if (browser != nullptr) {
        // A window not yet on screen would not take the key.
        if (!QTest::qWaitForWindowExposed(browser)) return;
        // Starts from the top, so any position above 0 comes from Page Down.
        browser->verticalScrollBar()->setValue(0);
        // Sent to the window and not straight to the widget, so the key passes the point where a
        // modal dialog blocks other windows.
        QTest::keyClick(browser->window()->windowHandle(), Qt::Key_PageDown);
        scrolledTo = browser->verticalScrollBar()->value();
        if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
          QScreen* screen = QGuiApplication::primaryScreen();
          screen->grabWindow(0).save(qEnvironmentVariable("TALVEX_SCREENSHOTS") +
                                     "/help-beside-dialog.png");
        }
      }
      dialog->reject();
    });
    window->Action(MenuCommand::GridSettings)->trigger();
    QVERIFY2(scrolledTo > 0, "Page Down reached the help window");
    QVERIFY(help != nullptr);
    // By now the dialog has closed, and the help window must have stayed open.
    QVERIFY(help->isVisible());
    help->close();
  }

  // Each toolbar button looks like no other, and no two items of a menu
  // share their Alt letter.
  void toolbarPicturesAndMenuLettersAreDistinct() {
    window->NewDocument();
    auto* toolbar = window->findChild<QToolBar*>();
    QVERIFY(toolbar != nullptr);
    std::vector<std::pair<QString, QImage>> pictures;
    for (QAction* action : toolbar->actions()) {
      // Separators and actions shown as text have no picture to compare.
      if (action->isSeparator() || action->icon().isNull()) continue;
      const QImage picture = action->icon().pixmap(24, 24).toImage();
      // Each picture is compared pixel by pixel with those before it, so each pair is tested once.
      for (const auto& [other, otherPicture] : pictures) {
        QVERIFY2(picture != otherPicture, qPrintable(action->text() + " looks like " + other));
      }
      pictures.emplace_back(action->text(), picture);
    }
    for (QAction* menuAction : window->menuBar()->actions()) {
      QMenu* menu = menuAction->menu();
      if (menu == nullptr) continue;
      // Menus that fill themselves when opened get their items here, so those are checked too.
      emit menu->aboutToShow();
      std::map<QChar, QString> letters;
      for (QAction* item : menu->actions()) {
        const QString text = item->text();
        const qsizetype at = text.indexOf('&');
        // Items with no ampersand, or with one at the very end, have no Alt letter.
        if (at < 0 || at + 1 >= text.size()) continue;
        // Alt letters ignore case, so "&Copy" and "Re&cord" would clash on c.
        const QChar letter = text[at + 1].toLower();
        QVERIFY2(!letters.count(letter),
                 qPrintable(QString("%1 and %2 share Alt+%3").arg(letters[letter], text, letter)));
        letters[letter] = text;
      }
    }
  }

 private:
  // Finds a window by its object name, or returns null; callers may cast that null and test the
  // result. It is not a slot, so Qt Test does not run it.
  static QWidget* FindTopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == name) return widget;
    }
    return nullptr;
  }

  // Made anew by init and closed by cleanup, so it is valid only while a test runs.
  std::unique_ptr<MainWindow> window;
};

// Supplies a main function with a QApplication, which widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AppTest)
#include "app_test.moc"
