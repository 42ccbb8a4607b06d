/*
 * Works out how large the world's view is in a given room and how zoom steps change it. Both
 * calculations start from the largest size that fits the room at the world's shape.
 */
#include "session/view_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/sim.h"

namespace talvex {
namespace {

double Fitted(double roomWidth, double roomHeight, double aspect) {
  // A room of 800 by 300 at aspect 2 gives min(800, 600), so 600 wide.
  return std::min(std::max(1.0, roomWidth), std::max(1.0, roomHeight) * aspect);
}

}  // namespace

ViewFit FitView(double roomWidth, double roomHeight, double aspect, double zoom) {
  // Written this way round so that NaN falls back too.
  if (!(aspect > 0)) aspect = 4.0 / 3;
  const double fitted = Fitted(roomWidth, roomHeight, aspect);
  // A fitted width of 320 is doubled to reach 640; one of 160 would need 4 and stops at 3.
  const double factor = zoom > 0 ? zoom : std::clamp(kReadableWidth / fitted, 1.0, kMostEnlarged);
  const int width = std::max(1, static_cast<int>(std::lround(fitted * factor)));
  const int height = std::max(1, static_cast<int>(std::lround(width / aspect)));
  return {width, height};
}

double ChangeZoom(double zoom, double change, double roomWidth, double roomHeight, double aspect) {
  if (change == 0) return 1;
  if (!(aspect > 0)) aspect = 4.0 / 3;
  // With zoom 0 the factor on screen is recovered from the view's width, so the first step starts
  // from what is seen.
  const double now = zoom > 0 ? zoom
                              : FitView(roomWidth, roomHeight, aspect, 0).width /
                                    Fitted(roomWidth, roomHeight, aspect);
  return std::clamp(now * change, 1.0, kMostZoomed);
}

double WorldAspect(const CSim& sim) {
  const WorldRect& world = sim.GetWorldRect();
  return world.height > 0 ? world.width / world.height : 1;
}

void SetCssViewSize(CSim& sim, int width, int height) {
  constexpr double kUnitsPerCssPixel = 100.0 / 96.0;
  const auto logicalWidth = static_cast<int32_t>(std::lround(width * kUnitsPerCssPixel));
  const auto logicalHeight = static_cast<int32_t>(std::lround(height * kUnitsPerCssPixel));
  sim.SetViewRect(ViewRect{0, -logicalHeight, logicalWidth, 0});
}

}  // namespace talvex
