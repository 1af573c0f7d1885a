/*
 * Checks the blank-separated tokenizer row by row: each table row gives a line and the word and
 * cursor expected after GetFirstWord and then each GetNextWord call. The cursor is the 1-based
 * position of the blank that ended a word, or 0 when no word follows. Two further tests show that
 * GetFirstWord ignores the cursor it is handed and that a very long line is cut whole.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "desktop/app/utils.h"

namespace {

// One expected call result: the word returned and the cursor left after it.
struct Word {
  const char* text;
  int cursor;
};

struct TokenizerRow {
  const char* name;
  const char* line;
  std::vector<Word> words;  // GetFirstWord, then GetNextWord for the rest
};

void PrintTo(const TokenizerRow& row, std::ostream* os) { *os << row.name; }

class Tokenizer : public ::testing::TestWithParam<TokenizerRow> {};

TEST_P(Tokenizer, WordsAndCursorFollowTheLine) {
  const TokenizerRow& row = GetParam();
  const QString line = QString::fromLatin1(row.line);
  // A start of -7 shows that GetFirstWord resets the cursor instead of reading it.
  int cursor = -7;  // whatever an earlier line left
  for (size_t i = 0; i < row.words.size(); ++i) {
    const QString word = i == 0 ? shell::GetFirstWord(line, cursor) : shell::GetNextWord(line, cursor);
    EXPECT_EQ(word, QString::fromLatin1(row.words[i].text)) << "word " << i;
    EXPECT_EQ(cursor, row.words[i].cursor) << "cursor after word " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Tokenizer,
    ::testing::Values(
        TokenizerRow{"empty line", "", {{"", 0}, {"", 0}}},
        TokenizerRow{"blanks only", "    ", {{"", 0}, {"", 0}}},
        TokenizerRow{"two words between blanks", "  12  34 ", {{"12", 5}, {"34", 9}, {"", 9}, {"", 9}, {"", 9}}},
        TokenizerRow{"one word, no blank", "word", {{"word", 0}, {"", 0}, {"", 0}}},
        TokenizerRow{"a TAB is no separator", "1\t2", {{"1\t2", 0}, {"", 0}}},
        TokenizerRow{"TAB-led word", "\t1 2", {{"\t1", 3}, {"2", 0}, {"", 0}}},
        TokenizerRow{"last word ends the line", " Years: 1900 0", {{"Years:", 8}, {"1900", 13}, {"0", 0}, {"", 0}}},
        TokenizerRow{"runs of blanks are one separator", "a    b  c", {{"a", 2}, {"b", 7}, {"c", 0}}},
        TokenizerRow{"one word and trailing blanks", "N/A   ", {{"N/A", 4}, {"", 4}, {"", 4}}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // '_'.
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(TokenizerCursor, FirstWordStartsAfreshWhateverTheCursorHeld) {
  int cursor = 0;
  EXPECT_EQ(shell::GetFirstWord("a b c", cursor), "a");
  EXPECT_EQ(shell::GetNextWord("a b c", cursor), "b");
  EXPECT_EQ(shell::GetFirstWord("x y", cursor), "x");
  EXPECT_EQ(cursor, 2);
  EXPECT_EQ(shell::GetNextWord("x y", cursor), "y");
}

TEST(TokenizerCursor, LongLinesAreTokenizedWhole) {
  const QString line = QString(40000, u'7') + QStringLiteral(" 8");
  int cursor = 0;
  EXPECT_EQ(shell::GetFirstWord(line, cursor).size(), 40000);
  // The blank at 0-based index 40000 gives cursor 40001.
  EXPECT_EQ(cursor, 40001);
  EXPECT_EQ(shell::GetNextWord(line, cursor), "8");
}

}  // namespace
