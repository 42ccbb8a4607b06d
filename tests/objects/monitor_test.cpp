/*
 * Runs command lines against a test world and checks the monitor types, monitors, history entries
 * and quantities that result. NewEntries returns what was added since its last call, so tests call
 * it once after their setup to discard the setup's entries. A monitor holds one record for each
 * molecule type its own type interacts with, and the records' quantities come and go with them, so
 * object, type and interaction commands can all change what a monitor offers. Monitor pointers are
 * kept across later commands, which relies on changes being made in place. The last test compares
 * measured values with energies and forces worked out by hand.
 */
#include "objects/monitor.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace talvex {
namespace {

using Monitors = testing::TestWorld;

// When two control keywords appear on one line the later one wins, with a warning: fixer then
// heater gives a heater. A change line without a control keyword does not keep the old kind but
// sets it back to None.
TEST_F(Monitors, KindKeywordsSwitchWithAWarningAndDefaultToMeasuring) {
  NewEntries();
  EXPECT_EQ(Run("objtype monitor name box fixer heater"), kWarning);
  EXPECT_EQ(Type<CMonitorType>("box")->kind, MonitorKind::Heater);
  EXPECT_EQ(NewEntries().back(), "! warning: switching control type to heater; ");
  Run("change objtype monitor name box hatch 1");
  EXPECT_EQ(Type<CMonitorType>("box")->kind, MonitorKind::None);
  std::string line;
  Run("objtype monitor name f fixer");
  Type<CMonitorType>("f")->WriteParams(line);
  EXPECT_EQ(line, "fixer name \"f\" hatch 0 label 1 linethick 2 red 255 green 0 blue 0 ");
}

// The edges 1 and -1 are swapped, giving a width of 2 and a height of 1, hence the area of 2. The
// swap is only a warning, while a zero width is an error.
TEST_F(Monitors, CoordinatesAreSortedAndZeroAreaRefused) {
  Run("objtype monitor name box");
  NewEntries();
  EXPECT_EQ(Run("monitor box xleft 1 xright -1 ytop 1 ybottom 0"), kWarning);
  const CMonitor* monitor = Object<CMonitor>("box", 1);
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->xleft, -1);
  EXPECT_EQ(monitor->area, 2);
  // The history keeps the coordinates as they were typed and adds the assigned id and mon_uid; the
  // swap shows only in the warning and in the object.
  EXPECT_EQ(NewEntries(), (std::vector<std::string>{
                              "monitor box xleft 1 xright -1 ytop 1 ybottom 0 id 1 mon_uid 1",
                              "! warning: swapped left and right co-ords; "}));
  EXPECT_EQ(Run("monitor box xleft 1 xright 1 ytop 1 ybottom 0"), kError);
  EXPECT_EQ(sim->ObjectCount(), 1);
  // A change to no area is refused and leaves the monitor as it was.
  EXPECT_EQ(Run("change monitor box id 1 xleft 0.5 xright 0.5"), kError);
  EXPECT_EQ(monitor->xleft, -1);
  EXPECT_EQ(monitor->area, 2);
  ExpectConsistent();
}

TEST_F(Monitors, RecordsFollowTheReferencedMoleculeTypes) {
  Run({"objtype mol name A", "objtype monitor name box fixer",
       "monitor box xleft 0 xright 1 ytop 1 ybottom 0 moltype A fixt 300 fixdens 5"});
  CMonitor* monitor = Object<CMonitor>("box", 1);
  ASSERT_EQ(monitor->records.size(), 1u);
  EXPECT_TRUE(monitor->records[0]->fixTemperature);
  EXPECT_EQ(monitor->records[0]->fixt, 300);
  EXPECT_EQ(monitor->records[0]->nextCreatedId, 1000000);
  EXPECT_NE(sim->Quantities().Find("box:1:A:partial_p"), nullptr);

  // A new molecule type interacts with the monitor type by default: a new record appears.
  const size_t before = sim->Quantities().size();
  Run("objtype mol name B");
  ASSERT_EQ(monitor->records.size(), 2u);
  // One command adds 22 quantities, because the new type registers its own and the monitor's new
  // record registers more.
  EXPECT_EQ(sim->Quantities().size(), before + 3 + 19);
  // The new record starts with a stored temperature of 100 but its fix flags off, so the number
  // alone does not mean that the temperature is being held.
  EXPECT_EQ(monitor->records[1]->fixt, 100);
  EXPECT_FALSE(monitor->records[1]->fixDensity);
  EXPECT_TRUE(monitor->resetSmoothing);

  // Switching the interaction off removes the record and its quantities;
  // the first record keeps its settings.
  Run("interaction null objtype1 B objtype2 box");
  ASSERT_EQ(monitor->records.size(), 1u);
  EXPECT_EQ(sim->Quantities().Find("box:1:B:number"), nullptr);
  EXPECT_EQ(monitor->records[0]->fixt, 300);

  std::string line;
  monitor->WriteParams(line);
  EXPECT_EQ(line,
            "moltype \"A\" fixt 300 fixdens 5 id 1 mon_uid 1 xleft 0 xright 1 ytop 1 ybottom 0 ");
  Run("deltype A");
  EXPECT_TRUE(monitor->records.empty());
  ExpectConsistent();
}

