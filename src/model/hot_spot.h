#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace talvex {

class CSimObject;
class WorldServices;

// A clickable screen area owned by an object (a graph's buttons, a slider's
// value box and knob). It is on the world's list exactly while its owner is
// in the world.
class HotSpot {
 public:
  HotSpot(CSimObject* owner, int code) : m_owner(owner), m_code(code) {}
  HotSpot(const HotSpot&) = delete;
  HotSpot& operator=(const HotSpot&) = delete;
  ~HotSpot();

  // Adds it to the world's hot-spot list unless it is there already.
  void Register(WorldServices* world);
  // The world took it off its list (its owner left the world).
  void Withdrawn() { m_world = nullptr; }

  // Places it on the rectangle between two logical points of the view,
  // converted to the device pixels that mouse events arrive in.
  void SetRect(const Canvas& view, LogicalPoint corner, LogicalPoint opposite);

  CSimObject* Owner() const { return m_owner; }
  int Code() const { return m_code; }

  // Device pixels of the view.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t dragLeft = 0, dragTop = 0, dragRight = 0, dragBottom = 0;
  int32_t dragStartX = 0, dragStartY = 0;

 private:
  CSimObject* m_owner;
  int m_code;
  WorldServices* m_world = nullptr;
};

}  // namespace talvex
