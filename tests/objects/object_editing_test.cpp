// Drawing graphs, sliders, textboxes, monitors and pistons with the mouse,
// and editing them through their dialogs: the command lines they submit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/view_mouse.h"
#include "engine/world_dialogs.h"
#include "objects/graph.h"
#include "objects/molecule.h"
#include "objects/monitor_values.h"
#include "objects/piston.h"
#include "objects/slider.h"
#include "objects/textbox.h"
#include "objects/wall.h"
#include "platform/recording_canvas.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// Lets the callback passed to editType hand its result to the test. At namespace scope it can be
// set from lambdas that capture nothing.
std::optional<MonitorKind> host_type_kind;

// Drives the simulation through ViewMouse as a person would, with RecordingCanvas standing in for
// the window. Dialogs are answered by the handler last given to host.Answer for that value type,
// so a handler must be registered before the gesture or edit that opens its dialog.
class ObjectEditing : public testing::TestWorld {
 protected:
  // The view rectangle must be set before At is used, because the mapping from world to view
  // depends on it. The grid of 0.25 is on by default here, so drawn points are snapped unless a
  // test changes the grid.
  ObjectEditing() {
    sim->SetViewRect(ViewRect{0, -225, 400, 0});
    Run({"gridsize 0.25", "grid_on 1"});
  }
  // Converts world coordinates to view coordinates and then to device pixels, so that the tests
  // can state positions in world units.
  MouseInput At(double x, double y) const {
    const LogicalPoint p = view.ToDevice(sim->Mapping().ToView(x, y));
    return {p.x, p.y};
  }
  // Moves through the midpoint before reaching the end, so the gesture has intermediate movement
  // as a real drag does.
  void Drag(double x1, double y1, double x2, double y2) {
    mouse.Press(view, At(x1, y1));
    mouse.Move(view, At((x1 + x2) / 2, (y1 + y2) / 2));
    mouse.Move(view, At(x2, y2));
    mouse.Release(view, At(x2, y2));
  }
  void Click(double x, double y) {
    mouse.Press(view, At(x, y));
    mouse.Release(view, At(x, y));
  }
  // The assertion leaves only this helper when it fails; the calling test carries on.
  void Draw(const char* typeName) { ASSERT_TRUE(sim->ChooseCreateType(sim->TypeIndex(typeName))); }
  // Returns the text of the newest history entry whatever its kind, so it is a command only if
  // nothing was logged after it. The history must not be empty.
  std::string LastCommand() const { return sim->History().Entries().back().text; }

  RecordingCanvas view;
  ViewMouse mouse{*sim};
};

TEST_F(ObjectEditing, AGraphDrawnWithTheDefaultsOfGraphProperties) {
  Run("objtype graph name G");
  GraphValues offered;
  host.Answer<GraphValues>([&](const GraphValues& v) {
    // The offered values are copied out because their drawMarker function is called again after
    // the dialog has closed.
    offered = v;
    return std::optional(v);
  });
  Draw("G");
  Drag(0.5, 2, 2.5, 1);
  EXPECT_EQ(offered.title, "Temperature versus Time");
  EXPECT_EQ(offered.xData, "sim:time");
  EXPECT_EQ(offered.yLabel, "System Temperature (K)");
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // command begins with this text. Whatever follows the prefix is not compared.
  EXPECT_EQ(
      LastCommand().rfind(
          "graph \"G\" xdata \"sim:time\" ydata \"sim:temperature\" xleft 0.500000 ytop "
          "2.000000 xright 2.500000 ybottom 1.000000 title \"Temperature versus Time\" xlabel "
          "\"Time (ns)\" ylabel \"System Temperature (K)\" filled 1 size 10 style circle red "
          "255 green 0 blue 0",
          0),
      0u)
      << LastCommand();
  // Finishing one graph ends the drawing mode, so the type has to be chosen again before another
  // can be drawn.
  EXPECT_EQ(sim->Creation().state, CreateState::Idle);
  // Its marker preview is drawn by the graph's own marker code.
  RecordingCanvas preview;
  offered.drawMarker(preview, {50, -50}, offered);
  EXPECT_FALSE(preview.Calls().empty());
}

