#pragma once

#include <string>
#include <vector>

#include "engine/world_state.h"

namespace talvex {

// What undoing or redoing a change aims at. The change took the world from
// `other` to `base` (undo) or from `base` to `other`... in either case the
// target holds `base` in every part the change touched and `now` in every
// part it did not: molecules that only moved since keep their motion.
WorldState RestoreTarget(const WorldState& base, const WorldState& other, const WorldState& now);

// The command lines that take a world in state `now` to `target`, touching
// nothing that already agrees. Objects can only be deleted while the world
// is stopped, so when `running` and some must go, the lines stop it first.
std::vector<std::string> RestoreCommands(const WorldState& now, const WorldState& target,
                                         bool running);

}  // namespace talvex
