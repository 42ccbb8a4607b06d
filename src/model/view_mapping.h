#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace talvex {

// The world rectangle in nm.
struct WorldRect {
  double left = 0;
  double bottom = 0.25;
  double width = 3.765;
  double height = 2.25;
};

// A rectangle in logical view units (y upwards: top > bottom).
struct ViewRect {
  int32_t left = 0, bottom = 0, right = 0, top = 0;
};

// Mapping between world coordinates (nm) and the view's logical units, fitted
// so that the world rectangle fills the client area, centred.
class ViewMapping {
 public:
  // Refits scale and offsets to the world rectangle and the client rectangle.
  void Recalc(const WorldRect& world);
  void SetClientRect(ViewRect client);

  LogicalPoint ToView(double x, double y) const;
  void ToWorld(LogicalPoint view, double& x, double& y) const;

  double Scale() const { return m_scale; }
  double XOffset() const { return m_xOffset; }
  double YOffset() const { return m_yOffset; }
  const ViewRect& Client() const { return m_client; }
  bool HasBars() const { return m_bars; }
  const ViewRect& Bar1() const { return m_bar1; }
  const ViewRect& Bar2() const { return m_bar2; }
  const ViewRect& Drawable() const { return m_drawable; }

 private:
  double m_scale = 200;  // logical units per nm
  double m_xOffset = 0;
  double m_yOffset = 0;
  ViewRect m_client;
  bool m_bars = false;
  ViewRect m_bar1, m_bar2, m_drawable;
};

// gridsize * floor(c / gridsize + 0.5).
double SnapToGrid(double c, double gridsize);

}  // namespace talvex
