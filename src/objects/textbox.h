#pragma once

#include <string_view>

#include "engine/world_kind.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "model/view_mapping.h"
#include "objects/text_segments.h"
#include "objects/textbox_values.h"
#include "platform/canvas.h"

namespace talvex {

class WorldServices;

// The font and size shared by a kind of textbox.
class CTextboxType : public WithWorld<CObjType> {
 public:
  static constexpr int kCategory = kTextbox;

  explicit CTextboxType(WorldServices* world);

  ParamTable GetParamTable() const override;
  // Edit Textbox first: the text to place.
  bool PrepareCreate() override;
  // The type dialog; on OK the command that changes the type (or makes a
  // renamed copy).
  void EditTypePropertiesThen(std::function<void()> closed) override;
  void EditNewType(const std::string& name) override;
  std::unique_ptr<CSimObject> NewObject() override;
  // Rebuilds every textbox's segments, so that references follow quantities
  // that appeared or disappeared.
  void SyncWithWorld() override;
  int CreateButtonUp() override;
  void DrawObjects(Canvas& canvas) override;
  // The cross, and the pending text where it would be placed.
  void DrawCreateFeedback(Canvas& canvas) override;
  // The font of this type's text at the view's scale.
  Font TextFont() const;
  // Draws a text in its stored form ("$n$" line breaks, live quantities) as a
  // textbox of this type shows it, with its top-left corner at the point.
  void DrawText(Canvas& canvas, LogicalPoint topLeft, std::string_view storedText);

  int size = 12;
  std::string font = "Arial";
  std::string pendingText;  // stored form of the next textbox placed with the mouse
};

// Draws the segments line by line from the top-left corner; their extent.
ViewRect DrawSegments(Canvas& canvas, LogicalPoint topLeft, const SegmentList& segments,
                      const Font& font);

// Multi-line text on the simulation area with live quantity read-outs.
class CTextbox : public WithWorld<CSimObject> {
 public:
  static constexpr int kCategory = kTextbox;

  explicit CTextbox(CObjType* type) : WithWorld(type) {}

  ParamTable GetParamTable() const override;
  // Edit Textbox; on OK the change command.
  void EditProperties() override;
  // Missing corner and text are supplied with a warning.
  Status ReadParams(std::string_view& src, std::string& msgs) override;
  bool IntersectsRect(double left, double bottom, double right, double top) const override;
  void MoveBy(double dx, double dy) override;
  bool TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const override;
  Tracker NewTracker() const override;

  void RebuildSegments();
  // Draws the text with its top-left corner at the logical point and records its extent.
  void DrawAt(Canvas& canvas, LogicalPoint topLeft, const Font& font);
  const SegmentList& Segments() const { return m_segments; }

  double xleft = 0, ytop = 0;  // nm, top-left corner of the text
  std::string text;            // stored form ("$n$" for line breaks)
  // Extent measured when last drawn, logical units of the view.
  int32_t extentLeft = 0, extentTop = 0, extentRight = 0, extentBottom = 0;

 private:
  SegmentList m_segments;
};

}  // namespace talvex
