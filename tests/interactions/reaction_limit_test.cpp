// A reaction in a world at its object limit: the reactants make room for the
// products, so nothing vanishes and the energy is kept.
#include <gtest/gtest.h>

#include "support/physics.h"
#include "support/test_world.h"

namespace talvex {
namespace {

class ReactionAtTheLimit : public testing::TestWorld {};

TEST_F(ReactionAtTheLimit, ProductsAreMadeWhenTheWorldIsFull) {
  Run({"objtype mol name A mass 20 radius 0.1", "objtype mol name B mass 20 radius 0.1",
       "objtype mol name C mass 20 radius 0.1", "objtype mol name D mass 20 radius 0.1",
       "objtype mol name F mass 20 radius 0.01"});
  // 498 resting molecules that take part in nothing fill the world to 500.
  for (const char* other : {"A", "B", "C", "D", "F"}) {
    Run(std::string("interaction null objtype1 F objtype2 ") + other);
  }
  int made = 0;
  for (int i = 0; i < 21 && made < 498; ++i) {
    for (int j = 0; j < 24 && made < 498; ++j, ++made) {
      Run("mol F x " + std::to_string(5 + 0.2 * i) + " y " + std::to_string(-9 + 0.2 * j) +
          " vx 0 vy 0");
    }
  }
  Run({"mol A x 1 y 1 vx 1000 vy 0", "mol B x 1.5 y 1 vx -1000 vy 0",
       "interaction mol_mol_reactive_int objtype1 A objtype2 B products 2 product1 C product2 D "
       "barrier 0"});
  ASSERT_EQ(sim->ObjectCount(), 500);
  const double before = testing::KineticEnergy(*sim);

  Run("run");
  for (int step = 0; step < 2000 && sim->FindType("C")->ObjectCount() == 0; ++step) {
    sim->Stepping().StepHeadless();
  }
  EXPECT_EQ(sim->FindType("A")->ObjectCount(), 0);
  EXPECT_EQ(sim->FindType("C")->ObjectCount(), 1);
  EXPECT_EQ(sim->FindType("D")->ObjectCount(), 1);
  EXPECT_EQ(sim->ObjectCount(), 500);
  EXPECT_NEAR(testing::KineticEnergy(*sim) / before, 1.0, 1e-9);
  ExpectConsistent();
}

}  // namespace
}  // namespace talvex
