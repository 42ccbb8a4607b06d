#pragma once

#include <string_view>
#include <system_error>

namespace talvex {

// Converts unsigned decimal text (digits, an optional point and exponent, as
// the tokenizer has already checked) to the nearest double, the same in every
// locale. result_out_of_range when it overflows or underflows.
std::errc ParseDecimal(std::string_view number, double& value);

// The same through strtod in the C locale, for standard libraries without a
// floating-point from_chars (the browser build's). Correctly rounded too.
std::errc ParseDecimalByStrtod(std::string_view number, double& value);

}  // namespace talvex
