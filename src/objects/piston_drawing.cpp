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

}  // namespace talvex