TEST_F(ObjectEditing, EditingAGraphChangesItOnlyThroughItsCommand) {
  Run({"objtype graph name G",
       "graph G xdata \"sim:time\" ydata \"sim:temperature\" xleft 0 ytop 2 xright 2 ybottom 0 "
       "title \"Old\""});
  auto* graph = Object<CGraph>("G", 1);
  host.Answer<GraphValues>([](const GraphValues& v) {
    GraphValues edited = v;
    // Quotes delimit text on a command line, so those typed into the title are dropped before it
    // is submitted; the graph ends up with the words alone.
    edited.title = "New \"quoted\" title";
    edited.hasXLabel = false;
    // The dialog holds the marker style as a number, and 3 must come back from the command as
    // GraphStyle::Square.
    edited.style = 3;
    return std::optional(edited);
  });
  graph->EditProperties();
  EXPECT_EQ(graph->title, "New quoted title");
  EXPECT_EQ(graph->style, GraphStyle::Square);
  EXPECT_TRUE(graph->xLabel.empty());
  EXPECT_DOUBLE_EQ(graph->xright, 2);
  // An empty answer stands for Cancel, and the history must then keep its length.
  host.Answer<GraphValues>({});  // Cancel
  const size_t before = sim->History().Entries().size();
  graph->EditProperties();
  EXPECT_EQ(sim->History().Entries().size(), before);
}

// Two dialogs are nested here: the slider's handler calls chooseQuantity, which opens the quantity
// list answered by the second handler. Both handlers must be registered before the drag.
TEST_F(ObjectEditing, ASliderDrawnOnItsQuantitysRangeAndAQuantityChosenForIt) {
  Run("objtype slider name S");
  host.Answer<SliderValues>([&](const SliderValues& v) {
    EXPECT_EQ(v.quantity, "sim:temperature");
    EXPECT_TRUE(v.quantityFound);
    SliderValues edited = v;
    std::optional<QuantityInfo> chosen;
    // The callback has to run before chooseQuantity returns, because chosen is read straight
    // afterwards.
    v.chooseQuantity(Quantity::kWritable, v.quantity,
                     [&chosen](const QuantityInfo& picked) { chosen = picked; });
    EXPECT_TRUE(chosen.has_value());
    if (chosen) edited.quantity = chosen->name;
    edited.hasTitle = false;
    return std::optional(edited);
  });
  std::vector<std::string> listed;
  host.Answer<QuantityChoice>([&](const QuantityChoice& choice) {
    for (const QuantityInfo& q : choice.quantities) listed.push_back(q.name);
    const auto gravity = std::find(listed.begin(), listed.end(), "sim:gravity");
    QuantityChoice chosen = choice;
    // The selection is a position in the offered list. The names were copied in the same order, so
    // the index found among them can be used directly.
    chosen.selected = static_cast<size_t>(gravity - listed.begin());
    return std::optional(chosen);
  });
  Draw("S");
  Drag(0.5, 2, 2.5, 1.5);
  // Writable quantities only: the time cannot be set.
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "sim:time"), listed.end());
  // The handler alters just the quantity and hasTitle, so the scale in this line is built from
  // values it left as offered.
  EXPECT_EQ(LastCommand().rfind("slider \"S\" data \"sim:gravity\" xleft 0.5 ytop 2 xright 2.5 "
                                "ybottom 1.5 scalemin 5 scalemax 1000",
                                0),
            0u)
      << LastCommand();
}

// Unlike the objects drawn by dragging, a textbox opens its dialog as soon as its type is chosen.
// Only then is the creation armed, waiting for a single click.
TEST_F(ObjectEditing, ATextboxAsksForItsTextFirstThenAClickPlacesIt) {
  Run("objtype textbox name T");
  host.Answer<TextboxTextValues>([](const TextboxTextValues& v) {
    TextboxTextValues edited = v;
    edited.text = "Temperature:\r\n$sim:temperature$ \"K\"";
    return std::optional(edited);
  });
  Draw("T");
  EXPECT_EQ(sim->Creation().state, CreateState::Armed);
  // The click is slightly off the grid and snaps to the nearest 0.25, giving the corner 1, 2.
  Click(1.02, 1.98);
  EXPECT_EQ(LastCommand().rfind(
                "textbox \"T\" xleft 1 ytop 2 text \"Temperature:$n$$sim:temperature$ K\"", 0),
            0u)
      << LastCommand();
  // Editing keeps its corner.
  host.Answer<TextboxTextValues>([](const TextboxTextValues& v) {
    // The line break survives the trip through its stored marker, but the quotes round K were
    // dropped on submission and do not return.
    EXPECT_EQ(v.text, "Temperature:\r\n$sim:temperature$ K");
    TextboxTextValues edited = v;
    edited.text = "Hot";
    return std::optional(edited);
  });
  Object<CTextbox>("T", 1)->EditProperties();
  EXPECT_EQ(Object<CTextbox>("T", 1)->text, "Hot");
  EXPECT_DOUBLE_EQ(Object<CTextbox>("T", 1)->xleft, 1);
  EXPECT_DOUBLE_EQ(Object<CTextbox>("T", 1)->ytop, 2);
}

