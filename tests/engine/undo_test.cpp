// Undo and redo: a change taken back leaves the world as it was, through
// command lines a replay repeats, and never loses what a redo brings back.
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/world_state.h"
#include "script/text_format.h"
#include "support/saved_text.h"
#include "support/test_world.h"

namespace talvex {
namespace {

using testing::Saved;
using testing::StateSection;

// The state lines, as a document holds them (readable in a failure).
std::string Lines(const WorldState& state) {
  std::ostringstream text;
  WriteStateSection(text, state);
  return text.str();
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string lineA, lineB;
  for (int number = 1;; ++number) {
    const bool moreA = static_cast<bool>(std::getline(x, lineA));
    const bool moreB = static_cast<bool>(std::getline(y, lineB));
    if (!moreA && !moreB) return {};
    if (!moreA || !moreB || lineA != lineB) {
      return Format("line %d: \"%s\" against \"%s\"", number, moreA ? lineA.c_str() : "(end)",
                    moreB ? lineB.c_str() : "(end)");
    }
  }
}

class Undo : public testing::TestWorld {
 protected:
  WorldState Now() const { return CaptureWorldState(*sim); }
  std::vector<std::string> Objects(const char* type) const {
    const WorldState now = Now();
    const WorldState::Type* found = now.FindType(type);
    return found != nullptr ? found->objects : std::vector<std::string>{};
  }
  void Steps(int count) {
    for (int k = 0; k < count; ++k) sim->Stepping().StepHeadless();
  }
};

TEST_F(Undo, TakesBackAMoveOfSeveralObjectsAndNamesIt) {
  Run({"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0", "mol A x 2 y 1 vx 0 vy 0",
       "mol A x 3 y 1 vx 0 vy 0"});
  const WorldState before = Now();
  Run({"select \"A\" 1", "select \"A\" 2", "select \"A\" 3", "seln_move x 0.5 y 0.25"});
  const WorldState moved = Now();
  ASSERT_NE(Lines(moved), Lines(before));
  EXPECT_EQ(sim->Undos().UndoLabel(), "Move 3 Objects");

  ASSERT_TRUE(sim->Undo());
  EXPECT_EQ(Lines(Now()), Lines(before));
  EXPECT_EQ(sim->Undos().UndoLabel(), "Draw Molecule");
  EXPECT_EQ(sim->Undos().RedoLabel(), "Move 3 Objects");
  ASSERT_TRUE(sim->Redo());
  EXPECT_EQ(Lines(Now()), Lines(moved));
  ExpectConsistent();
}

TEST_F(Undo, EachKindOfChangeGoesBackExactly) {
  struct Case {
    const char* label;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"New Type", {"objtype mol name C radius 0.02"}},
      {"Type Properties", {"objtype mol name A radius 0.07 mass 40"}},
      {"Fill Molecules", {"fillmol A left 0.5 top 2 right 2 bottom 0.5 speed_fixed 3"}},
      {"Delete Type", {"deltype \"W\""}},
      {"Delete All of Type", {"del_objs \"A\""}},
      {"Delete All", {"del_all"}},
      {"Properties", {"change wall \"W\" id 1 x1 0.5 y1 0.5 x2 2.5 y2 0.5"}},
      {"Interaction", {"interaction lennard_jones_int objtype1 A objtype2 B welldepth 2"}},
      {"System Properties", {"temperature 450"}},
      {"Set sim:gravity", {"set \"sim:gravity\" 2"}},
      {"Draw Graph",
       {"graph G xdata \"sim:time\" ydata \"sim:temperature\" xleft 3 ytop 1 "
        "xright 4 ybottom 0"}},
      {"Reset", {"reset"}},
  };
  Run({"objtype mol name A radius 0.05", "objtype mol name B", "objtype wall name W",
       "objtype graph name G", "mol A x 1 y 1 vx 1 vy 0", "mol B x 2 y 2 vx 0 vy 1",
       "wall W x1 0 y1 0 x2 3 y2 0", "interaction mol_mol_hard_int objtype1 A objtype2 B"});
  const WorldState start = Now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const WorldState before = Now();
    for (const char* line : c.lines) Run(line);
    const WorldState after = Now();
    ASSERT_NE(Lines(after), Lines(before));
    EXPECT_EQ(sim->Undos().UndoLabel(), c.label);
    ASSERT_TRUE(sim->Undo());
    EXPECT_EQ(Lines(Now()), Lines(before));
    ExpectConsistent();
    ASSERT_TRUE(sim->Redo());
    EXPECT_EQ(Lines(Now()), Lines(after));
    ExpectConsistent();
    ASSERT_TRUE(sim->Undo());
  }
  EXPECT_EQ(Lines(Now()), Lines(start));
}

