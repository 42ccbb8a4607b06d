#include "objects/graph_axis.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace talvex {
namespace {

struct AxisCase {
  const char* name;
  double lo, hi;
  double min, max;
  std::vector<std::string> labels;
};

class Axes : public ::testing::TestWithParam<AxisCase> {};

// A y axis 300 units long with text 20 high: labels at least 30 apart.
TEST_P(Axes, RoundRangesAndLabelsThatFit) {
  const AxisCase& c = GetParam();
  const GraphAxis axis = ComputeAxis(c.lo, c.hi, 300, 20, 10, false);
  EXPECT_DOUBLE_EQ(axis.min, c.min);
  EXPECT_DOUBLE_EQ(axis.max, c.max);
  EXPECT_EQ(axis.labels, c.labels);
}

// Finest of the steps P/200 ... P/1 (P = 10^ceil(log10 of the larger end))
// whose labels come more than 30 units apart.
const AxisCase kAxisCases[] = {
    {"no_points_zero_to_one", 0, 1, 0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    {"one_point_widens_by_a_step", 300, 300, 295, 305, {"295", "300", "305"}},
    {"starts_near_zero_so_from_zero", 30, 100, 0, 100, {"0", "20", "40", "60", "80", "100"}},
    {"above_the_0_4_rule_keeps_its_bottom",
     50,
     100,
     50,
     100,
     {"50", "60", "70", "80", "90", "100"}},
    {"both_tiny", 0, 0, -1e-20, 1e-20, {"-1e-20", "-5e-21", "0", "5e-21", "1e-20"}},
    {"negative_range",
     -100,
     -60,
     -100,
     -60,
     {"-100", "-95", "-90", "-85", "-80", "-75", "-70", "-65", "-60"}},
    {"straddling_zero", -2, 3, -2, 3, {"-2", "-1", "0", "1", "2", "3"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Axes, ::testing::ValuesIn(kAxisCases), testing::CaseName());

TEST(Axes, TheXAxisSpacesItsLabelsByTheirWidth) {
  // 300 units for labels like "0.25" of 10 units a character: only coarse steps fit.
  const GraphAxis axis = ComputeAxis(0, 1, 300, 20, 10, true);
  ASSERT_GE(axis.labels.size(), 2u);
  const double spacing = 300.0 / static_cast<double>(axis.labels.size() - 1);
  EXPECT_GT(spacing / (10.0 * static_cast<double>(axis.LongestLabel())), 1.5);
  EXPECT_DOUBLE_EQ(axis.min, 0);
  EXPECT_DOUBLE_EQ(axis.max, 1);
}

}  // namespace
}  // namespace talvex
