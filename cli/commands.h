#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace talvex {

// Exit statuses of the command-line tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs the tool with its arguments (without the program name); writes results
// to out and diagnostics to err; returns the exit status.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace talvex
