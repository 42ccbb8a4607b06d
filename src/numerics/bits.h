#pragma once

#include <cstring>
#include <type_traits>

namespace talvex {

// The bits of one trivially copyable value as another of the same size
// (std::bit_cast, which not every standard library this builds with has).
template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace talvex