// The null interaction leaves the monitor without a record for A. The moltype is therefore
// refused, and fixt and fixdens, which apply to the moltype named before them, have nothing to act
// on. That makes three warnings, yet the monitor is still created.
TEST_F(Monitors, FixSettingsNeedAMeasuredType) {
  Run({"objtype mol name A", "objtype wall name W", "objtype monitor name box",
       "interaction null objtype1 A objtype2 box"});
  NewEntries();
  EXPECT_EQ(Run("monitor box xleft 0 xright 1 ytop 1 ybottom 0 moltype A fixt 300 fixdens 4"),
            kWarning);
  EXPECT_EQ(
      NewEntries().back(),
      "! warning: monitor doesn't use mol type: A; no mol type specified for fixt; no mol type "
      "specified for fixd; ");
  EXPECT_EQ(Object<CMonitor>("box", 1)->records.size(), 0u);
}

TEST_F(Monitors, HeatersWriteTheirPowerAndUidsCount) {
  Run({"objtype monitor name h heater", "monitor h xleft 0 xright 1 ytop 1 ybottom 0 power_on 20",
       "monitor h xleft 0 xright 1 ytop 1 ybottom 0 mon_uid 7",
       "monitor h xleft 0 xright 1 ytop 1 ybottom 0"});
  std::string line;
  Object<CMonitor>("h", 1)->WriteParams(line);
  EXPECT_EQ(line, "power_on 20 id 1 mon_uid 1 xleft 0 xright 1 ytop 1 ybottom 0 ");
  EXPECT_EQ(Object<CMonitor>("h", 2)->monUid, 7);
  // An explicit mon_uid does not move the automatic numbering: after 1 and the given 7, the next
  // monitor gets 2, not 8.
  EXPECT_EQ(Object<CMonitor>("h", 3)->monUid, 2);
  EXPECT_EQ(sim->Quantities().Find("h:1:power_value")->Value(), 20);
}

// Both types have the same rectangle and no label, so hatch is the only difference. The second
// rectangle runs from x = -0.1 to 0.001 and so crosses the left border at x = 0.
TEST_F(Monitors, AnUnhatchedMonitorIsPickedOnlyOnItsBorder) {
  Run({"objtype monitor name box label 0", "monitor box xleft 0 xright 2 ytop 2 ybottom 0",
       "objtype monitor name hatched hatch 1 label 0",
       "monitor hatched xleft 0 xright 2 ytop 2 ybottom 0"});
  EXPECT_FALSE(Object<CMonitor>("box", 1)->IntersectsRect(0.5, 0.5, 1, 1));
  EXPECT_TRUE(Object<CMonitor>("box", 1)->IntersectsRect(-0.1, 0.5, 0.001, 1));
  EXPECT_TRUE(Object<CMonitor>("hatched", 1)->IntersectsRect(0.5, 0.5, 1, 1));
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

// A world at rest reads its true potential energy and the force part of its
// pressure: three argon atoms in a row, 0.18 nm apart, bound by 4 eps
// ((s/r)^12 - (s/r)^6). The smoothed values start from what is measured,
// never from 0.
TEST_F(Monitors, AWorldAtRestReadsItsPairEnergiesAndSmoothingStartsThere) {
  // A well depth of 2 kJ/mol is 2000 J/mol. The pair energy is lowest at 2^(1/6) sigma, so the
  // separation of 0.16 is divided by that factor to get sigma.
  const double eps = 2000, sepn = 0.16, sigma = sepn / std::pow(2.0, 1.0 / 6);
  Run({"objtype mol name Ar mass 40 radius 0.07",
       "interaction lennard_jones_int objtype1 Ar objtype2 Ar welldepth 2 eqm_sepn 0.16 cutoff 0.5",
       "mol Ar x 1 y 1 vx 0 vy 0", "mol Ar x 1.18 y 1 vx 0 vy 0", "mol Ar x 1.36 y 1 vx 0 vy 0",
       "objtype monitor name M", "monitor M xleft 0.5 xright 2 ytop 1.5 ybottom 0.5"});
  // At the equilibrium distance of 0.16, x is 1/2 and the result is 8000 * (1/4 - 1/2) = -2000,
  // the full well depth.
  const auto pair = [&](double r) {
    const double x = std::pow(sigma / r, 6);
    return 4 * eps * (x * x - x);
  };
  // This is -r dU/dr, so it is negative where the atoms attract. At 0.16 it is 0, since 2 * 1/4 -
  // 1/2 = 0.
  const auto force = [&](double r) {  // r times the force, J/mol
    const double x = std::pow(sigma / r, 6);
    return 24 * eps * (2 * x * x - x);
  };
  // Two neighbouring pairs are 0.18 apart and the outer pair 0.36, which is still inside the
  // cutoff of 0.5. The sum shared among three atoms is about -1001 J/mol.
  const double energy = (2 * pair(0.18) + pair(0.36)) / 3;  // per atom
  EXPECT_NEAR(Value("M:1:avg_pe"), energy, 1e-6 * std::fabs(energy));
  EXPECT_NEAR(Value("M:1:avg_pe_s"), energy, 1e-6 * std::fabs(energy));
  // P A = N k T + (1/2) sum r F / N_A, with nothing moving: the force part alone.
  const double area = 1.5 * 1e-18;
  // Both distances lie beyond 0.16, so the pairs pull together and the expected pressure is
  // negative; the tolerance below therefore uses the absolute value.
  const double virial = (2 * force(0.18) + force(0.36)) / 6.02214076e23 / 2;
  EXPECT_NEAR(Value("M:1:total_pressure"), virial / area, 1e-3 * std::fabs(virial / area));

  Run("run");
  sim->Stepping().StepHeadless();
  // After one step the smoothed value must equal the measured one exactly. An average that started
  // from 0 would still lag behind.
  EXPECT_DOUBLE_EQ(Value("M:1:avg_pe_s"), Value("M:1:avg_pe"));
  EXPECT_DOUBLE_EQ(Value("M:1:total_pressure_s"), Value("M:1:total_pressure"));
}

}  // namespace
}  // namespace talvex
