// The simulation view's mouse: hot spots, drawing, trackers and selection,
// driven with device points through the recording canvas.
#include "engine/view_mouse.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/click_selection.h"
#include "engine/object_handle.h"
#include "engine/world_dialog_values.h"
#include "engine/world_view.h"
#include "objects/molecule.h"
#include "objects/monitor.h"
#include "objects/piston.h"
#include "objects/slider.h"
#include "objects/wall.h"
#include "platform/recording_canvas.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// Fixture for the mouse tests. World points in nm become device pixels through At, go to the
// ViewMouse as press, move and release, and the outcome is read back from the objects, the
// selection or the recorded entries. Tests call NewEntries just before the gesture and drop the
// result, so that setup lines are not counted as the gesture's own.
class ViewMouseTest : public testing::TestWorld {
 protected:
  // The view is 400 by 225 units, so it shows 4 by 2.25 nm and one pixel is 0.01 nm. A coordinate
  // that came from a mouse point can be off by that much, hence the tolerances of 0.01 and 0.011
  // in the tests.
  ViewMouseTest() {
    // 100 logical units (= device pixels here) per nm.
    sim->SetViewRect(ViewRect{0, -225, 400, 0});
    // With the grid off, a dragged point lands where the mouse put it. Tests about snapping turn
    // it on themselves and choose the grid size.
    Run("grid_on 0");
  }
  // The device pixel of a world point.
  MouseInput At(double x, double y, bool shift = false) const {
    const LogicalPoint p = view.ToDevice(sim->Mapping().ToView(x, y));
    return {p.x, p.y, shift, false};
  }
  // The canvas is thrown away; the call is for what DrawWorld does to the world's objects. Tests
  // run it before they read a tracker's handles or a slider's knob, and again after objects were
  // made anew.
  void Paint() {
    RecordingCanvas canvas;
    DrawWorld(*sim, canvas);
  }
  // Press at one world point, move through to another and release there.
  void Drag(double x1, double y1, double x2, double y2) {
    Paint();
    mouse.Press(view, At(x1, y1));
    // The stop halfway gives the drag an intermediate position, so a result built up wrongly from
    // move to move would show at the end.
    mouse.Move(view, At((x1 + x2) / 2, (y1 + y2) / 2));
    mouse.Move(view, At(x2, y2));
    mouse.Release(view, At(x2, y2));
  }
  // Press and release on the same pixel with no move between, which sets a click apart from a
  // drag. It does not paint first.
  void Click(double x, double y, bool shift = false) {
    mouse.Press(view, At(x, y, shift));
    mouse.Release(view, At(x, y, shift));
  }
  // Ids only, in the selection's order and without the type, so it tells objects apart only where
  // the selected ones share a type.
  std::vector<long> SelectedIds() const {
    std::vector<long> ids;
    for (const CSimObject* object : sim->Selection()) ids.push_back(object->Id());
    return ids;
  }
  // Commands only (the console's messages left out).
  std::vector<std::string> NewCommands() {
    std::vector<std::string> commands;
    for (const std::string& entry : NewEntries()) {
      // rfind with position 0 can match only at the start, so it is a prefix test: a command with
      // "! " further inside is kept. The messages skipped here are consumed as well, so a test
      // that cares about them must use NewEntries instead.
      if (entry.rfind("! ", 0) != 0) commands.push_back(entry);
    }
    return commands;
  }

  RecordingCanvas view;
  // Bound to the simulation when the fixture is built, so the base class must already have made
  // sim by then.
  ViewMouse mouse{*sim};
};

