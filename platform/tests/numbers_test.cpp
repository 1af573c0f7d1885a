/*
 * Tables of texts and values pin down the conversions in numbers.h. leadingNumber reads a number
 * from the start of a text, while strictNumber and isNumber accept only a whole text that is one
 * number. The toInt16, toInt32 and wholeNumber calls round half to even and check the range.
 * generalNumber and formatNumber write text, checkedDivide and checkedLog raise errors instead of
 * giving infinity or NaN, and fileNumber and fileInteger read single values. runtimeErrorOf yields
 * the err code a call raises, and each row streams its name or text into the failure message so a
 * failing row can be found.
 */
#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

#include <QLocale>

#include "platform/numbers.h"
#include "platform/testing/error_testing.h"
#include "platform/runtime_error.h"

using namespace platform;

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAText) {
  struct Row {
    const char* name;
    const char* text;
    double value;
  };
  // Blanks, tabs and line feeds inside the number are skipped, so " 1 2 . 5" reads as 12.5.
  // Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2. E,
  // e and D all start an exponent, which is dropped when no digits follow. A text with no leading
  // number, or a value below the smallest double, reads as 0.
  const Row rows[] = {
      {"plain", "12", 12},
      {"letters after", "12x", 12},
      {"comma is no point", "1,5", 1},
      {"negative", "-3", -3},
      {"point first", ".5", 0.5},
      {"negative point first", "-.25", -0.25},
      {"blanks around", "  7.5  ", 7.5},
      {"blanks inside", " 1 2 . 5", 12.5},
      {"blank after sign", "- 3", -3},
      {"tab and line feed inside", "1\t2\n3", 123},
      {"exponent", "1.5E3", 1500},
      {"lower-case exponent", "2e-2", 0.02},
      {"D exponent", "1D2", 100},
      {"exponent with no digits", "4E", 4},
      {"exponent sign with no digits", "4e+x", 4},
      {"no number", "abc", 0},
      {"empty", "", 0},
      {"missing value mark", "N/A", 0},
      {"point alone", ".", 0},
      {"two signs", "--1", 0},
      {"plus sign", "+8", 8},
      {"second point ends it", "1.2.3", 1.2},
      {"year with decimals", "1990.0", 1990},
      {"below the smallest double", "1e-400", 0},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so a value such as 0.02 from "2e-2"
  // need not match bit for bit.
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(r.text)), r.value) << r.name;
}

TEST(LeadingNumber, IgnoresTheUsersLocaleAndOverflowsBeyondADouble) {
  // With German as the default locale a comma is the decimal mark. Reading "2.5" as 2.5 and
  // writing 2.5 with a point therefore shows that both directions ignore the locale. The default
  // is put back to the C locale before the overflow checks.
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_DOUBLE_EQ(leadingNumber("2.5"), 2.5);
  EXPECT_EQ(generalNumber(2.5), "2.5");
  QLocale::setDefault(QLocale::c());
  // A value below the smallest double reads as 0, but a magnitude above the largest double raises
  // Overflow, for either sign.
  EXPECT_EQ(runtimeErrorOf([] { leadingNumber("1e400"); }), err::Overflow);
  EXPECT_EQ(runtimeErrorOf([] { leadingNumber("-9e999"); }), err::Overflow);
}

TEST(StrictNumber, AcceptsOnlyAWholeTextThatIsOneNumber) {
  struct Row {
    const char* text;
    std::optional<double> value;
  };
  // Blanks are allowed around the number but not inside it. A bare sign, an exponent with no
  // digits, a comma, and an empty or all-blank text are rejected, while "5." and ".5" are
  // accepted.
  const Row rows[] = {
      {"12", 12},         {" 12 ", 12},      {"-0.5", -0.5}, {"1e3", 1000}, {".5", 0.5}, {"5.", 5},
      {"12x", {}},        {"1 2", {}},        {"", {}},       {"  ", {}},    {"-", {}},   {"1e", {}},
      {"1,5", {}},        {"N/A", {}},
  };
  for (const Row& r : rows) {
    // isNumber must agree with strictNumber on every row.
    EXPECT_EQ(strictNumber(r.text), r.value) << '"' << r.text << '"';
    EXPECT_EQ(isNumber(r.text), r.value.has_value()) << '"' << r.text << '"';
  }
  EXPECT_EQ(runtimeErrorOf([] { toDouble("abc"); }), err::TypeMismatch);
}

