// Stepping a world that has settled allocates nothing: pair records, event
// queue and working arrays are all reused. Counts every operator new of the
// process, so it lives in its own test program.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/sim.h"
#include "platform/scripted_ui_host.h"
#include "support/test_paths.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacement pair below allocates with malloc and frees with free, which
// GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace talvex {
namespace {

class SteadyState : public ::testing::TestWithParam<const char*> {};

TEST_P(SteadyState, SteppingAllocatesNothing) {
  ResetRandom();
  ScriptedUiHost host;
  CSim sim(&host);
  ASSERT_TRUE(sim.LoadScript(testing::BenchWorldsDir() + "/" + GetParam()));
  sim.SetRunState(RunState::Running);
  for (int step = 0; step < 3000; ++step) sim.Stepping().StepHeadless();
  const long before = g_allocations.load();
  for (int step = 0; step < 1000; ++step) sim.Stepping().StepHeadless();
  EXPECT_EQ(g_allocations.load() - before, 0);
}

INSTANTIATE_TEST_SUITE_P(Worlds, SteadyState,
                         ::testing::Values("dilute-gas.vxw", "dense-fluid.vxw", "lj-liquid.vxw",
                                           "mixed.vxw"));

}  // namespace
}  // namespace talvex
