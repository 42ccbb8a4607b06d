#include "script/decimal_parse.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace talvex {

std::errc ParseDecimal(std::string_view number, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::from_chars(number.data(), number.data() + number.size(), value,
                         std::chars_format::general)
      .ec;
#else
  return ParseDecimalByStrtod(number, value);
#endif
}

std::errc ParseDecimalByStrtod(std::string_view number, double& value) {
  const std::string text(number);  // strtod needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || text.empty()) return std::errc::invalid_argument;
  // strtod also reports a subnormal result as a range error; from_chars keeps it.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return std::errc::result_out_of_range;
  value = parsed;
  return std::errc();
}

}  // namespace talvex
