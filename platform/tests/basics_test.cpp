/*
 * Checks the platform's basic conversions: runtime errors that carry a number and a standard
 * description, rounding at fifteen twips per pixel, controls placed in twips that read back the
 * twips they were given, and colours held as OLE values with system colours resolved through a
 * palette.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "platform/control_geometry.h"
#include "platform/testing/qt_printers.h"

#include "platform/olecolor.h"
#include "platform/runtime_error.h"
#include "platform/twips.h"

using namespace platform;

TEST(RuntimeError, CarriesNumberAndStandardDescription) {
  try {
    raiseError(err::Overflow);
    FAIL() << "raise returned";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
    EXPECT_EQ(e.description(), "Overflow");
    EXPECT_STREQ(e.what(), "Overflow");
  }
  EXPECT_EQ(errorDescription(err::SubscriptOutOfRange), "Subscript out of range");
  EXPECT_EQ(errorDescription(err::InvalidPropertyValue), "Invalid property value");
  EXPECT_EQ(errorDescription(err::FileNotFound), "File not found");
  // A number with no standard entry keeps the description it was built with.
  EXPECT_EQ(RuntimeError(999, "Custom").description(), "Custom");
}

TEST(Twips, FifteenPerPixelAndZeroStaysHidden) {
  struct Row { int twips; int pixels; };
  // Rounding is to the nearest pixel, but a nonzero value never rounds to zero: 7 twips (0.47 px)
  // gives 1, 22 (1.47) gives 1, 23 (1.53) gives 2.
  for (Row r : {Row{0, 0}, Row{15, 1}, Row{1, 1}, Row{7, 1}, Row{22, 1}, Row{23, 2}, Row{1200, 80}, Row{-15, -1}}) {
    EXPECT_EQ(twipsToPixels(r.twips), r.pixels) << r.twips << " twips";
  }
  EXPECT_EQ(pixelsToTwips(80), 1200);
}

TEST(Twips, AControlsPlaceAndSizeReadBackAsSet) {
  QWidget form;
  QWidget frame(&form);
  setLeftTwips(frame, 1000);
  setTopTwips(frame, 240);
  setWidthTwips(frame, 2800);
  setHeightTwips(frame, 0);
  // 1000 / 15 = 66.7 rounds to 67 and 2800 / 15 = 186.7 to 187, yet each reads back as the twips
  // that were set.
  EXPECT_EQ(frame.pos(), QPoint(67, 16));
  EXPECT_EQ(frame.size(), QSize(187, 0));
  EXPECT_EQ(leftTwips(frame), 1000);  // not 1005, the twips of 67 pixels
  EXPECT_EQ(topTwips(frame), 240);
  EXPECT_EQ(widthTwips(frame), 2800);
  EXPECT_EQ(heightTwips(frame), 0);
  // Only the axis whose pixels no longer match the remembered twips falls back to pixels: left
  // becomes 10 × 15 = 150, while top, still 16 pixels, keeps 240.
  frame.move(10, 16);  // moved otherwise: its pixels count
  EXPECT_EQ(leftTwips(frame), 150);
  EXPECT_EQ(topTwips(frame), 240);
}

TEST(Twips, APlacedControlCarriesItsNameAndTheDesignsFourValues) {
  QWidget form;
  QWidget* box = placed(new QWidget(&form), "txtYr(1)", 1620, 360, 900, 315);
  EXPECT_EQ(box->objectName(), "txtYr(1)");
  EXPECT_EQ(box->parentWidget(), &form);
  EXPECT_EQ((QList<int>{leftTwips(*box), topTwips(*box), widthTwips(*box), heightTwips(*box)}),
            (QList<int>{1620, 360, 900, 315}));
  // Every design value divides evenly by 15: 1620→108, 360→24, 900→60, 315→21.
  EXPECT_EQ(box->geometry(), QRect(108, 24, 60, 21));
}

TEST(OleColor, PlainColoursAreBgrAndSystemColoursFollowThePalette) {
  EXPECT_EQ(rgb(255, 0, 0), color::Red);
  EXPECT_EQ(toQColor(color::Blue), QColor(0, 0, 255));
  // Red goes in the low byte and blue in the high one: 12 is 0x0C, 34 is 0x22, 56 is 0x38.
  EXPECT_EQ(fromQColor(QColor(12, 34, 56)), 0x0038220Cu);
  QPalette p;
  p.setColor(QPalette::Button, QColor(1, 2, 3));
  p.setColor(QPalette::Base, QColor(4, 5, 6));
  EXPECT_EQ(toQColor(color::ButtonFace, p), QColor(1, 2, 3));
  EXPECT_EQ(toQColor(color::WindowBackground, p), QColor(4, 5, 6));
  EXPECT_TRUE(isSystemColor(color::Highlight));
  EXPECT_FALSE(isSystemColor(color::White));
}
