#pragma once

#include <string>

#include "engine/world_kind.h"
#include "model/hot_spot.h"
#include "model/obj_type.h"
#include "model/quantity.h"
#include "model/sim_object.h"
#include "objects/slider_values.h"
#include "platform/canvas.h"

namespace talvex {

class WorldServices;

// A slider type has only a name.
class CSliderType : public WithWorld<CObjType> {
 public:
  static constexpr int kCategory = kSlider;

  explicit CSliderType(WorldServices* world) : WithWorld(world, kSlider) {}

  ParamTable GetParamTable() const override;
  // A dragged rectangle becomes a slider through Slider Properties.
  int CreateButtonUp() override;
  // Graph and slider types have nothing but their name to edit.
  void EditTypePropertiesThen(std::function<void()> closed) override;
  void EditNewType(const std::string& name) override;
  std::unique_ptr<CSimObject> NewObject() override;
  void RecalcScaling() override;
  // Binds sliders to quantities that have appeared since.
  void SyncWithWorld() override;
  // Every slider combined with AND onto the view.
  void DrawObjects(Canvas& canvas) override;
};

// An on-screen control that shows one quantity and sets it with "set".
class CSlider : public WithWorld<CSimObject> {
 public:
  static constexpr int kCategory = kSlider;

  explicit CSlider(CObjType* type) : WithWorld(type) {}

  ParamTable GetParamTable() const override;
  // Slider Properties; on OK the change command.
  void EditProperties() override;
  // Reads the line; a title left out means none, a long one is cut to 32 characters.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  bool IntersectsRect(double left, double bottom, double right, double top) const override;
  void MoveBy(double dx, double dy) override;
  bool TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const override;
  bool HasArea() const override { return true; }
  void ApplyTrackedRect(const Tracker& grabbed, double newX1, double newY1, double newX2,
                        double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                        bool resized) override;
  // Looks the quantity up when unbound and refreshes the shown value and text.
  void UpdateBinding();

  double xleft = 0, xright = 0, ytop = 0, ybottom = 0;  // nm, not sorted
  std::string title;
  bool hasTitle = false;
  QuantityRef data;  // the quantity shown and set
  std::string displayText = "<not found>";
  double scaleMin = 0, scaleMax = 1;
  double shownValue = 0;
  bool dragging = false;
  double dragValue = 0;
  bool needsRender = true;
  HotSpot valueBox{this, 1};
  HotSpot knob{this, 2};
  // The knob's left edge at the two ends of the scale, device pixels.
  int32_t knobMinLeft = 0, knobMaxLeft = 0;

  // While the knob is dragged: the value under it, rounded to the figures
  // the scale shows.
  void UpdateDrag();
  // Decimal places a value on this scale is shown with: enough to tell a
  // hundredth of the scale, no more ("0.179 N/m" on 0.05 to 0.2, "523 K" on
  // 100 to 1000).
  int Decimals() const;
  // A value rounded to those figures.
  double RoundToScale(double value) const;
  // A value as the value box shows it, with the quantity's units.
  std::string ValueText(double value) const;
  // Draws the slider into target at its place (title, value box, scale, knob).
  void Render(Canvas& target);
  // Over the value box and the knob the view shows their own cursors.
  bool TrackerCursorHook(HotSpot& spot, int hitCode) override;
  int TrackerClickHook(HotSpot& spot, int keyFlags, int x, int y) override;
  void TrackerMoveHook(HotSpot& spot, int keyFlags, int x, int y) override;
  void TrackerEndHook(HotSpot& spot, int keyFlags, int x, int y) override;
  std::vector<HotSpot*> HotSpots() override { return {&valueBox, &knob}; }

 protected:
  Status ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                     std::string& msgs) override;
  Status GetKeywordValue(KeywordId id, ParamValue& value) const override;
};

}  // namespace talvex
