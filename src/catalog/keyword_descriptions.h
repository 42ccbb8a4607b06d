#pragma once

#include <string>
#include <string_view>

namespace talvex {

// What a keyword does in a section of the reference ("commands",
// "objtype mol", "mol", "interaction lennard_jones_int", ...): the section's
// own text when it has one, else the keyword's general text; empty when there
// is none.
std::string KeywordDescription(std::string_view section, std::string_view keyword);

}  // namespace talvex
