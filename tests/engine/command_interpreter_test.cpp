/*
 * Runs command lines on a fresh simulated world and checks the returned status, the console
 * entries and the state left behind. The table-driven half runs one line per case and compares the
 * exact entries it adds; the tests after it run sequences of commands and look at objects, types,
 * parameters and ids directly. Both rely on NewEntries handing back what was added since its
 * previous call, so a call whose result is dropped marks the point from which entries count. Many
 * tests end with ExpectConsistent, which checks the world as a whole.
 */
#include <gtest/gtest.h>

#include "model/interaction.h"
#include "objects/molecule.h"
#include "objects/wall.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// A command line run on a world prepared by setup lines: its status and the
// console entries it adds (commands as recorded, messages after "! ").
struct CommandCase {
  // Labels the case in failure output through PrintTo. Names should stay unique and keep to
  // letters, digits and underscores, because GoogleTest accepts nothing else in the name of a
  // parameterised test.
  const char* name;
  // Run in order before the line under test. Their own entries are skipped and their statuses are
  // not compared.
  std::vector<std::string> setup;
  std::string line;
  Status status;
  // The whole list in order, compared for equality: an extra, missing or reworded entry fails the
  // case, down to the trailing space of a message.
  std::vector<std::string> entries;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// TestWorld is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base class.
class CommandTest : public testing::TestWorld, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, ReportsAndRecordsAsSpecified) {
  const CommandCase& c = GetParam();
  for (const std::string& line : c.setup) sim->RunCommand(line);
  // Drops the entries of the set-up lines, so that the comparison below sees only those of the
  // tested line.
  NewEntries();
  EXPECT_EQ(Run(c.line), c.status);
  EXPECT_EQ(NewEntries(), c.entries);
  // Also reached by the failing cases: a refused command must leave the world as sound as an
  // accepted one.
  ExpectConsistent();
}

// One molecule type and no molecules, so the first molecule a case creates gets id 1.
const std::vector<std::string> kMolWorld = {"objtype mol name A"};

