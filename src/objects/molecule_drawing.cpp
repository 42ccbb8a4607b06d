// Molecules are drawn as copies of one sprite per type, combined with AND:
// the sprite's white corners leave the scene as it is, so hundreds of discs
// cost one copy each.
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/molecule.h"
#include "platform/canvas.h"

namespace talvex {

void CMolType::DrawObjects(Canvas& canvas) {
  if (FirstObject() == nullptr) return;
  const int32_t d = diameterPx, l = linePx;
  constexpr Color kWhite{255, 255, 255};
  std::unique_ptr<Canvas> sprite = canvas.CreateImage({d + 2, d + 2});
  sprite->FillRect({0, 0}, {d + 2, -(d + 2)}, Brush::Solid(kWhite));
  Color fill{fillRed, fillGreen, fillBlue};
  // Pure white would vanish under AND: nudged off it.
  if (fill == kWhite) fill.b = 254;
  const Pen pen{Color{lineRed, lineGreen, lineBlue}, l};
  sprite->Ellipse({l / 2, -l / 2}, {d - l / 2, l / 2 - d}, pen, Brush::Solid(fill));
  const ViewMapping& mapping = m_sim->Mapping();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    const auto* mol = KindCast<const CMol>(object);
    const LogicalPoint centre = mapping.ToView(mol->x, mol->y);
    canvas.Blit(*sprite, {centre.x - radiusPx, centre.y + radiusPx}, RasterMode::And);
  }
}

}  // namespace talvex
