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
      if ((((phase - 1 - x - y) % 8) + 8) % 8 >= 4) {
        rows[static_cast<size_t>(y)] =
            static_cast<uint8_t>(rows[static_cast<size_t>(y)] | (0x80 >> x));
      }
    }
  }
  return rows;
}

void CMonitorType::DrawObjects(Canvas& canvas) {
  const Color colour{red, green, blue};
  const int32_t thick = canvas.PixelsToLogical(lineThickness);
  const int32_t four = canvas.PixelsToLogical(4);
  const Font labelFont{"Arial", canvas.PixelsToLogical(10), 400, 0};
  const ViewMapping& mapping = m_sim->Mapping();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    auto* monitor = KindCast<CMonitor>(object);
    const LogicalPoint a = mapping.ToView(monitor->xleft, monitor->ytop);
    const LogicalPoint b = mapping.ToView(monitor->xright, monitor->ybottom);
    const int32_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int32_t top = std::max(a.y, b.y), bottom = std::min(a.y, b.y);

    // The border: a frame just inside the rectangle, combined with AND so
    // that the pattern's background leaves the scene visible.
    Brush border{Brush::Kind::Pattern, colour};
    border.pattern = BorderPattern(monitor->borderPhase);
    canvas.FillRect({left, top}, {right, top - thick}, border, RasterMode::And);
    canvas.FillRect({left, bottom + thick}, {right, bottom}, border, RasterMode::And);
    canvas.FillRect({left, top - thick}, {left + thick, bottom + thick}, border, RasterMode::And);
    canvas.FillRect({right - thick, top - thick}, {right, bottom + thick}, border, RasterMode::And);
    if (hatch != 0) {
      canvas.FillRect({left + thick, top - thick}, {right - thick, bottom + thick},
                      Brush::Hatched(colour, HatchStyle::DiagonalCross), RasterMode::And);
    }
    if (label != 0) {
      const std::string text = Format("%s:%ld", m_name.c_str(), monitor->Id());
      canvas.Text({left + four, top - four}, text, labelFont, Color{0, 0, 0});
      const LogicalSize extent = canvas.TextExtent(text, labelFont);
      const double scale = mapping.Scale();
      monitor->labelWidth = (extent.width + four) / scale;
      monitor->labelHeight = (extent.height + four) / scale;
      monitor->labelDrawn = true;
    }
    const bool acting =
        kind == MonitorKind::Fixer || (kind == MonitorKind::Heater && monitor->powerOn >= 0.5);
    if (acting) monitor->borderPhase = (monitor->borderPhase + 1) % 8;
  }
}

}  // namespace talvex
