/*
 * Turns the folder paths set as macros at build time into strings.
 */
#include "support/test_paths.h"

namespace talvex::testing {

std::string TestDataDir() { return TALVEX_TEST_DATA; }
std::string ExamplesDir() { return TALVEX_EXAMPLES; }
std::string BenchWorldsDir() { return TALVEX_BENCH_WORLDS; }

}  // namespace talvex::testing
