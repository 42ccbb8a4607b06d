#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// A document file's bytes as the text the command language reads: UTF-8,
// with or without its byte-order mark, or UTF-16 of either byte order with
// its mark (as some editors save), turned into UTF-8. Nothing, with the
// reason in `why`, for bytes that are no text (a picture, a program).
std::optional<std::string> DecodeDocument(std::string_view bytes, std::string& why);

// Whether decoded text is a document at all: some statement in it begins
// with a word of the command language. Otherwise `why` says what it holds.
bool LooksLikeDocument(std::string_view text, std::string& why);

// Both at once: a file's bytes as a document's text, or nothing with `why`.
std::optional<std::string> DocumentFromBytes(std::string_view bytes, std::string& why);

}  // namespace talvex
