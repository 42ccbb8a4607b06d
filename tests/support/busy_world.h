/*
 * Loads a saved world, extends it with a few commands, and supplies a fixed list of further
 * command lines to run against it in whatever order the caller picks. The world has to be loaded
 * first, since the actions refer to types and objects by name. Nothing here draws at random or
 * checks a result: the caller chooses an action between steps, runs it through the same CSim and
 * judges the outcome.
 */
#pragma once

// The rich test world with a destructor and reactions both ways, and the
// stream of user commands that the randomised runs draw from.
#include <string>
#include <vector>

#include "engine/sim.h"
#include "support/test_paths.h"

namespace talvex::testing {

inline bool LoadBusyWorld(CSim& sim) {
  if (!sim.LoadScript(testing::TestDataDir() + "/rich-world.vxw")) return false;
  for (const char* line : {"objtype monitor name \"sink\" destructor",
                           "monitor \"sink\" xleft 4 xright 4.8 ytop 3 ybottom 2",
                           "interaction mol_mol_reactive_int objtype1 \"C\" objtype2 \"D\" "
                           "products 2 product1 \"B\" product2 "
                           "\"heavy argon\" barrier 1",
                           "use_auto_deltatime 1", "run"}) {
    // The status is dropped, so a true result says only that the script file loaded, not that each
    // of these lines was accepted.
    sim.RunCommand(line);
  }
  return true;
}

inline const std::vector<std::string>& BusyWorldActions() {
  // Callers pick by position, so adding, removing or reordering lines changes what a fixed seed
  // plays. Several lines undo one another, such as gravity 5 and 0 or stop and run, which lets a
  // long stream move back and forth.
  static const std::vector<std::string> actions = {
      "mol \"B\" x 1 y 1 speed_sys_thermal direction_random",
      "mol \"heavy argon\" x 3 y 2 speed_thermal 500 direction_random",
      "fillmol \"C\" left 0 top 3 right 1 bottom 2 speed_sys_thermal direction_random",
      "fillmol \"B\" left 2 top 1 right 3.5 bottom 0 speed_sys_thermal direction_random",
      "seln_reset",
      "select \"B\" 3",
      "select \"heavy argon\" 1",
      "select \"C\" 40",
      "seln_move x 0.1 y -0.1",
      "seln_delete",
      "set \"box one:1:B:fixdens\" 6",
      "set \"heater:1:power_on\" 1",
      "set \"heater:1:power_value\" -200",
      "set sim:temperature 450",
      "set sim:temperature 150",
      "set sim:gravity 5",
      "set sim:gravity 0",
      "change monitor \"box one\" id 1 xleft 0 xright 1.5 ytop 2 ybottom 0 moltype \"B\" fixt 250 "
      "fixdens 4",
      "interaction null objtype1 \"B\" objtype2 \"box one\"",
      "interaction mon_mol_default objtype1 \"B\" objtype2 \"box one\"",
      "interaction lennard_jones_int objtype1 \"B\" objtype2 \"C\" welldepth 2 eqm_sepn 0.2",
      "interaction mol_mol_hard_int objtype1 \"B\" objtype2 \"C\"",
      "objtype mol name \"D\" mass 15 radius 0.05",
      "stop",
      "run",
      "del_objs \"D\"",
      "clear_graph \"plot\" 1",
      "set \"lid:1:ytrest\" 3.1",
      "set \"lid:const_press\" 0.2",
      "set \"lid:const_press\" 0.01",
      "change slider \"knob\" id 1 data \"sim:gravity\" xleft 0 ytop 1 xright 1 ybottom 0.5"};
  return actions;
}

}  // namespace talvex::testing
