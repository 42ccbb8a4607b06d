/*
 * Turns the raw bytes of a file into UTF-8 text and judges whether that text is a command
 * document. A byte-order mark selects the path: UTF-16 is re-encoded unit by unit, while other
 * bytes pass through unless they hold a NUL. The text is then fed to a StatementSplitter one
 * character at a time until a statement opens with a command word. On failure `why` carries the
 * reason from the stage that refused.
 */
#include "engine/document_text.h"

#include <cstdint>

#include "engine/command_interpreter.h"
#include "engine/statement_splitter.h"

namespace talvex {
namespace {

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    // U+20AC, for example, becomes e2 82 ac: its top 4 bits, then 6 and 6.
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

// UTF-16 after its byte-order mark; a lone surrogate becomes U+FFFD.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  const auto unit = [&](size_t at) {
    const auto hi = static_cast<uint8_t>(bytes[bigEndian ? at : at + 1]);
    const auto lo = static_cast<uint8_t>(bytes[bigEndian ? at + 1 : at]);
    return static_cast<uint32_t>(hi << 8 | lo);
  };
  // An odd byte at the end has no partner and is dropped.
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
    uint32_t code = unit(at);
    if (code >= 0xd800 && code < 0xdc00 && at + 3 < bytes.size()) {
      const uint32_t low = unit(at + 2);
      if (low >= 0xdc00 && low < 0xe000) {
        // The pair d83d de00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        at += 2;
      } else {
        // The unit after it is not consumed, so an ordinary character there is still decoded on
        // the next round.
        code = 0xfffd;
      }
    } else if (code >= 0xd800 && code < 0xe000) {
      code = 0xfffd;
    }
    AppendUtf8(out, code);
  }
  return out;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

std::optional<std::string> DecodeDocument(std::string_view bytes, std::string& why) {
  if (StartsWith(bytes, "\xef\xbb\xbf")) bytes.remove_prefix(3);
  // The UTF-16 marks must be tested before the NUL search, since ASCII text in UTF-16 has a zero
  // in every second byte.
  if (StartsWith(bytes, "\xff\xfe")) return FromUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, "\xfe\xff")) return FromUtf16(bytes.substr(2), true);
  // Text never holds a NUL: pictures, archives and programs do.
  if (bytes.find('\0') != std::string_view::npos) {
    why = "it is not text";
    return std::nullopt;
  }
  return std::string(bytes);
}

bool LooksLikeDocument(std::string_view text, std::string& why) {
  StatementSplitter splitter;
  bool any = false;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') any = true;
    if (const std::optional<std::string> statement = splitter.Feed(c)) {
      if (StartsWithCommandWord(*statement)) return true;
    }
  }
  why = any ? "it holds no Talvex commands" : "it is empty";
  return false;
}

std::optional<std::string> DocumentFromBytes(std::string_view bytes, std::string& why) {
  std::optional<std::string> text = DecodeDocument(bytes, why);
  if (!text || !LooksLikeDocument(*text, why)) return std::nullopt;
  return text;
}

}  // namespace talvex
