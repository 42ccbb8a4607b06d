#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "script/keyword_ids.h"

namespace talvex {

// How the value following a keyword is read and stored.
enum class ValueType : int32_t { None = 0, Double = 1, String = 2, Byte = 3, Int = 4, Long = 5 };

// What a keyword is to its class.
enum class Role : int32_t {
  Parameter = 1,  // a stored property, written back by WriteParams
  Option = 2,     // accepted when reading, never written (commands, one-shot options)
  Kind = 3,       // an object kind word of the command table
};

// One keyword of one class. Tables are static, read-only data; the order of
// entries is the order in which the generic writer writes parameters.
struct ParamDesc {
  const char* name;  // keyword text, at most 23 characters
  ValueType type;
  Role role;
  KeywordId id;
  double min;  // lowest value, or shortest string length
  double max;  // highest value, or longest string length
  bool noRecord = false;  // a command with this keyword is not entered in the history
};

using ParamTable = std::span<const ParamDesc>;

// The value of the keyword most recently parsed, or of the parameter most
// recently asked for with GetParamValue. Only the member matching the
// keyword's value type is meaningful.
struct ParamValue {
  double d = 0;
  std::string s;
  uint8_t b = 0;
  int32_t i = 0;
  long l = 0;
};

}  // namespace talvex