// An accepted line is recorded as an entry, and a warning follows it as a message. A refused line
// is not recorded as a command; it appears only inside the "***error:" message, with the reason
// after it. Some accepted lines leave no record: sim_size, talvex_ver and a blank line. The record
// keeps the typed text and adds only the ids given: "mol A x 1" becomes "mol A x 1 id 1", while
// the zeros supplied for y and the velocities show up in the warning alone. Likewise 1e300 stays
// in the record although 1000 is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandTest,
    ::testing::Values(
        CommandCase{"several_commands_on_a_line", {}, "run stop", kOk, {"run stop"}},
        CommandCase{
            "misspelt_command", {}, "rnu", kError, {"! ***error: rnu", "! unknown command: rnu; "}},
        CommandCase{"not_a_word", {}, "= 5", kError, {"! ***error: = 5", "! not a command: = 5; "}},
        CommandCase{"value_not_a_number",
                    {},
                    "temperature abc",
                    kError,
                    {"! ***error: temperature abc",
                     "! expected a number after temperature, not \"abc\"; "}},
        CommandCase{"value_missing",
                    {},
                    "temperature",
                    kError,
                    {"! ***error: temperature", "! no number after temperature; "}},
        CommandCase{"huge_value_shown_short",
                    {},
                    "temperature 1e300",
                    kWarning,
                    {"temperature 1e300", "! warning: 1e+300 clipped to 1000 after temperature; "}},
        CommandCase{"set_without_a_number",
                    {},
                    "set sim:temperature",
                    kError,
                    {"! ***error: set sim:temperature",
                     "! set needs a number after the quantity's name; "}},
        CommandCase{"sub_keyword_at_start",
                    {},
                    "x 1 y 2",
                    kError,
                    {"! ***error: x 1 y 2", "! unknown command before: y 2"}},
        CommandCase{"object_of_unknown_type",
                    {},
                    "mol Nope x 1 y 2",
                    kError,
                    {"! ***error: mol Nope x 1 y 2", "! no mol type named \"Nope\"; "}},
        CommandCase{"molecule_gets_its_id_recorded",
                    kMolWorld,
                    "mol A x 1 y 1 vx 1 vy 2",
                    kOk,
                    {"mol A x 1 y 1 vx 1 vy 2 id 1"}},
        CommandCase{"molecule_with_warnings",
                    kMolWorld,
                    "mol A x 1",
                    kWarning,
                    {"mol A x 1 id 1",
                     "! warning: supplied 0 as missing y co-ord; inserted 0 as missing x-vel; "
                     "inserted 0 as missing y-vel; "}},
        CommandCase{"sim_size_keeps_missing_values_and_is_not_recorded",
                    {},
                    "sim_size width 5",
                    kWarning,
                    {"! warning: kept existing left co-ord; warning: kept existing bottom "
                     "co-ord; warning: kept existing height; "}},
        CommandCase{"sim_size_wrong_keyword",
                    {},
                    "sim_size left 1 x 2",
                    kError,
                    {"! ***error: sim_size left 1 x 2",
                     "! expected: sim_size left <nm> bottom <nm> width <nm> height <nm>; "}},
        CommandCase{"set_read_only",
                    {},
                    "set sim:time 3",
                    kError,
                    {"! ***error: set sim:time 3", "! this quantity not writeable "}},
        CommandCase{"set_clipped",
                    {},
                    "set sim:temperature 2000",
                    kWarning,
                    {"set sim:temperature 2000", "! warning: clipped value to allowed max; "}},
        CommandCase{"set_unknown",
                    {},
                    "set \"no such\" 1",
                    kError,
                    {"! ***error: set \"no such\" 1", "! named quantity does not exist; "}},
        CommandCase{
            "newer_version",
            {},
            "talvex_ver 3",
            kWarning,
            {"! warning: file created with Talvex version newer than this one (2.3); time to "
             "upgrade! "}},
        CommandCase{"objtype_without_name",
                    {},
                    "objtype mol radius 0.1",
                    kError,
                    {"! ***error: objtype mol radius 0.1", "! no objtype name specified; "}},
        CommandCase{"objtype_of_unknown_kind",
                    {},
                    "objtype blob name B",
                    kError,
                    {"! ***error: objtype blob name B",
                     "! unknown type (not one of mol, wall, monitor, textbox or piston);"}},
        CommandCase{"change_missing_type",
                    {},
                    "change objtype mol name Q mass 3",
                    kError,
                    {"! ***error: change objtype mol name Q mass 3", "! "}},
        CommandCase{"change_needs_kind_or_objtype",
                    {},
                    "change run now",
                    kError,
                    {"! ***error: change run now", "! confused near: now"}},
        CommandCase{"change_object_without_id",
                    {"objtype mol name A", "mol A x 0 y 0 vx 0 vy 0"},
                    "change mol A x 3",
                    kError,
                    {"! ***error: change mol A x 3", "! no id of the object to change; "}},
        CommandCase{"change_object_that_is_not_there",
                    {"objtype mol name A", "mol A x 0 y 0 vx 0 vy 0"},
                    "change mol A id 7 x 3",
                    kError,
                    {"! ***error: change mol A id 7 x 3", "! no mol \"A\" with id 7; "}},
        CommandCase{"deltype_missing",
                    {},
                    "deltype Q",
                    kError,
                    {"! ***error: deltype Q", "! type to delete doesn't exist; "}},
        CommandCase{"del_objs_unknown",
                    {},
                    "del_objs Q",
                    kError,
                    {"! ***error: del_objs Q", "! unknown type for del_obs: Q; "}},
        CommandCase{"del_all_while_running",
                    {"run"},
                    "del_all",
                    kError,
                    {"! ***error: del_all", "! del_all only allowed with sim stopped; "}},
        CommandCase{"del_objs_while_running",
                    {"objtype mol name A", "run"},
                    "del_objs A",
                    kError,
                    {"! ***error: del_objs A", "! del_objs only allowed with sim stopped; "}},
        CommandCase{"select_unknown_type",
                    {},
                    "select Q 1",
                    kError,
                    {"! ***error: select Q 1", "! select for unknown obj type attempted; "}},
        CommandCase{"select_unknown_id",
                    kMolWorld,
                    "select A 4",
                    kError,
                    {"! ***error: select A 4", "! selected object id not found; "}},
        CommandCase{"seln_move_missing_y",
                    {},
                    "seln_move x 1",
                    kWarning,
                    {"seln_move x 1", "! warning: inserted zero as missing y-displacement; "}},
        CommandCase{"seln_move_wrong_keyword",
                    {},
                    "seln_move x 1 z 2",
                    kError,
                    {"! ***error: seln_move x 1 z 2",
                     "! expected: seln_move x <displacement> y <displacement>; "}},
        CommandCase{"clear_graph_wrong_type",
                    kMolWorld,
                    "clear_graph A 1",
                    kError,
                    {"! ***error: clear_graph A 1", "! no such graph type; "}},
        CommandCase{"clear_graph_missing_graph",
                    {"objtype graph name G"},
                    "clear_graph G 3",
                    kError,
                    {"! ***error: clear_graph G 3", "! no graph with this id; "}},
        CommandCase{"no_such_interaction",
                    {},
                    "interaction sticky_int",
                    kError,
                    {"! ***error: interaction sticky_int", "! no such interaction: sticky_int"}},
        CommandCase{"interaction_with_unfit_type",
                    {"objtype mol name A", "objtype wall name W"},
                    "interaction mol_mol_hard_int objtype1 W objtype2 A",
                    kError,
                    {"! ***error: interaction mol_mol_hard_int objtype1 W objtype2 A",
                     "! can't use this type for this interaction:  W"}},
        CommandCase{"interaction_missing_type",
                    kMolWorld,
                    "interaction null objtype1 A",
                    kError,
                    {"! ***error: interaction null objtype1 A",
                     "! need both types specified for interaction"}},
        CommandCase{"interaction_third_type",
                    {"objtype mol name A", "objtype wall name W"},
                    "interaction null objtype1 A objtype2 W objtype1 A",
                    kError,
                    {"! ***error: interaction null objtype1 A objtype2 W objtype1 A",
                     "! can't use this type for this interaction:  A"}},
        CommandCase{
            "interaction_unknown_type",
            kMolWorld,
            "interaction null objtype1 A objtype2 Q",
            kError,
            {"! ***error: interaction null objtype1 A objtype2 Q", "! no such object type: Q"}},
        CommandCase{"fillmol_unknown_type",
                    {},
                    "fillmol Q left 0 top 1 right 1 bottom 0",
                    kError,
                    {"! ***error: fillmol Q left 0 top 1 right 1 bottom 0",
                     "! no mol of that name found; "}},
        CommandCase{"fillmol_without_box",
                    kMolWorld,
                    "fillmol A left 0 top 1 speed_fixed 3",
                    kError,
                    {"! ***error: fillmol A left 0 top 1 speed_fixed 3",
                     "! failed to get box coords for fill rectangle; "}},
        CommandCase{"piston_type_without_wall_type",
                    {},
                    "objtype piston name P",
                    kError,
                    {"! ***error: objtype piston name P",
                     "! a piston type needs an existing wall type (walltype); "}},
        CommandCase{"delay_and_pause_are_accepted", {}, "delay 2.5", kOk, {"delay 2.5"}},
        CommandCase{"empty_line_is_not_recorded", {}, "  ", kOk, {}}),
    testing::CaseName());

