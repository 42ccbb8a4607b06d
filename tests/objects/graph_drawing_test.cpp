// Graphs drawn through the recording canvas: markers, axes and the buttons.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world_view.h"
#include "objects/graph.h"
#include "platform/recording_canvas.h"
#include "support/test_world.h"

namespace talvex {
namespace {

struct MarkerCase {
  GraphStyle style;
  bool filled;
  std::vector<std::string> calls;
};

// With centre (100,200) and size 10, the box runs 5 units each way, from 95 to 105 and from 195 to
// 205, while the line strokes end at 106 or 194, one unit beyond it. An unfilled circle gets a
// white brush and a filled shape the pen's colour. The whole list of calls is compared, so an
// extra stroke fails too.
TEST(GraphMarkers, EachStyleDrawsItsShape) {
  const Color red{255, 0, 0};
  const MarkerCase cases[] = {
      {GraphStyle::Circle, false, {"ellipse (95,205) (105,195) pen #ff0000 1 brush #ffffff"}},
      {GraphStyle::Square, true, {"rect (95,205) (105,195) pen #ff0000 1 brush #ff0000 copy"}},
      {GraphStyle::Criss,
       false,
       {"line (95,205) (106,194) pen #ff0000 1 copy",
        "line (95,195) (106,206) pen #ff0000 1 copy"}},
      {GraphStyle::Cross,
       false,
       {"line (100,195) (100,206) pen #ff0000 1 copy",
        "line (95,200) (106,200) pen #ff0000 1 copy"}},
      {GraphStyle::Triangle,
       true,
       {"polygon (95,197) (104,197) (100,205) pen #ff0000 1 brush #ff0000"}},
  };
  for (const MarkerCase& c : cases) {
    RecordingCanvas canvas;
    CGraph::DrawMarker(canvas, {100, 200}, c.style, 10, c.filled, red);
    EXPECT_EQ(canvas.Calls(), c.calls) << CGraph::StyleName(c.style);
  }
}

// Sets up a world with one graph and reads back what drawing it records. Some tests replace the
// graph's parameters with a change command and go on using the same pointer, so they rely on a
// change keeping the object.
class GraphDrawing : public testing::TestWorld {
 protected:
  GraphDrawing() {
    sim->SetViewRect(ViewRect{0, -225, 400, 0});
    Run({"objtype graph name G",
         "graph G xleft 0.5 xright 3 ytop 2.2 ybottom 0.5 xdata sim:time ydata sim:temperature "
         "title \"Heating\" xlabel \"t\" ylabel \"T\""});
    graph = Object<CGraph>("G", 1);
  }
  // Each call records into a fresh canvas, so it returns the strokes of that draw alone. The graph
  // itself keeps its axes, plot edges, button areas and lastDrawn from one draw to the next, and
  // tests must call this before reading them.
  std::vector<std::string> Drawn() {
    RecordingCanvas canvas;
    DrawWorld(*sim, canvas);
    return canvas.Calls();
  }
  // Counts the calls that contain the part, not its occurrences: a call holding it twice counts
  // once.
  static int Count(const std::vector<std::string>& calls, const std::string& part) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
      return c.find(part) != std::string::npos;
    }));
  }
  CGraph* graph = nullptr;
};

TEST_F(GraphDrawing, WithoutPointsTheAxesRunFromZeroToOne) {
  const std::vector<std::string> calls = Drawn();
  EXPECT_EQ(Count(calls, "blit "), 1);
  EXPECT_EQ(Count(calls, " and"), 1);  // combined with AND
  EXPECT_DOUBLE_EQ(graph->xAxis.min, 0);
  EXPECT_DOUBLE_EQ(graph->xAxis.max, 1);
  EXPECT_DOUBLE_EQ(graph->yAxis.max, 1);
  EXPECT_EQ(Count(calls, "\"Heating\" Arial"), 1);
  EXPECT_EQ(Count(calls, "\"T\" Arial"), 1);
  EXPECT_EQ(Count(calls, "e900"), 1);  // the y label reads upwards
  // The buttons became hot spots in device pixels inside the graph's top right.
  const LogicalPoint corner = sim->Mapping().ToView(3, 2.2);
  // The view's y runs upwards and device y downwards, so the corner's y is negated before it is
  // compared with the button's top.
  EXPECT_LE(graph->saveButton.right, corner.x);
  EXPECT_GE(graph->saveButton.top, -corner.y);
  EXPECT_EQ(graph->saveButton.right - graph->saveButton.left, 23);
  EXPECT_LT(graph->clearButton.right, graph->saveButton.left);
}

// The image's text call that holds a text, and its anchor.
bool FindText(const std::vector<std::string>& calls, const std::string& text, LogicalPoint& at) {
  // The first call that holds the quoted text decides. The space that opens the format skips any
  // indentation, and a call whose coordinates cannot be read gives false.
  for (const std::string& call : calls) {
    if (call.find("\"" + text + "\"") == std::string::npos) continue;
    return std::sscanf(call.c_str(), " text (%d,%d)", &at.x, &at.y) == 2;
  }
  return false;
}

