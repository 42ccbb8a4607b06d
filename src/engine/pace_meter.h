#pragma once

#include <cstdint>
#include <optional>

namespace talvex {

// The pace a running world achieves, in simulated picoseconds per wall
// second, measured over windows of about a second: what the status line
// shows when a slow machine (or Run as Fast as Possible) departs from the
// pace the world is meant to keep.
class PaceMeter {
 public:
  static constexpr uint64_t kWindowMs = 1000;

  // A batch of steps ended at nowMs with the world's elapsed time (ns).
  void Sample(uint64_t nowMs, double elapsedNs);
  // The world stopped running: the next sample opens a new window, and
  // nothing is reported until it closes.
  void Restart();
  // ps per second over the last closed window.
  std::optional<double> Achieved() const { return m_achieved; }

 private:
  bool m_open = false;
  uint64_t m_windowStartMs = 0;
  double m_elapsedAtStart = 0;
  std::optional<double> m_achieved;
};

}  // namespace talvex
