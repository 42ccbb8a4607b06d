/*
 * Gives the fuzz targets a populated world, a way to feed it input and a check on the result.
 * MakeWorld builds the world from a fixed script, RunLines splits the fuzz input into commands and
 * runs them on it, and CheckOrAbort ends the process when an invariant fails, which the fuzzer
 * records as a crash. The random sequence is reset before each build, so that a failing input can
 * be replayed from the same start.
 */
#pragma once

// A small world with every kind of type, object and interaction, for the
// fuzz targets to act on.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "catalog/invariants.h"
#include "engine/random.h"
#include "engine/sim.h"
#include "platform/scripted_ui_host.h"

namespace talvex::fuzz {

// Types come before the objects and interactions that refer to them by quoted name, and monitor
// "M" before the textbox and graph that read M:1.
inline constexpr const char* kWorld = R"(
temperature 300; sim_size left -1 bottom -1 width 6 height 5;
objtype mol name "A" mass 40 radius 0.08 form_energy 5;
objtype mol name "B" mass 20 radius 0.06;
objtype mol name "C" mass 60 radius 0.1 form_energy -5;
objtype wall name "W" elastic; objtype wall name "T" temperature 400 thermal;
objtype piston name "P" walltype "W" vertical mass 500 const_press 0.05;
objtype monitor name "F" fixer; objtype monitor name "H" heater; objtype monitor name "D" destructor;
objtype monitor name "M";
objtype textbox name "X"; objtype graph name "G"; objtype slider name "S";
wall "W" x1 -1 y1 -1 x2 4 y2 -1; wall "T" x1 4 y1 -1 x2 4 y2 3.5; wall "W" x1 -1 y1 3.5 x2 -1 y2 -1;
piston "P" xleft -0.99 ytop 3.4 xright 3.99 ybottom 3.1;
fillmol "A" left -0.8 top -0.2 right 0 bottom -0.8 speed_sys_thermal direction_random;
fillmol "B" left 1.2 top -0.3 right 2.2 bottom -0.8 speed_thermal 500 direction_random;
monitor "F" xleft 0 xright 1 ytop 2 ybottom 1 moltype "A" fixt 350 fixdens 3;
monitor "H" xleft 2 xright 3 ytop 2 ybottom 1 power_on 50;
monitor "D" xleft 3 xright 3.8 ytop 3 ybottom 2.2;
monitor "M" xleft -1 xright 4 ytop 3 ybottom -1;
textbox "X" xleft 0 ytop 3 text "T = $M:1:temperature_s$$n$p = $M:1:total_pressure$";
graph "G" xleft 0 xright 2 ytop 3 ybottom 2 xdata "sim:time" ydata "M:1:temperature";
slider "S" data "sim:temperature" xleft 2 ytop 3 xright 3 ybottom 2.5 scalemin 100 scalemax 600;
interaction lennard_jones_int objtype1 "A" objtype2 "A" welldepth 1 eqm_sepn 0.2;
interaction mol_mol_reactive_int objtype1 "A" objtype2 "B" products 2 product1 "C" product2 "B" barrier 1;
interaction mol_mol_reactive_int objtype1 "C" objtype2 "B" products 2 product1 "A" product2 "B" barrier 30;
select "A" 1;
)";

// A fresh world built from kWorld with a fixed random sequence.
inline std::unique_ptr<CSim> MakeWorld(ScriptedUiHost& host) {
  // Must precede the script, whose fillmol lines ask for random directions.
  ResetRandom();
  auto sim = std::make_unique<CSim>(&host);
  sim->ExecuteScriptText(kWorld);
  return sim;
}

// Aborts (a finding) when the world's bookkeeping is broken.
inline void CheckOrAbort(const CSim& sim, const char* where) {
  const std::string broken = CheckInvariants(sim);
  if (!broken.empty()) {
    std::fprintf(stderr, "invariant broken %s: %s\n", where, broken.c_str());
    std::abort();
  }
}

// Runs each line of the input (at most maxLines) as a user command.
template <typename AfterEach>
void RunLines(CSim& sim, std::string_view input, int maxLines, AfterEach afterEach) {
  size_t start = 0;
  // The <= lets start equal the size, so empty input still runs one empty command. "a\n" runs "a",
  // then start is 2, the size, and an empty line runs; start becomes 3 and the loop ends.
  for (int lines = 0; start <= input.size() && lines < maxLines; ++lines) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    sim.RunCommand(input.substr(start, end - start));
    afterEach();
    start = end + 1;
  }
}

}  // namespace talvex::fuzz
