/*
 * Derives the pace from successive samples: the first only opens a window, and the one that closes
 * it also opens the next.
 */
#include "engine/pace_meter.h"

namespace talvex {

void PaceMeter::Sample(uint64_t nowMs, double elapsedNs) {
  if (!m_open) {
    m_open = true;
    m_windowStartMs = nowMs;
    m_elapsedAtStart = elapsedNs;
    return;
  }
  const uint64_t wallMs = nowMs - m_windowStartMs;
  if (wallMs < kWindowMs) return;
  // A gain of 2 ns over 1250 ms gives 2000 ps / 1.25 s = 1600.
  m_achieved = (elapsedNs - m_elapsedAtStart) * 1e3 / (static_cast<double>(wallMs) * 1e-3);
  m_windowStartMs = nowMs;
  m_elapsedAtStart = elapsedNs;
}

void PaceMeter::Restart() {
  m_open = false;
  m_achieved.reset();
}

}  // namespace talvex
