#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/piston.h"
#include "objects/wall.h"
#include "platform/canvas.h"

namespace talvex {

void CPistonType::DrawObjects(Canvas& canvas) {
  if (wallType == nullptr) return;  // cannot be drawn without its edges' colour
  const Color colour{wallType->lineRed, wallType->lineGreen, wallType->lineBlue};
  const Pen edge{colour, wallType->lineThickness, true};
  const Brush hatch = Brush::Hatched(colour, HatchStyle::BackwardDiagonal);
  const Pen rest{Color{0, 0, 0}, 1, true, PenStyle::Dotted};
  const ViewMapping& mapping = m_sim->Mapping();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    const auto* piston = KindCast<const CPiston>(object);
    canvas.Rect(mapping.ToView(piston->xleft, piston->ytop),
                mapping.ToView(piston->xright, piston->ybottom), edge, hatch);
    canvas.Rect(mapping.ToView(piston->xlrest, piston->ytrest),
                mapping.ToView(piston->xlrest + piston->width, piston->ytrest - piston->height),
                rest, Brush::None());
  }
}

void CPistonType::DrawCreateFeedback(Canvas& canvas) {
  const CreationState& creation = m_sim->Creation();
  const ViewMapping& mapping = m_sim->Mapping();
  const Color colour = wallType != nullptr
                           ? Color{wallType->lineRed, wallType->lineGreen, wallType->lineBlue}
                           : Color{0, 0, 0};
  if (!placingRest) {
    // The cross, and the rubber band in the pen of the piston's edges.
    DrawCreateRubberBand(canvas, colour, wallType != nullptr ? wallType->lineThickness : 1);
    return;
  }
  // The drawn rectangle, and one of its size whose top-left corner follows
  // the mouse: where the rest position would go.
  const Pen pen{colour, 1, true};
  canvas.Rect(mapping.ToView(drawnLeft, drawnTop), mapping.ToView(drawnRight, drawnBottom), pen,
              Brush::None());
  const Point at = creation.current;
  canvas.Rect(mapping.ToView(at.x, at.y),
              mapping.ToView(at.x + drawnRight - drawnLeft, at.y - (drawnTop - drawnBottom)),
              Pen{colour, 1, true, PenStyle::Dotted}, Brush::None());
}

}  // namespace talvex
