#pragma once

#include <string>

#include "platform/canvas.h"

namespace talvex {

class CSim;

// What the simulation view shows of a world, decided without a window system.

// Paints the world as the view shows it: white ground, grey bars where the
// window is wider or taller than the simulation area, every type's objects in
// type-list order, the creation feedback, and the selected objects' trackers
// while the world is stopped.
void DrawWorld(CSim& sim, Canvas& canvas);

// The status line: "sim: %f ns  delay: %f ns  " then the run state, or the
// mouse position while creating; blinkShown adds the blinking request, and a
// lesson opened without playing it says how to start it.
std::string StatusLine(const CSim& sim, bool blinkShown);

// Whether the status line blinks: while creating, and while a replay waits at
// a pause.
bool StatusBlinks(const CSim& sim);

// Whether the world needs idle time: running, replaying, waiting out a delay
// or blinking. A world that does not can leave the processor alone.
bool WantsIdleTime(const CSim& sim);

// Printing pauses a running world while it prints; afterwards the world runs
// on only if printing was what paused it.
bool PauseForPrinting(CSim& sim);
void ResumeAfterPrinting(CSim& sim, bool pausedByPrinting);

}  // namespace talvex