TEST_F(ViewMouseTest, AClickWithAMoleculeTypeArmedMakesOneMoleculeAndStaysArmed) {
  Run("objtype mol name A radius 0.1");
  // Hands the dialog's proposed values back unchanged. It must be in place before the type is
  // chosen, because choosing a molecule type asks for these values.
  host.Answer<DrawMoleculesValues>([](const DrawMoleculesValues& v) { return std::optional(v); });
  ASSERT_TRUE(sim->ChooseCreateType(0));
  NewEntries();
  Click(1, 1);
  const auto commands = NewCommands();
  ASSERT_EQ(commands.size(), 1u);
  // The click's pixel, in nm.
  double x = 0, y = 0;
  // The position is parsed rather than compared as text, since it comes from a pixel and need not
  // be exactly 1. A result of 2 means both numbers were read.
  ASSERT_EQ(std::sscanf(commands[0].c_str(), "mol \"A\" x %lf y %lf", &x, &y), 2) << commands[0];
  EXPECT_NEAR(x, 1, 0.01);
  EXPECT_NEAR(y, 1, 0.01);
  EXPECT_NE(commands[0].find(" speed_sys_thermal direction_random"), std::string::npos);
  EXPECT_EQ(sim->Creation().state, CreateState::Armed);
}

TEST_F(ViewMouseTest, TwoClicksDrawAWallSnappedToTheGridAndTheNextWallCanFollow) {
  Run({"objtype wall name W", "gridsize 0.5", "grid_on 1"});
  ASSERT_TRUE(sim->ChooseCreateType(0));
  NewEntries();
  // With a grid of 0.5, the start (0.52, 0.48) snaps to (0.5, 0.5) and the end (1.97, 1.04) to (2,
  // 1). The point passed on the way must leave no trace in the command.
  mouse.Press(view, At(0.52, 0.48));
  mouse.Move(view, At(1.3, 0.9));
  mouse.Move(view, At(1.97, 1.04));
  mouse.Release(view, At(1.97, 1.04));
  const auto commands = NewCommands();
  ASSERT_EQ(commands.size(), 1u);
  // Only the beginning is compared, so whatever the command says after the end points is left
  // open.
  EXPECT_EQ(commands[0].rfind("wall \"W\" x1 0.5 y1 0.5 x2 2 y2 1", 0), 0u) << commands[0];
  EXPECT_EQ(sim->Creation().state, CreateState::Armed);
}

// Undo in the middle of drawing a wall takes back the drawing, and nothing
// else: the change before it stays, and no wall is made on release.
TEST_F(ViewMouseTest, UndoWhileDrawingAWallCancelsTheDrawingOnly) {
  Run({"objtype wall name W", "temperature 400"});
  ASSERT_TRUE(sim->ChooseCreateType(0));
  NewEntries();
  mouse.Press(view, At(0.5, 0.5));
  mouse.Move(view, At(1.3, 0.9));
  ASSERT_TRUE(sim->Drawing());
  EXPECT_TRUE(sim->CanUndo());
  EXPECT_TRUE(sim->Undo());
  EXPECT_FALSE(sim->Drawing());
  // The button is still down after the undo, so the rest of the gesture arrives anyway and must
  // not start or finish a wall.
  mouse.Move(view, At(1.9, 1.0));
  mouse.Release(view, At(1.9, 1.0));
  EXPECT_TRUE(NewCommands().empty());
  EXPECT_EQ(sim->FindType("W")->Objects().size(), 0u);
  EXPECT_DOUBLE_EQ(sim->Params().temperature, 400);
  // Not drawing, Undo takes back the change before.
  EXPECT_TRUE(sim->Undo());
  // The first undo was spent on the drawing, so this second one reaches the temperature line.
  EXPECT_NE(sim->Params().temperature, 400);
}

// The view's keys: Esc ends the drawing with nothing made and nothing sent
// to the lesson; Del deletes the selection; other keys reach the lesson.
TEST_F(ViewMouseTest, EscEndsTheDrawingAndDelDeletesTheSelection) {
  Run({"objtype wall name W", "wall W x1 0.5 y1 0.5 x2 2 y2 0.5"});
  ASSERT_TRUE(sim->ChooseCreateType(0));
  mouse.Press(view, At(1, 1.5));
  mouse.Move(view, At(1.5, 1.8));
  NewEntries();
  mouse.KeyPress(ViewMouse::Key::Escape, 27);
  EXPECT_FALSE(sim->Drawing());
  EXPECT_EQ(sim->Creation().state, CreateState::Idle);
  // The release that follows Esc belongs to a drawing that no longer exists and must record no
  // command.
  mouse.Release(view, At(1.5, 1.8));
  EXPECT_TRUE(NewCommands().empty());
  Run("select W 1");
  NewEntries();
  mouse.KeyPress(ViewMouse::Key::Delete, 0);
  EXPECT_EQ(NewCommands(), std::vector<std::string>{"seln_delete"});
  EXPECT_EQ(sim->ObjectCount(), 0);
}

