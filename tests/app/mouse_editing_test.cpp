// Building a world with the mouse in the desktop program: real mouse and key
// events on the simulation view, on the offscreen platform.
#include <cstdio>
#include <map>
#include <string>

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "app/app_test_support.h"
#include "console_view.h"
#include "document.h"
#include "engine/menu_commands.h"
#include "main_window.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "objects/editing_support.h"
#include "objects/molecule.h"
#include "objects/slider.h"
#include "objects/wall.h"
#include "qt_canvas.h"
#include "sim_view.h"

using talvex::CMol;
using talvex::CreateState;
using talvex::CSim;
using talvex::MenuCommand;
using talvex::app::Document;
using talvex::app::MainWindow;
using talvex::app::SimView;
using namespace talvex::app::testing;

namespace {

// Clicks a dialog's button by its text once the dialog is open.
void ClickInNextDialog(const QString& buttonText) {
  // The timer is started before the dialog opens, because a modal dialog holds the calling code in
  // its own event loop until it is answered. There is one try: if no modal dialog is up after 100
  // ms, nothing is clicked.
  QTimer::singleShot(100, [buttonText] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
      // The mnemonic mark is taken out before comparing, so a button labelled "&OK" is found as
      // "OK".
      if (button->text().remove('&') == buttonText) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
  });
}

// Answers the modal dialogs that open, by their titles, in the order queued.
class DialogDriver : public QObject {
 public:
  // Polls for the active modal dialog every 20 ms. The timer also fires inside a dialog's own
  // event loop, which is how a dialog gets its answer while the test body is still held by the
  // call that opened it.
  DialogDriver() {
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      // The dialog whose handler is running is passed over, so a second entry queued under the
      // same title is kept for the next dialog and not spent on this one.
      if (dialog == nullptr || dialog == m_handling) return;
      // The search is by title and not just at the front, so entries for different titles may be
      // met in another order than queued. Among equal titles the earliest goes first. A dialog
      // with no matching entry is left open.
      for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->first != dialog->windowTitle()) continue;
        // The handler is copied out because erasing the entry destroys the original. After the
        // erase the iterator is invalid too, so the function returns once the handler is done and
        // does not go on with the loop.
        const auto handle = it->second;
        m_queue.erase(it);
        m_handling = dialog;
        if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
          QString name = dialog->windowTitle().toLower().replace(' ', '-');
          dialog->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/dialog-" + name +
                              ".png");
        }
        handle(dialog);
        // Cleared so that a later dialog that happens to get the same address is not mistaken for
        // this one and skipped.
        m_handling = nullptr;
        return;
      }
    });
    m_timer.start();
  }
  // Call this before the step that opens the dialog, since that step may not return until the
  // dialog has been answered.
  void Expect(const QString& title, std::function<void(QWidget*)> handle) {
    m_queue.emplace_back(title, std::move(handle));
  }
  // An entry leaves the queue before its handler runs, so true means that the expected dialogs
  // have turned up, not that the last handler has finished.
  bool Done() const { return m_queue.empty(); }

 private:
  QTimer m_timer;
  std::vector<std::pair<QString, std::function<void(QWidget*)>>> m_queue;
  // Used for comparing addresses; it is null while no handler runs.
  QWidget* m_handling = nullptr;
};

}  // namespace

