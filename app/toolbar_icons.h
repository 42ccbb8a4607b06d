#pragma once

#include <QIcon>

namespace talvex::app {

// Toolbar pictures that the platform's standard set has no distinct one for:
// the replay buttons must not look like Run Simulation or Fast Forward.
enum class ToolbarPicture {
  PlayFromHere,      // a bar, then a play triangle: play on from the current line
  StartScriptAndRun  // a play triangle, then a molecule: the script with the world running
};

QIcon PaintedIcon(ToolbarPicture picture);

}  // namespace talvex::app