TEST_F(ViewMouseTest, DraggingTheMiddleOfAMonitorWithTheGridOnLandsOnGridPoints) {
  Run({"objtype monitor name M", "monitor M xleft 1 xright 2 ytop 2 ybottom 1", "select M 1",
       "gridsize 0.25", "grid_on 1"});
  NewEntries();
  // The drag is 0.43 right and 0.12 down. On a grid of 0.25 that becomes 0.5 and 0, so xleft goes
  // from 1 to 1.5, the top and bottom stay, and the monitor keeps its size of 1 by 1.
  Drag(1.5, 1.5, 1.93, 1.38);
  const auto* monitor = Object<CMonitor>("M", 1);
  EXPECT_DOUBLE_EQ(monitor->xleft, 1.5);
  EXPECT_DOUBLE_EQ(monitor->xright, 2.5);
  EXPECT_DOUBLE_EQ(monitor->ytop, 2);
  EXPECT_DOUBLE_EQ(monitor->ybottom, 1);
  EXPECT_EQ(NewCommands().size(), 1u);
}

TEST_F(ViewMouseTest, ThreeSelectedObjectsMoveTogetherWithOneSelnMove) {
  Run({"objtype mol name A radius 0.1", "mol A x 1 y 1 vx 0 vy 0", "mol A x 2 y 1 vx 0 vy 0",
       "objtype wall name W", "wall W x1 0.5 y1 2 x2 3 y2 2", "select A 1", "select A 2",
       "select W 1"});
  NewEntries();
  Paint();
  // The press is on the first molecule; the second molecule and the wall take part only because
  // they are selected too.
  mouse.Press(view, At(1, 1));
  mouse.Move(view, At(1.2, 1.1));
  // The other selected objects' outlines follow while dragging.
  const Tracker* wallTracker = Object<CWall>("W", 1)->GetTracker();
  ASSERT_TRUE(wallTracker->Dragging());
  // The mouse has gone from x 1 to 1.2, which is 0.2 nm or 20 pixels, and the wall's outline must
  // have shifted by the same amount although the mouse never touched it.
  EXPECT_EQ(wallTracker->DragRect().left - wallTracker->DragStart().left, 20);
  mouse.Move(view, At(1.5, 1.25));
  mouse.Release(view, At(1.5, 1.25));
  const auto commands = NewCommands();
  ASSERT_EQ(commands.size(), 1u);
  // The offset is measured from the press at (1, 1) to the release at (1.5, 1.25), not from the
  // last move, and one line carries it for all three objects.
  EXPECT_EQ(commands[0], "seln_move x 0.5 y 0.25");
  EXPECT_NEAR(Object<CMol>("A", 2)->x, 2.5, 1e-9);
  EXPECT_NEAR(Object<CWall>("W", 1)->y1, 2.25, 1e-9);
}

TEST_F(ViewMouseTest, AGroupDragWithTheGridOnMovesByWholeGridSteps) {
  Run({"objtype monitor name M", "monitor M xleft 1 xright 2 ytop 2 ybottom 1",
       "monitor M xleft 2.5 xright 3 ytop 2 ybottom 1.5", "select M 1", "select M 2",
       "gridsize 0.25", "grid_on 1"});
  NewEntries();
  // The offset of (0.61, -0.36) is 2.44 and -1.44 grid steps, which round to 2 and -1, so the
  // group moves by (0.5, -0.25). The second monitor's xleft goes from 2.5 to 3.
  Drag(1, 1.5, 1.61, 1.14);
  const auto commands = NewCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "seln_move x 0.5 y -0.25");
  EXPECT_DOUBLE_EQ(Object<CMonitor>("M", 2)->xleft, 3);
}

