/*
 * Builds a single HTML page out of the browser player and a lesson. ReadWebPlayerParts loads four
 * built files, and OneFileLesson pastes them into a copy of the index page: the module and the
 * page script go where marker comments stand, and the style sheet replaces its link. The helpers
 * escape or encode what is pasted so that it does not end the element around it. Failures come
 * back as nullopt with a message in error.
 */
#include "session/one_file_lesson.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace talvex {
namespace {

bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t k = 0; k < bytes.size(); k += 3) {
    const size_t left = bytes.size() - k;
    // Three bytes fill 24 bits, read out as four digits of 6 bits; missing bytes count as zero and
    // their digits become '='. The single byte "M" (0x4D) gives digits 19 and 16 and two pads:
    // "TQ==". The casts to unsigned char keep bytes from 0x80 up from spreading their sign into
    // the other bits.
    uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])) << 16;
    if (left > 1) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[k + 1])) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[k + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

// A JavaScript string literal that cannot close the script it stands in.
std::string ScriptString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\', out += c;
    } else if (c == '<' || c == '>' || c == '&' || u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Text placed inside <tag>: only "</tag" (in any case) could end it early,
// and within a script's strings, regular expressions and comments, or a
// style sheet's, "<\/" means the same.
std::string Inline(std::string_view tag, std::string_view text) {
  std::string out(text);
  // tag must be given in lower case, because only the text's letters are lowered before comparing.
  const auto endsElement = [&](size_t at) {
    if (out.compare(at, 2, "</") != 0 || out.size() < at + 2 + tag.size()) return false;
    for (size_t k = 0; k < tag.size(); ++k) {
      if (std::tolower(static_cast<unsigned char>(out[at + 2 + k])) != tag[k]) return false;
    }
    return true;
  };
  for (size_t at = out.find("</"); at != std::string::npos; at = out.find("</", at + 2)) {
    if (endsElement(at)) out.insert(at + 1, "\\");
  }
  return "<" + std::string(tag) + ">" + out + "</" + std::string(tag) + ">";
}

// Replaces the text between <!--marker--> and <!--/marker--> (markers included).
bool ReplaceMarked(std::string& page, const std::string& marker, const std::string& with) {
  const std::string open = "<!--" + marker + "-->", close = "<!--/" + marker + "-->";
  const size_t begin = page.find(open);
  // Looking for the closing marker from the opening one on means end cannot lie before begin, so
  // the length replaced below cannot wrap.
  const size_t end = page.find(close, begin == std::string::npos ? 0 : begin);
  if (begin == std::string::npos || end == std::string::npos) return false;
  page.replace(begin, end + close.size() - begin, with);
  return true;
}

}  // namespace

std::optional<WebPlayerParts> ReadWebPlayerParts(const std::string& webBuildFolder,
                                                 std::string& error) {
  WebPlayerParts parts;
  const struct {
    const char* file;
    std::string* into;
  } files[] = {{"/site/index.html", &parts.indexHtml},
               {"/site/player.js", &parts.pageScript},
               {"/site/player.css", &parts.styleSheet},
               {"/single/talvex-player-single.js", &parts.moduleScript}};
  for (const auto& [file, into] : files) {
    if (!ReadWhole(webBuildFolder + file, *into)) {
      error =
          "the browser player is not built (missing " + webBuildFolder + file + "; run make web)";
      return std::nullopt;
    }
  }
  return parts;
}

std::optional<std::string> OneFileLesson(const WebPlayerParts& parts, std::string_view lessonText,
                                         std::string_view lessonName, std::string& error) {
  std::string page = parts.indexHtml;
  const std::string lesson = "<script>window.TALVEX_LESSON = {name: " + ScriptString(lessonName) +
                             ", base64: \"" + Base64(lessonText) + "\"};</script>";
  const std::string styleLink = "<link rel=\"stylesheet\" href=\"player.css\">";
  // The lesson's script goes in front of the page script because scripts run in document order:
  // window.TALVEX_LESSON is set by the time the page script starts.
  if (!ReplaceMarked(page, "talvex-module", Inline("script", parts.moduleScript)) ||
      !ReplaceMarked(page, "talvex-page", lesson + Inline("script", parts.pageScript)) ||
      page.find(styleLink) == std::string::npos) {
    error = "the player page has not the places a lesson goes into";
    return std::nullopt;
  }
  page.replace(page.find(styleLink), styleLink.size(), Inline("style", parts.styleSheet));
  return page;
}

}  // namespace talvex