using Commands = testing::TestWorld;

// The fixture is new for each test, so the history holds only what these two commands put there.
TEST_F(Commands, RunAndStopSetTheRunState) {
  Run("run");
  EXPECT_EQ(sim->GetRunState(), RunState::Running);
  Run("stop");
  EXPECT_EQ(sim->GetRunState(), RunState::Stopped);
  // Recording while running puts the elapsed time between entries as a delay.
  EXPECT_EQ(sim->History().Entries().size(), 3u);
  // The three entries are run, the delay and stop, so index 1 is the delay that was put in
  // between.
  EXPECT_EQ(sim->History().Entries()[1].text, "delay 0");
}

TEST_F(Commands, SelectTogglesAndTrackersFollowTheRunState) {
  Run({"objtype mol name A", "mol A x 0 y 0 vx 0 vy 0", "mol A x 1 y 0 vx 0 vy 0"});
  Run("select A 1");
  ASSERT_EQ(sim->Selection().size(), 1u);
  // A selected object has a tracker only while the simulation is stopped: run takes it away
  // without ending the selection, and stop gives it back.
  EXPECT_NE(sim->Selection()[0]->GetTracker(), nullptr);
  Run("run");
  EXPECT_EQ(sim->Selection()[0]->GetTracker(), nullptr);
  Run("stop");
  EXPECT_NE(sim->Selection()[0]->GetTracker(), nullptr);
  // Selecting an object that is already selected takes it out again, which empties the selection
  // here.
  Run("select A 1");
  EXPECT_TRUE(sim->Selection().empty());
  // Two objects are selected first, so the empty result shows that seln_reset clears the whole
  // selection and does not just toggle one object.
  Run({"select A 2", "select A 1", "seln_reset"});
  EXPECT_TRUE(sim->Selection().empty());
}

