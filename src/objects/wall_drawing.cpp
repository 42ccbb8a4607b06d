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

}  // namespace talvex
