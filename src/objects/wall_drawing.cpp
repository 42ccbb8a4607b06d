/*
 * Draws a type's walls and, while a new one is being dragged out, its line, both with WallPen and
 * the view's mapping.
 */
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/wall.h"
#include "platform/canvas.h"

namespace talvex {

void CWallType::DrawObjects(Canvas& canvas) {
  const Pen pen = WallPen(Color{lineRed, lineGreen, lineBlue}, lineThickness);
  const ViewMapping& mapping = m_sim->Mapping();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    const auto* wall = KindCast<const CWall>(object);
    canvas.Line(mapping.ToView(wall->x1, wall->y1), mapping.ToView(wall->x2, wall->y2), pen);
  }
}

void CWallType::DrawCreateFeedback(Canvas& canvas) {
  DrawCreateCross(canvas);
  Point down, current;
  if (!CreateDragPoints(down, current)) return;
  // The default blue (0, 0, 255) becomes (255, 255, 0), which XORed onto white shows blue; drawing
  // the same line again erases it.
  const Pen pen = WallPen(XorShowing(Color{lineRed, lineGreen, lineBlue}), lineThickness);
  canvas.Line(m_sim->Mapping().ToView(down.x, down.y),
              m_sim->Mapping().ToView(current.x, current.y), pen, RasterMode::Xor);
}

}  // namespace talvex
