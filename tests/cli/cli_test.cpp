/*
 * Runs the command-line tool inside the test process. RunTool passes an argument list and a text
 * for standard input to RunCli and hands back the exit status and both outputs as strings, which
 * the tests compare whole or search for a piece. Worlds come from the example and bench folders or
 * are written to the temporary directory. Names made there carry the process id, so test processes
 * running side by side do not overwrite each other's files. Tests that make files read the results
 * back into memory and then remove them.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "catalog/command_reference.h"
#include "commands.h"
#include "engine/sim.h"
#include "model/kinds.h"
#include "model/obj_type.h"
#include "support/test_paths.h"
#include "support/text_count.h"

namespace talvex {
namespace {

// RunTool fills this by position, so the order of the fields must stay status, out, err.
struct CliResult {
  int status;
  std::string out;
  std::string err;
};

// The arguments start at the command word, without a program name in front. With no input given, a
// command told to read "-" meets the end of its input at once.
CliResult RunTool(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(Cli, ExecPrintsTheConsoleOfTypedLines) {
  // The dash makes exec read its lines from the input text. One unknown command is enough for a
  // failed status, although the two lines before it were carried out.
  const CliResult result = RunTool({"exec", "-"}, "objtype mol name A\nmol A x 1\nbogus\n");
  EXPECT_EQ(result.status, kExitFailed);
  // The whole console is compared, so order counts too: an accepted line is echoed, the molecule's
  // with the id it was given, and messages follow their line behind "! ". The literals join into
  // one text, so the long warning is a single line.
  EXPECT_EQ(result.out,
            "objtype mol name A\n"
            "mol A x 1 id 1\n"
            "! warning: supplied 0 as missing y co-ord; inserted 0 as missing x-vel; inserted 0 as "
            "missing y-vel; \n"
            "! ***error: bogus\n"
            "! unknown command: bogus; \n");
}

TEST(Cli, ExecSucceedsWhenLinesOnlyWarn) {
  // 5000 lies outside the 5 to 1000 that the help text gives for temperature, which earns a
  // warning and not an error, so the status stays good.
  EXPECT_EQ(RunTool({"exec", "-"}, "temperature 5000\n").status, kExitOk);
  EXPECT_EQ(RunTool({"exec", testing::ExamplesDir() + "/first-world.vxw"}).status, kExitOk);
}

TEST(Cli, UsageErrorsAndUnreadableFilesExitWithTwo) {
  EXPECT_EQ(RunTool({}).status, kExitUsage);
  EXPECT_EQ(RunTool({"frobnicate"}).status, kExitUsage);
  EXPECT_EQ(RunTool({"exec"}).status, kExitUsage);
  EXPECT_EQ(RunTool({"exec", "-", "--bogus"}).status, kExitUsage);
  // A file that cannot be opened counts as a usage error, unlike a bad line inside a readable one,
  // which gives kExitFailed.
  const CliResult missing = RunTool({"exec", "/nonexistent/world.vxw"});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_EQ(missing.err, "talvex-cli: Unable to open /nonexistent/world.vxw\n");
  EXPECT_EQ(RunTool({"quantities"}).status, kExitUsage);
}

TEST(Cli, ExecSavesTheWorldAndQuantitiesListsIt) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("talvex-cli-test-" + std::to_string(::getpid()) + ".vxw");
  const CliResult saved =
      RunTool({"exec", "-", "--save", file.string()}, "objtype mol name A\nobjtype wall name W\n");
  // The listing below reads the file saved here, so the test stops if the save did not succeed.
  ASSERT_EQ(saved.status, kExitOk);
  const CliResult listed = RunTool({"quantities", file.string()});
  // Both outputs are already in memory, so the file can go before the checks.
  std::filesystem::remove(file);
  EXPECT_EQ(listed.status, kExitOk);
  // A row is the quantity's name, its unit, its description and whether it can be written, parted
  // by tabs.
  EXPECT_NE(listed.out.find("A:mass\tamu\tmolecular mass for this type\twritable\n"),
            std::string::npos);
  EXPECT_NE(listed.out.find("sim:time\tns\telapsed simulation time\tread-only\n"),
            std::string::npos);
  EXPECT_NE(listed.out.find("W:special_t\tK\t"), std::string::npos);
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

// Built while globals are initialised, before any test runs, so BenchWorldsDir must not lean on
// globals that another source file sets up: their order is not defined.
const std::string kGas = testing::BenchWorldsDir() + "/dilute-gas.vxw";

TEST(CliRun, PrintsATableOfTheNamedQuantities) {
  const CliResult result = RunTool({"run", kGas, "--for", "0.003", "--every", "0.001", "--quantity",
                                    "sim:time", "--quantity", "argon:mass"});
  ASSERT_EQ(result.status, kExitOk) << result.err;
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);
  // The time column always comes first, and the named quantities follow in the order of their
  // options. Asking for sim:time therefore shows the time twice.
  EXPECT_EQ(line, "time_ns,sim:time,argon:mass");
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 4u);  // the start and one row per 0.001 ns
  EXPECT_EQ(rows[0], "0,0,40");
  // Each row is at the first step boundary at or after its time.
  const double last = std::stod(rows.back());
  // std::stod stops at the first comma, so last is the time_ns column. The upper limit allows one
  // step of 1e-5 ns and a tenth of a step for rounding.
  EXPECT_GE(last, 0.003);
  EXPECT_LT(last, 0.003 + 1.1e-5);
}

// --timing reports, on standard error, how many steps ran and how long they
// took; the table on standard output is the same as without it.
TEST(CliRun, TimingReportsTheStepsAndTheirTime) {
  const std::vector<std::string> args = {"run", kGas, "--for", "0.003", "--every", "0.001"};
  std::vector<std::string> timed = args;
  timed.push_back("--timing");
  const CliResult plain = RunTool(args);
  const CliResult result = RunTool(timed);
  ASSERT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(result.out, plain.out);
  const std::string prefix = "talvex-cli: ";
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // Other tests here use the same idiom.
  ASSERT_EQ(result.err.rfind(prefix, 0), 0u) << result.err;
  std::istringstream words(result.err.substr(prefix.size()));
  long steps = 0;
  std::string stepsWord, inWord, unit;
  // Stays -1 if the text ends or fails to parse before this number is reached, so the check for 0
  // or more fails instead of passing on a default.
  double seconds = -1;
  words >> steps >> stepsWord >> inWord >> seconds >> unit;
  EXPECT_EQ(stepsWord, "steps");
  EXPECT_EQ(unit, "s");
  EXPECT_GE(seconds, 0);
  // 0.003 ns at the gas's step of 1e-5 ns.
  EXPECT_EQ(steps, 300);
}

TEST(CliRun, RunsAreDeterministic) {
  const std::vector<std::string> args = {"run",        testing::BenchWorldsDir() + "/mixed.vxw",
                                         "--for",      "0.002",
                                         "--every",    "0.0005",
                                         "--quantity", "sim:time"};
  const CliResult first = RunTool(args);
  ASSERT_EQ(first.status, kExitOk);
  const std::filesystem::path saved = std::filesystem::temp_directory_path() /
                                      ("talvex-run-" + std::to_string(::getpid()) + ".vxw");
  std::vector<std::string> saving = args;
  saving.insert(saving.end(), {"--save", saved.string()});
  // The second run also saves the world, so equal tables show both that a run repeats exactly and
  // that saving does not disturb the table.
  const CliResult second = RunTool(saving);
  EXPECT_EQ(first.out, second.out);
  std::ifstream in(saved);
  std::ostringstream content;
  content << in.rdbuf();
  std::filesystem::remove(saved);
  // The space after the 1 keeps ids such as 10 or 12 from matching.
  EXPECT_NE(content.str().find("mol \"helium\" id 1 "), std::string::npos);
}

TEST(CliRun, RefusesUnknownQuantitiesAndBadDurationsBeforeRunning) {
  const CliResult unknown = RunTool({"run", kGas, "--for", "1", "--quantity", "no:such"});
  EXPECT_EQ(unknown.status, kExitUsage);
  // Not even the table's heading may appear: the name has to be checked before any output is
  // written.
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "talvex-cli: unknown quantity no:such\n");
  EXPECT_EQ(RunTool({"run", kGas}).status, kExitUsage);
  // "nan" can be read as a number, and a test for less than zero is false for it, so it needs a
  // refusal of its own beside that of -1.
  EXPECT_EQ(RunTool({"run", kGas, "--for", "nan"}).status, kExitUsage);
  EXPECT_EQ(RunTool({"run", kGas, "--for", "-1"}).status, kExitUsage);
  EXPECT_EQ(RunTool({"run", kGas, "--for", "1", "--every"}).status, kExitUsage);
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

TEST(CliRun, ExportsGraphDataAtTheEnd) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string world =
      (dir / ("talvex-graph-" + std::to_string(::getpid()) + ".vxw")).string();
  const std::string data = (dir / ("talvex-graph-" + std::to_string(::getpid()) + ".txt")).string();
  {
    // The inner block closes the stream, so the whole world is on disk before the tool reads it.
    std::ofstream out(world);
    out << "objtype graph name G; graph G xleft 0 xright 2 ytop 2 ybottom 0 xdata sim:time ydata "
           "sim:temperature;";
  }
  // The option reads as graph name, colon, number of the line in that graph, equals sign, file to
  // write.
  const CliResult result =
      RunTool({"run", world, "--for", "0.005", "--export-graph", "G:1=" + data});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  std::ifstream in(data);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  std::filesystem::remove(data);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0].rfind("Data saved from Talvex for Windows document ", 0), 0u);
  EXPECT_EQ(lines[1], "sim:time\tsim:temperature");
  EXPECT_EQ(lines[3], "ns\tK");
  // Only the part from the tab on is compared, which fixes the y value and leaves the time open.
  EXPECT_EQ(lines[5].substr(lines[5].find('\t')), "\t100");
  EXPECT_EQ(RunTool({"run", world, "--for", "1", "--export-graph", "G:2=" + data}).status,
            kExitUsage);
  EXPECT_EQ(RunTool({"run", world, "--for", "1", "--export-graph", "G=x"}).status, kExitUsage);
  std::filesystem::remove(world);
}

// A world of one molecule at rest, a graph of its y against time and a
// slider, saved where the run commands below read it.
std::filesystem::path QuietWorld() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("talvex-cli-quiet-" + std::to_string(::getpid()) + ".vxw");
  // The unnamed stream is destroyed at the end of the statement, so the file is complete when its
  // path is returned. Automatic steps are switched off to hold the step at 1e-5 ns, which the step
  // counts of the callers depend on. The caller removes the file.
  std::ofstream(file) << "deltatime 1e-5; use_auto_deltatime 0; objtype mol name A;\n"
                         "mol A x 1 y 1 vx 0 vy 0; objtype graph name G;\n"
                         "graph G xleft 0 xright 1 ytop 1 ybottom 0 xdata sim:time ydata A:mass;\n";
  return file;
}

TEST(Cli, RunStopsAtTheStepThatReachesTheRequestedTime) {
  const std::filesystem::path file = QuietWorld();
  // 0.01 ns at 1e-5 ns a step is 1000 steps: the last row is at 0.01, not a step beyond.
  const CliResult result = RunTool({"run", file.string(), "--for", "0.01", "--every", "0.01"});
  ASSERT_EQ(result.status, kExitOk) << result.err;
  // Adding 1e-5 a thousand times in floating point need not give exactly 0.01. A run that compared
  // the times without allowing for that could take step 1001 and print 0.01001, which this exact
  // text would catch.
  EXPECT_EQ(result.out, "time_ns\n0\n0.01\n");
  std::filesystem::remove(file);
}

TEST(Cli, AGraphWithoutPointsIsNotExported) {
  const std::filesystem::path file = QuietWorld();
  const std::filesystem::path data = file.string() + ".txt";
  // Shorter than one 0.001 ns bucket: the graph has no point yet.
  const CliResult result =
      RunTool({"run", file.string(), "--for", "0.0005", "--export-graph", "G:1=" + data.string()});
  // The request is well formed and only the data is lacking, so the status is kExitFailed and not
  // kExitUsage.
  EXPECT_EQ(result.status, kExitFailed);
  EXPECT_NE(result.err.find("Sorry, no data to save as yet"), std::string::npos) << result.err;
  EXPECT_FALSE(std::filesystem::exists(data));
  std::filesystem::remove(file);
}

TEST(Cli, ASeedGivesAnotherRandomSequenceAndTheSameSeedTheSameOne) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("talvex-cli-seed-" + std::to_string(::getpid()) + ".vxw");
  // Speed and direction are left to the random sequence, so the molecule's saved state shows which
  // sequence was used.
  std::ofstream(file) << "objtype mol name A; mol A x 1 y 1 speed_thermal 300 direction_random;\n";
  // Runs the world with the extra options, saves it and returns the saved text from the molecule
  // on, so two runs can be compared by their strings.
  const auto speedOf = [&](std::vector<std::string> extra) {
    std::vector<std::string> args{"run", file.string(), "--for", "0.001", "--quantity", "A:mass"};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::filesystem::path saved = file.string() + ".out";
    args.push_back("--save");
    args.push_back(saved.string());
    // ASSERT_EQ cannot be used here: it returns without a value, and this lambda returns a string.
    EXPECT_EQ(RunTool(args).status, kExitOk);
    std::ifstream in(saved);
    // The extra parentheses round the first iterator keep the line from being read as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(saved);
    // Cuts off everything before the molecule. If it is not there, find gives npos and substr
    // throws, which fails the test.
    return text.substr(text.find("mol \"A\" id 1"));
  };
  const std::string seven = speedOf({"--seed", "7"});
  EXPECT_EQ(speedOf({"--seed", "7"}), seven);
  EXPECT_NE(speedOf({"--seed", "8"}), seven);
  EXPECT_EQ(RunTool({"run", file.string(), "--for", "1", "--seed", "x"}).status, kExitUsage);
  std::filesystem::remove(file);
}

// The reference is made from the keyword tables, so every keyword of every
// table must have its description: a keyword added without one fails here.
TEST(CliHelp, EveryKeywordOfEveryTableIsDescribed) {
  // Comparing with an empty list, and not just its size, makes a failure print the keywords that
  // lack a description.
  EXPECT_EQ(UndescribedKeywords(), std::vector<std::string>{});
  const std::vector<ReferenceSection> sections = CommandReference();
  // One section for the commands, two for each category and one for each interaction in the
  // gallery. The check also guards back() below, which needs a list that is not empty.
  ASSERT_EQ(sections.size(), 1U + 2U * kCategoryCount + CSim::kGallerySize);
  EXPECT_EQ(sections.back().anchor, "interaction mon_mol_default");
}

TEST(CliHelp, AWordShowsEverySectionItIsUsedIn) {
  const CliResult barrier = RunTool({"help", "barrier"});
  EXPECT_EQ(barrier.status, kExitOk);
  EXPECT_EQ(barrier.out,
            "Interaction mol_mol_reactive_int\n"
            "  barrier number (0 to 100)\n"
            "      Activation barrier (kJ/mol): collisions with less energy along the line of "
            "centres bounce.\n\n");
  // A keyword of several tables, each with its own meaning.
  const CliResult temperature = RunTool({"help", "temperature"});
  EXPECT_NE(
      temperature.out.find("Commands and system parameters\n  temperature number (5 to 1000)"),
      std::string::npos);
  EXPECT_NE(temperature.out.find("Types of wall\n  temperature number (5 to 1000)\n      The "
                                 "wall's own temperature"),
            std::string::npos);
  // A section by its name: the whole section with its usage.
  const CliResult lj = RunTool({"help", "lennard_jones_int"});
  // A section's name brings its usage line first, and its keywords with their ranges after it.
  EXPECT_EQ(
      lj.out.rfind("Interaction lennard_jones_int\n  interaction lennard_jones_int objtype1", 0),
      0U);
  EXPECT_NE(lj.out.find("  eqm_sepn number (0.02 to 5)"), std::string::npos);
}

TEST(CliHelp, NoWordListsEverythingAndAnUnknownWordFails) {
  const CliResult all = RunTool({"help"});
  EXPECT_EQ(all.status, kExitOk);
  EXPECT_NE(all.out.find("Objects: mol: id x y vx vy"), std::string::npos);
  // An unknown word is a failed search, kExitFailed, while two words at once are a usage error.
  const CliResult unknown = RunTool({"help", "teleport"});
  EXPECT_EQ(unknown.status, kExitFailed);
  EXPECT_EQ(unknown.err, "talvex-cli: no command, kind or keyword called teleport\n");
  EXPECT_EQ(RunTool({"help", "a", "b"}).status, kExitUsage);
  const CliResult html = RunTool({"help", "--html"});
  // The section's anchor with its space turned into a hyphen, so that it can serve as a link
  // target.
  EXPECT_NE(html.out.find("<a name=\"interaction-lennard_jones_int\"></a>"), std::string::npos);
  EXPECT_NE(html.out.find("fillmol &quot;argon&quot;"), std::string::npos);
}

TEST(CliFingerprint, TheSameDocumentAndStepsGiveTheSameLastLineAndStepsChangeIt) {
  const std::string world = testing::BenchWorldsDir() + "/mixed.vxw";
  const CliResult first = RunTool({"fingerprint", world, "--steps", "40"});
  const CliResult again = RunTool({"fingerprint", world, "--steps", "40"});
  const CliResult other = RunTool({"fingerprint", world, "--steps", "41"});
  ASSERT_EQ(first.status, kExitOk) << first.err;
  EXPECT_EQ(first.out, again.out);
  EXPECT_NE(first.out, other.out);
  // 40 steps of 1e-5 ns make the 0.0004 ns shown.
  EXPECT_EQ(first.out.rfind("500 objects, 0.0004 ns, ", 0), 0u);
  // "fingerprint " is 12 characters, the value 16 and the line end 1. The sum reaches the size of
  // the output only if the fingerprint is its last line and has exactly that length.
  EXPECT_EQ(first.out.rfind("fingerprint ") + 12 + 16 + 1, first.out.size());
  EXPECT_EQ(RunTool({"fingerprint", world, "--steps", "-3"}).status, kExitUsage);
  EXPECT_EQ(RunTool({"fingerprint"}).status, kExitUsage);
}

TEST(CliPicture, OneSideGivenTheOtherFollowsTheWorldsShape) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("talvex-shape-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string world = (folder / "wide.vxw").string();
  std::ofstream(world) << "sim_size left 0 bottom 0 width 4 height 2;\n";
  // The world is 4 wide and 2 high, so a width of 600 gives a height of 600 * 2 / 4 = 300, and a
  // height of 150 gives a width of 150 * 4 / 2 = 300.
  const struct {
    const char* option;
    const char* size;
    const char* expected;
  } cases[] = {{"--width", "600", "width=\"600\" height=\"300\""},
               {"--height", "150", "width=\"300\" height=\"150\""}};
  for (const auto& c : cases) {
    const std::string out = (folder / "wide.svg").string();
    const CliResult drawn = RunTool({"picture", world, out, c.option, c.size});
    ASSERT_EQ(drawn.status, kExitOk) << drawn.err;
    std::ifstream in(out);
    std::stringstream svg;
    svg << in.rdbuf();
    EXPECT_NE(svg.str().find(c.expected), std::string::npos) << c.option;
  }
  std::filesystem::remove_all(folder);
}

TEST(CliPicture, DrawsEveryMoleculeAsVectorsAndWritesNothingItCannotFinish) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("talvex-picture-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string out = (folder / "dilute.svg").string();
  const CliResult drawn = RunTool({"picture", testing::BenchWorldsDir() + "/dilute-gas.vxw", out,
                                   "--at", "0.001", "--width", "640", "--height", "480"});
  ASSERT_EQ(drawn.status, kExitOk) << drawn.err;
  std::ifstream in(out);
  std::stringstream svg;
  svg << in.rdbuf();
  const std::string text = svg.str();
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("width=\"640\" height=\"480\""), std::string::npos);
  // Loads the same world directly to learn how many molecules the picture must show, so the count
  // is not written into the test.
  CSim world;
  ASSERT_TRUE(world.LoadScript(testing::BenchWorldsDir() + "/dilute-gas.vxw"));
  size_t molecules = 0;
  for (int t = 0; t < world.TypeCount(); ++t) {
    if (world.TypeAt(t)->Category() == kMolecule) molecules += world.TypeAt(t)->Objects().size();
  }
  // Keeps the comparison below from passing with nothing on either side.
  EXPECT_GT(molecules, 400u);
  EXPECT_EQ(testing::CountOf(text, "<ellipse"), molecules);  // every molecule, each a disc
  // "<g" matches any tag whose name begins with g, so the counts agree only while groups are the
  // only such tags in the picture.
  EXPECT_EQ(testing::CountOf(text, "<g"), testing::CountOf(text, "</g>"));

  // The ending .png is refused as a usage error, and no file of that name may be left behind.
  EXPECT_EQ(RunTool({"picture", testing::BenchWorldsDir() + "/dilute-gas.vxw",
                     (folder / "dilute.png").string()})
                .status,
            kExitUsage);
  EXPECT_FALSE(std::filesystem::exists(folder / "dilute.png"));
  // Here the arguments are good but the folder does not exist, so writing fails and the status is
  // kExitFailed.
  const CliResult unwritable = RunTool({"picture", testing::BenchWorldsDir() + "/dilute-gas.vxw",
                                        (folder / "no-such-folder" / "x.svg").string()});
  EXPECT_EQ(unwritable.status, kExitFailed);
  EXPECT_NE(unwritable.err.find("could not write"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// A renderer without blend modes (ImageMagick's own) shows what the screen
// shows: a small red disc over a big blue one leaves the blue visible in the
// corners of the red disc's square, with no white box drawn round it.
TEST(CliPicture, OverlappingDiscsShowNoBoxInARendererWithoutBlendModes) {
  const char* convert = "/usr/bin/convert";
  // A missing converter fails the test instead of skipping it, so the check cannot drop out
  // unnoticed.
  ASSERT_TRUE(std::filesystem::exists(convert)) << "ImageMagick (Debian's imagemagick) is needed";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("talvex-box-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream world(folder / "discs.vxw");
    world << "begin_state;\nsim_size left 0 bottom 0 width 2 height 2;\n"
             "objtype mol name \"big\" radius 0.1 fillred 0 fillgreen 0 fillblue 255 "
             "linered 0 linegreen 0 lineblue 255;\n"
             "objtype mol name \"small\" radius 0.05 fillred 255 fillgreen 0 fillblue 0 "
             "linered 255 linegreen 0 lineblue 0;\n"
             "mol \"big\" x 1 y 1 vx 0 vy 0;\nmol \"small\" x 1.06 y 1.06 vx 0 vy 0;\n"
             "end_state;\nbegin_history;\nend_history;\n";
  }
  const std::string svgPath = (folder / "discs.svg").string();
  ASSERT_EQ(RunTool({"picture", (folder / "discs.vxw").string(), svgPath, "--width", "600",
                     "--height", "600"})
                .status,
            kExitOk);
  std::ifstream in(svgPath);
  std::stringstream svg;
  svg << in.rdbuf();
  // The small disc: the last sprite's place and its ellipse within it.
  const std::string text = svg.str();
  // The small molecule is created after the big one and drawn over it, so its group is the last in
  // the text.
  const size_t group = text.rfind("<g transform=\"translate(");
  ASSERT_NE(group, std::string::npos) << text;
  double tx = 0, ty = 0, cx = 0, cy = 0, r = 0;
  // Reads the group's offset and the ellipse's centre and radius within it; the disc's centre in
  // the picture is tx + cx, ty + cy. The format follows the order of the written attributes, so a
  // change to how sprites are written must be made here too.
  ASSERT_EQ(std::sscanf(text.c_str() + group,
                        "<g transform=\"translate(%lf %lf)\">\n<ellipse "
                        "cx=\"%lf\" cy=\"%lf\" rx=\"%lf\"",
                        &tx, &ty, &cx, &cy, &r),
            5)
      << text.substr(group, 200);

  const std::string ppmPath = (folder / "discs.ppm").string();
  // A depth of 8 gives one byte for each colour value, which the reading below relies on.
  ASSERT_EQ(std::system((std::string(convert) + " " + svgPath + " -depth 8 " + ppmPath).c_str()),
            0);
  std::ifstream ppm(ppmPath, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  ppm >> magic >> width >> height >> maxValue;
  // Skips the single whitespace byte between the header and the pixels. Left in, it would shift
  // every colour value by one place.
  ppm.get();
  ASSERT_EQ(magic, "P6");
  std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
  ppm.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  // Colour of the pixel nearest to a point, with rows counted from the top and three bytes to a
  // pixel: at width 600, the point 10, 2 starts at byte (2 * 600 + 10) * 3 = 3630. Nothing checks
  // the range, so the point must lie inside the picture.
  const auto at = [&](double x, double y) {
    const size_t k = (static_cast<size_t>(std::lround(y)) * static_cast<size_t>(width) +
                      static_cast<size_t>(std::lround(x))) *
                     3;
    return std::array<int, 3>{pixels[k], pixels[k + 1], pixels[k + 2]};
  };
  // Inside the red square's lower-left corner, outside the red disc, inside the blue one.
  const std::array<int, 3> corner = at(tx + cx - 0.85 * r, ty + cy + 0.85 * r);
  // A white box would bring red and green close to 255. The limits are loose to leave room for
  // shading and smoothed edges.
  EXPECT_LT(corner[0], 80) << "red " << corner[0];
  EXPECT_LT(corner[1], 80) << "green " << corner[1];
  EXPECT_GT(corner[2], 180) << "blue " << corner[2];
  const std::array<int, 3> centre = at(tx + cx, ty + cy);
  // The centre must be red, which shows that the small disc was drawn at all. Without it the
  // corner would be blue as well, and the checks above would prove nothing.
  EXPECT_GT(centre[0], 180);
  EXPECT_LT(centre[2], 80);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace talvex
