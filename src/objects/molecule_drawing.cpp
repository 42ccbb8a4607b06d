// Molecules are drawn as copies of one sprite per type, combined with AND:
// the sprite's white corners leave the scene as it is, so hundreds of discs
// cost one copy each.
#include <algorithm>

#include "engine/sim.h"
#include "model/kind_cast.h"
#include "objects/molecule.h"
#include "platform/canvas.h"

namespace talvex {

// Logical y grows upwards, so the image is filled from (0, 0) down to negative y, and the disc
// sits against the top-left corner. The spare pixels beyond d stay white and so leave the scene
// alone under AND.
std::unique_ptr<Canvas> CMolType::MakeSprite(Canvas& canvas, int32_t d, int32_t l, Color fill,
                                             Color line) {
  constexpr Color kWhite{255, 255, 255};
  std::unique_ptr<Canvas> sprite = canvas.CreateImage({d + 2, d + 2});
  sprite->FillRect({0, 0}, {d + 2, -(d + 2)}, Brush::Solid(kWhite));
  // Pure white would vanish under AND: nudged off it.
  if (fill == kWhite) fill.b = 254;
  // The box is inset by half the line width so that a stroke centred on the edge stays within d.
  // With d = 10 and l = 4 the box runs from (2, -2) to (8, -8), and the stroke reaches out to 0
  // and 10.
  sprite->Ellipse({l / 2, -l / 2}, {d - l / 2, l / 2 - d}, Pen{line, l}, Brush::Solid(fill));
  return sprite;
}

void CMolType::DrawObjects(Canvas& canvas) {
  // An empty type returns before a sprite image is created.
  if (FirstObject() == nullptr) return;
  std::unique_ptr<Canvas> sprite =
      MakeSprite(canvas, diameterPx, linePx, Color{fillRed, fillGreen, fillBlue},
                 Color{lineRed, lineGreen, lineBlue});
  const ViewMapping& mapping = m_sim->Mapping();
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    const auto* mol = KindCast<const CMol>(object);
    const LogicalPoint centre = mapping.ToView(mol->x, mol->y);
    // Blit takes the top-left corner: with radiusPx = 5, a centre at (100, 200) puts the sprite at
    // (95, 205).
    canvas.Blit(*sprite, {centre.x - radiusPx, centre.y + radiusPx}, RasterMode::And);
  }
}

}  // namespace talvex

namespace talvex {

void CMolType::DrawCreateFeedback(Canvas& canvas) {
  const CreationState& creation = m_sim->Creation();
  const ViewMapping& mapping = m_sim->Mapping();
  const Pen pen{Color{lineRed, lineGreen, lineBlue}, 1, true};
  const auto outline = [&](Point centre) {
    const LogicalPoint c = mapping.ToView(centre.x, centre.y);
    canvas.Ellipse({c.x - radiusPx, c.y + radiusPx}, {c.x + radiusPx, c.y - radiusPx}, pen,
                   Brush::None());
  };
  if (creation.state == CreateState::Dragging) {
    const Point down = creation.down, now = creation.current;
    // The difference is clamped at 0 before the cast, because a negative int would turn into a
    // huge size_t and lift the limit on the packing.
    const auto room = static_cast<size_t>(std::max(0, kMaxObjects - m_sim->ObjectCount()));
    const std::vector<Point> positions = PackPositions(down.x, down.y, now.x, now.y, radius, room);
    previewCount = static_cast<int>(positions.size());
    for (const Point& centre : positions) outline(centre);
    canvas.Rect(mapping.ToView(down.x, down.y), mapping.ToView(now.x, now.y),
                Pen{Color{0, 0, 0}, 1, true, PenStyle::Dotted}, Brush::None());
    return;
  }
  const ViewRect& client = mapping.Client();
  const LogicalPoint at = mapping.ToView(creation.current.x, creation.current.y);
  // Only the centre is tested, with top as the larger y. A disc whose centre is outside the client
  // area is not outlined, even if its edge would reach in.
  if (at.x >= client.left && at.x <= client.right && at.y <= client.top && at.y >= client.bottom) {
    outline(creation.current);
  }
}

}  // namespace talvex
