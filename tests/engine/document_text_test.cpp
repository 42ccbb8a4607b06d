// A document's bytes become the text the command language reads, whatever
// encoding an editor saved them in; other files are told apart from lessons.
#include "engine/document_text.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

// "temperature 300;" in UTF-16 with its byte-order mark.
std::string Utf16(std::string_view ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xfe\xff" : "\xff\xfe";
  for (const char c : ascii) {
    out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return out;
}

TEST(DocumentText, DecodesUtf8AndBothUtf16OrdersByTheirMarks) {
  std::string why;
  const std::string line = "textbox T text \"caf\xc3\xa9\";";
  EXPECT_EQ(DecodeDocument(line, why), line);
  EXPECT_EQ(DecodeDocument("\xef\xbb\xbf" + line, why), line);
  EXPECT_EQ(DecodeDocument(Utf16("temperature 300;", false), why), "temperature 300;");
  EXPECT_EQ(DecodeDocument(Utf16("temperature 300;", true), why), "temperature 300;");
  // U+00E9 and a character beyond the basic plane (U+1F600, a surrogate pair).
  EXPECT_EQ(DecodeDocument(std::string("\xff\xfe\xe9\x00\x3d\xd8\x00\xde", 8), why),
            "\xc3\xa9\xf0\x9f\x98\x80");
}

TEST(DocumentText, PicturesEmptyFilesAndProseAreNoDocuments) {
  struct Case {
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it is not text"},
      {"", "it is empty"},
      {"  \n\t\r\n", "it is empty"},
      {"Dear class; please bring your books; thanks;", "it holds no Talvex commands"},
      {"just words without an end", "it holds no Talvex commands"},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<std::string> text = DecodeDocument(c.bytes, why);
    if (text) {
      EXPECT_FALSE(LooksLikeDocument(*text, why)) << c.bytes;
    }
    EXPECT_EQ(why, c.why) << c.bytes;
  }
  std::string why;
  EXPECT_TRUE(LooksLikeDocument("// notes\nbegin_history;\ntemperature 300;\nend_history;", why));
  EXPECT_TRUE(LooksLikeDocument("objtype mol name A;", why));
}

}  // namespace
}  // namespace talvex