// The label has 24 characters, taken as 6 units each, so it is 144 long and its middle lies 72
// above its start. That middle must match the plot's middle to within 1 unit, which leaves room
// for integer halving.
TEST_F(GraphDrawing, TheYLabelReadsUpwardsCentredOnThePlot) {
  const std::string label = "smoothed temperature (K)";
  ASSERT_EQ(
      Run("change graph G id 1 xleft 0.5 xright 3 ytop 2.2 ybottom 0.5 ylabel \"" + label + "\""),
      kOk);
  LogicalPoint start;
  ASSERT_TRUE(FindText(Drawn(), label, start));
  // Upwards from its start: it covers start.y .. start.y + its width.
  const int32_t width = static_cast<int32_t>(label.size()) * 6;
  EXPECT_NEAR(start.y + width / 2, (graph->plotTop + graph->plotBottom) / 2, 1);
  // The image's top is y = 0 and the graph lies below it in negative y, so the label's upper end
  // must not pass 0.
  EXPECT_LE(start.y + width, 0) << "inside the graph's top";
}

TEST_F(GraphDrawing, ANarrowGraphsTitleStaysClearOfItsButtons) {
  ASSERT_EQ(Run("change graph G id 1 xleft 0.5 xright 2.1 ytop 2.2 ybottom 0.5 title "
                "\"Helium escaped\""),
            kOk);
  LogicalPoint start;
  ASSERT_TRUE(FindText(Drawn(), "Helium escaped", start));
  const int32_t titleRight = start.x + 6 * 14;
  // The buttons' left edge in the image's units: device pixels here.
  const int32_t clearLeft = graph->clearButton.left - sim->Mapping().ToView(0.5, 0).x;
  EXPECT_LE(titleRight, clearLeft);
  // Moving the title away from the buttons must not push it off the image's left side.
  EXPECT_GE(start.x, 0);
}

TEST_F(GraphDrawing, NewPointsAddMarkersAndAPointOutsideRedrawsTheAxes) {
  graph->points = {{0.001, 300}, {0.002, 310}};
  Drawn();
  const double firstMax = graph->yAxis.max;
  // lastDrawn is the index of the newest point already drawn, not a count: two points give 1.
  EXPECT_EQ(graph->lastDrawn, 1);
  graph->points.push_back({0.003, 305});
  const std::vector<std::string> calls = Drawn();
  // Only the new marker (criss: two lines) was drawn, into the kept image.
  EXPECT_EQ(graph->lastDrawn, 2);
  // 305 lies between the 300 and 310 already drawn, so the y axis keeps its maximum. The 900 added
  // next lies above it and forces a larger one.
  EXPECT_EQ(graph->yAxis.max, firstMax);
  graph->points.push_back({0.004, 900});
  Drawn();
  EXPECT_GE(graph->yAxis.max, 900);
}

TEST_F(GraphDrawing, SamplesThatAreNotNumbersAreLeftOut) {
  graph->CollectSample(0.0001);
  graph->CollectSample(0.0012);
  ASSERT_EQ(graph->points.size(), 1u);
  Run("temperature 300");
  // A quantity reading infinity (as a runaway computation might) adds nothing.
  Quantity* temperature = sim->Quantities().Find("sim:temperature");
  ASSERT_NE(temperature, nullptr);
  const int before = graph->sampleCount;
  // Writes the parameter directly, past the temperature command, to put an infinity where the
  // graph reads its y value.
  const_cast<SystemParameters&>(sim->Params()).temperature =
      std::numeric_limits<double>::infinity();
  graph->CollectSample(0.0013);
  // An unchanged sampleCount shows that the sample was refused on arrival and not merely hidden
  // when drawing.
  EXPECT_EQ(graph->sampleCount, before);
  Drawn();
  EXPECT_TRUE(std::isfinite(graph->yAxis.max));
}

TEST_F(GraphDrawing, TheClearButtonSubmitsClearGraph) {
  graph->points = {{0.001, 300}};
  // Empties the list of new entries, so the next call returns just what the click adds.
  NewEntries();
  // The click hook answers 2 for the clear button and 1 for the save button.
  EXPECT_EQ(graph->TrackerClickHook(graph->clearButton, 0, 0, 0), 2);
  EXPECT_TRUE(graph->points.empty());
  EXPECT_EQ(NewEntries(), std::vector<std::string>{"clear_graph \"G\" 1"});
  // The answer must be queued before the click, because the message comes up inside it. The save
  // finds no data since the clear above removed the only point.
  host.QueueAnswer(MessageAnswer::Ok);
  EXPECT_EQ(graph->TrackerClickHook(graph->saveButton, 0, 0, 0), 1);
  ASSERT_FALSE(host.Messages().empty());
  EXPECT_EQ(host.Messages().back(), "Sorry, no data to save as yet");
}

}  // namespace
}  // namespace talvex
