/*
 * Reports a failed check on stderr, then aborts; the second colon is left out when the message is
 * empty.
 */
#include "script/check.h"

#include <cstdio>
#include <cstdlib>

namespace talvex {

void CheckFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s%s%s\n", file, line, condition, *message ? ": " : "",
               message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace talvex
