#pragma once

namespace talvex {

class CSim;

// The world's view in a room of the page or the window: its own shape, with
// no bands around it, enlarged where the room is too small to read its text.
struct ViewFit {
  int width = 1, height = 1;  // CSS (or logical) pixels
};

// The widest room in which the world's text reads at its own size: in a
// narrower one the view is enlarged (up to kMostEnlarged) and the room scrolls.
inline constexpr double kReadableWidth = 640;
inline constexpr double kMostEnlarged = 3;
inline constexpr double kMostZoomed = 4;

// The view for a room and the world's width-to-height ratio. zoom 0 lets the
// room decide; otherwise the view is zoom times the fitted size.
ViewFit FitView(double roomWidth, double roomHeight, double aspect, double zoom);

// The zoom after a zoom button: change multiplies the zoom shown now (0
// back to the fitted size), within 1 and kMostZoomed.
double ChangeZoom(double zoom, double change, double roomWidth, double roomHeight, double aspect);

// The world's width over its height, for a view that fits it with no bands.
double WorldAspect(const CSim& sim);

// Shows the world in a view of so many CSS pixels: 100 logical units to an
// inch of 96 CSS pixels, as the desktop draws it.
void SetCssViewSize(CSim& sim, int width, int height);

}  // namespace talvex