// With DrawRestPosition the drag only fixes the rectangle, and a further click gives the rest
// position before any command is submitted. With SameAsCurrent the command goes out at the end of
// the drag, and the rest position is the rectangle's left and top.
TEST_F(ObjectEditing, APistonsRestPositionIsDrawnOrTakenFromItsRectangle) {
  Run({"objtype wall name W", "objtype piston name P walltype W vertical"});
  host.Answer<PistonRestValues>([](const PistonRestValues&) {
    return std::optional(PistonRestValues{PistonRestAnswer::DrawRestPosition});
  });
  Draw("P");
  Drag(1, 2, 2, 1.5);
  // No piston exists yet: the creation has gone back to Armed to wait for the rest position.
  EXPECT_EQ(sim->ObjectCount(), 0);
  EXPECT_EQ(sim->Creation().state, CreateState::Armed);
  Click(1, 2.25);
  EXPECT_EQ(LastCommand().rfind(
                "piston \"P\" xleft 1 ytop 2 xright 2 ybottom 1.5 xlrest 1 ytrest 2.25", 0),
            0u)
      << LastCommand();
  EXPECT_EQ(sim->Creation().state, CreateState::Idle);
  host.Answer<PistonRestValues>([](const PistonRestValues&) {
    return std::optional(PistonRestValues{PistonRestAnswer::SameAsCurrent});
  });
  Draw("P");
  Drag(2.5, 2, 3, 1);
  EXPECT_EQ(LastCommand().rfind(
                "piston \"P\" xleft 2.5 ytop 2 xright 3 ybottom 1 xlrest 2.5 ytrest 2", 0),
            0u)
      << LastCommand();
}

// On a grid of 1 the corners 1.1, 1.1 and 1.3, 1.45 both snap to 1, 1, leaving no area. The user
// gets a message in place of a command. The second drag snaps to x from 1 to 3 and y from 1 to 2.
TEST_F(ObjectEditing, AMonitorSnappedToNothingIsNotMade) {
  Run({"objtype monitor name M", "gridsize 1"});
  host.Answer<MonitorControlValues>([](const MonitorControlValues& v) { return std::optional(v); });
  Draw("M");
  Drag(1.1, 1.1, 1.3, 1.45);
  EXPECT_EQ(sim->ObjectCount(), 0);
  EXPECT_EQ(sim->History().Entries().back().kind, HistoryKind::Message);
  Draw("M");
  Drag(0.9, 2.1, 3.1, 0.9);
  EXPECT_EQ(LastCommand().rfind("monitor \"M\" xleft 1 xright 3 ytop 2 ybottom 1", 0), 0u)
      << LastCommand();
}

TEST_F(ObjectEditing, AMonitorsControlSettingsForEachMoleculeTypeAndItsHeater) {
  Run({"objtype mol name A", "objtype mol name B", "objtype monitor name M fixer", "grid_on 0"});
  MonitorControlValues offered;
  host.Answer<MonitorControlValues>([&](const MonitorControlValues& v) {
    offered = v;
    MonitorControlValues edited = v;
    // Records follow the order in which the molecule types were made, so index 0 is A and index 1
    // is B.
    edited.records[1].fixTemperature = true;
    edited.records[1].temperature = 250;
    edited.records[0].fixDensity = true;
    edited.records[0].density = 2;
    return std::optional(edited);
  });
  Draw("M");
  Drag(1, 2, 3, 1);
  EXPECT_EQ(offered.control, MonitorKind::Fixer);
  ASSERT_EQ(offered.records.size(), 2u);
  EXPECT_EQ(offered.records[0].moleculeType, "A");
  ASSERT_EQ(sim->ObjectCount(), 1);
  // Settings that are off are written too, as nofixt or nofixdens with their stored number, so
  // each molecule type carries both of its settings in the command.
  EXPECT_NE(LastCommand().find("moltype \"A\" nofixt 100 fixdens 2 moltype \"B\" fixt 250 "
                               "nofixdens 0"),
            std::string::npos)
      << LastCommand();
  // Cancel on an existing monitor changes nothing; the type's dialog from
  // inside answers the type's new control kind.
  host.Answer<MonitorControlValues>([](const MonitorControlValues& v) {
    // Opens the type's dialog while the monitor's own is still open; the callback receives the
    // control kind chosen there.
    if (v.editType) v.editType([](MonitorKind kind) { host_type_kind = kind; });
    // Cancelling the monitor's dialog does not undo the type change already submitted from inside
    // it.
    return std::optional<MonitorControlValues>();
  });
  host.Answer<MonitorTypeValues>([](const MonitorTypeValues& v) {
    MonitorTypeValues edited = v;
    edited.control = MonitorKind::Heater;
    return std::optional(edited);
  });
  const size_t before = sim->History().Entries().size();
  sim->FindType("M")->FirstObject()->EditProperties();
  EXPECT_EQ(host_type_kind, MonitorKind::Heater);
  EXPECT_EQ(sim->History().Entries().size(), before + 1);  // the type's change only
}

