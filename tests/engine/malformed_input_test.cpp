/*
 * Runs damaged, oversized and non-finite commands, and random user actions between steps, and
 * requires CheckInvariants to return an empty string afterwards. The damaged lines start as
 * statements of a lesson file, which are split, altered at random and run one by one in a single
 * world, so the effects of earlier lines carry over into later ones. What a damaged line returns
 * is ignored, since it may be refused or still be valid. The generators have fixed seeds and
 * failures print the last line run, so a failing sequence can be repeated from the start of its
 * test.
 */
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/statement_splitter.h"
#include "support/busy_world.h"
#include "support/test_paths.h"
#include "support/test_world.h"

namespace talvex {
namespace {

// The file is read in binary so that its bytes reach the splitter unaltered. Feed takes one
// character at a time and yields a statement once it is complete; text after the last complete one
// is dropped. A file that cannot be opened gives an empty list, which the caller has to check.
std::vector<std::string> Statements(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  StatementSplitter splitter;
  std::vector<std::string> statements;
  for (char c : content.str()) {
    if (auto statement = splitter.Feed(c)) {
      if (!statement->empty()) statements.push_back(*statement);
    }
  }
  return statements;
}

// Damages a line the way hand edits and bad files do.
std::string Mutate(std::string line, std::mt19937& random) {
  static const std::vector<std::string> kFragments = {"\"",
                                                      ";",
                                                      "nan",
                                                      "inf",
                                                      "-1e999",
                                                      "1e999",
                                                      "0x10",
                                                      "id",
                                                      "mon_uid 2001",
                                                      "\xff\xfe",
                                                      "objtype1",
                                                      "-",
                                                      "$",
                                                      "$n$",
                                                      "\"\"",
                                                      "9999999999999",
                                                      " ",
                                                      "x",
                                                      "reset",
                                                      "deltype \"B\""};
  // One to three edits, each working on the result of the one before.
  const int edits = 1 + static_cast<int>(random() % 3);
  for (int k = 0; k < edits; ++k) {
    // The position may equal the length, so insertions can also append; the erase below has to
    // exclude that value. With "temperature 300" and position 4, truncation leaves "temp" and
    // repetition gives "temptemperature 300".
    const size_t at = line.empty() ? 0 : random() % (line.size() + 1);
    switch (random() % 6) {
      case 0: line = line.substr(0, at); break;  // truncation
      case 1:
        if (at < line.size()) line.erase(at, 1);
        break;                                                               // lost character
      case 2: line.insert(at, 1, static_cast<char>(random() % 256)); break;  // any byte
      case 3: line.insert(at, " " + kFragments[random() % kFragments.size()] + " "); break;
      case 4: line.insert(at, line.substr(0, at)); break;  // repeated text
      case 5: line += " " + kFragments[random() % kFragments.size()]; break;
    }
  }
  return line;
}

TEST(MalformedInput, NeverCrashesOrCorruptsTheWorld) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  const std::vector<std::string> base = Statements(testing::TestDataDir() + "/rich-world.vxw");
  // Stops here if the lesson was not read, because an empty base would make the modulo below
  // divide by zero.
  ASSERT_GT(base.size(), 30u);
  for (const std::string& line : base) sim.RunCommand(line);
  ASSERT_EQ(CheckInvariants(sim), "");

  std::mt19937 random(20261216);
  for (int round = 0; round < 4000; ++round) {
    // Now and then rebuild the world, so that deletions do not leave it empty.
    if (round % 500 == 499) {
      // Happens in rounds 499, 999 and so on, eight times in all. The base lines are run again in
      // their file order, as later ones may need types declared earlier.
      sim.RunCommand("reset");
      for (const std::string& line : base) sim.RunCommand(line);
    }
    const std::string line = Mutate(base[random() % base.size()], random);
    sim.RunCommand(line);
    // Checked after every line, so that the line reported is the one that broke the world and not
    // a later one.
    const std::string broken = CheckInvariants(sim);
    ASSERT_EQ(broken, "") << "after: " << line;
  }
}

TEST(MalformedInput, VeryLongLinesAndUnterminatedStrings) {
  ScriptedUiHost host;
  CSim sim(&host);
  sim.RunCommand("objtype textbox name T");
  std::string longText(200000, 'a');
  // Overlong text is accepted with a warning, not refused.
  EXPECT_EQ(sim.RunCommand("textbox T xleft 0 ytop 0 text \"" + longText + "\""), kWarning);
  EXPECT_EQ(sim.RunCommand("objtype mol name \"" + longText), kWarning);  // name cut to 24
  std::string manyWords;
  // The same parameter 50,000 times on one line, 800,000 characters in all, which must still run
  // as a single valid command.
  for (int k = 0; k < 50000; ++k) manyWords += "temperature 300 ";
  EXPECT_EQ(sim.RunCommand(manyWords), kOk);
  // The end of the line closes an open string, so the name is stored without its quote.
  EXPECT_EQ(sim.RunCommand("objtype mol name \"unterminated"), kOk);
  EXPECT_NE(sim.FindType("unterminated"), nullptr);
  EXPECT_EQ(CheckInvariants(sim), "");
}

// Each value is sent by several routes: object parameters, the set command on world and type
// quantities, and a world parameter. 0x1p99 is the odd one out, a finite but huge number in
// hexadecimal notation.
TEST(MalformedInput, NonFiniteNumbersNeverReachTheWorld) {
  ScriptedUiHost host;
  CSim sim(&host);
  sim.RunCommand("objtype mol name A");
  for (const char* value :
       {"nan", "-nan", "inf", "-inf", "infinity", "1e999", "-1e999", "0x1p99"}) {
    sim.RunCommand(std::string("mol A x ") + value + " y " + value + " vx " + value + " vy " +
                   value);
    sim.RunCommand(std::string("set sim:temperature ") + value);
    sim.RunCommand(std::string("set A:mass ") + value);
    sim.RunCommand(std::string("gravity ") + value);
  }
  EXPECT_EQ(CheckInvariants(sim), "");
  // The two world parameters that were set are also read directly, besides the general check.
  EXPECT_TRUE(std::isfinite(sim.Params().temperature));
  EXPECT_TRUE(std::isfinite(sim.Params().gravity));
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

TEST(RandomisedRun, AWorldWithEveryKindStaysConsistentWhileUsersActOnIt) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  ASSERT_TRUE(testing::LoadBusyWorld(sim));
  const std::vector<std::string>& actions = testing::BusyWorldActions();
  std::mt19937 random(7);
  // 300 rounds of 20 steps let the world move on between actions, so each action meets a different
  // state.
  for (int round = 0; round < 300; ++round) {
    for (int step = 0; step < 20; ++step) sim.Stepping().StepHeadless();
    const std::string& action = actions[random() % actions.size()];
    sim.RunCommand(action);
    const std::string broken = CheckInvariants(sim);
    ASSERT_EQ(broken, "") << "after round " << round << ": " << action;
  }
  // Whole types are deleted last and the world is stepped on, so that anything still relying on
  // their objects has time to show.
  sim.RunCommand("deltype \"C\"");
  sim.RunCommand("deltype \"box one\"");
  for (int step = 0; step < 200; ++step) sim.Stepping().StepHeadless();
  EXPECT_EQ(CheckInvariants(sim), "");
  // Guards against passing with a world that stood still: events must have been handled and time
  // must have advanced.
  EXPECT_GT(sim.Stepping().EventCount(), 2000u);
  EXPECT_GT(sim.ElapsedTime(), 0.01);
}

}  // namespace
}  // namespace talvex
