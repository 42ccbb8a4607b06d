/*
 * Checks that worlds survive being written to script files and read back, and that faulty text or
 * a failed save is reported and leaves the right things untouched. The file tests share a scratch
 * folder: they put a script there with WriteFile or Save, let a world load or save it, then
 * compare text, history entries and the messages the scripted host has kept. Worlds are compared
 * through the lines Describe builds, files through their state section or their whole text. The
 * splitter cases need no world and feed a statement splitter one character at a time.
 */
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/statement_splitter.h"
#include "model/interaction.h"
#include "support/case_name.h"
#include "support/test_paths.h"
#include "support/test_world.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so the CR and LF bytes of the file are compared as they are. A file that
// cannot be opened gives an empty string, not a test failure.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Replaces whatever the file held. The stream closes when the function returns, so the text is
// complete on disk before a test loads it.
void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Keeps the text before the first "end_state;", so the marker and the history after it are left
// out. Without a marker, find gives npos and substr returns the whole script.
std::string StateSection(const std::string& script) {
  return script.substr(0, script.find("end_state;"));
}

// A scratch folder removed after each test.
class ScriptFiles : public testing::TestWorld {
 protected:
  ScriptFiles() {
    // The process id keeps test programs running side by side apart, and the test name does the
    // same for tests within one process.
    dir = fs::temp_directory_path() /
          ("talvex-test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that ended early may have left a folder of this name. Some
    // tests count the entries of the folder and need it to start empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~ScriptFiles() override {
    // With an error code remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // Uses EXPECT because the ASSERT macros need a function returning void. After a failed save it
  // therefore still returns what the file holds, or an empty string if there is none.
  std::string Save(CSim& world, const std::string& name) {
    EXPECT_TRUE(world.SaveScript((dir / name).string()));
    return ReadFile(dir / name);
  }

  fs::path dir;
};

// History entries read back from a file may differ in blanks after a quoted
// string (the statement splitter folds them); compare them folded.
std::string FoldBlanks(std::string_view text) {
  // Drops leading blanks and keeps one from each later run, so "  a  b " becomes "a b". Tabs and
  // line ends are not folded.
  std::string folded;
  for (char c : text) {
    if (c == ' ' && (folded.empty() || folded.back() == ' ')) continue;
    folded += c;
  }
  // The loop never lets two blanks stand together, so removing one is enough.
  if (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded;
}

// Everything a world says about itself through its written forms.
std::vector<std::string> Describe(const CSim& world) {
  // Lines follow the order of the world's own lists. Two worlds with the same content but a
  // different order of types, objects, interactions or quantities thus compare as different.
  std::vector<std::string> lines;
  for (int i = 0; i < world.TypeCount(); ++i) {
    const CObjType* type = world.TypeAt(i);
    std::string line = CObjType::KindWord(type->Category()) + std::string(" ");
    type->WriteParams(line);
    lines.push_back(line);
    for (const CSimObject* object = type->FirstObject(); object; object = object->Next()) {
      line = type->Name() + ": ";
      object->WriteParams(line);
      lines.push_back(line);
    }
  }
  for (int k = 0; k < world.Interactions().Count(); ++k) {
    std::string line = world.Interactions().AtPosition(k)->Name() + std::string(" ");
    world.Interactions().AtPosition(k)->WriteParams(line);
    lines.push_back(line);
  }
  // Quantities are compared by name, not by value.
  for (const Quantity* quantity : world.Quantities())
    lines.push_back("quantity " + quantity->Name());
  for (const HistoryEntry& entry : world.History().Entries()) {
    // Entries of other kinds, such as reports, are passed over, so only the commands have to
    // match.
    if (entry.kind == HistoryKind::Command) lines.push_back("history " + FoldBlanks(entry.text));
  }
  return lines;
}

// Saves three generations. The first two are compared up to the end of the state section, because
// reading a history back may change its blanks. By the second file that folding has been done, so
// the third must match it in full.
TEST_F(ScriptFiles, ARichWorldSurvivesSavingAndLoading) {
  Status status = kOk;
  ASSERT_TRUE(sim->LoadScript(testing::TestDataDir() + "/rich-world.vxw", &status));
  ASSERT_EQ(status, kOk);
  ExpectConsistent();
  const std::string first = Save(*sim, "first.vxw");

  CSim loaded(&host);
  ASSERT_TRUE(loaded.LoadScript((dir / "first.vxw").string(), &status));
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(CheckInvariants(loaded), "");
  EXPECT_EQ(Describe(loaded), Describe(*sim));
  // Fixed numbers catch a value that is lost in the same way by both loads, which comparing the
  // two worlds could not reveal.
  EXPECT_EQ(loaded.Params().temperature, 280);
  EXPECT_EQ(loaded.GetWorldRect().width, 6);
  EXPECT_EQ(loaded.Params().useAutoDeltatime, 0);

  const std::string second = Save(loaded, "second.vxw");
  EXPECT_EQ(StateSection(second), StateSection(first));

  CSim again(&host);
  ASSERT_TRUE(again.LoadScript((dir / "second.vxw").string()));
  EXPECT_EQ(Save(again, "third.vxw"), second);
  EXPECT_FALSE(host.Modified());
}

// Pins the exact text, so a changed default, order or number format shows up here. The state
// section spells out defaults and an interaction nobody entered, while the history keeps the
// commands as typed, with the assigned "id 1" added to the molecule's line.
TEST_F(ScriptFiles, WrittenLayoutStartsWithTheSystemParameters) {
  Run({"objtype mol name A", "mol A x 1 y 2 vx 3 vy 4"});
  const std::string script = Save(*sim, "small.vxw");
  EXPECT_EQ(script,
            "begin_state;\n"
            "temperature 100 ;\ngravity 0 ;\nautorun 0 ;\ngrid_on 1 ;\ngridsize 0.1 ;\n"
            "talvex_ver 2.2 ;\ndeltatime 1e-06 ;\nuse_auto_deltatime 1 ;\navg_time_const 0.003 ;\n"
            "sim_size left 0 bottom 0.25 width 3.765 height 2.25;\n"
            "\n"
            "objtype mol name \"A\" radius 0.07 mass 20 form_energy 0 fillred 255 fillblue 0 "
            "fillgreen 0 linered 255 lineblue 255 linegreen 0 linethick 0.2 ;\n"
            "mol \"A\" id 1 x 1 y 2 vx 3 vy 4 ;\n"
            "interaction mol_mol_hard_int objtype1 \"A\" objtype2 \"A\" ;\n"
            "end_state;\n"
            "\n"
            "begin_history;\n"
            "objtype mol name A;\n"
            "mol A x 1 y 2 vx 3 vy 4 id 1;\n"
            "\n"
            "end_history;\n");
}

// Each state line that causes trouble leaves two entries, the line itself and its message. The
// section markers leave none. The command after end_state is recorded like a typed one, which
// gives five entries in all.
TEST_F(ScriptFiles, StateLinesReportButDoNotRecord) {
  sim->ExecuteScriptText("begin_state; temperature 2000; bogus; end_state; temperature 300;");
  EXPECT_EQ(NewEntries(), (std::vector<std::string>{
                              "! line in state section of script: temperature 2000",
                              "! caused warning: 2000 clipped to 1000 after temperature; ",
                              "! line in state section of script: bogus",
                              "! caused error: unknown command: bogus; ", "temperature 300"}));
}

// Three history lines give four entries: the two known commands as they stand, and for the unknown
// one an error line and its message. The type count of 0 and the stopped state show that neither
// "objtype" nor "run" was carried out.
TEST_F(ScriptFiles, HistoryLinesAreRecordedNotExecuted) {
  sim->ExecuteScriptText("begin_history; objtype mol name A; run; bogus 3; end_history;");
  EXPECT_EQ(sim->TypeCount(), 0);
  EXPECT_EQ(sim->GetRunState(), RunState::Stopped);
  EXPECT_EQ(NewEntries(),
            (std::vector<std::string>{"objtype mol name A", "run", "! ***error: bogus 3",
                                      "! unknown command: bogus; "}));
  // With recording off, a history section restores nothing.
  sim->History().SetRecording(false);
  sim->ExecuteScriptText("begin_history; temperature 500; end_history;");
  EXPECT_TRUE(NewEntries().empty());
}

// One input text and the statements expected from it, in order and without their semicolons. The
// name labels the case in test output.
struct SplitCase {
  const char* name;
  const char* text;
  std::vector<std::string> statements;
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitterTest : public ::testing::TestWithParam<SplitCase> {};

// Feed hands back a statement only on the character that completes it. Nothing is flushed after
// the loop, so text after the last semicolon yields no statement.
TEST_P(SplitterTest, SplitsStatementsAsFilesAreRead) {
  StatementSplitter splitter;
  std::vector<std::string> statements;
  for (char c : std::string_view(GetParam().text)) {
    if (auto statement = splitter.Feed(c)) statements.push_back(*statement);
  }
  EXPECT_EQ(statements, GetParam().statements);
}

// White space shrinks to one blank even before the semicolon, so "  run \t\n stop  ;" gives "run
// stop " with its final blank. A closing quote is followed by a blank even where the input had
// none, as in "text \"a;b\";". A quote inside a word opens no string, so the semicolon after ab"c
// d still ends the statement.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitterTest,
    ::testing::Values(
        SplitCase{"white_space_folds", "  run \t\n stop  ;", {"run stop "}},
        SplitCase{"string_over_two_lines", "text \"a\nb\";", {"text \"a b\" "}},
        SplitCase{"adjacent_strings_join", "text \"ab\"  \n \"cd\" x;", {"text \"abcd\" x"}},
        SplitCase{"semicolon_in_quotes", "text \"a;b\"; run;", {"text \"a;b\" ", "run"}},
        SplitCase{"unterminated_last_statement_is_lost", "run; stop", {"run"}},
        SplitCase{"empty_statements", ";;", {"", ""}},
        SplitCase{"quote_in_a_word", "ab\"c d;", {"ab\"c d"}}),
    testing::CaseName());

// The return value tells whether the file could be read, the status how its lines fared. A script
// with bad lines thus still returns true, and the lines after them take effect, as the temperature
// of 300 shows.
TEST_F(ScriptFiles, LoadReportsWarningsAndErrorsOnceAtTheEnd) {
  WriteFile(dir / "warn.vxw", "temperature 2000;\r\nrun;\r\n");
  Status status = kOk;
  ASSERT_TRUE(sim->LoadScript((dir / "warn.vxw").string(), &status));
  EXPECT_EQ(status, kWarning);
  // Exactly one message is expected; the clipped temperature is not announced in a message of its
  // own.
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(
      host.Messages()[0],
      "At least one warning occurred from loading this script. See command console for details.");
  EXPECT_EQ(sim->GetRunState(), RunState::Running);  // CR LF line ends read as line ends

  CSim other(&host);
  WriteFile(dir / "error.vxw", "talvex_ver 9; nonsense; temperature 300;");
  ASSERT_TRUE(other.LoadScript((dir / "error.vxw").string(), &status));
  EXPECT_EQ(status, kError);
  EXPECT_EQ(
      host.Messages().back(),
      "At least one error occurred from loading this script. See command console for details.");
  EXPECT_EQ(other.Params().temperature, 300);

  EXPECT_FALSE(other.LoadScript((dir / "missing.vxw").string()));
  EXPECT_EQ(host.Messages().back(), "Unable to open " + (dir / "missing.vxw").string());
}

TEST_F(ScriptFiles, AutorunQuestionDeclinedLeavesTheWorldAsLoaded) {
  WriteFile(dir / "auto.vxw",
            "begin_state; autorun 1; end_state; begin_history; monitor m xleft 0 mon_uid 12; "
            "objtype mol name A; end_history;");
  // The question is put during LoadScript, so the answer has to be waiting before the call.
  host.QueueAnswer(MessageAnswer::No);
  ASSERT_TRUE(sim->LoadScript((dir / "auto.vxw").string()));
  EXPECT_EQ(host.Messages().back(),
            "This simulation is intended to be run automatically from its start. Do this now?");
  // The monitor line stands in the history section and creates nothing, yet its mon_uid of 12 must
  // reach the counter.
  EXPECT_EQ(sim->MonitorNumberCounter(), 12);
  EXPECT_EQ(sim->History().State(), ReplayState::Idle);
  EXPECT_TRUE(sim->History().Recording());
  EXPECT_FALSE(host.Modified());
}

TEST_F(ScriptFiles, SavingLeavesNoTemporaryFileBehind) {
  Run("objtype mol name A");
  Save(*sim, "world.vxw");
  // The second save meets an existing file, the case in which the old document has to be replaced.
  Save(*sim, "world.vxw");
  // Counting the folder's entries catches a leftover whatever its name is.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ScriptFiles, AFailedSaveKeepsThePreviousFile) {
  // The previous version of the document.
  const std::string previous = "temperature 123;\n";
  WriteFile(dir / "lesson.vxw", previous);
  // Gives the world enough text to pass the limit of 256 bytes set below, so that writing must
  // fail part way.
  Run({"objtype mol name A", "fillmol A left 0 top 2 right 3 bottom 0"});

  // Let the file system refuse to write more than a few bytes.
  signal(SIGXFSZ, SIG_IGN);
  // The limit is kept for restoring. With SIGXFSZ ignored, a write past the limit fails with an
  // error; by default the signal would end the process.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Lowers only the soft limit. The hard limit stays as it was, so the process may raise the soft
  // one again without special rights.
  small.rlim_cur = 256;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved_ok = sim->SaveScript((dir / "lesson.vxw").string());
  // The limit holds for the whole process, so it is lifted before any check runs; otherwise later
  // tests and file output would fail too.
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(host.Messages().back(),
            "Error in file save: " + (dir / "lesson.vxw").string() + " (File too large)");
  // The old text must be intact, and the folder must hold this one file, so the broken attempt has
  // left nothing behind.
  EXPECT_EQ(ReadFile(dir / "lesson.vxw"), previous);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ScriptFiles, SavingWhereNoFileCanBeMadeFails) {
  // The message names the file and why it could not be made.
  EXPECT_FALSE(sim->SaveScript((dir / "no such folder" / "x.vxw").string()));
  EXPECT_EQ(host.Messages().back(),
            "Error trying to open file to save to: " + (dir / "no such folder" / "x.vxw").string() +
                " (No such file or directory)");
  // A folder in the way of the target is not replaced, and no file can be opened there.
  fs::create_directories(dir / "taken" / "inside");
  EXPECT_FALSE(sim->SaveScript((dir / "taken").string()));
  EXPECT_EQ(host.Messages().back(), "Error trying to open file to save to: " +
                                        (dir / "taken").string() + " (it is a folder)");
  EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
}

TEST_F(ScriptFiles, SavingThroughALinkReplacesTheDocumentItPointsTo) {
  WriteFile(dir / "lesson.vxw", "old");
  // The link holds the full path, so it resolves whatever the working directory is.
  fs::create_symlink(dir / "lesson.vxw", dir / "shortcut.vxw");
  sim->RunCommand("temperature 321");
  ASSERT_TRUE(sim->SaveScript((dir / "shortcut.vxw").string()));
  // Renaming a new file onto the link's own name would turn the link into a plain file and leave
  // the document old. Both the link and the text behind it are therefore checked.
  EXPECT_TRUE(fs::is_symlink(dir / "shortcut.vxw"));
  std::ifstream saved(dir / "lesson.vxw");
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("temperature 321"), std::string::npos);
}

}  // namespace
}  // namespace talvex