TEST_F(Undo, AfterRunningPutsBackTheEditedObjectsAndKeepsTheMotion) {
  Run({"objtype mol name A", "objtype wall name W", "wall W x1 0 y1 0 x2 3 y2 0",
       "fillmol A left 0.5 top 2 right 2.5 bottom 0.5 speed_fixed 3 direction_random", "run"});
  Steps(5);
  const std::vector<std::string> wallBefore = Objects("W");
  Run("change wall \"W\" id 1 x1 0 y1 0.2 x2 3 y2 0.2");
  Steps(20);
  const std::vector<std::string> moving = Objects("A");
  ASSERT_TRUE(sim->Undo());
  EXPECT_EQ(Objects("W"), wallBefore);
  EXPECT_EQ(Objects("A"), moving);  // not rewound
  EXPECT_EQ(sim->GetRunState(), RunState::Running);

  // Molecules the change made go, wherever they have got to, and come back
  // on redo as they were made.
  const size_t had = Objects("A").size();
  Run("fillmol A left 0.5 top 2 right 2.5 bottom 0.5 speed_fixed 3 direction_random");
  const std::vector<std::string> made = Objects("A");
  Steps(20);
  ASSERT_TRUE(sim->Undo());
  EXPECT_EQ(Objects("A").size(), had);
  EXPECT_EQ(sim->GetRunState(), RunState::Stopped);  // objects are deleted only when stopped
  ASSERT_TRUE(sim->Redo());
  EXPECT_EQ(Objects("A"), made);
  ExpectConsistent();
}

TEST_F(Undo, ASliderDraggedThroughManyValuesIsOneStep) {
  Run({"objtype mol name A", "temperature 300"});
  for (int t = 310; t <= 400; t += 10) Run(Format("set \"sim:temperature\" %d", t));
  EXPECT_EQ(sim->Undos().UndoLabel(), "Set sim:temperature");
  ASSERT_TRUE(sim->Undo());
  EXPECT_DOUBLE_EQ(sim->Params().temperature, 300);
  EXPECT_EQ(sim->Undos().UndoLabel(), "System Properties");
}

TEST_F(Undo, ANewChangeEndsTheRedoAndTheOldestStepsGoFirst) {
  Run({"objtype mol name A", "temperature 300"});
  ASSERT_TRUE(sim->Undo());
  EXPECT_TRUE(sim->CanRedo());
  Run("gravity 1");
  EXPECT_FALSE(sim->CanRedo());

  for (size_t k = 0; k < UndoHistory::kMaxSteps + 10; ++k) {
    Run(Format("mol A x %g y 1 vx 0 vy 0", 0.01 * static_cast<double>(k)));
  }
  EXPECT_EQ(sim->Undos().UndoCount(), UndoHistory::kMaxSteps);
}

TEST_F(Undo, CommandsThatChangeNothingAreNoSteps) {
  Run({"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0"});
  const size_t steps = sim->Undos().UndoCount();
  Run({"select \"A\" 1", "seln_reset", "run", "stop", "temperature 300 end_state"});
  EXPECT_EQ(sim->Undos().UndoCount(), steps);
}