TEST_F(ObjectEditing, AxisLabelsComeFromTheQuantityAndFitThirtyCharacters) {
  EXPECT_EQ(AxisLabelFor({"a", "Temperature", "K"}), "Temperature (K)");
  EXPECT_EQ(AxisLabelFor({"a", "Number of molecules", ""}), "Number of molecules");
  // The description has 37 characters and the unit part 9, 46 in all. The description gives way,
  // keeping 21 characters, so that the unit stays whole.
  const std::string label = AxisLabelFor({"a", "A very long description of a quantity", "kJ/mol"});
  EXPECT_EQ(label.size(), 30u);
  EXPECT_EQ(label.substr(label.size() - 9), " (kJ/mol)");
}

TEST_F(ObjectEditing, PropertiesOfMoleculesWallsAndPistonsSubmitOnlyRealChanges) {
  Run({"objtype mol name A mass 40", "mol A x 1 y 1 vx 100 vy 0", "objtype wall name W",
       "wall W x1 0 y1 0 x2 2 y2 0", "objtype piston name P walltype W vertical",
       "piston P xleft 1 ytop 2 xright 2 ybottom 1.5 xlrest 1 ytrest 2"});
  // A generic lambda, so the same answer can serve any dialog's value type.
  const auto unchanged = [](const auto& v) { return std::optional(v); };
  host.Answer<MoleculeValues>(unchanged);
  host.Answer<WallValues>(unchanged);
  host.Answer<PistonValues>([](const PistonValues& v) {
    PistonValues edited = v;
    edited.left += 0.0004;  // below what the dialog shows
    return std::optional(edited);
  });
  // Counted before the wall and piston dialogs are accepted. Values that are equal at the
  // precision the dialog shows must not add a command.
  const size_t before = sim->History().Entries().size();
  Object<CWall>("W", 1)->EditProperties();
  Object<CPiston>("P", 1)->EditProperties();
  EXPECT_EQ(sim->History().Entries().size(), before);

  host.Answer<MoleculeValues>([](const MoleculeValues& v) {
    MoleculeValues edited = v;
    edited.x = 1.5;
    // The thermal speed button: a sample of the distribution at 300 K.
    const double speed = v.thermalSpeed(300);
    EXPECT_GT(speed, 0);
    EXPECT_LE(speed, 10000);
    // The direction is in degrees and 360 itself is excluded, since it would repeat 0.
    const double angle = v.randomDirection();
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 360);
    edited.vx = 0, edited.vy = -50;
    return std::optional(edited);
  });
  Object<CMol>("A", 1)->EditProperties();
  // One changed field is enough to submit the position and velocity together: y is still 1 but is
  // written as well.
  EXPECT_EQ(LastCommand().rfind("change mol \"A\" id 1 x 1.5 y 1 vx 0 vy -50", 0), 0u)
      << LastCommand();
  EXPECT_DOUBLE_EQ(Object<CMol>("A", 1)->vy, -50);

  host.Answer<WallValues>([](const WallValues& v) {
    WallValues edited = v;
    edited.y2 = 1;
    return std::optional(edited);
  });
  Object<CWall>("W", 1)->EditProperties();
  EXPECT_DOUBLE_EQ(Object<CWall>("W", 1)->y2, 1);

  host.Answer<PistonValues>([](const PistonValues& v) {
    PistonValues edited = v;
    edited.restTop = 2.5;
    return std::optional(edited);
  });
  Object<CPiston>("P", 1)->EditProperties();
  // Only the rest position's top was edited, yet the command repeats the rectangle, the rest
  // position and the velocity.
  EXPECT_EQ(LastCommand().rfind("change piston \"P\" id 1 xleft 1 ytop 2 xright 2 ybottom 1.5 "
                                "xlrest 1 ytrest 2.5 vx 0 vy 0",
                                0),
            0u)
      << LastCommand();
  EXPECT_DOUBLE_EQ(Object<CPiston>("P", 1)->ytrest, 2.5);
}

}  // namespace
}  // namespace talvex
