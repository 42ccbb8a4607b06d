/*
 * Reads the standard monotonic clock in whole milliseconds, dropping any fraction.
 */
#include "platform/clock.h"

#include <chrono>

namespace talvex {

uint64_t SteadyClock::NowMs() const {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace talvex