TEST_F(Undo, ADialogsLinesAreOneStepUnderTheScopesName) {
  Run("objtype mol name A");
  const SystemParameters before = sim->Params();
  {
    CSim::ChangeScope scope(*sim, "System Properties");
    Run({"temperature 500", "gravity 2", "avg_time_const 0.5"});
  }
  EXPECT_EQ(sim->Undos().UndoLabel(), "System Properties");
  ASSERT_TRUE(sim->Undo());
  EXPECT_DOUBLE_EQ(sim->Params().gravity, before.gravity);
  EXPECT_DOUBLE_EQ(sim->Params().temperature, before.temperature);
  EXPECT_DOUBLE_EQ(sim->Params().avgTimeConst, before.avgTimeConst);
  EXPECT_EQ(sim->Undos().UndoLabel(), "New Type");
}

// Taking back the history's last change takes its lines out of the lesson,
// and the redo puts them back: the saved lesson is the lesson with one fill.
TEST_F(Undo, UndoingAndRedoingAFillLeavesTheLessonAsWithOneFill) {
  Run({"objtype mol name A radius 0.03",
       "fillmol A left 0.2 top 1.8 right 2.8 bottom 0.2 "
       "speed_fixed 300 direction_random"});
  ASSERT_GT(sim->ObjectCount(), 300);
  const std::string once = Saved(*sim);
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(sim->Undo());
    ASSERT_EQ(sim->ObjectCount(), 0);
    ASSERT_TRUE(sim->Redo());
  }
  EXPECT_EQ(FirstDifference(Saved(*sim), once), "");
  // Undone for good, the fill leaves no line behind.
  ASSERT_TRUE(sim->Undo());
  for (const HistoryEntry& entry : sim->History().Entries()) {
    EXPECT_EQ(entry.text.find("fillmol"), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("mol \"A\""), std::string::npos) << entry.text;
  }
}

// When lines follow the change, the undo is recorded, so that the lesson
// still replays to what the teacher saw; its lines are few (one deletion
// per molecule the fill made is the state; the fill itself stays).
TEST_F(Undo, AnUndoWithLinesAfterTheChangeIsWrittenAndTheReplayAgrees) {
  Run({"objtype mol name A", "mol A x 1 y 1 vx 0 vy 0", "temperature 300"});
  Run("gravity 2");
  ASSERT_TRUE(sim->Undo());  // the gravity: the last lines, so removed
  ASSERT_TRUE(sim->Undo());  // the temperature: the last lines again
  const size_t entries = sim->History().Entries().size();
  ASSERT_EQ(entries, 2u) << "both undos took their lines out";
  Run({"select \"A\" 1", "seln_reset"});  // recorded, but no change to take back
  ASSERT_TRUE(sim->Undo());               // the molecule, with lines after it: written
  EXPECT_GT(sim->History().Entries().size(), entries + 2);
  EXPECT_EQ(sim->ObjectCount(), 0);
  const std::string state = Lines(Now());

  ScriptedUiHost otherHost;
  CSim reopened(&otherHost);
  reopened.LoadScriptText(Saved(*sim));
  reopened.History().ReplayFromStart();
  for (int guard = 0; reopened.History().State() != ReplayState::Idle && guard < 1000; ++guard) {
    reopened.History().HeadlessStep();
  }
  EXPECT_EQ(FirstDifference(Lines(CaptureWorldState(reopened)), state), "");
}

