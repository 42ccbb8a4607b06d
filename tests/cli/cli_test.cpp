#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "commands.h"

namespace talvex {
namespace {

struct CliResult {
  int status;
  std::string out;
  std::string err;
};

CliResult RunTool(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(Cli, ExecPrintsTheConsoleOfTypedLines) {
  const CliResult result = RunTool({"exec", "-"}, "objtype mol name A\nmol A x 1\nbogus\n");
  EXPECT_EQ(result.status, kExitFailed);
  EXPECT_EQ(result.out,
            "objtype mol name A\n"
            "mol A x 1 id 1\n"
            "! warning: supplied 0 as missing y co-ord; inserted 0 as missing x-vel; inserted 0 as "
            "missing y-vel; \n"
            "! ***error: bogus\n"
            "! \n");
}

TEST(Cli, ExecSucceedsWhenLinesOnlyWarn) {
  EXPECT_EQ(RunTool({"exec", "-"}, "temperature 5000\n").status, kExitOk);
  EXPECT_EQ(RunTool({"exec", TALVEX_EXAMPLES "/first-world.vxw"}).status, kExitOk);
}

TEST(Cli, UsageErrorsAndUnreadableFilesExitWithTwo) {
  EXPECT_EQ(RunTool({}).status, kExitUsage);
  EXPECT_EQ(RunTool({"frobnicate"}).status, kExitUsage);
  EXPECT_EQ(RunTool({"exec"}).status, kExitUsage);
  EXPECT_EQ(RunTool({"exec", "-", "--bogus"}).status, kExitUsage);
  const CliResult missing = RunTool({"exec", "/nonexistent/world.vxw"});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_EQ(missing.err, "talvex-cli: Unable to open /nonexistent/world.vxw\n");
  EXPECT_EQ(RunTool({"quantities"}).status, kExitUsage);
}

TEST(Cli, ExecSavesTheWorldAndQuantitiesListsIt) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("talvex-cli-test-" + std::to_string(::getpid()) + ".vxw");
  const CliResult saved = RunTool({"exec", "-", "--save", file.string()},
                                  "objtype mol name A\nobjtype wall name W\n");
  ASSERT_EQ(saved.status, kExitOk);
  const CliResult listed = RunTool({"quantities", file.string()});
  std::filesystem::remove(file);
  EXPECT_EQ(listed.status, kExitOk);
  EXPECT_NE(listed.out.find("A:mass\tamu\tmolecular mass for this type\twritable\n"), std::string::npos);
  EXPECT_NE(listed.out.find("sim:time\tns\telapsed simulation time\tread-only\n"), std::string::npos);
  EXPECT_NE(listed.out.find("W:special_t\tK\t"), std::string::npos);
}

}  // namespace
}  // namespace talvex
