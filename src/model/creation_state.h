#pragma once

#include "model/geometry.h"
#include "platform/canvas.h"

namespace talvex {

class CObjType;

// Mouse creation: idle, armed (a type was chosen), button pressed, dragging,
// button released (creation pending).
enum class CreateState { Idle = 1, Armed = 2, Pressed = 3, Dragging = 4, Released = 5 };

// What the simulation view and the armed type share while an object is being
// made with the mouse. Owned by the world; the view sets the points.
struct CreationState {
  CreateState state = CreateState::Idle;
  CObjType* type = nullptr;  // the armed type, not owned
  // World points (nm) of the button press and of the mouse now, and the same
  // in device pixels.
  Point down, current;
  LogicalPoint downDevice, currentDevice;

  void Disarm() {
    state = CreateState::Idle;
    type = nullptr;
  }
};

}  // namespace talvex