TEST_F(Commands, SelnMoveAndDeleteActOnTheSelectionWhileRunning) {
  Run({"objtype mol name A", "objtype wall name W", "mol A x 0 y 0 vx 0 vy 0",
       "wall W x1 0 y1 0 x2 1 y2 0", "select A 1", "select W 1"});
  // The displacement is added to the old position. The molecule goes from x 0 to 0.5, and the
  // wall's second end from y 0 to -0.25, so one command moves objects of different kinds.
  EXPECT_EQ(Run("seln_move x 0.5 y -0.25"), kOk);
  EXPECT_DOUBLE_EQ(Object<CMol>("A", 1)->x, 0.5);
  EXPECT_DOUBLE_EQ(Object<CWall>("W", 1)->y2, -0.25);
  Run("run");
  // Allowed during a run, unlike del_all and del_objs, which the table above shows being refused
  // until the simulation stops.
  EXPECT_EQ(Run("seln_delete"), kOk);
  EXPECT_EQ(sim->ObjectCount(), 0);
  ExpectConsistent();
}

TEST_F(Commands, SetChangesTheOwnersFieldAndForcesAPairListRebuild) {
  Run("objtype mol name A");
  Run("mol \"A\" x 0 y 1 vx 0 vy 0");
  // One step is needed to give the pair list a margin above zero. Without it the later check for
  // zero would pass even if set did nothing to the margin.
  sim->Stepping().StepHeadless();
  ASSERT_GT(sim->Stepping().MarginLeft(), 0);
  EXPECT_EQ(Run("set A:mass 55"), kOk);
  EXPECT_EQ(Type<CMolType>("A")->mass, 55);
  // A margin of zero leaves no room for movement, so the pair list cannot be used again for the
  // next step. A change of mass through set has to force this.
  EXPECT_EQ(sim->Stepping().MarginLeft(), 0);
  // A value below the range is clipped to the nearest allowed one, here 0 to 1, and reported as a
  // warning.
  EXPECT_EQ(Run("set A:mass 0"), kWarning);
  EXPECT_EQ(Type<CMolType>("A")->mass, 1);
  // Not a number has no nearest allowed value, so it is refused and gravity keeps its 0.
  EXPECT_EQ(Run("set sim:gravity nan"), kError);
  EXPECT_EQ(sim->Params().gravity, 0);
}

TEST_F(Commands, SystemParametersAreStoredAndNormalised) {
  // Five commands share one line, and each stores its own parameter. The switch is given as a
  // number and normalised to 0 or 1: 0.7 is stored as 1, while 0.5, tried further down, is stored
  // as 0.
  EXPECT_EQ(Run("use_auto_deltatime 0.7 deltatime 2e-6 gridsize 0.5 grid_on 0 gravity -3"), kOk);
  EXPECT_EQ(sim->Params().useAutoDeltatime, 1);
  EXPECT_EQ(sim->Params().deltatime, 2e-6);
  EXPECT_EQ(sim->Params().gridsize, 0.5);
  EXPECT_EQ(sim->Params().gridOn, 0);
  EXPECT_EQ(sim->Params().gravity, -3);
  Run("use_auto_deltatime 0.5");
  EXPECT_EQ(sim->Params().useAutoDeltatime, 0);
  EXPECT_EQ(Run("talvex_ver 3"), kWarning);
  // The newer version number is stored even though the command only earns a warning.
  EXPECT_EQ(sim->Params().version, 3);
  // Skips the entries of the commands above; otherwise the check that autorun adds none would find
  // theirs.
  NewEntries();
  EXPECT_EQ(Run("autorun 1"), kOk);
  EXPECT_EQ(sim->Params().autorun, 1);
  EXPECT_TRUE(NewEntries().empty());  // autorun is not recorded
}