// Long random sequences of edits, undos and redos. Each undo and redo must
// give exactly the state the model of the sequence expects; at the end the
// saved document must reopen as the world, and its history, replayed from the
// start, must rebuild the same world.
class UndoSequence : public testing::TestWorld, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::string RandomLine() {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); };
    auto coord = [&](double low, double high) {
      return std::uniform_real_distribution<double>(low, high)(m_random);
    };
    const char* molTypes[] = {"A", "B", "C"};
    const std::string mol = molTypes[pick(3)];
    switch (pick(14)) {
      case 0: return Format("objtype mol name %s radius %.2f", mol.c_str(), coord(0.02, 0.08));
      case 1: return Format("objtype mol name %s mass %.0f", mol.c_str(), coord(5, 100));
      case 2:
        return Format("mol %s x %.3f y %.3f vx %.1f vy %.1f", mol.c_str(), coord(0.2, 2.8),
                      coord(0.2, 1.8), coord(-3, 3), coord(-3, 3));
      case 3:
        return Format(
            "fillmol %s left %.2f top %.2f right %.2f bottom %.2f speed_fixed 2 "
            "direction_random",
            mol.c_str(), coord(0.2, 1), coord(1.2, 1.8), coord(1.4, 2.8), coord(0.2, 1));
      case 4: return "objtype wall name W linethick " + std::to_string(pick(4));
      case 5:
        return Format("wall W x1 %.2f y1 %.2f x2 %.2f y2 %.2f", coord(0, 3), coord(0, 2),
                      coord(0, 3), coord(0, 2));
      case 6: return Format("select \"%s\" %d", mol.c_str(), pick(4) + 1);
      case 7: return Format("seln_move x %.2f y %.2f", coord(-0.3, 0.3), coord(-0.3, 0.3));
      case 8: return pick(2) == 0 ? "seln_delete" : "del_objs \"" + mol + "\"";
      case 9: return "deltype \"" + (pick(4) == 0 ? std::string("W") : mol) + "\"";
      case 10: return Format("temperature %d", 100 + 50 * pick(8));
      case 11:
        return Format("interaction %s objtype1 %s objtype2 %s",
                      pick(2) == 0 ? "lennard_jones_int" : "mol_mol_hard_int", mol.c_str(),
                      molTypes[pick(3)]);
      case 12:
        return pick(2) == 0 ? "objtype monitor name M"
                            : Format("monitor M xleft %.2f xright 2.5 ytop 1.8 ybottom %.2f",
                                     coord(0.2, 1), coord(0.2, 1));
      default:
        return Format("change mol \"%s\" id 1 x %.2f y %.2f vx 0 vy 0", mol.c_str(),
                      coord(0.2, 2.8), coord(0.2, 1.8));
    }
  }

  std::mt19937 m_random{GetParam()};
};

TEST_P(UndoSequence, EveryUndoAndRedoGivesTheExpectedWorldAndTheDocumentAgrees) {
  ResetRandom();
  std::vector<std::string> states{Lines(CaptureWorldState(*sim))};
  size_t at = 0;  // where the world stands among the states
  for (int k = 0; k < 150; ++k) {
    const int choice = std::uniform_int_distribution<int>(0, 9)(m_random);
    if (choice < 2) {
      SCOPED_TRACE(Format("undo %d", k));
      EXPECT_EQ(sim->Undo(), at > 0);
      if (at > 0) --at;
    } else if (choice < 3) {
      SCOPED_TRACE(Format("redo %d", k));
      EXPECT_EQ(sim->Redo(), at + 1 < states.size());
      if (at + 1 < states.size()) ++at;
    } else {
      const std::string line = RandomLine();
      SCOPED_TRACE(line);
      const size_t steps = sim->Undos().UndoCount();
      Run(line);
      const std::string now = Lines(CaptureWorldState(*sim));
      if (sim->Undos().UndoCount() > steps) {
        states.resize(at + 1);
        states.push_back(now);
        ++at;
      } else {
        ASSERT_EQ(FirstDifference(now, states[at]), "") << "a change was not made a step";
      }
      continue;
    }
    ASSERT_EQ(FirstDifference(Lines(CaptureWorldState(*sim)), states[at]), "");
    ExpectConsistent();
  }
  for (const HistoryEntry& entry : sim->History().Entries()) {
    EXPECT_EQ(entry.text.find("could not restore"), std::string::npos) << entry.text;
  }

  const std::string saved = Saved(*sim);
  ScriptedUiHost otherHost;
  CSim reopened(&otherHost);
  reopened.LoadScriptText(saved);
  EXPECT_EQ(FirstDifference(Lines(CaptureWorldState(reopened)), states[at]), "");

  // The replay draws the same random numbers as the session did.
  ResetRandom();
  reopened.History().ReplayFromStart();
  for (int guard = 0; reopened.History().State() != ReplayState::Idle && guard < 100000; ++guard) {
    reopened.History().HeadlessStep();
  }
  EXPECT_EQ(FirstDifference(Lines(CaptureWorldState(reopened)), states[at]), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoSequence, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace talvex
