/*
 * Checks that a web player's page, scripts and style sheet are joined with a lesson into one HTML
 * page that loads nothing else. Parts() supplies a tiny player whose contents include closing
 * tags, and the first test counts the tags left in the result. The second test expects no page and
 * an error text when the markers or the build are absent.
 */
#include "session/one_file_lesson.h"

#include <string>

#include <gtest/gtest.h>

#include "support/text_count.h"

namespace talvex {
namespace {

WebPlayerParts Parts() {
  WebPlayerParts parts;
  parts.indexHtml =
      "<html><head><link rel=\"stylesheet\" href=\"player.css\"></head><body>"
      "<!--talvex-module--><script src=\"talvex-player.js\"></script><!--/talvex-module-->"
      "<!--talvex-page--><script src=\"player.js\"></script><!--/talvex-page--></body></html>";
  // HTML ignores case in tag names, so the upper-case form would end the script too, while "</b"
  // would not.
  parts.pageScript = "const closing = '</SCRIPT>'; if (a </b) {}";
  // A style element ends at its closing tag even inside a CSS comment.
  parts.styleSheet = "body { color: red } /* </style> */";
  parts.moduleScript = "var createTalvex = function () { return '</script><b>'; };";
  return parts;
}

TEST(OneFileLesson, EverythingIsInsideAndNothingInItCanEndItsElementEarly) {
  std::string error;
  const std::optional<std::string> page =
      OneFileLesson(Parts(), "mol \"</script>\" x 1;\n", "a \"</script>\".vxw", error);
  ASSERT_TRUE(page.has_value()) << error;
  // Three scripts (module, lesson, page) and one style sheet, each closed once.
  EXPECT_EQ(testing::CountOf(*page, "</script>"), 3u);
  EXPECT_EQ(testing::CountOf(*page, "</SCRIPT>"), 0u);
  EXPECT_EQ(testing::CountOf(*page, "</style>"), 1u);
  EXPECT_EQ(testing::CountOf(*page, "src="), 0u);  // nothing is fetched
  EXPECT_EQ(testing::CountOf(*page, "href=\"player.css\""), 0u);
  // In a JavaScript string "\/" means "/", so the script's value is unchanged.
  EXPECT_NE(page->find("return '<\\/script><b>'"), std::string::npos);
  EXPECT_NE(page->find("if (a </b)"), std::string::npos);  // other "</" left alone
  // The lesson travels as base64: "mol \"</script>\" x 1;\n".
  EXPECT_NE(page->find("base64: \"bW9sICI8L3NjcmlwdD4iIHggMTsK\""), std::string::npos);
  EXPECT_NE(page->find("name: \"a \\\"\\u003c/script\\u003e\\\".vxw\""), std::string::npos);
}

TEST(OneFileLesson, APageWithoutItsMarkersOrAMissingBuildIsAnErrorNotAHalfPage) {
  WebPlayerParts parts = Parts();
  parts.indexHtml = "<html><body>no markers</body></html>";
  std::string error;
  EXPECT_FALSE(OneFileLesson(parts, "x", "x.vxw", error).has_value());
  EXPECT_FALSE(error.empty());
  // Cleared so that the next check cannot pass on the earlier message.
  error.clear();
  EXPECT_FALSE(ReadWebPlayerParts("/nonexistent/web-build", error).has_value());
  EXPECT_NE(error.find("make web"), std::string::npos);
}

}  // namespace
}  // namespace talvex
