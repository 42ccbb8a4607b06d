/*
 * Drives graphs and sliders through command lines and checks the warnings, the parameters they
 * write back, and the clickable areas they register with the world. Each test defines its types
 * first, since an object line needs its type, and then inspects the object with id 1. The hot spot
 * checks follow an object from a failed line through creation and change to deletion.
 */
#include <gtest/gtest.h>

#include "objects/graph.h"
#include "objects/slider.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using Graphs = testing::TestWorld;

TEST_F(Graphs, MissingEdgesWarnAndOtherOptionsDefault) {
  Run("objtype graph name G");
  NewEntries();
  EXPECT_EQ(Run("graph G xdata sim:time ydata sim:temperature style star"), kWarning);
  // The warnings come in one entry, in the order of the edges, with the unknown style last.
  EXPECT_EQ(NewEntries().back(),
            "! warning: inserted 0 as missing xleft; warning: inserted 2 as missing "
            "xright; warning: inserted 2 as missing ytop; warning: inserted 0 as missing ybottom; "
            "style unknown, using criss; ");
  const CGraph* graph = Object<CGraph>("G", 1);
  EXPECT_EQ(graph->xright, 2);
  EXPECT_EQ(graph->style, GraphStyle::Criss);
  EXPECT_EQ(graph->size, 10);
  // A graph registers two hot spots, its save and clear buttons.
  EXPECT_EQ(sim->HotSpots().size(), 2u);
}

TEST_F(Graphs, WritesAllSixteenParameters) {
  Run({"objtype graph name G",
       "graph G xleft 0 xright 2 ytop 2 ybottom 0 xdata sim:time ydata sim:temperature title "
       "\"T vs t\" xlabel \"t (ns)\" style triangle filled 1 size 7 red 255"});
  std::string line;
  Object<CGraph>("G", 1)->WriteParams(line);
  EXPECT_EQ(line,
            "id 1 xleft 0 xright 2 ytop 2 ybottom 0 xdata \"sim:time\" ydata \"sim:temperature\" "
            "title \"T vs t\" xlabel \"t (ns)\" ylabel \"\" style \"triangle\" filled 1 size 7 red "
            "255 green 0 blue 0 ");
  // A change that leaves out the options resets them.
  Run("change graph G id 1 xleft 0 xright 2 ytop 2 ybottom 0");
  // The title and style fall back to their defaults, but the x data keeps its earlier name even
  // though the change leaves it out too.
  EXPECT_EQ(Object<CGraph>("G", 1)->title, "");
  EXPECT_EQ(Object<CGraph>("G", 1)->style, GraphStyle::Criss);
  EXPECT_EQ(Object<CGraph>("G", 1)->xData.name, "sim:time");
}

// Clearing drops the points and the samples gathered so far and sets firstPoint again, while
// bucketStart stays at 0.004.
TEST_F(Graphs, ClearGraphEmptiesThePointsButKeepsTheBucketTiming) {
  Run({"objtype graph name G", "graph G xleft 0 xright 2 ytop 2 ybottom 0 xdata a ydata b"});
  CGraph* graph = Object<CGraph>("G", 1);
  graph->points = {{1, 2}, {3, 4}};
  graph->bucketStart = 0.004;
  graph->sampleCount = 3;
  EXPECT_EQ(Run("clear_graph G 1"), kOk);
  EXPECT_TRUE(graph->points.empty());
  EXPECT_EQ(graph->sampleCount, 0);
  EXPECT_EQ(graph->bucketStart, 0.004);
  EXPECT_TRUE(graph->firstPoint);
  Run("seln_reset");
  Run("select G 1");
  Run("seln_delete");
  // Deleting the graph must also take its buttons off the world's list, which holds plain pointers
  // to them.
  EXPECT_TRUE(sim->HotSpots().empty());
}

// A line that fails after its object was made must leave nothing of that
// object on the world's list of clickable areas.
TEST_F(Graphs, FailedLinesLeaveNoHotSpotsAndObjectsInTheWorldKeepTheirs) {
  Run({"objtype graph name G", "objtype slider name S"});
  const char* failing[] = {"graph G xleft zz", "graph G id 5 nonsense 4",
                           "slider S xleft 0 ytop 1 xright 1 ybottom 0.5 nonsense 4"};
  // Checked after each line, so a leftover hot spot is reported against the line that caused it.
  for (const char* line : failing) {
    EXPECT_EQ(Run(line), kError) << line;
    EXPECT_TRUE(sim->HotSpots().empty()) << line;
  }
  Run({"graph G xleft 0 xright 2 ytop 2 ybottom 0", "slider S xleft 0 ytop 1 xright 1 ybottom 0.5",
       "change graph G id 1 xleft 0 xright 1 ytop 1 ybottom 0"});
  // Two from the graph and two from the slider. The change command must not add a second pair for
  // the graph.
  ASSERT_EQ(sim->HotSpots().size(), 4u);
  for (const HotSpot* spot : sim->HotSpots()) EXPECT_TRUE(spot->Owner()->InList());
}

using Sliders = testing::TestWorld;

TEST_F(Sliders, TitleIsClearedWhenAChangeLeavesItOut) {
  Run({"objtype slider name S",
       "slider S data sim:gravity title \"Gravity\" xleft 0 ytop 1 xright 1 ybottom 0.5 scalemin "
       "-100 "
       "scalemax 100"});
  CSlider* slider = Object<CSlider>("S", 1);
  EXPECT_TRUE(slider->hasTitle);
  std::string line;
  slider->WriteParams(line);
  EXPECT_EQ(line,
            "id 1 xleft 0 xright 1 ytop 1 ybottom 0.5 title \"Gravity\" data \"sim:gravity\" "
            "scalemin -100 scalemax 100 ");
  // The data quantity is replaced and the title, left out here, is dropped.
  Run("change slider S id 1 data sim:temperature xleft 0 ytop 1 xright 1 ybottom 0.5");
  EXPECT_FALSE(slider->hasTitle);
  EXPECT_EQ(slider->data.name, "sim:temperature");
  EXPECT_EQ(Run("objtype slider name S size 3"), kError);
}

}  // namespace
}  // namespace talvex
