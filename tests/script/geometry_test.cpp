#include "model/geometry.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

TEST(Geometry, RectanglesSharingOnlyAnEdgeOverlap) {
  EXPECT_TRUE(RectanglesOverlap(0, 0, 1, 1, 1, 0, 2, 1));
  EXPECT_TRUE(RectanglesOverlap(0, 0, 10, 10, 2, 2, 3, 3));    // one inside the other
  EXPECT_TRUE(RectanglesOverlap(1, 1, 0, 0, 0.5, 0.5, 3, 3));  // corners in any order
  EXPECT_FALSE(RectanglesOverlap(0, 0, 1, 1, 1.01, 0, 2, 1));
}

TEST(Geometry, CircleOverlapsRectangleOnlyWithinRadiusOfTheNearestPoint) {
  // Centre inside.
  EXPECT_TRUE(CircleOverlapsRectangle(0, 0, 1, 1, 0.5, 0.5, 0.01));
  // Nearest corner (1, 0) lies down and to the right of the centre (0.9, 0.1)... inside;
  // take a centre up and to the left of the corner instead.
  EXPECT_TRUE(CircleOverlapsRectangle(0, 0, 1, 1, 1.1, -0.1, 0.15));  // corner at distance 0.141
  EXPECT_FALSE(CircleOverlapsRectangle(0, 0, 1, 1, 1.1, -0.1, 0.14));
  // Exactly touching is not an overlap (strictly less than the radius).
  EXPECT_FALSE(CircleOverlapsRectangle(0, 0, 1, 1, 1.5, 0.5, 0.5));
  EXPECT_TRUE(CircleOverlapsRectangle(0, 0, 1, 1, 1.5, 0.5, 0.5000001));
}

TEST(Geometry, SegmentsCross) {
  EXPECT_TRUE(SegmentsCross({0, 0}, {2, 2}, {0, 2}, {2, 0}));
  EXPECT_TRUE(SegmentsCross({0, 0}, {1, 0}, {1, -1}, {1, 1}));   // touching at an end
  EXPECT_FALSE(SegmentsCross({0, 0}, {1, 0}, {0, 1}, {1, 1}));   // parallel
  EXPECT_FALSE(SegmentsCross({0, 0}, {1, 1}, {2, 0}, {3, -5}));  // lines meet beyond the segments
  EXPECT_FALSE(SegmentsCross({0, 0}, {0, 0}, {-1, 0}, {1, 0}));  // a point is no segment
}

TEST(Geometry, PointNearSegment) {
  EXPECT_TRUE(PointNearSegment({0, 0}, {2, 0}, {0, 0.5}, {1, 0.4}));
  EXPECT_FALSE(PointNearSegment({0, 0}, {2, 0}, {0, 0.5}, {1, 0.6}));
  EXPECT_FALSE(PointNearSegment({0, 0}, {2, 0}, {0, 0.5}, {2.5, 0}));  // beyond the end
  EXPECT_TRUE(PointNearSegment({0, 0}, {2, 0}, {0, 0.5}, {0, 0}));
  EXPECT_FALSE(PointNearSegment({0, 0}, {2, 0}, {0, 0}, {1, 0}));  // no tolerance
}

TEST(Geometry, OrderCorners) {
  double x1 = 3, y1 = -1, x2 = 1, y2 = 2;
  OrderCorners(x1, y1, x2, y2);
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(x2, 3);
  EXPECT_EQ(y1, -1);
  EXPECT_EQ(y2, 2);
}

}  // namespace
}  // namespace talvex
