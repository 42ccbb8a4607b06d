/*
 * Draws textboxes segment by segment and measures the space they take. Placed textboxes go through
 * DrawAt, which stores the measured extent for later hit tests and tracker corners. Previews go
 * through DrawText, which parses the text afresh and discards the extent. Both paths end in
 * DrawSegments with a font from TextFont.
 */
#include <algorithm>
#include <cmath>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/textbox.h"
#include "platform/canvas.h"

namespace talvex {

Font CTextboxType::TextFont() const {
  // The text grows and shrinks with the world.
  const double height = std::trunc(size * m_sim->Mapping().Scale() * 0.005);
  // Size 12 at scale 200 gives height 12; at scale 50 it gives 3, which is raised to the minimum
  // of 5.
  return Font{font, height < 5 ? 5 : static_cast<int>(height), 400, 0};
}

void CTextboxType::DrawObjects(Canvas& canvas) {
  const Font textFont = TextFont();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* textbox = KindCast<CTextbox>(object);
    textbox->DrawAt(canvas, m_sim->Mapping().ToView(textbox->xleft, textbox->ytop), textFont);
  }
}

ViewRect DrawSegments(Canvas& canvas, LogicalPoint topLeft, const SegmentList& segments,
                      const Font& font) {
  const int32_t lineHeight = canvas.TextExtent("A", font).height;
  int32_t x = topLeft.x, y = topLeft.y, rightmost = topLeft.x;
  for (const auto& segment : segments) {
    if (segment->kind == TextSegment::Kind::LineBreak) {
      // View y grows upwards, so the next line lies at a smaller y.
      y -= lineHeight;
      x = topLeft.x;
      continue;
    }
    // Rereading the value at draw time keeps the read-out current without rebuilding the segments.
    if (segment->kind == TextSegment::Kind::Quantity) RefreshDisplay(*segment);
    canvas.Text({x + 1, y - 1}, segment->display, font, Color{0, 0, 0});
    x += canvas.TextExtent(segment->display, font).width;
    rightmost = std::max(rightmost, x);
  }
  // y is the top of the last line, so one more line height reaches its bottom: two lines of height
  // 20 starting at y 0 end at -40. Without segments the rectangle is empty.
  return ViewRect{.left = topLeft.x,
                  .bottom = segments.empty() ? topLeft.y : y - lineHeight,
                  .right = rightmost,
                  .top = topLeft.y};
}

void CTextboxType::DrawText(Canvas& canvas, LogicalPoint topLeft, std::string_view storedText) {
  DrawSegments(canvas, topLeft, BuildSegments(storedText, *m_sim), TextFont());
}

void CTextboxType::DrawCreateFeedback(Canvas& canvas) {
  DrawCreateCross(canvas);
  const CreationState& creation = m_sim->Creation();
  // This test relies on the order of CreateState's values from Armed to Dragging.
  if (creation.state < CreateState::Armed || creation.state > CreateState::Dragging) return;
  DrawText(canvas, m_sim->Mapping().ToView(creation.current.x, creation.current.y), pendingText);
}

void CTextbox::DrawAt(Canvas& canvas, LogicalPoint topLeft, const Font& font) {
  const ViewRect extent = DrawSegments(canvas, topLeft, m_segments, font);
  extentLeft = extent.left;
  extentTop = extent.top;
  extentRight = extent.right;
  extentBottom = extent.bottom;
}

}  // namespace talvex