TEST(StrictNumber, ANumberBeyondADoubleIsNoNumberYetToDoubleOverflows) {
  // The one test of a number: the painted grid aligns and sorts by it, so it
  // must answer for any text without raising.
  EXPECT_EQ(strictNumber("1e400"), std::nullopt);
  EXPECT_FALSE(isNumber("-9e999"));
  // strictNumber also accepts the D exponent, so "1D3" is 1000, whereas fileNumber below rejects
  // it.
  EXPECT_EQ(strictNumber("1D3"), 1000);
  EXPECT_EQ(runtimeErrorOf([] { toDouble("1e400"); }), err::Overflow);
}

TEST(WholeNumbers, RoundHalfToEvenAndOverflowOutsideSixteenBits) {
  struct Row {
    double value;
    int whole;
  };
  // Half-way values go to the even neighbour: 0.5 to 0, 2.5 to 2, 3.5 to 4 and -2.5 to -2, while
  // 2.4999 stays at 2. 32767.4 and -32768.5 round into the 16-bit range and are kept.
  for (Row r : {Row{0.5, 0}, Row{1.5, 2}, Row{2.5, 2}, Row{3.5, 4}, Row{-2.5, -2}, Row{-0.5, 0}, Row{2.4999, 2},
                Row{32767.4, 32767}, Row{-32768.5, -32768}}) {
    EXPECT_EQ(toInt16(r.value), r.whole) << r.value;
  }
  // Values that round outside -32768..32767 raise Overflow, such as 32767.5 to 32768 or -32768.51
  // to -32769. 1e300 and NaN raise it too.
  for (double v : {32767.5, 32768.0, -32769.0, -32768.51, 1e300, std::nan("")}) {
    EXPECT_EQ(runtimeErrorOf([v] { toInt16(v); }), err::Overflow) << v;
  }
  // 70000.5 rounds to its even neighbour 70000. 2147483647.5 rounds to 2147483648, one past the
  // 32-bit maximum, and so overflows.
  EXPECT_EQ(toInt32(70000.5), 70000);
  EXPECT_EQ(runtimeErrorOf([] { toInt32(2147483647.5); }), err::Overflow);
  // wholeNumber reads the leading number and then rounds it to 16 bits. "1995.5 " gives 1996, the
  // even neighbour; a text with no number gives 0; and 40000 is beyond 32767.
  EXPECT_EQ(wholeNumber("1995.5 "), 1996);
  EXPECT_EQ(wholeNumber("x"), 0);
  EXPECT_EQ(runtimeErrorOf([] { wholeNumber("40000"); }), err::Overflow);
}

TEST(GeneralNumber, ShortestTextWithUpToFifteenSignificantDigits) {
  struct Row {
    double value;
    const char* text;
  };
  // Up to fifteen significant digits are kept, trailing zeros are dropped and negative zero prints
  // as 0, so 0.1 + 0.2 comes out as 0.3. Values from 1e15 up, and below 0.0001, switch to an
  // exponent with a sign and at least two digits, as in 1E+15 and 1E-05.
  const Row rows[] = {
      {0.2, "0.2"},
      {1990, "1990"},
      {1990.0, "1990"},
      {-3.25, "-3.25"},
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
  };
  for (const Row& r : rows) EXPECT_EQ(generalNumber(r.value), r.text) << r.text;
  // Infinity has no text form here and raises Overflow.
  EXPECT_EQ(runtimeErrorOf([] { generalNumber(std::numeric_limits<double>::infinity()); }), err::Overflow);
}