TEST_F(Commands, FirstFailingCommandEndsTheLineAndEarlierOnesStay) {
  // The first command is applied before bogus is met, and the one after it is never reached, so
  // the temperature ends at 400 and not 500. Nothing is rolled back.
  EXPECT_EQ(Run("temperature 400 bogus temperature 500"), kError);
  EXPECT_EQ(sim->Params().temperature, 400);
}

TEST_F(Commands, ObjtypeRedefinesAnExistingTypeInPlace) {
  // The second objtype names only the radius. The mass of 10 and the existing molecule must
  // survive, which shows that the type is edited and not replaced.
  Run({"objtype mol name A mass 10", "mol A x 0 y 0 vx 0 vy 0", "objtype mol name A radius 0.2"});
  EXPECT_EQ(sim->TypeCount(), 1);
  EXPECT_EQ(Type<CMolType>("A")->mass, 10);
  EXPECT_EQ(Type<CMolType>("A")->radius, 0.2);
  EXPECT_EQ(sim->ObjectCount(), 1);
  // A refused redefinition is not recorded, so it changes nothing either.
  EXPECT_EQ(Run("objtype mol name A mass 30 left 2"), kError);
  EXPECT_EQ(Type<CMolType>("A")->mass, 10);
}

TEST_F(Commands, FillmolRecordsTheIdsItGave) {
  Run("objtype mol name A radius 0.07");
  NewEntries();
  // No ids are given, so the command picks them and appends the range to its record. Replaying the
  // recorded line can then give the molecules the same ids, which later commands may refer to.
  EXPECT_EQ(Run("fillmol A left 0 top 1 right 1 bottom 0 speed_fixed 10 direction_fixed 0"), kOk);
  EXPECT_EQ(sim->ObjectCount(), 46);
  EXPECT_EQ(NewEntries(),
            std::vector<std::string>{"fillmol A left 0 top 1 right 1 bottom 0 speed_fixed "
                                     "10 direction_fixed 0 first_id 1 last_id 46"});
  // A recorded range is used again when it is large enough.
  Run("del_all");
  // The range 100 to 200 offers 101 ids for 46 molecules. They are used from the bottom, 100 to
  // 145, so 146 stays free.
  EXPECT_EQ(Run("fillmol A first_id 100 last_id 200 left 0 top 1 right 1 bottom 0 speed_fixed 10 "
                "direction_fixed 0"),
            kOk);
  EXPECT_NE(Object<CMol>("A", 100), nullptr);
  EXPECT_NE(Object<CMol>("A", 145), nullptr);
  EXPECT_EQ(Object<CMol>("A", 146), nullptr);
  // Too small a range is replaced by fresh ids after the type's last id.
  Run("del_all");
  // The range 300 to 310 offers only 11 ids for 46 molecules and is given up as a whole. Numbering
  // goes on after 145, the last id used, although del_all removed its molecule: 146 to 191 makes
  // 46.
  Run("fillmol A first_id 300 last_id 310 left 0 top 1 right 1 bottom 0 speed_fixed 10 "
      "direction_fixed 0");
  EXPECT_NE(Object<CMol>("A", 146), nullptr);
  const std::string& recorded = sim->History().Entries().back().text;
  // The expected tail is 24 characters long, hence the 24. The check after it makes sure that the
  // new range replaced the typed one and was not just added behind it.
  EXPECT_EQ(recorded.substr(recorded.size() - 24), "first_id 146 last_id 191");
  EXPECT_EQ(recorded.find("first_id 300"), std::string::npos);
  ExpectConsistent();
}

