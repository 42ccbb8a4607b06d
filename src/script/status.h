#pragma once

// Result of every parsing or executing operation. Results of sub-steps are
// combined with bitwise OR, so any error makes the whole result an error and
// a warning alone leaves a warning.
namespace talvex {

using Status = int;

inline constexpr Status kOk = 0;
inline constexpr Status kWarning = 1;
inline constexpr Status kError = 3;

}  // namespace talvex