// The tests mostly set up a world with RunCommand, act on it in world coordinates turned into
// pixels by Pixel, and then check the object count, the written objects or the last line of the
// history. Qt Test calls init and cleanup around each test function and each data row, so no world
// carries over.
class MouseEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window = ShowNewMainWindow({900, 700});
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Both pointers are taken again for each test because init has just replaced the window they
    // came from.
    document = window->NewDocument();
    view = window->ViewOf(document);
    // Runs the event loop for a moment so that events still pending from opening the document are
    // handled before the test sends its own.
    QTest::qWait(20);
  }
  void cleanup() { CloseWithoutSaving(window); }

  void aClickWithAMoleculeTypeChosenFromDrawMakesAMolecule() {
    Sim().RunCommand("objtype mol name argon radius 0.1");
    ChooseToDraw("argon");
    QCOMPARE(Sim().Creation().state, CreateState::Armed);
    QTest::mouseClick(view, Qt::LeftButton, {}, Pixel(1, 1));
    QCOMPARE(Sim().ObjectCount(), 1);
    const QString line = LastLine();
    QVERIFY2(line.startsWith("mol \"argon\" x "), qPrintable(line));
    QVERIFY(line.contains("speed_sys_thermal direction_random"));
    auto* mol = static_cast<CMol*>(Sim().FindType("argon")->FirstObject());
    // A click lands on a whole pixel, so the world position comes back close to 1 but not exactly
    // 1; 0.02 is the slack for that.
    QVERIFY(std::abs(mol->x - 1) < 0.02 && std::abs(mol->y - 1) < 0.02);
    // Still armed; Esc ends drawing.
    QTest::mouseClick(view, Qt::LeftButton, {}, Pixel(2, 1));
    QCOMPARE(Sim().ObjectCount(), 2);
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(Sim().Creation().state, CreateState::Idle);
  }

  void aDragFillsARectangleAndALargeFillAsksFirst() {
    Sim().RunCommand("objtype mol name argon radius 0.1");
    ChooseToDraw("argon");
    // World y grows upwards, so this drag runs from the upper left corner to the lower right one.
    // The area is 1 by 1, room for about 5 by 5 molecules of diameter 0.2, so the check for more
    // than 5 leaves wide slack for how the fill packs them.
    Drag(Pixel(0.5, 2), Pixel(1.5, 1));
    QVERIFY2(LastLine().startsWith("fillmol \"argon\" left "), qPrintable(LastLine()));
    const int filled = Sim().ObjectCount();
    QVERIFY(filled > 5);
    Sim().RunCommand("objtype mol name tiny radius 0.02");
    ChooseToDraw("tiny");
    {
      // The answerer has to exist before the drag, since the question comes up while the drag is
      // being handled.
      MessageBoxAnswerer answer(QMessageBox::Cancel);
      // The area is 1.7 by 1.7 and the diameter 0.04, so even a plain square grid would hold about
      // 42 by 42, over 1700 molecules. It starts at x 1.8, to the right of the first fill, which
      // ended at 1.5.
      Drag(Pixel(1.8, 2.2), Pixel(3.5, 0.5));
      QCOMPARE(answer.texts.size(), 1);
      QVERIFY(answer.texts[0].contains("close-packed molecules"));
    }
    // Cancel must leave the first fill as it was and add no part of the second.
    QCOMPARE(Sim().ObjectCount(), filled);
  }

  void aWallIsDrawnFromEndToEndAndDrawingGoesOn() {
    Sim().RunCommand("objtype wall name W");
    Sim().RunCommand("gridsize 0.5");
    Sim().RunCommand("grid_on 1");
    ChooseToDraw("W");
    // The ends are put slightly off the grid on purpose. With a grid of 0.5, x 0.52 goes to 0.5, y
    // 0.49 to 0.5 and x 2.03 to 2, so the recorded line holds round numbers.
    Drag(Pixel(0.52, 0.49), Pixel(2.03, 0.51));
    QVERIFY2(LastLine().startsWith("wall \"W\" x1 0.5 y1 0.5 x2 2 y2 0.5"), qPrintable(LastLine()));
    QCOMPARE(Sim().Creation().state, CreateState::Armed);
    // No type is chosen again here: this second wall works because drawing is still armed. It
    // starts where the first one ended, and 1.98 snaps to 2.
    Drag(Pixel(2.03, 0.51), Pixel(2.01, 1.98));
    QVERIFY2(LastLine().startsWith("wall \"W\" x1 2 y1 0.5 x2 2 y2 2"), qPrintable(LastLine()));
  }

  // While drawing, the cross and the shape from the press to the mouse show
  // on the white view, in the window as a teacher sees it.
  void theShapeBeingDrawnShowsBeforeTheButtonIsReleased_data() {
    QTest::addColumn<QString>("typeLine");
    QTest::newRow("wall") << "objtype wall name T";
    QTest::newRow("monitor") << "objtype monitor name T";
    QTest::newRow("graph") << "objtype graph name T";
  }
  void theShapeBeingDrawnShowsBeforeTheButtonIsReleased() {
    QFETCH(QString, typeLine);
    Sim().RunCommand(typeLine.toStdString());
    // These three types do not open the Draw Molecules dialog, so no click is queued for it.
    ChooseToDraw("T", false);
    const QPoint from = Pixel(1, 1), to = Pixel(3, 2);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    MoveWithButton((from + to) / 2);
    MoveWithButton(to);
    // The picture is taken while the button is still held down, which is the state under test.
    const QImage shown = view->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      shown.save(QString("%1/drawing-%2.png")
                     .arg(qEnvironmentVariable("TALVEX_SCREENSHOTS"), QTest::currentDataTag()));
    }
    // Looks at the 3 by 3 pixels around a point, so a line that is rounded or smoothed one pixel
    // aside still counts as drawn.
    const auto inked = [&shown](QPoint at) {
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (shown.pixelColor(at + QPoint(dx, dy)) != Qt::white) return true;
        }
      }
      return false;
    };
    // The mouse is at the upper right end of the shape, so 7 pixels further right and 7 further up
    // lie outside it. Ink there comes from the cross and not from the shape.
    QVERIFY2(inked(to + QPoint(7, 0)) && inked(to + QPoint(0, -7)), "the cross at the mouse");
    // A wall's line passes through the middle; a rectangle's edges through
    // the middles of its sides.
    if (typeLine.contains("wall")) {
      QVERIFY(inked((from + to) / 2));
    } else {
      // The two sides tested meet at the corner where the button was pressed, away from the cross
      // at the mouse.
      QVERIFY(inked(QPoint((from.x() + to.x()) / 2, from.y())));
      QVERIFY(inked(QPoint(from.x(), (from.y() + to.y()) / 2)));
    }
    // Esc before the release: nothing is made and no dialog opens.
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    QCOMPARE(Sim().ObjectCount(), 0);
  }

  void theTextToPlaceFollowsTheMouse() {
    Sim().RunCommand("objtype textbox name T size 14");
    bool previewInked = false;
    // Queued before ChooseToDraw, which returns after the text dialog has been closed. By then
    // previewInked, captured by reference, has its final value.
    QTimer::singleShot(100, [&previewInked] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* text = dialog->findChild<QPlainTextEdit*>("text");
      QTest::keyClicks(text, "Here it goes");
      if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
        dialog->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/edit-textbox.png");
      }
      const QImage preview = dialog->findChild<QWidget*>("preview")->grab().toImage();
      // Both loops carry the flag in their condition, so the scan stops at the first pixel that is
      // not white.
      for (int y = 0; y < preview.height() && !previewInked; ++y) {
        for (int x = 0; x < preview.width() && !previewInked; ++x) {
          previewInked = preview.pixelColor(x, y) != Qt::white;
        }
      }
      // Enter makes a new line; Ctrl+Enter is OK.
      QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    });
    ChooseToDraw("T", false);
    QVERIFY2(previewInked, "the screen preview shows the text");
    QCOMPARE(Sim().Creation().state, CreateState::Armed);
    const QPoint at = Pixel(2, 2);
    // A plain hover with no button held, unlike MoveWithButton: the text has to follow the mouse
    // before it is placed by a click.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    const QImage shown = view->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      shown.save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/drawing-textbox.png");
    }
    // Counts ink in a box 65 pixels wide and 20 high that begins 15 pixels to the right of the
    // mouse, clear of the middle of the cross. Of its 1300 pixels, more than 20 must be inked.
    int inked = 0;
    for (int y = at.y(); y < at.y() + 20; ++y) {
      for (int x = at.x() + 15; x < at.x() + 80; ++x) inked += shown.pixelColor(x, y) != Qt::white;
    }
    QVERIFY2(inked > 20, "the pending text beside the cross");
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QVERIFY2(LastLine().contains("text \"Here it goes\""), qPrintable(LastLine()));
  }

  void aRubberBandSelectsAndATrackerDragMovesTheSelectionTogether() {
    Sim().RunCommand("objtype mol name A radius 0.1");
    Sim().RunCommand("mol A x 1 y 1 vx 0 vy 0");
    Sim().RunCommand("mol A x 1.5 y 1 vx 0 vy 0");
    Sim().RunCommand("mol A x 3 y 2 vx 0 vy 0");
    // The band covers x 0.7 to 1.8 and y 0.7 to 1.3. With radius 0.1 the first two molecules span
    // x 0.9 to 1.6 and fit inside; the third, at 3, 2, stays out.
    Drag(Pixel(0.7, 1.3), Pixel(1.8, 0.7));
    QCOMPARE(Sim().Selection().size(), size_t{2});
    // Paints at once instead of at the next pass of the event loop, so the selection has been
    // drawn before the press that drags it.
    view->repaint();
    const size_t before = Sim().History().Entries().size();
    Drag(Pixel(1, 1), Pixel(1.5, 1.5));
    // The drag sends two mouse moves, yet the whole of it must be recorded as a single line.
    QCOMPARE(Sim().History().Entries().size(), before + 1);
    double dx = 0, dy = 0;
    // A result of 2 means that the command name matched and both numbers were read; any other line
    // fails here.
    QVERIFY2(std::sscanf(LastLine().toUtf8().constData(), "seln_move x %lf y %lf", &dx, &dy) == 2,
             qPrintable(LastLine()));
    QVERIFY(std::abs(dx - 0.5) < 0.02 && std::abs(dy - 0.5) < 0.02);
    auto* first = static_cast<CMol*>(Sim().FindType("A")->FirstObject());
    // The molecule created first started at 1, 1, so a move by 0.5 in both directions puts it at
    // 1.5, 1.5.
    QVERIFY(std::abs(first->x - 1.5) < 0.02 && std::abs(first->y - 1.5) < 0.02);
  }

  void ctrlZTakesBackAMouseMoveThatEditUndoNamesAndCtrlYMakesItAgain() {
    Sim().RunCommand("objtype mol name A radius 0.1");
    Sim().RunCommand("mol A x 1 y 1 vx 0 vy 0");
    Sim().RunCommand("mol A x 1.5 y 1 vx 0 vy 0");
    Drag(Pixel(0.7, 1.3), Pixel(1.8, 0.7));
    view->repaint();
    const std::string before = Objects(Sim());
    Drag(Pixel(1, 1), Pixel(1.5, 1.5));
    const std::string moved = Objects(Sim());
    QVERIFY(moved != before);

    QMenu* edit = window->EditMenu();
    // The menu is not really opened, so the signal is sent by hand to bring its texts up to date
    // before they are read.
    emit edit->aboutToShow();
    QAction* undo = edit->actions().at(0);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Move 2 Objects"));
    view->setFocus();
    const QString moveLine = LastLine();
    QVERIFY2(moveLine.startsWith("seln_move"), qPrintable(moveLine));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Objects(Sim()), before);
    // The lesson's last change taken back: its line leaves the history.
    QVERIFY2(!LastLine().startsWith("seln_move"), qPrintable(LastLine()));
    emit edit->aboutToShow();
    QCOMPARE(edit->actions().at(1)->text(), QStringLiteral("&Redo Move 2 Objects"));
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Objects(Sim()), moved);
    // Redo must bring back the very line that undo took out, with the same numbers, and not record
    // a new kind of change.
    QCOMPARE(LastLine(), moveLine);
    // Undone once more so that Ctrl+Shift+Z, the second key for redo, has something to make again.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Objects(Sim()), moved);
  }

  void aStudentLessonPlaysItsSliderButTakesNoEditingUntilATeacherUnlocksIt() {
    Sim().RunCommand("objtype mol name A radius 0.1");
    Sim().RunCommand("mol A x 1 y 1 vx 0 vy 0");
    Sim().RunCommand("objtype slider name S");
    Sim().RunCommand(
        "slider S data \"sim:temperature\" xleft 0.5 ytop 2.2 xright 3 ybottom 1.7 scalemin 5 "
        "scalemax 1000");
    // The directory and the lesson in it are removed when this object goes out of scope, so it has
    // to outlive the last read of the file.
    QTemporaryDir dir;
    const QString path = dir.filePath("students.vxw");
    // Saved with this flag set, the file opens again as a student lesson, which is checked below.
    QVERIFY(Sim().SaveScript(path.toStdString(), true));
    QVERIFY(window->OpenDocument(path));
    // Sim, Pixel and Drag all work through these two members. Without the new values the test
    // would go on driving the unlocked document it was saved from.
    document = window->ActiveDocument();
    view = window->ViewOf(document);
    QVERIFY(Sim().StudentLesson());
    QVERIFY(view->parentWidget()->windowTitle().contains("(student lesson)"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are kept to show later that Ctrl+S has left the file untouched.
    const QByteArray saved = file.readAll();
    file.close();

    QMenu* fileMenu = MenuNamed("&File");
    emit fileMenu->aboutToShow();
    QVERIFY(!Item(fileMenu, "&Save")->isEnabled());
    QVERIFY(Item(fileMenu, "Unloc&k Lesson for Editing...")->isEnabled());
    emit window->DrawMenu()->aboutToShow();
    for (QAction* type : window->DrawMenu()->actions()) QVERIFY(!type->isEnabled());
    QVERIFY(!window->Action(MenuCommand::DeleteAll)->isEnabled());
    QVERIFY(!window->Action(MenuCommand::SystemProperties)->isEnabled());
    QVERIFY(window->Action(MenuCommand::RunSimulation)->isEnabled());

    // The mouse neither selects nor moves the molecule; the slider answers.
    const std::string objects = Objects(Sim());
    view->repaint();
    Drag(Pixel(1, 1), Pixel(1.5, 1.5));
    QVERIFY(Sim().Selection().empty());
    QCOMPARE(Objects(Sim()), objects);
    const double temperature = Sim().Params().temperature;
    auto* slider = static_cast<talvex::CSlider*>(Sim().FindType("S")->FirstObject());
    // The knob's edges are used as view pixels directly, without Pixel. This is a reference into
    // the live slider, while onKnob is a copy of its centre, so the end of the drag stays fixed
    // even as the knob moves.
    const talvex::HotSpot& knob = slider->knob;
    const QPoint onKnob((knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2);
    Drag(onKnob, onKnob + QPoint(80, 0));
    QVERIFY(Sim().Params().temperature != temperature);

    // Ctrl+S writes nothing over the lesson; the console takes no typing.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
    file.close();
    emit MenuNamed("&View")->aboutToShow();
    for (QAction* item : MenuNamed("&View")->actions()) {
      // The item is a toggle: triggering it while checked would close the console that the next
      // lines need.
      if (item->text() == "&Command Console" && !item->isChecked()) item->trigger();
    }
    talvex::app::ConsoleView* console = window->ConsoleOf(document);
    QVERIFY(console != nullptr);
    QVERIFY(!console->Entry()->isEnabled());
    // Cut, Copy and Paste would do nothing in a student lesson: they are off.
    console->HistoryPane()->setFocus();
    emit window->EditMenu()->aboutToShow();
    for (const char* edit : {"Cu&t", "&Copy", "&Paste"}) {
      QVERIFY2(!Item(window->EditMenu(), edit)->isEnabled(), edit);
    }
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      window->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/student-lesson.png");
    }

    // Unlocking asks first; No keeps the lock, Yes lifts it.
    {
      MessageBoxAnswerer no(QMessageBox::No);
      Item(fileMenu, "Unloc&k Lesson for Editing...")->trigger();
      // value(0) gives an empty string if no question was asked, so the check then fails cleanly
      // instead of reading past the end of the list.
      QVERIFY(no.texts.value(0).contains("not a security feature"));
    }
    QVERIFY(Sim().StudentLesson());
    {
      MessageBoxAnswerer yes(QMessageBox::Yes);
      Item(fileMenu, "Unloc&k Lesson for Editing...")->trigger();
    }
    QVERIFY(!Sim().StudentLesson());
    QVERIFY(console->Entry()->isEnabled());
    QVERIFY(window->Action(MenuCommand::DeleteAll)->isEnabled());
    // The same drag that changed nothing while the lesson was locked must now change the written
    // objects.
    Drag(Pixel(1, 1), Pixel(1.5, 1.5));
    QVERIFY(Objects(Sim()) != objects);
  }

  // Ctrl+Z in the middle of drawing a wall takes back the drawing, not the
  // change before it, and the release then makes no wall.
  void ctrlZWhileDrawingAWallCancelsTheDrawingOnly() {
    Sim().RunCommand("objtype wall name W");
    // This is the change that a wrong undo would take back, so its value is compared again at the
    // end.
    Sim().RunCommand("temperature 400");
    ChooseToDraw("W");
    view->repaint();
    // Qt delivers window shortcuts to the active window, so the window is made active and the view
    // given the focus before Ctrl+Z is sent.
    QApplication::setActiveWindow(window.get());
    view->setFocus();
    QTest::mousePress(view, Qt::LeftButton, {}, Pixel(0.5, 0.5));
    MoveWithButton(Pixel(1.5, 1.0));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!Sim().Drawing());
    QTest::mouseRelease(view, Qt::LeftButton, {}, Pixel(1.5, 1.0));
    QCOMPARE(Sim().FindType("W")->Objects().size(), size_t{0});
    QCOMPARE(Sim().Params().temperature, 400.0);
  }

  void escDuringADragSubmitsNothing() {
    Sim().RunCommand("objtype monitor name M");
    Sim().RunCommand("monitor M xleft 1 xright 2 ytop 2 ybottom 1");
    Sim().RunCommand("select M 1");
    view->repaint();
    // Counted after the set-up commands, so press, move, Esc and release together must add no
    // line.
    const size_t before = Sim().History().Entries().size();
    QTest::mousePress(view, Qt::LeftButton, {}, Pixel(1.5, 1.5));
    MoveWithButton(Pixel(2.5, 1.5));
    // Esc comes while the button is still down; the release after it must not finish the move.
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::mouseRelease(view, Qt::LeftButton, {}, Pixel(2.5, 1.5));
    QCOMPARE(Sim().History().Entries().size(), before);
  }

  void oneClickOnThreeOverlappingMoleculesOpensResolveAndOneLineKeepsOne() {
    Sim().RunCommand("objtype mol name A radius 0.2");
    for (const char* at : {"x 1 y 1", "x 1.1 y 1", "x 1 y 1.1"}) {
      Sim().RunCommand(std::string("mol A ") + at + " vx 0 vy 0");
    }
    bool shown = false;
    QTimer::singleShot(100, [&shown] {
      auto* list = QApplication::activeModalWidget()->findChild<QListWidget*>("ResolveList");
      if (list == nullptr) return;
      shown = list->count() == 3;
      // Row 1 is the second line of the list, which belongs to the molecule with id 2. The click
      // on the line makes the choice; the dialog is closed afterwards without a button.
      const QRect line = list->visualItemRect(list->item(1));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
      QApplication::activeModalWidget()->close();
    });
    // The point is about 0.07 from each of the three centres, well within the radius of 0.2, so
    // the click hits all three.
    QTest::mouseClick(view, Qt::LeftButton, {}, Pixel(1.05, 1.05));
    QVERIFY(shown);
    QCOMPARE(Sim().Selection().size(), size_t{1});
    QCOMPARE(Sim().Selection()[0]->Id(), 2L);
  }

  // A field never offers what its keyword would clip: the molecule type's
  // limits are its table's rows (mass 1..1000 amu, radius 0.01..0.5 nm,
  // formation energy -300..300 kJ/mol).
  void theMoleculeTypeDialogOffersOnlyWhatItsKeywordsAccept() {
    // They start at 0, so if the dialog does not open in time the comparisons with 1000, 0.5 and
    // -300 fail.
    double massMax = 0, radiusMax = 0, energyMin = 0;
    QTimer::singleShot(100, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) return;
      for (const QDoubleSpinBox* field : dialog->findChildren<QDoubleSpinBox*>()) {
        // The fields are recognised by the values a new molecule type proposes: mass 20, radius
        // 0.07 and formation energy 0. If those proposals change, these tests for the value must
        // change with them.
        if (field->value() == 20) massMax = field->maximum();
        if (field->value() == 0.07) radiusMax = field->maximum();
        if (field->value() == 0) energyMin = field->minimum();
      }
      qobject_cast<QDialog*>(dialog)->reject();
    });
    // Returns after the dialog has been closed. As the timer rejects it, no type may have been
    // made.
    talvex::NewTypeOf(Sim(), talvex::kMolecule);
    QCOMPARE(massMax, 1000.0);
    QCOMPARE(radiusMax, 0.5);
    QCOMPARE(energyMin, -300.0);
    QCOMPARE(Sim().TypeCount(), 0);
  }

  void newTypeDialogsSubmitTheirLineOnOkAndNothingOnCancel() {
    const struct {
      const char* menuItem;
      const char* typed;  // replaces the proposed name; empty keeps it
      const char* line;
    } cases[] = {
        {"Molecule", "neon",
         "objtype mol name \"neon\" mass 20 radius 0.07 form_energy 0 linethick 0.2 fillred 255 "
         "fillgreen 0 fillblue 255 linered 0 linegreen 0 lineblue 255"},
        {"Wall", "",
         "objtype wall name \"wall1\" linethick 2 system_thermal thermal linered 0 linegreen 0 "
         "lineblue 255"},
        {"Piston", "lid",
         "objtype piston name \"lid\" walltype \"wall1\" vertical mass 500 const_press 0.1 "
         "damp_const 0"},
        {"Textbox", "say \"hi\"", "objtype textbox name \"say hi\" font \"Arial\" size 16"},
        {"Monitor", "",
         "objtype monitor name \"monitor1\" hatch 0 label 1 linethick 2 red 255 "
         "green 0 blue 0"},
        {"Graph", "", "objtype graph name \"graph1\""},
    };
    // The order of the rows matters: the piston's expected line names "wall1", the type made by
    // the wall row before it. The textbox row shows that quotes are dropped from a name, as say
    // "hi" is recorded as "say hi".
    for (const auto& c : cases) {
      // Cancel is tried first and must add no line, then OK must add exactly one. The names
      // expected on OK, such as "wall1", also show that the cancelled try used none up.
      for (const bool ok : {false, true}) {
        const size_t before = Sim().History().Entries().size();
        // Capturing the row by reference is fine because the timer fires inside TriggerNewType,
        // while the row is still in scope.
        QTimer::singleShot(100, [&c, ok] {
          QWidget* dialog = QApplication::activeModalWidget();
          if (dialog == nullptr) return;
          if (ok && *c.typed != 0) {
            auto* name = dialog->findChild<QLineEdit*>("name");
            // Selecting the whole text first makes the typing replace the proposed name instead of
            // adding to it.
            name->selectAll();
            QTest::keyClicks(name, QString::fromUtf8(c.typed));
          }
          if (ok && !qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
            dialog->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/type-" + c.menuItem +
                                ".png");
          }
          for (auto* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->text().remove('&') == (ok ? "OK" : "Cancel")) {
              QTest::mouseClick(button, Qt::LeftButton);
            }
          }
        });
        TriggerNewType(c.menuItem);
        QCOMPARE(Sim().History().Entries().size(), before + (ok ? 1 : 0));
        if (ok) QCOMPARE(LastLine(), QString::fromUtf8(c.line));
      }
    }
  }

  void aWorldOfEveryKindBuiltWithTheMouseReopensAsBuilt() {
    DialogDriver dialogs;
    const auto ok = [](QWidget* d) { Press(d, "OK"); };
    // The types, through New Type Of with their proposed names.
    for (const char* kind :
         {"Molecule", "Wall", "Piston", "Textbox", "Monitor", "Graph", "Slider"}) {
      // Two kinds of title occur: "Graph Type Properties" for Graph and Slider, and "Edit Wall
      // Type Properties" and the like for the rest. A wrong title would leave the dialog open and
      // the test waiting.
      const bool nameOnly = QString(kind) == "Graph" || QString(kind) == "Slider";
      dialogs.Expect((nameOnly ? QString() : QString("Edit ")) + kind + " Type Properties", ok);
      TriggerNewType(kind);
    }
    QCOMPARE(Sim().TypeCount(), 7);
    // With the grid off the ends of the drags below are not snapped.
    Sim().RunCommand("grid_on 0");

    dialogs.Expect("Draw Molecules", [](QWidget* d) {
      // A fixed speed goes as high as the molecule's line takes it.
      for (auto* field : d->findChildren<QDoubleSpinBox*>()) {
        if (field->suffix() == " m/s") QCOMPARE(field->maximum(), 10000.0);
      }
      Press(d, "Start Drawing");
    });
    ChooseToDraw("molecule1", false);
    // The click makes one molecule and the drag below fills an area, which is why more than 3 are
    // expected at the end.
    QTest::mouseClick(view, Qt::LeftButton, {}, Pixel(0.5, 0.6));
    Drag(Pixel(0.3, 1.2), Pixel(1.0, 0.8));
    // Drawing molecules stays armed after a click or a drag, so Esc ends it before the next type
    // is chosen.
    QTest::keyClick(view, Qt::Key_Escape);

    ChooseToDraw("wall1", false);
    Drag(Pixel(0.1, 0.4), Pixel(3.6, 0.4));
    QTest::keyClick(view, Qt::Key_Escape);

    dialogs.Expect("Specify Piston Rest Position", [](QWidget* d) { Press(d, "Same As Current"); });
    ChooseToDraw("piston1", false);
    Drag(Pixel(1.5, 2.3), Pixel(2.0, 2.1));

    // The textbox asks for its text as soon as its type is chosen and is placed by a click
    // afterwards, so its dialog is expected before ChooseToDraw.
    dialogs.Expect("Edit Textbox", [](QWidget* d) {
      QTest::keyClicks(d->findChild<QPlainTextEdit*>("text"), "Gas at $sim:temperature$ K");
      Press(d, "OK");
    });
    ChooseToDraw("textbox1", false);
    QTest::mouseClick(view, Qt::LeftButton, {}, Pixel(0.2, 2.4));

    dialogs.Expect("Edit Control Settings for One Monitor", ok);
    ChooseToDraw("monitor1", false);
    Drag(Pixel(0.2, 1.9), Pixel(1.2, 1.3));

    dialogs.Expect("Graph Properties", ok);
    ChooseToDraw("graph1", false);
    Drag(Pixel(2.2, 2.3), Pixel(3.6, 1.2));

    bool unitsInSight = false;
    dialogs.Expect("Slider Properties", [&unitsInSight](QWidget* d) {
      // The chooser opens inside this dialog: answer it from there.
      QTimer::singleShot(100, [&unitsInSight] {
        QWidget* chooser = QApplication::activeModalWidget();
        if (chooser == nullptr) return;
        if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
          chooser->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") +
                               "/dialog-select-numerical-quantity.png");
        }
        auto* list = chooser->findChild<QTreeWidget*>("QuantityList");
        // The Units column ends inside the list, with no scrolling sideways.
        const QHeaderView* header = list->header();
        // Columns count from 0, so this is the third. Its left edge plus its width gives its right
        // edge: at 300 with a width of 60 it ends at 360 and would fit a list 400 wide.
        unitsInSight = header->sectionViewportPosition(2) + header->sectionSize(2) <=
                           list->viewport()->width() &&
                       !list->horizontalScrollBar()->isVisible();
        const auto found = list->findItems("sim:gravity", Qt::MatchExactly);
        if (!found.isEmpty()) list->setCurrentItem(found.first());
        Press(chooser, "OK");
      });
      // This call returns once the chooser is closed, so the timer that answers the chooser must
      // already be running. The OK after it then confirms the slider with the chosen quantity.
      Press(d, "Select Quantity to Control...");
      Press(d, "OK");
    });
    ChooseToDraw("slider1", false);
    Drag(Pixel(2.2, 1.0), Pixel(3.6, 0.6));
    // Gives dialogs still to come up to 10 seconds; the counts below make sense once they have all
    // been answered.
    QVERIFY(WaitFor([&] { return dialogs.Done(); }, 10000));
    QVERIFY2(unitsInSight, "the chooser's Units column is in sight");

    // Every kind made, each by one recorded line.
    std::map<std::string, int> counts;
    for (int index = 0; index < Sim().TypeCount(); ++index) {
      counts[Sim().TypeAt(index)->Name()] = static_cast<int>(Sim().TypeAt(index)->Objects().size());
    }
    QVERIFY(counts["molecule1"] > 3);
    for (const char* one : {"wall1", "piston1", "textbox1", "monitor1", "graph1", "slider1"}) {
      QVERIFY2(counts[one] == 1, one);
    }
    // The slider was drawn last, so the last line of the history is its own and must name the
    // quantity picked in the chooser.
    QVERIFY(LastLine().contains("data \"sim:gravity\""));
    if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
      view->repaint();
      view->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/built-with-mouse.png");
    }

    // Saved and opened again, the same objects with the same ids.
    QTemporaryDir dir;
    const QString path = dir.filePath("built.vxw");
    QVERIFY(document->Save(path));
    // Taken from the document that was built, which stays open beside the reopened one, so the two
    // worlds can be compared as text.
    const std::string before = Objects(Sim());
    QVERIFY(window->OpenDocument(path));
    Document* reopened = window->ActiveDocument();
    QVERIFY(reopened != document);
    QCOMPARE(QString::fromStdString(Objects(reopened->Sim())), QString::fromStdString(before));
  }

  void aDoubleClickOpensTheObjectsPropertiesAndEmptySpaceOpensNothing() {
    for (const char* line :
         {"objtype mol name A radius 0.15", "mol A x 0.6 y 0.6 vx 100 vy 0", "objtype wall name W",
          "wall W x1 0.2 y1 2.3 x2 3.5 y2 2.3", "objtype piston name P walltype W vertical",
          "piston P xleft 1.5 ytop 2.1 xright 2.5 ybottom 1.9 xlrest 1.5 ytrest 2.1",
          "objtype monitor name M fixer", "monitor M xleft 2.6 xright 3.5 ytop 1.5 ybottom 0.5"}) {
      Sim().RunCommand(line);
    }
    DialogDriver dialogs;
    const struct {
      QPointF at;
      const char* title;
    } cases[] = {{{0.6, 0.6}, "Molecule Properties"},
                 {{0.5, 2.3}, "Wall Properties"},
                 {{2.0, 2.0}, "Piston Properties"},
                 {{2.6, 1.0}, "Edit Control Settings for One Monitor"}};
    // The points are chosen to hit their object: the molecule's centre, a spot on the wall's line,
    // the middle of the piston, and the monitor's left edge at x 2.6, halfway up.
    for (const auto& c : cases) {
      bool opened = false;
      dialogs.Expect(c.title, [&opened](QWidget* d) {
        opened = true;
        Press(d, "Cancel");
      });
      QTest::mouseDClick(view, Qt::LeftButton, {}, Pixel(c.at.x(), c.at.y()));
      // The wait keeps opened alive until the handler that holds a reference to it has run.
      QVERIFY2(WaitFor([&] { return opened; }, 10000), c.title);
    }
    // Enter in a field of the monitor's dialog is OK, not its Type Properties.
    bool acceptedByEnter = false;
    dialogs.Expect("Edit Control Settings for One Monitor", [&acceptedByEnter](QWidget* d) {
      auto* dialog = qobject_cast<QDialog*>(d);
      QDoubleSpinBox* field = nullptr;
      for (QDoubleSpinBox* candidate : d->findChildren<QDoubleSpinBox*>()) {
        // Takes the first field that is enabled, since a disabled one could not receive the Enter
        // key.
        if (candidate->isEnabled() && field == nullptr) field = candidate;
      }
      field->setFocus();
      QObject::connect(dialog, &QDialog::accepted, dialog, [&] { acceptedByEnter = true; });
      // Had Enter opened Type Properties, its dialog would be the modal one then.
      // The timer dies with the dialog: fired late on a busy machine, it must
      // not close the next test step's dialog.
      QTimer::singleShot(300, dialog, [dialog] {
        QWidget* other = QApplication::activeModalWidget();
        if (other != nullptr && other != dialog) qobject_cast<QDialog*>(other)->reject();
        // If Enter did nothing, the dialog is rejected here, so the test fails at the check below
        // instead of hanging.
        if (dialog->isVisible()) dialog->reject();
      });
      QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::mouseDClick(view, Qt::LeftButton, {}, Pixel(2.6, 1.0));
    QVERIFY(WaitFor([&] { return dialogs.Done(); }, 10000));
    // Lets the 300 ms timer started in the handler run out before the next dialog is expected.
    QTest::qWait(300);
    QVERIFY2(acceptedByEnter, "Enter confirmed the dialog");
    // Molecule Properties' OK records the edited molecule.
    dialogs.Expect("Molecule Properties", [](QWidget* d) {
      const auto fields = d->findChildren<QDoubleSpinBox*>();
      fields[0]->setValue(1.25);  // x
      Press(d, "OK");
    });
    QTest::mouseDClick(view, Qt::LeftButton, {}, Pixel(0.6, 0.6));
    QVERIFY(WaitFor([&] { return dialogs.Done(); }, 10000));
    // Just x was edited, so y must still be the 0.6 the molecule was made with.
    QVERIFY2(LastLine().startsWith("change mol \"A\" id 1 x 1.25 y 0.6"), qPrintable(LastLine()));
    // Empty space: nothing opens, nothing is recorded.
    const size_t before = Sim().History().Entries().size();
    // A gap between the objects: the molecule ends at x 0.75, the piston begins at x 1.5 and the
    // monitor at 2.6, while the wall runs at y 2.3.
    QTest::mouseDClick(view, Qt::LeftButton, {}, Pixel(1.2, 1.4));
    QTest::qWait(100);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(Sim().Selection().empty());
    QCOMPARE(Sim().History().Entries().size(), before + 1);  // the click's seln_reset
  }

  void deleteObjectTypesDeletesTheSelectedTypesAndRefillsItsList() {
    for (const char* line : {"objtype mol name A", "objtype mol name B", "objtype mol name C",
                             "objtype wall name W", "objtype textbox name T"}) {
      Sim().RunCommand(line);
    }
    QStringList remaining;
    bool buttonOffAfter = false;
    QTimer::singleShot(100, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      auto* list = dialog->findChild<QListWidget*>("TypeList");
      QPushButton* remove = nullptr;
      for (auto* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == "Delete Selection") remove = button;
      }
      QVERIFY(remove != nullptr && !remove->isEnabled());
      // Rows 0, 2 and 3 are A, C and W. Ctrl adds each click to the selection, and B and T are
      // what must remain.
      for (const int row : {0, 2, 3}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(row)).center());
      }
      QVERIFY(remove->isEnabled());
      if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
        dialog->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") +
                            "/dialog-delete-object-types.png");
      }
      QTest::mouseClick(remove, Qt::LeftButton);
      // Read from the open dialog after the deletion, so this tests that the list was refilled and
      // not merely that the types are gone.
      for (int row = 0; row < list->count(); ++row) remaining << list->item(row)->text();
      buttonOffAfter = !remove->isEnabled();
      Press(dialog, "Close");
    });
    // Returns when the handler has pressed Close, so the results it collected are ready to
    // compare.
    window->Action(MenuCommand::DeleteType)->trigger();
    QCOMPARE(remaining, QStringList({"B", "T"}));
    QVERIFY(buttonOffAfter);
    QCOMPARE(Sim().TypeCount(), 2);
  }

 private:
  // Every object's type, id and position as written, one per line.
  static std::string Objects(CSim& sim) {
    // The text follows the order of the types and of the objects within them, so comparing two
    // results also notices a changed order, a missing object or a new id.
    std::string all;
    for (int index = 0; index < sim.TypeCount(); ++index) {
      for (talvex::CSimObject* object : sim.TypeAt(index)->Objects()) {
        // A new string for each object, so no text of the one before can remain in it.
        std::string params;
        object->WriteParams(params);
        all += sim.TypeAt(index)->Name() + " " + params + "\n";
      }
    }
    return all;
  }

  void TriggerNewType(const QString& kind) {
    // Brings the actions up to date first, since the menu is read here without being opened.
    window->UpdateActions();
    for (QAction* item : window->ObjectMenu()->actions()) {
      if (item->menu() == nullptr || item->text() != "&New Type Of") continue;
      for (QAction* entry : item->menu()->actions()) {
        // Triggering an entry opens the type's dialog, so the caller must have arranged its answer
        // beforehand. A kind that is not in the menu does nothing here and shows up in the
        // caller's checks.
        if (entry->text() == kind) entry->trigger();
      }
    }
  }

  // Looks the simulation up through document on each call, so assigning another document redirects
  // the other helpers as well.
  CSim& Sim() { return document->Sim(); }
  QMenu* MenuNamed(const QString& text) {
    // The text has to match with its mnemonic mark, as in "&File". The result is null if the menu
    // bar has no such menu.
    for (QAction* action : window->menuBar()->actions()) {
      if (action->text() == text) return action->menu();
    }
    return nullptr;
  }
  static QAction* Item(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
      if (action->text() == text) return action;
    }
    // Ends the whole test program with the name of the missing item, so callers can use the result
    // without a null check.
    qFatal("no menu item %s", qPrintable(text));
  }
  // The history must hold at least one line, as back() has no meaning on an empty list.
  QString LastLine() { return QString::fromStdString(Sim().History().Entries().back().text); }

  // The view pixel of a world point.
  QPoint Pixel(double x, double y) {
    // Nothing is drawn on this single-pixel image; it is there because the canvas needs a target.
    // The canvas then turns view units into pixels at the view's own resolution, after the mapping
    // has turned the world point into view units.
    QImage scratch(1, 1, QImage::Format_RGB32);
    const talvex::app::QtCanvas canvas(&scratch, SimView::PixelsPerInch());
    const talvex::LogicalPoint p = canvas.ToDevice(Sim().Mapping().ToView(x, y));
    return {p.x, p.y};
  }

  void MoveWithButton(const QPoint& to) {
    // The first button argument is the one that changed, which is none for a move; the second is
    // the set held down, which makes this a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }
  void Drag(const QPoint& from, const QPoint& to) {
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    // A stop halfway, rounded to whole pixels, gives the view a move in between before the one to
    // the end point, as a real drag would.
    MoveWithButton((from + to) / 2);
    MoveWithButton(to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
  }

  // Object > Draw > the type, answering Draw Molecules with Start Drawing.
  void ChooseToDraw(const QString& typeName, bool answerDrawMolecules = true) {
    QMenu* draw = window->DrawMenu();
    // Sent by hand because the menu is not really opened; types made a moment ago by RunCommand
    // are then in the list.
    emit draw->aboutToShow();
    for (QAction* item : draw->actions()) {
      if (item->text() != typeName) continue;
      // Must come before the trigger, which does not return until the dialog is closed.
      if (answerDrawMolecules) ClickInNextDialog("Start Drawing");
      item->trigger();
      return;
    }
    // Marks the test as failed and leaves this helper; the code that called it runs on.
    QFAIL("type not in the Draw menu");
  }

  std::unique_ptr<MainWindow> window;
  // Set by init for each test, and set again within a test that goes on with another document;
  // view must then be changed along with it.
  Document* document = nullptr;
  SimView* view = nullptr;
};

// Supplies the main function that runs the slots. The moc file has to be included below the class
// because a class with Q_OBJECT is defined here in a source file and not in a header.
QTEST_MAIN(MouseEditingTest)
#include "mouse_editing_test.moc"
