#pragma once

#include <string>
#include <string_view>

namespace talvex {

// printf-style formatting into a std::string. The command language writes
// numbers with "%g" and ids with "%ld"; this keeps those texts exact.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "%g" of a value: six significant digits.
std::string FormatG(double value);

// Text as HTML or XML character data: & < > " escaped, and the control
// characters XML cannot hold (all but tab, line feed and carriage return) dropped.
std::string EscapeMarkup(std::string_view text);

}  // namespace talvex
