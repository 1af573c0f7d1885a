/*
 * Checks that the window font and two other requested family names resolve through QFontInfo to
 * the installed sans serif and fixed-pitch families. It also checks that the window font is the
 * application's default at 8 points. A second test measures the window font's digits, minus sign,
 * point and capitals against fixed pixel bounds, so column widths and tab rows sized for those
 * bounds still fit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/fonts.h"

namespace platform {
namespace {

// The original's 8-point sans serif at 96 DPI (Arial's metrics): what the
// windows' column widths and tab rows were made for.
constexpr int OriginalDigit = 6;
constexpr int OriginalMinus = 4;
constexpr int OriginalPoint = 3;
// OriginalCapitalsInAll bounds the sum of the advances of A to Z, not each letter. Over 26 letters
// that allows about 7.4 pixels on average, while OriginalWidestCapital still caps any single
// letter at 10.
constexpr int OriginalCapitalsInAll = 193;
constexpr int OriginalWidestCapital = 10;

TEST(Fonts, TheOriginalsFontNamesResolveToTheInstalledFamilies) {
  EXPECT_EQ(QFontInfo(windowFont()).family(), sansSerifFamily()) << "fonts-liberation2 missing?";
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 8)).family(), sansSerifFamily());
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"), 10)).family(), fixedPitchFamily());
  EXPECT_EQ(QApplication::font(), windowFont());
  EXPECT_EQ(windowFont().pointSize(), 8);
}

TEST(Fonts, DigitsSignsAndCapitalsAreNoWiderThanTheOriginals) {
  const QFontMetrics metrics(windowFont());
  // Each of the ten digits must stay within OriginalDigit, and a failure names the digit that is
  // too wide.
  for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
    EXPECT_LE(metrics.horizontalAdvance(digit), OriginalDigit) << QString(digit).toStdString();
  }
  EXPECT_LE(metrics.horizontalAdvance(u'-'), OriginalMinus);
  EXPECT_LE(metrics.horizontalAdvance(u'.'), OriginalPoint);
  int inAll = 0;
  int widest = 0;
  for (QChar capital = u'A'; capital <= u'Z'; capital = QChar(capital.unicode() + 1)) {
    inAll += metrics.horizontalAdvance(capital);
    widest = std::max(widest, metrics.horizontalAdvance(capital));
  }
  EXPECT_LE(inAll, OriginalCapitalsInAll);
  EXPECT_LE(widest, OriginalWidestCapital);
}

}  // namespace
}  // namespace platform