TEST_F(ViewMouseTest, EscDuringADragRestoresItAndSubmitsNothing) {
  Run({"objtype monitor name M", "monitor M xleft 1 xright 2 ytop 2 ybottom 1", "select M 1"});
  NewEntries();
  Paint();
  mouse.Press(view, At(1.5, 1.5));
  mouse.Move(view, At(2.5, 1.7));
  // Cancel returns true because there was a drag to end. The release after it must then do
  // nothing.
  EXPECT_TRUE(mouse.Cancel());
  mouse.Release(view, At(2.5, 1.7));
  EXPECT_TRUE(NewEntries().empty());
  EXPECT_DOUBLE_EQ(Object<CMonitor>("M", 1)->xleft, 1);
}

TEST_F(ViewMouseTest, ADragThatEndsWhereItStartedSubmitsNothing) {
  Run({"objtype monitor name M", "monitor M xleft 1 xright 2 ytop 2 ybottom 1", "select M 1"});
  NewEntries();
  Drag(1.5, 1.5, 1.5, 1.5);
  // NewEntries rather than NewCommands, so that a message would fail the test as well as a move by
  // zero.
  EXPECT_TRUE(NewEntries().empty());
}

TEST_F(ViewMouseTest, AWallsEndIsDraggedOnItsOwn) {
  Run({"objtype wall name W", "wall W x1 1 y1 1 x2 3 y2 1", "select W 1"});
  NewEntries();
  Drag(3, 1, 3, 2);
  const auto* wall = Object<CWall>("W", 1);
  // The end that was not dragged is compared exactly, since it must not pass through pixels and
  // back; the dragged end may be off by a pixel.
  EXPECT_DOUBLE_EQ(wall->x1, 1);
  EXPECT_DOUBLE_EQ(wall->y1, 1);
  EXPECT_NEAR(wall->x2, 3, 0.011);
  EXPECT_NEAR(wall->y2, 2, 0.011);
}

TEST_F(ViewMouseTest, AMonitorSnappedToNoWidthIsRefusedAndKeepsItsSize) {
  Run({"objtype monitor name M", "monitor M xleft 1 xright 2 ytop 2 ybottom 1", "select M 1",
       "gridsize 1", "grid_on 1"});
  NewEntries();
  Paint();
  // The right edge's handle dragged near the left edge snaps onto it.
  const Tracker* tracker = Object<CMonitor>("M", 1)->GetTracker();
  const DeviceRect handle = tracker->Handle(5);
  // Two pixels in from the handle's corner, so that the press falls inside the handle and not on
  // its border.
  mouse.Press(view, {handle.left + 2, handle.top + 2});
  // On a grid of 1, x 1.2 snaps to 1, which is also xleft, so the width would be 0.
  mouse.Move(view, At(1.2, 1.5));
  mouse.Release(view, At(1.2, 1.5));
  const auto entries = NewEntries();
  // The one entry is the message of the refusal. The area is checked too because it is derived
  // from the edges and must not change when they are kept.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("! ", 0), 0u);
  EXPECT_DOUBLE_EQ(Object<CMonitor>("M", 1)->xright, 2);
  EXPECT_DOUBLE_EQ(Object<CMonitor>("M", 1)->area, 1);
}

// A piston has two rectangles of one shared size: its own, from (1, 2) to (2, 1.5), and the one at
// its rest position, from (2.5, 2.2) to (3.5, 1.7). They do not overlap, so a press inside one
// cannot be taken for the other.
class PistonDrag : public ViewMouseTest {
 protected:
  PistonDrag() {
    Run({"objtype wall name W", "objtype piston name P walltype W vertical mass 100",
         "piston P xleft 1 ytop 2 xright 2 ybottom 1.5 xlrest 2.5 ytrest 2.2", "select P 1"});
    NewEntries();
  }
  CPiston* Piston() { return Object<CPiston>("P", 1); }
};

TEST_F(PistonDrag, MovingTheRestRectangleAnsweredNoMovesOnlyTheRestPosition) {
  // The answer is queued before the drag because the question comes up while the drag is being
  // finished. The rest position then moves by (0.2, -0.1), from (2.5, 2.2) to (2.7, 2.1).
  host.QueueAnswer(MessageAnswer::No);
  Drag(3, 2, 3.2, 1.9);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_NE(host.Messages()[0].find("rest position rectangle"), std::string::npos);
  EXPECT_DOUBLE_EQ(Piston()->xleft, 1);
  EXPECT_DOUBLE_EQ(Piston()->ytop, 2);
  EXPECT_NEAR(Piston()->xlrest, 2.7, 0.011);
  EXPECT_NEAR(Piston()->ytrest, 2.1, 0.011);
}

