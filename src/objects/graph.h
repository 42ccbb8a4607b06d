#pragma once

#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/world_kind.h"
#include "model/geometry.h"
#include "model/hot_spot.h"
#include "model/obj_type.h"
#include "model/quantity.h"
#include "model/sim_object.h"
#include "objects/graph_axis.h"
#include "objects/graph_values.h"
#include "platform/canvas.h"

namespace talvex {

class WorldServices;

// A graph type has only a name; it lets graphs share the type machinery.
class CGraphType : public WithWorld<CObjType> {
 public:
  static constexpr int kCategory = kGraph;

  explicit CGraphType(WorldServices* world) : WithWorld(world, kGraph) {}

  ParamTable GetParamTable() const override;
  // A dragged rectangle becomes a graph through Graph Properties.
  int CreateButtonUp() override;
  // Graph and slider types have nothing but their name to edit.
  void EditTypePropertiesThen(std::function<void()> closed) override;
  void EditNewType(const std::string& name) override;
  std::unique_ptr<CSimObject> NewObject() override;
  void RecalcScaling() override;
  // Every graph's plot, combined with AND so that the scene shows through
  // its white.
  void DrawObjects(Canvas& canvas) override;
  // One sample of every graph at simulation time t (ns), at the end of a step.
  void CollectSamples(double t);
  bool FollowsSteps() const override { return true; }
  void EndOfStep(double elapsedTime, double /*stepTime*/) override { CollectSamples(elapsedTime); }
};

// Marker styles of a graph.
enum class GraphStyle : int { Circle = 0, Criss = 1, Cross = 2, Square = 3, Triangle = 4 };

// A plot of one quantity against another, sampled every step and averaged
// over buckets of 0.001 ns.
class CGraph : public WithWorld<CSimObject> {
 public:
  static constexpr int kCategory = kGraph;

  explicit CGraph(CObjType* type);

  ParamTable GetParamTable() const override;
  // Graph Properties; on OK the change command.
  void EditProperties() override;
  // Missing edges are supplied with a warning; left-out appearance goes back
  // to the defaults.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  bool IntersectsRect(double left, double bottom, double right, double top) const override;
  void MoveBy(double dx, double dy) override;
  bool TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const override;
  bool HasArea() const override { return true; }
  void ApplyTrackedRect(const Tracker& grabbed, double newX1, double newY1, double newX2,
                        double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                        bool resized) override;

  // Deletes all points; the bucket timing stays.
  void ClearData() override;
  std::vector<HotSpot*> HotSpots() override { return {&clearButton, &saveButton}; }
  // Adds one sample of both quantities at simulation time t (ns) to the
  // current 0.001 ns bucket, closing the bucket into a point when t has
  // passed its end.
  void CollectSample(double t);

  static constexpr double kBucketWidth = 0.001;  // ns
  static constexpr size_t kMaxPoints = 1000;
  static constexpr size_t kTrimPoints = 20;

  // The tab-delimited export of the points, with its header, as written at
  // the local time `when` for the document titled `title`.
  std::string ExportText(const std::string& title, const std::tm& when) const;
  // The save button: asks the user for a file and writes the export there.
  void ExportData();

  static const char* StyleName(GraphStyle style);
  // The marker styles' keyword values, in the order of GraphStyle.
  static std::span<const char* const> StyleNames();
  static ParamTable ObjectTable();
  // Draws one marker centred at (x, y) in logical units.
  static void DrawMarker(Canvas& canvas, LogicalPoint centre, GraphStyle style, int size,
                         bool filled, Color colour);
  // Redraws the plot in full when it is not valid or a point left the axes,
  // otherwise adds the markers of the points not yet drawn.
  void UpdatePlot(Canvas& target);

  double xleft = 0, xright = 0, ytop = 0, ybottom = 0;  // nm
  QuantityRef xData, yData;
  std::string title, xLabel, yLabel;
  GraphStyle style = GraphStyle::Criss;
  int filled = 0;
  int size = 10;  // marker size, logical units
  uint8_t red = 0, green = 0, blue = 0;

  // Sampling.
  double sumX = 0, sumY = 0;
  int sampleCount = 0;
  double bucketStart = 0;     // ns
  std::vector<Point> points;  // oldest first, at most 1000

  bool plotValid = false;
  int lastDrawn = -1;
  bool firstPoint = true;
  HotSpot clearButton{this, 1};
  HotSpot saveButton{this, 2};
  int TrackerClickHook(HotSpot& spot, int keyFlags, int x, int y) override;

  // The plot as last drawn: its image, where it goes (logical units of the
  // view), the plot area inside it and the axes.
  std::unique_ptr<Canvas> plot;
  LogicalPoint plotPosition;
  int32_t plotLeft = 0, plotRight = 0, plotTop = 0, plotBottom = 0;
  GraphAxis xAxis, yAxis;

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
  Status GetKeywordValue(KeywordId id, ParamValue& value) const override;

 private:
  std::string m_styleText;  // the style word of the line being read
};

}  // namespace talvex
