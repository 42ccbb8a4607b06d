/*
 * Fits the world rectangle into the client area with one scale for both axes and converts points
 * between the two. SetClientRect only stores the rectangle, so Recalc must follow it before ToView
 * and ToWorld reflect the new size. Recalc also sets the bars and the drawable area between them.
 */
#include "model/view_mapping.h"

#include <cmath>
#include <limits>
#include <utility>

namespace talvex {
namespace {

int32_t ToInt32(double v) {
  // The test is negated so that NaN, which fails both comparisons, is caught here too; casting
  // such a value would be undefined.
  if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(v);
}

}  // namespace

void ViewMapping::SetClientRect(ViewRect client) {
  if (client.left > client.right) std::swap(client.left, client.right);
  if (client.bottom > client.top) std::swap(client.bottom, client.top);
  m_client = client;
}

void ViewMapping::Recalc(const WorldRect& world) {
  const int32_t clientWidth = m_client.right - m_client.left;
  const int32_t clientHeight = m_client.top - m_client.bottom;
  bool fitByHeight = true;
  if (clientWidth == 0 || clientHeight == 0) {
    m_scale = 200;
  } else if (world.height / world.width >=
             static_cast<double>(clientHeight) / static_cast<double>(clientWidth)) {
    // A 1000 by 500 client and a 3.765 by 2.25 world give 0.598 >= 0.5, so height decides and the
    // scale is 222.2.
    m_scale = clientHeight / world.height;
  } else {
    m_scale = clientWidth / world.width;
    fitByHeight = false;
  }
  // The world's centre goes to the client's centre, in whole logical units;
  // y runs upwards, so the centre lies below the top edge (B - T is negative).
  const int32_t halfWidth = (m_client.right - m_client.left) / 2;
  const int32_t halfHeight = (m_client.bottom - m_client.top) / 2;
  // Only the client's size enters the offsets, so the centring holds for a client whose top-left
  // corner is the origin.
  m_xOffset = (world.width / 2 + world.left) * m_scale - halfWidth;
  m_yOffset = (world.height / 2 + world.bottom) * m_scale - halfHeight;

  // Spare space beside the fitted world is shown as two bars.
  m_bars = false;
  m_drawable = m_client;
  if (clientWidth == 0 || clientHeight == 0) return;
  if (fitByHeight) {
    // In the 1000 by 500 case the world takes 837 units, so v is 81; strips of 5 units or less get
    // no bar.
    const int32_t v = (clientWidth - static_cast<int32_t>(std::lround(m_scale * world.width))) / 2;
    if (v > 5) {
      m_bars = true;
      m_bar1 = {m_client.left, m_client.bottom, m_client.left + v, m_client.top};
      m_bar2 = {m_client.right - v, m_client.bottom, m_client.right, m_client.top};
      m_drawable = {m_client.left + v + 1, m_client.bottom, m_client.right - v - 1, m_client.top};
    }
  } else {
    const int32_t v =
        (clientHeight - static_cast<int32_t>(std::lround(m_scale * world.height))) / 2;
    if (v > 5) {
      m_bars = true;
      m_bar1 = {m_client.left, m_client.top - v, m_client.right, m_client.top};
      m_bar2 = {m_client.left, m_client.bottom, m_client.right, m_client.bottom + v};
      m_drawable = {m_client.left, m_client.bottom + v + 1, m_client.right, m_client.top - v - 1};
    }
  }
}

LogicalPoint ViewMapping::ToView(double x, double y) const {
  return {ToInt32(x * m_scale - m_xOffset), ToInt32(y * m_scale - m_yOffset)};
}

void ViewMapping::ToWorld(LogicalPoint view, double& x, double& y) const {
  x = (view.x + m_xOffset) / m_scale;
  y = (view.y + m_yOffset) / m_scale;
}

// Halves round upwards: with a grid of 1, 2.5 gives 3 and -2.5 gives -2. gridsize must not be
// zero.
double SnapToGrid(double c, double gridsize) { return gridsize * std::floor(c / gridsize + 0.5); }

}  // namespace talvex
