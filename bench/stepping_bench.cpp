// Steps per second of the reference worlds, as fast as the machine allows.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/random.h"
#include "engine/sim.h"
#include "interactions/lennard_jones.h"
#include "model/obj_type.h"
#include "platform/scripted_ui_host.h"

namespace talvex {
namespace {

// Resetting the random numbers before loading gives each benchmark the same start. The world keeps
// a pointer to host, so host must outlive it. Returns null when the script cannot be loaded.
std::unique_ptr<CSim> LoadWorld(ScriptedUiHost& host, const std::string& name) {
  ResetRandom();
  auto sim = std::make_unique<CSim>(&host);
  if (!sim->LoadScript(std::string(TALVEX_BENCH_WORLDS) + "/" + name)) return nullptr;
  sim->SetRunState(RunState::Running);
  return sim;
}

int MoleculeCount(const CSim& sim) {
  int count = 0;
  for (int i = 0; i < sim.TypeCount(); ++i) {
    if (sim.TypeAt(i)->Category() == kMolecule) count += sim.TypeAt(i)->ObjectCount();
  }
  return count;
}

void StepWorld(benchmark::State& state, const char* name) {
  ScriptedUiHost host;
  std::unique_ptr<CSim> sim = LoadWorld(host, name);
  if (!sim) {
    state.SkipWithError("world not found");
    return;
  }
  // Settle first, so that the lattice start does not dominate.
  for (int k = 0; k < 2000; ++k) sim->Stepping().StepHeadless();
  // Events, searches and time are read after settling and subtracted later, so the 2000 settling
  // steps do not count.
  const uint64_t eventsBefore = sim->Stepping().EventCount();
  // Adds up the pair searches of the Lennard-Jones interactions; the cast yields null for other
  // soft ones, which are skipped.
  const auto searches = [&sim] {
    uint64_t total = 0;
    for (CInteraction* soft : sim->Stepping().SoftInteractions()) {
      if (const auto* lj = dynamic_cast<const CLennardJonesInt*>(soft)) total += lj->PairSearches();
    }
    return static_cast<double>(total);
  };
  const double searchesBefore = searches();
  const double timeBefore = sim->ElapsedTime();
  int64_t steps = 0;
  for (auto _ : state) {
    sim->Stepping().StepHeadless();
    ++steps;
  }
  const int molecules = MoleculeCount(*sim);
  // kIsRate divides by the measured time: 5000 steps in 2 seconds are shown as 2500.
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["molecule-steps/s"] =
      benchmark::Counter(static_cast<double>(steps) * molecules, benchmark::Counter::kIsRate);
  state.counters["ps/s"] =
      benchmark::Counter((sim->ElapsedTime() - timeBefore) * 1000, benchmark::Counter::kIsRate);
  const auto events = static_cast<double>(sim->Stepping().EventCount() - eventsBefore);
  state.counters["events/step"] = events / static_cast<double>(std::max<int64_t>(steps, 1));
  state.counters["events/s"] = benchmark::Counter(events, benchmark::Counter::kIsRate);
  // Worlds without soft interactions get no such figure. The floor of 1 avoids dividing by zero:
  // 500 steps without a single search report 500.
  if (!sim->Stepping().SoftInteractions().empty()) {
    state.counters["steps/search"] =
        static_cast<double>(steps) / std::max(searches() - searchesBefore, 1.0);
  }
}

BENCHMARK_CAPTURE(StepWorld, DiluteGas, "dilute-gas.vxw")->MinTime(2);
BENCHMARK_CAPTURE(StepWorld, DenseFluid, "dense-fluid.vxw")->MinTime(2);
BENCHMARK_CAPTURE(StepWorld, LennardJonesLiquid, "lj-liquid.vxw")->MinTime(2);
BENCHMARK_CAPTURE(StepWorld, Mixed, "mixed.vxw")->MinTime(2);
// A fixed count, where the others run for at least 2 seconds, so it covers the same number of
// steps whatever the machine's speed.
BENCHMARK_CAPTURE(StepWorld, DiluteGasControlled, "controlled.vxw")->Iterations(10000);

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

// The Lennard-Jones force computation alone, on the settled liquid.
void LennardJonesForces(benchmark::State& state) {
  ScriptedUiHost host;
  std::unique_ptr<CSim> sim = LoadWorld(host, "lj-liquid.vxw");
  for (int k = 0; k < 2000; ++k) sim->Stepping().StepHeadless();
  // The world's first soft interaction must be the Lennard-Jones one, since the static_cast below
  // does not check it.
  CInteraction* lj = sim->Stepping().SoftInteractions().front();
  for (auto _ : state) lj->ComputeForces();
  // Pairs per call times calls, divided by time: 1000 pairs over 5000 iterations in one second
  // give 5 million.
  state.counters["pairs/s"] =
      benchmark::Counter(static_cast<double>(static_cast<CLennardJonesInt*>(lj)->PairCount()) *
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(LennardJonesForces);

// Times the pair search alone. As in the force benchmark, the world settles first and takes no
// step between iterations, so moving the molecules is not part of the figure.
void LennardJonesPairList(benchmark::State& state) {
  ScriptedUiHost host;
  std::unique_ptr<CSim> sim = LoadWorld(host, "lj-liquid.vxw");
  for (int k = 0; k < 2000; ++k) sim->Stepping().StepHeadless();
  CInteraction* lj = sim->Stepping().SoftInteractions().front();
  auto* pairs = static_cast<CLennardJonesInt*>(lj);
  for (auto _ : state) pairs->SearchPairs();
}
BENCHMARK(LennardJonesPairList);

}  // namespace
}  // namespace talvex

BENCHMARK_MAIN();
