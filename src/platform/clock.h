#pragma once

#include <cstdint>

namespace talvex {

// Millisecond ticks for pacing, replay delays and wait cursors.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMs() const = 0;
};

// The real monotonic clock.
class SteadyClock final : public Clock {
 public:
  uint64_t NowMs() const override;
};

// A clock that only moves when told to; makes pacing and replay deterministic in tests.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(uint64_t startMs = 1000) : m_now(startMs) {}
  uint64_t NowMs() const override { return m_now; }
  void Advance(uint64_t ms) { m_now += ms; }
  void Set(uint64_t ms) { m_now = ms; }

 private:
  uint64_t m_now;
};

}  // namespace talvex
