// Decoding, line splitting and folders of paths, shared by every reader of
// the suite's files.
#include "textio/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textio {
namespace {

// In "CR CR LF" the first CR ends its line alone, since only an LF right after a CR joins it; the
// CR LF then ends an empty line.
TEST(SplitLines, EndsLinesAtLfCrLfAndLoneCr) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases{
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"last line without an end", "a\nb", {"a", "b"}},
      {"empty lines kept", "a\n\n\r\n\rb\n", {"a", "", "", "", "b"}},
      {"CR CR LF is an empty line", "a\r\r\nb", {"a", "", "b"}},
      {"empty text", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.name;
}

TEST(SplitLines, CrOnlyKeepsALoneLfInsideItsLine) {
  // The lone LF between "1 2" and "3 4" stays inside the first line; CR LF and the lone CR each
  // end one.
  EXPECT_EQ(splitLines("1 2\n3 4\r\n5\r6", LineBreaks::CrOnly), (std::vector<std::string>{"1 2\n3 4", "5", "6"}));
}

// In "only the last LF before the CR" the first LF sees an LF next and ends "a" alone; the second
// sees the CR and takes the CR LF with it, ending one empty line.
TEST(SplitLines, AnyStrayLfTakesAnLfRightBeforeACrIntoThatLineEnd) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"every line end", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"LF before CR LF", "1 2\n\r\n3 4\r\n", {"1 2", "3 4"}},
      {"LF before a lone CR", "1 2\n\r3", {"1 2", "3"}},
      {"only the last LF before the CR", "a\n\n\r\nb", {"a", "", "b"}},
      {"LF at the very end", "a\n", {"a"}},
      {"CR LF then LF stays two ends", "a\r\n\nb", {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.text, LineBreaks::AnyStrayLf), c.lines) << c.name;
}

TEST(DecodeText, KeepsUtf8AndTakesAnythingElseAsLatin1) {
  EXPECT_EQ(decodeText("Bacalao a\xC3\xB1o"), "Bacalao a\xC3\xB1o");
  EXPECT_EQ(decodeText("Bacalao a\xF1o"), "Bacalao a\xC3\xB1o");
  EXPECT_EQ(decodeText("\xEF\xBB\xBFVPA/ADAPT V 2.1"), "VPA/ADAPT V 2.1");
  // The lone byte C3 fails validity and is re-encoded as Latin-1: 0xC0|(0xC3>>6) is C3 and
  // 0x80|(0xC3&0x3F) is 83.
  EXPECT_EQ(decodeText("\xC3"), "\xC3\x83");  // a cut sequence is no UTF-8
}

TEST(DecodeText, RefusesOverlongFormsSurrogatesAndCodesPastTheLast) {
  EXPECT_TRUE(isValidUtf8("a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x90\x9F"));
  // C0 AF builds code 0x2F, below the two-byte minimum 0x80.
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong "/"
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
}

TEST(Paths, FolderEndsAtTheLastSlash) {
  EXPECT_EQ(folderOf("/data/run.1/cod.dat"), "/data/run.1/");
  EXPECT_EQ(folderOf("cod.dat"), "");
  // A slash at index 0 keeps just "/".
  EXPECT_EQ(folderOf("/cod.dat"), "/");
}

}  // namespace
}  // namespace textio
