#include "engine/neighbour_grid.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace talvex {
namespace {

// A coordinate that is not finite (a fault elsewhere) must neither size the
// grid nor hide the pairs of the finite points.
TEST(NeighbourGrid, CoordinatesThatAreNotFiniteDoNotSizeTheGrid) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> xs{nan, 0.0, 0.1, inf, 5.0};
  const std::vector<double> ys{0.0, 0.0, 0.0, 1.0, 5.0};
  NeighbourGrid grid;
  grid.Build(xs, ys, 0.5);
  std::vector<IndexPair> pairs;
  grid.FindPairs(xs, ys, 0.25, true, pairs);
  bool found = false;
  for (const IndexPair& pair : pairs) found = found || (pair.first == 1 && pair.second == 2);
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace talvex
