#pragma once

// Plane geometry used for hit testing. Coordinates in nm; rectangles are given
// by two opposite corners in any order.
namespace talvex {

struct Point {
  double x = 0;
  double y = 0;
};

// Swaps so that x1 <= x2 and y1 <= y2.
void OrderCorners(double& x1, double& y1, double& x2, double& y2);

// True when the two closed rectangles share a point (touching edges count).
bool RectanglesOverlap(double a1, double b1, double a2, double b2, double c1, double d1, double c2,
                       double d2);

// True when the centre lies inside the rectangle or closer than radius to it.
bool CircleOverlapsRectangle(double x1, double y1, double x2, double y2, double cx, double cy,
                             double radius);

// True when segments p1-p2 and p3-p4 intersect; false for a segment shorter
// than 1e-20 or for parallel segments.
bool SegmentsCross(Point p1, Point p2, Point p3, Point p4);

// True when p lies within |c - a| of segment a-b, measured across the line and
// with its projection on the segment.
bool PointNearSegment(Point a, Point b, Point c, Point p);

}  // namespace talvex