TEST_F(PistonDrag, MovingThePistonAnsweredYesMovesBothAndCancelMovesNothing) {
  host.QueueAnswer(MessageAnswer::Cancel);
  Drag(1.5, 1.75, 1.5, 1.25);
  EXPECT_TRUE(NewCommands().empty());
  // The cancelled drag left the piston in place, so the same press point hits it again. Going down
  // by 0.5 takes ytop from 2 to 1.5 and ytrest from 2.2 to 1.7.
  host.QueueAnswer(MessageAnswer::Yes);
  Drag(1.5, 1.75, 1.5, 1.25);
  EXPECT_NEAR(Piston()->ytop, 1.5, 0.011);
  EXPECT_NEAR(Piston()->ytrest, 1.7, 0.011);
}

TEST_F(PistonDrag, ResizingTheRestRectangleChangesTheSharedSizeAndLeavesThePistonWhereItIs) {
  Paint();
  // The rest rectangle's bottom-right handle, one nm wide and 0.5 nm high.
  const DeviceRect handle = Piston()->Trackers()[1]->Handle(2);
  mouse.Press(view, {handle.left + 2, handle.top + 2});
  mouse.Move(view, At(3.5, 1.4));
  mouse.Release(view, At(3.5, 1.4));
  EXPECT_TRUE(host.Messages().empty());  // a resize asks nothing
  EXPECT_DOUBLE_EQ(Piston()->xleft, 1);
  EXPECT_DOUBLE_EQ(Piston()->ytop, 2);
  // The corner goes to (3.5, 1.4) from a rest corner at (2.5, 2.2), so the width stays 1 and the
  // height becomes 0.8. The tolerance is three pixels because the press is somewhere inside the
  // handle, not exactly on the corner.
  EXPECT_NEAR(Piston()->xright - Piston()->xleft, 1, 0.03);
  EXPECT_NEAR(Piston()->ytop - Piston()->ybottom, 0.8, 0.03);
  EXPECT_DOUBLE_EQ(Piston()->xlrest, 2.5);
  EXPECT_DOUBLE_EQ(Piston()->ytrest, 2.2);
}

TEST_F(ViewMouseTest, ClickSelectionKeepsASoleSelectionResetsOtherwiseAndShiftAdds) {
  Run({"objtype mol name A radius 0.1", "mol A x 1 y 1 vx 0 vy 0", "mol A x 2 y 1 vx 0 vy 0"});
  Click(1, 1);
  EXPECT_EQ(SelectedIds(), std::vector<long>{1});
  NewEntries();
  Click(1, 1);  // the sole selected object again: nothing happens
  EXPECT_TRUE(NewEntries().empty());
  Click(2, 1, true);
  EXPECT_EQ(SelectedIds(), (std::vector<long>{1, 2}));
  Click(3, 2);  // empty space deselects everything
  EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(ViewMouseTest, ARubberBandSelectsWhatItTouches) {
  Run({"objtype mol name A radius 0.1", "mol A x 1 y 1 vx 0 vy 0", "mol A x 2 y 1 vx 0 vy 0",
       "mol A x 3 y 2 vx 0 vy 0"});
  // The band ends at x 2.05, while the second molecule reaches from 1.9 to 2.1, so being partly
  // covered is enough. The third, at (3, 2), lies outside.
  Drag(0.5, 1.5, 2.05, 0.5);
  EXPECT_EQ(SelectedIds(), (std::vector<long>{1, 2}));
}

TEST_F(ViewMouseTest, OneClickOnThreeOverlappingObjectsOpensResolveAndOneLineKeepsOne) {
  Run({"objtype mol name A radius 0.2", "mol A x 1 y 1 vx 0 vy 0", "mol A x 1.1 y 1 vx 0 vy 0",
       "mol A x 1 y 1.1 vx 0 vy 0"});
  std::vector<std::string> lines;
  // The request is answered from within the handler, one flag for each line in the order of the
  // lines, so the selection is settled by the time Click returns.
  host.Open<ResolveSelectionRequest>([&](const ResolveSelectionRequest& request) {
    lines = request.lines;
    request.choose({false, true, false});
  });
  // The point is about 0.07 nm from each of the three centres, well inside their radius of 0.2.
  Click(1.05, 1.05);
  EXPECT_EQ(host.Asked<ResolveSelectionRequest>(), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"\"A\" 1", "\"A\" 2", "\"A\" 3"}));
  EXPECT_EQ(SelectedIds(), std::vector<long>{2});
}

