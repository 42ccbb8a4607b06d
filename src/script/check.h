#pragma once

// Checks for programming mistakes (never for user or script input, which
// gets status codes and messages). On in Debug and RelWithDebInfo builds and
// in the sanitizer build; compiled out where NDEBUG is set without
// TALVEX_KEEP_CHECKS.

#include <type_traits>

namespace talvex {

// Prints the failed check with its place and aborts.
[[noreturn]] void CheckFailed(const char* condition, const char* message, const char* file,
                              int line);

}  // namespace talvex

#if !defined(NDEBUG) || defined(TALVEX_KEEP_CHECKS)
#define TALVEX_CHECKS_ON 1
#define TALVEX_CHECK(condition, message) \
  ((condition) ? static_cast<void>(0)    \
               : ::talvex::CheckFailed(#condition, message, __FILE__, __LINE__))
#else
#define TALVEX_CHECKS_ON 0
#define TALVEX_CHECK(condition, message) static_cast<void>(0)
#endif

#define TALVEX_ASSERT(condition) TALVEX_CHECK(condition, "")

// For checks in the innermost loops (a downcast per collision), where even a
// compare shows in the benchmarks: on in Debug and sanitizer builds only,
// which run every test.
#if !defined(NDEBUG)
#define TALVEX_DEBUG_CHECK(condition, message) TALVEX_CHECK(condition, message)
#else
#define TALVEX_DEBUG_CHECK(condition, message) static_cast<void>(0)
#endif