TEST(FormatNumber, DigitPatternsRoundHalfAwayFromZero) {
  struct Row {
    const char* pattern;
    double value;
    const char* text;
  };
  // In "##" every integer digit is optional, so 0 and 0.333 give an empty text, while 0.5 rounds
  // away from zero to 1. An integer part longer than the pattern is still written whole, as with
  // 100. Halves round away from zero even where the double lies just below the half, as 2.675
  // does, giving 2.68. A '#' after the point that gets no digit leaves the point behind, as in
  // "5.".
  const Row rows[] = {
      {"##", 50, "50"},
      {"##", 100, "100"},
      {"##", 0.333, ""},
      {"##", 0, ""},
      {"##", 0.5, "1"},
      {"##", 2.5, "3"},
      {"##", 200.0 / 300.0, "1"},
      {"##", -5, "-5"},
      {"0.0#####", 1234, "1234.0"},
      {"0.0#####", 1234.5, "1234.5"},
      {"0.0#####", 0.1234567, "0.123457"},
      {"0.0#####", 0.1234565, "0.123457"},
      {"0.0#####", 0.0000004, "0.0"},
      {"0.0#####", -0.05, "-0.05"},
      {"0.0#####", 9.9999999, "10.0"},
      {"0.0#####", 1e20, "100000000000000000000.0"},
      {"0.00", 0.125, "0.13"},
      {"0.00", 2.675, "2.68"},
      {"#.##", 5, "5."},
      {"000", 7, "007"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(formatNumber(r.value, r.pattern), r.text) << r.pattern << " of " << r.value;
  }
  // An empty pattern still writes the value, here as 0.5. A pattern containing a comma raises
  // InvalidProcedureCall.
  EXPECT_EQ(formatNumber(0.5, ""), "0.5");
  EXPECT_EQ(runtimeErrorOf([] { formatNumber(1, "0,0"); }), err::InvalidProcedureCall);
}

TEST(CheckedArithmetic, RaisesTheOriginalsErrorsInsteadOfInfinityOrNaN) {
  // Division by zero splits on the numerator: 1/0 raises DivisionByZero, but 0/0 raises Overflow.
  // A finite quotient too large for a double, such as 1e308/1e-308, also raises Overflow.
  EXPECT_DOUBLE_EQ(checkedDivide(1, 4), 0.25);
  EXPECT_EQ(runtimeErrorOf([] { checkedDivide(1, 0); }), err::DivisionByZero);
  EXPECT_EQ(runtimeErrorOf([] { checkedDivide(0, 0); }), err::Overflow);
  EXPECT_EQ(runtimeErrorOf([] { checkedDivide(1e308, 1e-308); }), err::Overflow);
  // checkedLog accepts only positive arguments; zero and negative values both raise
  // InvalidProcedureCall.
  EXPECT_DOUBLE_EQ(checkedLog(1), 0);
  EXPECT_EQ(runtimeErrorOf([] { checkedLog(0); }), err::InvalidProcedureCall);
  EXPECT_EQ(runtimeErrorOf([] { checkedLog(-1); }), err::InvalidProcedureCall);
}

TEST(FileNumbers, TakeOnlyWhatTheEstimatorReadsAsOneValue) {
  struct Row {
    const char* text;
    std::optional<double> number;
    std::optional<std::int32_t> integer;
  };
  // fileNumber takes decimal and E-exponent forms, with blanks around them. It rejects the D
  // exponent, trailing words, inner blanks and values beyond a double. fileInteger takes only
  // digits with an optional sign, leading zeros allowed, so "3.0" and "1e2" are numbers but not
  // integers.
  const Row rows[] = {
      {"12", 12, 12},
      {" -3 ", -3, -3},
      {"+7", 7, 7},
      {"007", 7, 7},
      {"2.5", 2.5, {}},
      {"3.0", 3, {}},
      {"1e2", 100, {}},
      {"1.0E-12", 1e-12, {}},
      {"1D3", {}, {}},
      {"3 fish", {}, {}},
      {"1 2", {}, {}},
      {"abc", {}, {}},
      {"", {}, {}},
      {"   ", {}, {}},
      {"-", {}, {}},
      {"1e400", {}, {}},
      {"2147483647", 2147483647.0, 2147483647},
      {"-2147483648", -2147483648.0, -2147483647 - 1},
      {"2147483648", 2147483648.0, {}},
      {"99999999999999999999", 1e20, {}},
  };
  // The table writes the 32-bit minimum as -2147483647 - 1 because the literal 2147483648 on its
  // own does not fit an int. One above the maximum is still a number but not an integer. The
  // twenty-digit text rounds to the nearest double, 1e20.
  for (const Row& r : rows) {
    EXPECT_EQ(fileNumber(r.text), r.number) << '"' << r.text << '"';
    EXPECT_EQ(fileInteger(r.text), r.integer) << '"' << r.text << '"';
  }
}