TEST_F(Commands, DeletingAProductTypeTurnsTheReactionIntoHardSpheres) {
  // C is only the product and not one of the pair, so deleting it leaves A and B in place with a
  // reaction that can no longer be carried out.
  Run({"objtype mol name A", "objtype mol name B", "objtype mol name C",
       "interaction mol_mol_reactive_int objtype1 A objtype2 B product1 C barrier 5"});
  ASSERT_STREQ(sim->InteractionFor("A", "B")->Name(), "mol_mol_reactive_int");
  NewEntries();
  EXPECT_EQ(Run("deltype C"), kWarning);
  EXPECT_STREQ(sim->InteractionFor("A", "B")->Name(), "mol_mol_hard_int");
  EXPECT_EQ(NewEntries(),
            (std::vector<std::string>{
                "deltype C",
                "! warning: interactions modified because deleted type was previously used; "}));
  // The warning also reaches the user through the host, once, besides its entry in the console.
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0], "interactions modified because deleted type was previously used");
  // The barrier belonged to the reaction, so its named quantity has to go with it; a lookup by
  // that name must not find the old interaction.
  EXPECT_EQ(sim->Quantities().Find("interaction:A:B:barrier"), nullptr);
  ExpectConsistent();
}

TEST_F(Commands, DeletingAWallTypeDeletesItsPistonTypes) {
  // P is built on W and R on V. R is the control: it must survive, which shows that only pistons
  // using the deleted wall type go. The piston object of P disappears with its type.
  Run({"objtype wall name W", "objtype wall name V", "objtype piston name P walltype W",
       "objtype piston name R walltype V", "piston P xleft 0 ytop 1 xright 1 ybottom 0",
       "objtype mol name A"});
  EXPECT_EQ(sim->TypeCount(), 5);
  EXPECT_EQ(Run("deltype W"), kOk);
  EXPECT_EQ(sim->FindType("P"), nullptr);
  EXPECT_NE(sim->FindType("R"), nullptr);
  EXPECT_EQ(sim->ObjectCount(), 0);
  ExpectConsistent();
}

TEST_F(Commands, MessagesSayWhatConfusedThemAndShowOverflowsAsInfinity) {
  NewEntries();
  // The word quoted is the one after the unknown kind: foo is read in the place of a kind, and the
  // message names bar.
  EXPECT_EQ(Run("change foo bar"), kError);
  EXPECT_EQ(NewEntries(),
            (std::vector<std::string>{"! ***error: change foo bar", "! confused near: bar"}));
  // 1e999 is too large for a double and is read as infinity. It is still clipped to the upper
  // limit of 1000 like any large number, so the result is a warning and not an error.
  EXPECT_EQ(Run("temperature 1e999"), kWarning);
  EXPECT_EQ(NewEntries().back(), "! warning: inf clipped to 1000 after temperature; ");
  EXPECT_EQ(sim->Params().temperature, 1000);
}

TEST_F(Commands, MonitorNumbersStayInTheirRangeAndARefusedMonitorTakesNone) {
  Run("objtype monitor name M");
  // Left and right are both 0, so the monitor has no width and is refused. The next one still gets
  // id 1 and mon_uid 1, which shows that the refusal used up neither number.
  EXPECT_EQ(Run("monitor M xleft 0 xright 0 ytop 1 ybottom 0"), kError);  // no area
  EXPECT_EQ(Run("monitor M xleft 0 xright 1 ytop 1 ybottom 0"), kOk);
  EXPECT_EQ(NewEntries().back(), "monitor M xleft 0 xright 1 ytop 1 ybottom 0 id 1 mon_uid 1");
  // Once every number up to 2000 was handed out, the smallest one no monitor
  // holds is given again.
  for (int k = 0; k < 2000; ++k) Run({"del_objs M", "monitor M xleft 0 xright 1 ytop 1 ybottom 0"});
  // The loop made 2000 more monitors, so ids have reached 2001. This one gets id 2002 and asks for
  // mon_uid 1 outright, so that number is certain to be held when the next monitor looks for a
  // free one.
  Run({"del_objs M", "monitor M xleft 0 xright 1 ytop 1 ybottom 0 mon_uid 1"});
  EXPECT_EQ(Run("monitor M xleft 0 xright 1 ytop 1 ybottom 0"), kOk);
  // Ids simply go on to 2003, while the monitor number starts over: 1 is held by the monitor
  // above, so 2 is the smallest one free.
  EXPECT_EQ(NewEntries().back(), "monitor M xleft 0 xright 1 ytop 1 ybottom 0 id 2003 mon_uid 2");
  ExpectConsistent();
}

}  // namespace
}  // namespace talvex
