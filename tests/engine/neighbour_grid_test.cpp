#include "engine/neighbour_grid.h"

#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/vector_units.h"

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

// Every pair within reach, exactly once, ordered by i then j, whether the
// other points are the binned ones or a second list, with and without the
// vector units; points on the boundary of reach count as within.
TEST(NeighbourGrid, FindsEveryPairWithinReachInOrder) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> position(-3, 3);
  for (size_t count : {1, 2, 9, 150}) {
    for (bool sameList : {true, false}) {
      std::vector<double> xs(count), ys(count), otherXs(count + 3), otherYs(count + 3);
      for (size_t k = 0; k < count; ++k) xs[k] = position(random), ys[k] = position(random);
      for (size_t k = 0; k < otherXs.size(); ++k)
        otherXs[k] = position(random), otherYs[k] = position(random);
      if (count > 1) xs[1] = xs[0] + 0.75, ys[1] = ys[0];  // exactly at reach
      const std::vector<double>& secondXs = sameList ? xs : otherXs;
      const std::vector<double>& secondYs = sameList ? ys : otherYs;
      const double reach = 0.75;
      std::vector<IndexPair> expected;
      for (size_t i = 0; i < count; ++i) {
        for (size_t j = sameList ? i + 1 : 0; j < secondXs.size(); ++j) {
          const double dx = secondXs[j] - xs[i], dy = secondYs[j] - ys[i];
          if (dx * dx + dy * dy <= reach * reach)
            expected.push_back({static_cast<int32_t>(i), static_cast<int32_t>(j)});
        }
      }
      for (bool vector : {true, false}) {
        AllowVectorKernels(vector);
        NeighbourGrid grid;
        grid.Build(xs, ys, reach);
        std::vector<IndexPair> pairs;
        grid.FindPairs(secondXs, secondYs, reach * reach, sameList, pairs);
        ASSERT_EQ(pairs.size(), expected.size()) << count << (vector ? " vector" : " scalar");
        for (size_t k = 0; k < pairs.size(); ++k) {
          EXPECT_EQ(pairs[k].first, expected[k].first) << k;
          EXPECT_EQ(pairs[k].second, expected[k].second) << k;
        }
      }
      AllowVectorKernels(true);
    }
  }
}

}  // namespace
}  // namespace talvex
