#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

// One keyword as the reference shows it.
struct ReferenceEntry {
  std::string keyword;
  std::string value;  // "number", "name", "whole number" or "" for none
  std::string range;  // "5 to 1000", "1 to 24 characters" or ""
  std::string description;
};

// The keywords of one command, kind of type, kind of object or interaction.
struct ReferenceSection {
  std::string anchor;  // unique; also what `help WORD` matches besides keywords
  std::string title;
  std::string usage;
  std::vector<ReferenceEntry> entries;
};

// The whole command language, read from the keyword tables of the command
// interpreter, of every kind and of every interaction, with each keyword's
// description.
std::vector<ReferenceSection> CommandReference();

// Keywords of the tables that have no description (empty when all have one).
std::vector<std::string> UndescribedKeywords();

// The reference as plain text: with no word, every section's keywords in
// short; with a word, every section it names or appears in. Empty when the
// word is neither a keyword nor a section.
std::string ReferenceText(std::string_view word);

// The reference as one HTML page for the help window.
std::string ReferenceHtml();

}  // namespace talvex
