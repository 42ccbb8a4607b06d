#pragma once

#include <type_traits>

#include "model/obj_type.h"
#include "model/sim_object.h"
#include "script/check.h"

namespace talvex {

inline int CategoryOf(const CObjType* type) { return type->Category(); }
inline int CategoryOf(const CSimObject* object) { return object->Type()->Category(); }

// The downcast from a type or object to its concrete kind (a class with
// kCategory), checked against the category it really has in Debug and
// sanitizer builds (in the event loops a check per cast costs several per cent).
template <class Kind, class Base>
Kind* KindCast(Base* base) {
  static_assert(std::is_base_of_v<std::remove_const_t<Base>, std::remove_const_t<Kind>>);
  TALVEX_DEBUG_CHECK(base == nullptr || CategoryOf(base) == std::remove_const_t<Kind>::kCategory,
                     "downcast to the wrong kind");
  return static_cast<Kind*>(base);
}

template <class Kind, class Base>
Kind& KindCast(Base& base) {
  return *KindCast<Kind>(&base);
}

}  // namespace talvex
