#pragma once

#include <string>

namespace talvex::testing {

// Folders of the source tree the tests read. Only test_paths.cpp is compiled
// with their absolute paths, so that every other test source compiles the
// same in any clone and a compiler cache can share it.
std::string TestDataDir();
std::string ExamplesDir();
std::string BenchWorldsDir();

}  // namespace talvex::testing