TEST_F(ViewMouseTest, ResolveTogglesLinesAndAnEmptyChoiceDeselectsAll) {
  Run({"objtype mol name A radius 0.2", "mol A x 1 y 1 vx 0 vy 0", "mol A x 1.1 y 1 vx 0 vy 0",
       "mol A x 1 y 1.1 vx 0 vy 0", "select A 1", "select A 2", "select A 3"});
  SelectionResolver resolver(*sim);
  // The flags go by position in the selection, so 1 and 3 stay and 2 is dropped.
  resolver.Choose({true, false, true});
  EXPECT_EQ(SelectedIds(), (std::vector<long>{1, 3}));
  resolver.ChooseNone();
  EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(ViewMouseTest, ADoubleClickOnEmptySpaceOpensNothing) {
  Run({"objtype mol name A radius 0.1", "mol A x 1 y 1 vx 0 vy 0"});
  mouse.DoubleClick(view, At(3, 2));
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(ViewMouseTest, ADragWhoseObjectIsDeletedMeanwhileEndsQuietly) {
  Run({"objtype monitor name M", "monitor M xleft 1 xright 2 ytop 2 ybottom 1", "select M 1"});
  Paint();
  mouse.Press(view, At(1.5, 1.5));
  mouse.Move(view, At(1.7, 1.5));
  Run("del_all");  // a replayed line while the mouse is held
  NewEntries();
  // The monitor whose tracker was being dragged is gone, so neither the move nor the release may
  // reach for it, and the release must still leave the mouse holding nothing.
  mouse.Move(view, At(1.9, 1.5));
  mouse.Release(view, At(1.9, 1.5));
  EXPECT_TRUE(NewEntries().empty());
  EXPECT_FALSE(mouse.Holding());
}

// What the mouse holds is held by handle: a slider removed by a replayed line
// and made again (most likely at the same address) is not the knob it held.
TEST_F(ViewMouseTest, AKnobHeldWhileItsSliderIsMadeAgainMovesNothing) {
  const char* const slider =
      "slider S data \"sim:temperature\" xleft 0.5 ytop 2 xright 3 ybottom 1.5 scalemin 5 "
      "scalemax 1000";
  Run({"objtype slider name S", slider});
  Paint();
  // A reference into the slider, which does not outlive del_all. The press point is therefore
  // worked out and copied before the slider is removed.
  const HotSpot& knob = Object<CSlider>("S", 1)->knob;
  const MouseInput onKnob{(knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2, false, false};
  mouse.Press(view, onKnob);
  ASSERT_TRUE(mouse.Holding());
  Run({"del_all", slider});  // replayed lines while the mouse is held
  Paint();
  const double before = sim->Params().temperature;
  NewEntries();
  // A move of 60 pixels is enough to change the temperature when the knob is really held, as the
  // student lesson test shows.
  mouse.Move(view, {onKnob.x + 60, onKnob.y, false, false});
  mouse.Release(view, {onKnob.x + 60, onKnob.y, false, false});
  EXPECT_EQ(sim->Params().temperature, before);
  EXPECT_TRUE(NewCommands().empty());
  EXPECT_FALSE(mouse.Holding());
}

// In a student lesson the mouse plays the sliders and nothing else: objects
// are neither selected, dragged nor drawn.
TEST_F(ViewMouseTest, AStudentLessonTakesSlidersButNoEditing) {
  Run({"objtype mol name A radius 0.1", "mol A x 1 y 1 vx 0 vy 0", "objtype slider name S",
       "slider S data \"sim:temperature\" xleft 0.5 ytop 2 xright 3 ybottom 1.5 scalemin 5 "
       "scalemax 1000",
       "student_lesson 1"});
  NewEntries();
  // Both a drag and a click on the molecule, since either could select it in a lesson open to
  // editing.
  Drag(1, 1, 1.5, 1.2);
  Click(1, 1);
  EXPECT_TRUE(sim->Selection().empty());
  EXPECT_NEAR(Object<CMol>("A", 1)->x, 1, 1e-12);
  sim->ChooseCreateType(0);  // armed some other way than the disabled Draw menu
  Click(2, 1);
  EXPECT_EQ(sim->ObjectCount(), 2);  // the molecule and the slider
  EXPECT_TRUE(NewCommands().empty());

  Paint();
  const HotSpot& knob = Object<CSlider>("S", 1)->knob;
  const MouseInput onKnob{(knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2, false, false};
  const double before = sim->Params().temperature;
  mouse.Press(view, onKnob);
  mouse.Move(view, {onKnob.x + 60, onKnob.y, false, false});
  mouse.Release(view, {onKnob.x + 60, onKnob.y, false, false});
  EXPECT_NE(sim->Params().temperature, before);
  const auto commands = NewCommands();
  ASSERT_FALSE(commands.empty());
  // The last command is the one checked, because a drag of the knob may record more than one.
  EXPECT_EQ(commands.back().rfind("set \"sim:temperature\"", 0), 0u) << commands.back();
}

TEST_F(ViewMouseTest, AnObjectHandleResolvesOnlyWhileItsObjectIsInTheWorld) {
  Run({"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0"});
  CObjType* type = sim->FindType("A");
  const ObjectHandle handle(type->FirstObject());
  EXPECT_EQ(handle.Resolve(*sim), type->FirstObject());
  // Holding on to the removed object keeps it alive, so the handle must fail because the object
  // left the world, not because its memory is gone. The molecule made next also cannot get the
  // same address.
  const std::unique_ptr<CSimObject> removed = type->RemoveObject(type->FirstObject());
  EXPECT_EQ(sim->ObjectCount(), 0);
  EXPECT_EQ(handle.Resolve(*sim), nullptr);
  Run("mol A x 1 y 1 vx 0 vy 0");
  EXPECT_EQ(handle.Resolve(*sim), nullptr);
  EXPECT_EQ(ObjectHandle(type->FirstObject()).Resolve(*sim), type->FirstObject());
}

TEST_F(ViewMouseTest, CursorsFollowTheTrackerUnderTheMouse) {
  Run({"objtype monitor name M", "monitor M xleft 1 xright 2 ytop 2 ybottom 1", "select M 1",
       "objtype mol name A radius 0.1", "mol A x 3 y 1 vx 0 vy 0"});
  Paint();
  const Tracker* tracker = Object<CMonitor>("M", 1)->GetTracker();
  // Handles 0 and 1 are corners on different diagonals, 4 and 5 are edges, so each resize cursor
  // is looked for once.
  const struct {
    int handle;
    ViewCursor cursor;
  } cases[] = {{0, ViewCursor::SizeFalling},
               {1, ViewCursor::SizeRising},
               {4, ViewCursor::SizeUpDown},
               {5, ViewCursor::SizeSideways}};
  for (const auto& c : cases) {
    const DeviceRect h = tracker->Handle(c.handle);
    EXPECT_EQ(mouse.CursorAt(view, {h.left + 2, h.top + 2}), c.cursor) << c.handle;
  }
  EXPECT_EQ(mouse.CursorAt(view, At(1.5, 1.5)), ViewCursor::Move);
  EXPECT_EQ(mouse.CursorAt(view, At(3, 2)), ViewCursor::Arrow);
  Run("objtype wall name W");
  sim->ChooseCreateType(sim->TypeIndex("W"));
  // The same empty point gave the arrow a moment ago; only arming the wall type makes it a cross.
  // The type is found by name because it is not the first in the list.
  EXPECT_EQ(mouse.CursorAt(view, At(3, 2)), ViewCursor::Cross);
}

}  // namespace
}  // namespace talvex
