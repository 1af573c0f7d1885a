// The shared text helpers: lines, words and leading numbers as the VPA/ADAPT
// format reads them.
#include "tools/common/text.h"
#include "tools/common/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

// Blanks, TABs, CR and LF all separate words, and a string of separators only gives no words.
TEST(Tokens, AreSeparatedByBlanksTabsAndLineEnds) {
  const auto words = tokens(" \t12  ab\t-3\r\n");
  EXPECT_EQ(words, (std::vector<std::string_view>{"12", "ab", "-3"}));
  EXPECT_TRUE(tokens("  \t ").empty());
}

// A leading sign and digits are read and reading stops at the first other character; text without
// digits gives 0. The 23-digit case expects 1'000'000'000'000'000, not the value of its digits.
TEST(LeadingInteger, TakesTheLeadingIntegerPart) {
  const std::vector<std::pair<std::string, long long>> cases{
      {"12abc", 12}, {"-3", -3},   {"+7", 7},      {"abc", 0},         {"", 0},
      {"  42", 42},  {"4.9", 4},   {"1e3", 1},     {"-", 0},           {"1:8", 1},
      {"99999999999999999999999", 1'000'000'000'000'000LL},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(leadingInteger(text), value) << text;
}

// Only decimal text is read: "inf", "nan" and "0x10" give 0, and an exponent with no digits is
// left out ("1e+" gives 1). "1e-999" gives 0 and still counts as in range.
TEST(LeadingReal, TakesTheLeadingDecimalNumber) {
  const std::vector<std::pair<std::string, double>> cases{
      {"1.5e3x", 1500.0}, {".5", 0.5},  {"5.", 5.0},  {"-2.25", -2.25}, {"1e", 1.0},
      {"1e+", 1.0},       {"-", 0.0},   {".", 0.0},   {"abc", 0.0},     {"inf", 0.0},
      {"nan", 0.0},       {"0x10", 0.0}, {"1e-999", 0.0}, {"  7", 7.0},
  };
  for (const auto& [text, value] : cases) {
    const RealValue r = leadingReal(text);
    EXPECT_TRUE(r.inRange) << text;
    EXPECT_DOUBLE_EQ(r.value, value) << text;
  }
  // A number too large for a double, of either sign, is reported as out of range.
  EXPECT_FALSE(leadingReal("1e999").inRange);
  EXPECT_FALSE(leadingReal("-1e400").inRange);
}

TEST(Paths, NameEndsCompareWithoutRegardToCase) {
  EXPECT_TRUE(endsWithNoCase("/x/COD.Dat", ".dat"));
  // The match is against the end of the whole path, so ".dat" inside a folder name does not count.
  EXPECT_FALSE(endsWithNoCase("/x.dat/cod", ".dat"));
}

TEST(CrLfText, PartsAValueThatFillsItsFieldFromTheNext) {
  CrLfText text;
  text.value("%-12.2f", 123456789012.0);
  text.value("%-12.2f", 1.0);
  text.value("%-6d", 1990);
  text.endLine();
  text.value("%4d", 1);
  text.endLine();
  // "123456789012.00" overfills its 12-wide field, so a blank is added before the next value;
  // "1.00" fills its field with padding and needs no blank. Lines end in CR LF.
  EXPECT_EQ(text.text(), "123456789012.00 1.00        1990  \r\n   1\r\n");
}

}  // namespace
}  // namespace tools
