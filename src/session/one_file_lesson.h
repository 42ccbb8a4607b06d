#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// The pieces of the browser player that a one-file lesson is made of, as the
// web build writes them (site/index.html, site/player.js, site/player.css and
// single/talvex-player-single.js, the module with its WebAssembly inside).
struct WebPlayerParts {
  std::string indexHtml;
  std::string pageScript;
  std::string styleSheet;
  std::string moduleScript;
};

// Reads the parts from a web build folder; nothing, with the reason in error,
// when one is missing.
std::optional<WebPlayerParts> ReadWebPlayerParts(const std::string& webBuildFolder,
                                                 std::string& error);

// One self-contained HTML page that plays the lesson from a file:// address,
// offline: the page with its script and style inside, the module, and the
// lesson's text (base64, so that nothing in it can end a script early).
// Nothing, with the reason in error, when the page lacks its markers.
std::optional<std::string> OneFileLesson(const WebPlayerParts& parts, std::string_view lessonText,
                                         std::string_view lessonName, std::string& error);

}  // namespace talvex
