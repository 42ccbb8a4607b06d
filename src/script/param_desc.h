#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "script/keyword_ids.h"

namespace talvex {

class CScripted;

// How the value following a keyword is read and stored.
enum class ValueType : int32_t { None = 0, Double = 1, String = 2, Byte = 3, Int = 4, Long = 5 };

// What a keyword is to its class.
enum class Role : int32_t {
  Parameter = 1,  // a stored property, written back by WriteParams
  Option = 2,     // accepted when reading, never written (commands, one-shot options)
  Kind = 3,       // an object kind word of the command table
};

// The address of a keyword's field in the object that reads it.
using FieldAccess = void* (*)(CScripted& owner);

// A keyword's field offered to textboxes, graphs and sliders as a named
// quantity: "<owner's prefix><suffix>".
struct QuantityDesc {
  const char* suffix;
  const char* units;
  const char* description;
  int access;  // Quantity::kReadable, plus kWritable where sliders may set it
  double min = 0;
  double max = 1;
};

// One keyword of one class. Tables are static, read-only data; the order of
// entries is the order in which the generic writer writes parameters.
struct ParamDesc {
  const char* name;  // keyword text, at most 23 characters
  ValueType type;
  Role role;
  KeywordId id;
  double min;             // lowest value, or shortest string length
  double max;             // highest value, or longest string length
  bool noRecord = false;  // a command with this keyword is not entered in the history
  // Where the value is stored; null for keywords whose reading has behaviour
  // of its own (the class's ReadKeyword and GetKeywordValue handle them).
  FieldAccess field = nullptr;
  const QuantityDesc* quantity = nullptr;
  // The field is the keyword's value (for writing and for its quantity), but
  // reading it has behaviour: the class's ReadKeyword reads it.
  bool readByCode = false;

  constexpr ParamDesc ReadByCode() const {
    ParamDesc copy = *this;
    copy.readByCode = true;
    return copy;
  }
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

namespace detail {

template <class>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

template <class T>
constexpr ValueType ValueTypeOf() {
  if constexpr (std::is_same_v<T, double>)
    return ValueType::Double;
  else if constexpr (std::is_same_v<T, std::string>)
    return ValueType::String;
  else if constexpr (std::is_same_v<T, uint8_t>)
    return ValueType::Byte;
  else if constexpr (std::is_same_v<T, int32_t>)
    return ValueType::Int;
  else if constexpr (std::is_same_v<T, long>)
    return ValueType::Long;
  else
    static_assert(sizeof(T) == 0,
                  "a bound keyword's field is double, string, uint8_t, int32_t or long");
}

template <auto Member>
void* FieldAddress(CScripted& owner) {
  using Class = typename MemberOf<decltype(Member)>::Class;
  return &(static_cast<Class&>(owner).*Member);
}

}  // namespace detail

// A parameter keyword stored in a field of its class: the value type follows
// from the field, so a row cannot disagree with what it reads and writes.
//   Param<&CMolType::radius>("radius", kw::radius, 0.01, 0.5)
template <auto Member>
constexpr ParamDesc Param(const char* name, KeywordId id, double min, double max,
                          const QuantityDesc* quantity = nullptr, Role role = Role::Parameter) {
  using Type = typename detail::MemberOf<decltype(Member)>::Type;
  return {name,  detail::ValueTypeOf<Type>(),   role,    id, min, max,
          false, &detail::FieldAddress<Member>, quantity};
}

// Stores a parsed value into, or loads it from, the field a bound row names.
void StoreField(const ParamDesc& desc, CScripted& owner, const ParamValue& value);
void LoadField(const ParamDesc& desc, const CScripted& owner, ParamValue& value);

}  // namespace talvex
