/*
 * Answers hit-test questions about rectangles, circles and segments, keeping no state. The
 * rectangle tests sort their own copies of the corners first, and the segment tests turn away
 * lengths under kTiny before they divide by them.
 */
#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numerics/portable_math.h"

namespace talvex {
namespace {
constexpr double kTiny = 1e-20;
}

void OrderCorners(double& x1, double& y1, double& x2, double& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

bool RectanglesOverlap(double a1, double b1, double a2, double b2, double c1, double d1, double c2,
                       double d2) {
  OrderCorners(a1, b1, a2, b2);
  OrderCorners(c1, d1, c2, d2);
  return a1 <= c2 && c1 <= a2 && b1 <= d2 && d1 <= b2;
}

bool CircleOverlapsRectangle(double x1, double y1, double x2, double y2, double cx, double cy,
                             double radius) {
  OrderCorners(x1, y1, x2, y2);
  if (cx >= x1 && cx <= x2 && cy >= y1 && cy <= y2) return true;
  const double nearestX = std::clamp(cx, x1, x2);
  const double nearestY = std::clamp(cy, y1, y2);
  const double dx = cx - nearestX;
  const double dy = cy - nearestY;
  // Strict, so a circle that only touches from outside does not count: rectangle 0..2 by 0..2,
  // centre (3, 1) and radius 1 give false.
  return std::sqrt(dx * dx + dy * dy) < radius;
}

bool SegmentsCross(Point p1, Point p2, Point p3, Point p4) {
  const double rx = p2.x - p1.x, ry = p2.y - p1.y;
  const double sx = p4.x - p3.x, sy = p4.y - p3.y;
  if (portable::Hypot(rx, ry) < kTiny || portable::Hypot(sx, sy) < kTiny) return false;
  const double cross = rx * sy - ry * sx;
  if (std::fabs(cross) < kTiny) return false;
  const double qx = p3.x - p1.x, qy = p3.y - p1.y;
  // Solves p1 + t r = p3 + u s. For (0,0)-(2,2) against (0,2)-(2,0), cross is -8 and both t and u
  // are -4 / -8 = 0.5, the midpoints.
  const double t = (qx * sy - qy * sx) / cross;
  const double u = (qx * ry - qy * rx) / cross;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool PointNearSegment(Point a, Point b, Point c, Point p) {
  const double tolerance = portable::Hypot(c.x - a.x, c.y - a.y);
  if (tolerance < kTiny) return false;
  const double px = p.x - a.x, py = p.y - a.y;
  // Comes before the length test, so a point at a counts even when a and b coincide.
  if (portable::Hypot(px, py) < kTiny) return true;
  const double bx = b.x - a.x, by = b.y - a.y;
  const double length = portable::Hypot(bx, by);
  if (length < kTiny) return false;
  const double along = (px * bx + py * by) / length;
  if (along < 0 || along > length) return false;
  const double across = std::fabs(px * by - py * bx) / length;
  return across <= tolerance;
}

}  // namespace talvex
