// How the field checks read a text: blanks, numbers as the case files carry
// them, whole numbers for the integer items, yes/no flags.
#include <gtest/gtest.h>

#include "desktop/inputeditor/field_checks.h"
#include "platform/testing/qt_printers.h"

namespace inputeditor {
namespace {

TEST(FieldChecks, AFlagIsItsFirstCharacterAfterTheBlanks) {
  // After leading blanks, a first character of y or n in either case makes a flag. Anything after
  // it is ignored, as "Yes", "NO" and "y " show.
  for (const char* flag : {"y", " y", "Yes", "n", "NO", "y "}) {
    EXPECT_EQ(readFlag(QString::fromLatin1(flag)), Reading::Valid) << flag;
  }
  for (const char* text : {"x", "1", "ja", "0", "-"}) {
    EXPECT_EQ(readFlag(QString::fromLatin1(text)), Reading::Invalid) << text;
  }
  // A blank or empty text reads as Missing, not Invalid, so callers can treat it apart from a
  // wrong flag.
  for (const char* text : {"", "   "}) EXPECT_EQ(readFlag(QString::fromLatin1(text)), Reading::Missing) << text;
  EXPECT_EQ(yesNoFlag(QStringLiteral(" Yes")), true);
  EXPECT_EQ(yesNoFlag(QStringLiteral("No")), false);
  // Any text that is not a flag gives nullopt rather than false.
  EXPECT_EQ(yesNoFlag(QStringLiteral("1")), std::nullopt);
}

TEST(FieldChecks, ANumberPassesOnlyWholeWithinItsRule) {
  struct Row {
    const char* name;
    const char* text;
    NumberRule rule;
    Reading reading;
  };
  // The whole text, blanks aside, must be one number. Range bounds count as inside the range, and
  // a "D" exponent or a value beyond a double is refused. Integer items take whole numbers only,
  // so "3.0" fails. 4294967296 is 2^32, one past the largest 32-bit unsigned value.
  const Row rows[] = {
      {"blank", "  ", AnyNumber, Reading::Missing},
      {"empty", "", NotNegative, Reading::Missing},
      {"number with blanks around", " 2.5 ", AnyNumber, Reading::Valid},
      {"trailing word", "3 fish", NotNegative, Reading::Invalid},
      {"two numbers", "1 2", AnyNumber, Reading::Invalid},
      {"letters", "abc", NotNegative, Reading::Invalid},
      {"negative below 0", "-0.5", NotNegative, Reading::Invalid},
      {"0 for not negative", "0", NotNegative, Reading::Valid},
      {"bounds included", "1", Fraction, Reading::Valid},
      {"just above", "1.0001", Fraction, Reading::Invalid},
      {"exponent form", "1.0e-12", NotNegative, Reading::Valid},
      {"D exponent", "1D2", AnyNumber, Reading::Invalid},
      {"beyond a double", "1e999", AnyNumber, Reading::Invalid},
      {"huge against a range", "1e300", Fraction, Reading::Invalid},
      {"whole for an integer item", "12", WholeNotNegative, Reading::Valid},
      {"decimal for an integer item", "2.5", WholeNotNegative, Reading::Invalid},
      {"decimal zero for an integer item", "3.0", WholeNotNegative, Reading::Invalid},
      {"whole beyond 32 bits", "4294967296", WholeNotNegative, Reading::Invalid},
  };
  // Each failure prints its row's name.
  for (const Row& r : rows) EXPECT_EQ(readNumber(QString::fromLatin1(r.text), r.rule), r.reading) << r.name;
}

}  // namespace
}  // namespace inputeditor
