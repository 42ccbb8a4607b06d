/*
 * Draws the monitors of a type and animates their borders. DrawObjects converts each monitor's
 * corners from nm to view coordinates and passes them to DrawMonitor, which also takes plain
 * values so that it can draw a monitor that does not exist. The label extent it returns is stored
 * on the monitor in nm. The animation phase lives on the monitor and advances with each draw, not
 * with simulated time.
 */
#include <algorithm>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/monitor.h"
#include "platform/canvas.h"
#include "script/text_format.h"

namespace talvex {

std::array<uint8_t, 8> CMonitorType::BorderPattern(int phase) {
  // Diagonal stripes four pixels wide; each phase shifts them by one pixel.
  std::array<uint8_t, 8> rows{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The inner remainder can be negative, so 8 is added before the second one. In phase 0, x +
      // y = 0 gives -1, then 7, and the pixel is set; x + y = 4 gives -5, then 3, and it stays
      // clear. Row 0 is therefore 0xF0.
      if ((((phase - 1 - x - y) % 8) + 8) % 8 >= 4) {
        rows[static_cast<size_t>(y)] =
            static_cast<uint8_t>(rows[static_cast<size_t>(y)] | (0x80 >> x));
      }
    }
  }
  return rows;
}

LogicalSize CMonitorType::DrawMonitor(Canvas& canvas, LogicalPoint corner1, LogicalPoint corner2,
                                      Color colour, int lineThickness, bool hatched,
                                      const std::string& labelText, int phase) {
  const int32_t thick = canvas.PixelsToLogical(lineThickness);
  const int32_t four = canvas.PixelsToLogical(4);
  // The corners may come in any order. Logical y grows upwards, so the top is the larger y.
  const int32_t left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
  const int32_t top = std::max(corner1.y, corner2.y), bottom = std::min(corner1.y, corner2.y);
  // The border: a frame just inside the rectangle, combined with AND so
  // that the pattern's background leaves the scene visible.
  Brush border{Brush::Kind::Pattern, colour};
  border.pattern = BorderPattern(phase);
  canvas.FillRect({left, top}, {right, top - thick}, border, RasterMode::And);
  canvas.FillRect({left, bottom + thick}, {right, bottom}, border, RasterMode::And);
  // The side strips start below the top strip and end above the bottom one, so the corners are not
  // filled twice.
  canvas.FillRect({left, top - thick}, {left + thick, bottom + thick}, border, RasterMode::And);
  canvas.FillRect({right - thick, top - thick}, {right, bottom + thick}, border, RasterMode::And);
  if (hatched) {
    canvas.FillRect({left + thick, top - thick}, {right - thick, bottom + thick},
                    Brush::Hatched(colour, HatchStyle::DiagonalCross), RasterMode::And);
  }
  if (labelText.empty()) return {};
  const Font labelFont{"Arial", canvas.PixelsToLogical(10), 400, 0};
  canvas.Text({left + four, top - four}, labelText, labelFont, Color{0, 0, 0});
  const LogicalSize extent = canvas.TextExtent(labelText, labelFont);
  return {extent.width + four, extent.height + four};
}

void CMonitorType::DrawObjects(Canvas& canvas) {
  const ViewMapping& mapping = m_sim->Mapping();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* monitor = KindCast<CMonitor>(object);
    const std::string text = label != 0 ? Format("%s:%ld", m_name.c_str(), monitor->Id()) : "";
    const LogicalSize extent =
        DrawMonitor(canvas, mapping.ToView(monitor->xleft, monitor->ytop),
                    mapping.ToView(monitor->xright, monitor->ybottom), Color{red, green, blue},
                    lineThickness, hatch != 0, text, monitor->borderPhase);
    // With labels off, the size and flag of an earlier drawing stay as they were.
    if (label != 0) {
      const double scale = mapping.Scale();
      monitor->labelWidth = extent.width / scale;
      monitor->labelHeight = extent.height / scale;
      monitor->labelDrawn = true;
    }
    // Destructors and monitors that only measure keep a still border.
    const bool acting =
        kind == MonitorKind::Fixer || (kind == MonitorKind::Heater && monitor->powerOn >= 0.5);
    if (acting) monitor->borderPhase = (monitor->borderPhase + 1) % 8;
  }
}

void CMonitorType::DrawCreateFeedback(Canvas& canvas) {
  DrawCreateRubberBand(canvas, Color{255, 0, 0}, 2);
}

}  // namespace talvex
