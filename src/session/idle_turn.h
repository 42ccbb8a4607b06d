#pragma once

namespace talvex {

class CSim;

// What one turn of a world's idle loop changed, for a front end to show.
struct IdleNews {
  bool stepped = false;        // the world took its turn: redraw the view and the console
  bool statesChanged = false;  // running or replaying began or ended: the menus change
  bool wantsMore = false;      // keep the loop going
};

// One idle turn: when the world wants time (it runs, replays or waits out
// a delay), a batch of steps paced against the clock, a replay's due
// commands, a delay waited out. A front end calls it from its timer or its
// animation frame, never inside a step nor while a dialog is open.
IdleNews IdleTurn(CSim& sim);

}  // namespace talvex
