#pragma once

#include <string>
#include <vector>

#include "interactions/lennard_jones_values.h"
#include "interactions/reaction_values.h"

namespace talvex {

class CSim;

// The equation, energy change, barrier and warnings of a reaction as the
// reaction dialog shows them; names that are not molecule types are left out
// of the sums.
ReactionTexts DescribeReaction(const CSim& sim, const ReactionValues& values);

// The interaction lines a confirmed reaction dialog submits: the reaction,
// then its reverse when asked for. Built before any of them runs, since the
// first replaces the interaction the dialog was opened on. Empty when the
// first product names no molecule type.
std::vector<std::string> ReactionCommands(CSim& sim, const ReactionValues& values);

}  // namespace talvex
