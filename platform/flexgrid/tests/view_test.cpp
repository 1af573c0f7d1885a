// The shown grid: cell rectangles for in-place editors, hit-testing through
// the widget, and what the painting puts where.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/tests/grid_fixture.h"
#include "platform/twips.h"

using namespace platform;

namespace {

// Twelve rows of 20 pixels, eight columns of 60 (column 2 hidden), one
// fixed row and column, in a 300 x 140 view: rows 1..6 and columns 1..5 fit.
class ShownGrid : public ::testing::Test {
 protected:
  // Sizes are in twips. The assertions below rely on 15 twips per pixel, so 900 is 60 pixels and
  // 300 is 20.
  void SetUp() override {
    grid.setRows(12);
    grid.setCols(8);
    for (int c = 0; c < 8; ++c) grid.setColWidth(c, 900);
    for (int r = 0; r < 12; ++r) grid.setRowHeight(r, 300);
    // A zero width hides column 2, so column 3 starts right where column 2 would.
    grid.setColWidth(2, 0);
    test::showPlain(grid, 300, 140);
  }

  // Grabs the viewport afresh each time, so the colour reflects every setting made before the
  // call. Coordinates are viewport pixels.
  QColor pixel(int x, int y) { return grid.viewport()->grab().toImage().pixelColor(x, y); }

  FlexGrid grid;
};

}  // namespace

TEST_F(ShownGrid, CellRectangleIsInTwipsRelativeToTheWidget) {
  grid.setRow(3);
  grid.setCol(3);
  // 60 + 60 + 0 pixels, at 15 twips each, gives 1800.
  EXPECT_EQ(grid.CellLeft(), 120 * 15);  // column 0, column 1, hidden column 2
  EXPECT_EQ(grid.CellTop(), 60 * 15);
  EXPECT_EQ(grid.CellWidth(), 900);
  EXPECT_EQ(grid.CellHeight(), 300);

  // With top row 3 and left column 3, cell (3,3) is the first body cell after the one fixed row
  // and column.
  grid.setTopRow(3);
  grid.setLeftCol(3);
  EXPECT_EQ(grid.CellLeft(), 60 * 15);  // right beside the label column
  EXPECT_EQ(grid.CellTop(), 20 * 15);   // right under the header row
  grid.setCol(2);
  // A hidden current column reports a zero width, not an error.
  EXPECT_EQ(grid.CellWidth(), 0);

  // A frame moves the viewport, and the rectangle with it.
  grid.setFrameShape(QFrame::Box);
  grid.setLineWidth(2);
  // The new frame lays out the viewport again only once events run, which has to happen before
  // positions are read.
  QApplication::processEvents();
  grid.setCol(3);
  EXPECT_EQ(grid.CellLeft(), pixelsToTwips(grid.viewport()->x() + 60));
  // Point (70,25) inside the viewport falls in x 60..120 and y 20..40, which is cell (3,3) at this
  // scroll.
  EXPECT_EQ(grid.rowAtPoint(QPoint(grid.viewport()->x() + 70, grid.viewport()->y() + 25)), 3);
  EXPECT_EQ(grid.colAtPoint(QPoint(grid.viewport()->x() + 70, grid.viewport()->y() + 25)), 3);
}

TEST_F(ShownGrid, MouseRowAndColFollowThePointerAndStayWhenItLeaves) {
  // -1 until the pointer has been over the grid.
  EXPECT_EQ(grid.MouseRow(), -1);
  grid.setTopRow(4);
  QTest::mouseMove(grid.viewport(), QPoint(70, 25));
  // y 25 is the first body row, now row 4; x 70 is column 1, since LeftCol is not changed.
  EXPECT_EQ(grid.MouseRow(), 4);
  EXPECT_EQ(grid.MouseCol(), 1);
  QTest::mouseMove(grid.viewport(), QPoint(10, 10));
  // (10,10) lies over the fixed corner, fixed row 0 and fixed column 0.
  EXPECT_EQ(grid.MouseRow(), 0);
  EXPECT_EQ(grid.MouseCol(), 0);
  grid.setCols(4);
  // Four columns are 60 + 60 + 0 + 60 = 180 pixels, so x 250 is past them.
  QTest::mouseMove(grid.viewport(), QPoint(250, 10));  // beyond the last column
  EXPECT_EQ(grid.MouseCol(), -1);
}

TEST_F(ShownGrid, ScrollBarsCountRowsAndColumns) {
  grid.setScrollBars(flex::ScrollBarBoth);
  QApplication::processEvents();
  QScrollBar* bar = grid.verticalScrollBar();
  grid.setTopRow(11);
  // The bar counts body rows from 0, so its value is TopRow less the one fixed row; its maximum is
  // one below the largest TopRow.
  EXPECT_EQ(bar->maximum() + 1, grid.TopRow());
  int scrolls = 0;
  QObject::connect(&grid, &FlexGrid::Scroll, &grid, [&] { ++scrolls; });
  // Value 2 is TopRow 3. Moving the bar raises Scroll once.
  bar->setValue(2);
  EXPECT_EQ(grid.TopRow(), 3);
  EXPECT_EQ(scrolls, 1);
  // Setting TopRow from code moves the bar to 4 and raises Scroll as well.
  grid.setTopRow(5);
  EXPECT_EQ(bar->value(), 4);
  EXPECT_EQ(scrolls, 2);
}

TEST_F(ShownGrid, HeadersStayPaintedWhileTheBodyScrolls) {
  grid.setBackColorFixed(rgb(200, 200, 200));
  grid.setBackColor(color::White);
  grid.setBackColorBkg(rgb(0, 128, 0));
  grid.setRow(5);
  grid.setCol(3);
  grid.setCellBackColor(rgb(255, 0, 0));
  grid.setTopRow(5);
  grid.setLeftCol(3);

  EXPECT_EQ(pixel(30, 10), QColor(200, 200, 200)) << "corner";
  EXPECT_EQ(pixel(90, 10), QColor(200, 200, 200)) << "header row over the scrolled columns";
  EXPECT_EQ(pixel(30, 30), QColor(200, 200, 200)) << "label column beside the scrolled rows";
  // x 80, y 24 falls in the first body cell, x 60..120 and y 20..40, which after the scroll is
  // cell (5,3).
  EXPECT_EQ(pixel(80, 24), QColor(255, 0, 0)) << "cell (5,3), now first under the header";
  EXPECT_EQ(pixel(150, 24), QColor(255, 255, 255)) << "cell (5,4)";
  // Three rows are 60 pixels tall, so y 100 shows the area behind the grid.
  grid.setRows(3);
  EXPECT_EQ(pixel(150, 100), QColor(0, 128, 0)) << "below the last row";
}

TEST_F(ShownGrid, ASelectedBlockShowsTheSelectionColoursExceptOnTheCurrentCell) {
  grid.setBackColor(color::White);
  grid.setBackColorSel(rgb(255, 255, 192));
  grid.setRow(1);
  grid.setCol(1);
  // The block spans rows 1..2 and columns 1..3, anchored at the current cell (1,1).
  grid.setRowSel(2);
  grid.setColSel(3);
  EXPECT_EQ(pixel(80, 28), QColor(255, 255, 255)) << "current cell";
  EXPECT_EQ(pixel(80, 48), QColor(255, 255, 192)) << "cell (2,1)";
  // With column 2 hidden, x 140 falls in column 3 (120..180); x 200 falls in column 4.
  EXPECT_EQ(pixel(140, 48), QColor(255, 255, 192)) << "cell (2,3)";
  EXPECT_EQ(pixel(200, 48), QColor(255, 255, 255)) << "cell (2,4), outside";
}

TEST_F(ShownGrid, TextAndPicturesArePaintedInTheirCells) {
  grid.setBackColor(color::White);
  grid.setForeColor(color::Blue);
  grid.setTextMatrix(1, 1, "88888");
  QPixmap box(10, 10);
  box.fill(QColor(255, 0, 255));
  grid.setRow(2);
  grid.setCol(1);
  grid.setCellPicture(box);
  grid.setCellPictureAlignment(flex::AlignCenterCenter);

  const QImage image = grid.viewport()->grab().toImage();
  int blue = 0;
  // Counts strongly blue pixels over cell (1,1), x 60..120 and y 20..40; more than 10 shows the
  // text was drawn in the fore colour.
  for (int x = 60; x < 120; ++x)
    for (int y = 20; y < 40; ++y)
      if (image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 100) ++blue;
  EXPECT_GT(blue, 10) << "blue text in cell (1,1)";
  // Cell (2,1) spans x 60..120 and y 40..60, so a centred 10 x 10 picture covers 85..94 and
  // 45..54, and (89,49) lies inside it.
  EXPECT_EQ(image.pixelColor(89, 49), QColor(255, 0, 255)) << "picture centred in cell (2,1)";
  EXPECT_EQ(image.pixelColor(62, 42), QColor(255, 255, 255));
}

TEST_F(ShownGrid, NothingIsRepaintedWhileRedrawIsOff) {
  grid.setBackColor(color::White);
  // Paints once and flushes pending events, so no earlier paint reaches the spy.
  grid.grab();
  QApplication::processEvents();
  grid.setRedraw(false);
  bool painted = false;
  struct PaintSpy : QObject {
    bool* flag;
    explicit PaintSpy(bool* f) : flag(f) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) *flag = true;
      return false;
    }
  } spy(&painted);
  // The filter returns false, so the viewport still gets every event; it only records that a Paint
  // arrived.
  grid.viewport()->installEventFilter(&spy);
  for (int r = 1; r < 12; ++r) grid.setTextMatrix(r, 1, "x");
  QApplication::processEvents();
  EXPECT_FALSE(painted);
  // Turning Redraw back on has to bring a repaint of its own for the held changes.
  grid.setRedraw(true);
  QApplication::processEvents();
  EXPECT_TRUE(painted);
  grid.viewport()->removeEventFilter(&spy);
}

// Sizes changed while Redraw is off count at once for positions; the
// scroll bars follow when Redraw comes back on.
TEST_F(ShownGrid, SizesChangedWhileRedrawIsOffAreLaidOutWhenAskedOrRedrawn) {
  grid.setScrollBars(flex::ScrollBarBoth);
  QApplication::processEvents();
  QScrollBar* bar = grid.horizontalScrollBar();
  // The range for 60-pixel columns, remembered to show it does not move while Redraw is off.
  const int range = bar->maximum();
  grid.setRedraw(false);
  for (int c = 0; c < 8; ++c) grid.setColWidth(c, 300);
  grid.setRowHeight(1, 600);
  grid.setRow(2);
  grid.setCol(3);
  // Column 3 at 3 x 20 pixels is 900 twips; row 2 at 20 + 40 pixels is also 900.
  EXPECT_EQ(grid.CellLeft(), 60 * 15);  // columns 0 and 1 at 20 pixels, column 2 too now
  EXPECT_EQ(grid.CellTop(), 60 * 15);   // row 0 at 20 pixels, row 1 at 40
  EXPECT_EQ(bar->maximum(), range);
  grid.setRedraw(true);
  // Eight columns of 20 pixels make 160, inside the 300-pixel view.
  EXPECT_EQ(bar->maximum(), 0);  // all eight columns fit in the view now
}

namespace {

// The pixels of a one-cell grid showing `text` in a column `width` twips
// wide with alignment `code`.
QImage cellPicture(const QString& text, int width, int code) {
  FlexGrid grid;
  grid.setRows(1);
  grid.setCols(1);
  // No fixed rows or columns, so the only cell is a body cell with body colours.
  grid.setFixedRows(0);
  grid.setFixedCols(0);
  grid.setColWidth(0, width);
  grid.setColAlignment(0, code);
  grid.setTextMatrix(0, 0, text);
  // The view is as wide as the column, so the whole image is the one cell.
  test::showPlain(grid, twipsToPixels(width), 40);
  return grid.viewport()->grab().toImage();
}

}  // namespace

TEST(PaintedText, AValueWiderThanItsCellShowsItsStartAndNeverReadsAsAnotherValue) {
  const struct {
    const char* name;
    int width;  // twips
    const char* first;
    int firstAlignment;
    const char* second;
    int secondAlignment;
    bool drawnAlike;
  } cases[] = {
      {"a negative value too wide for its right-aligned cell keeps its sign", 600, "-0.000479334",
       flex::AlignGeneral, "0.000479334", flex::AlignGeneral, false},
      {"a number too wide keeps its leading digit", 600, "0.6931471805599453", flex::AlignRightCenter,
       "9.6931471805599453", flex::AlignRightCenter, false},
      {"a cut number shows the same start whatever its alignment", 600, "0.6931471805599453", flex::AlignRightCenter,
       "0.6931471805599453", flex::AlignLeftCenter, true},
      {"a value that fits keeps its alignment", 1500, "-0.000479334", flex::AlignRightCenter, "-0.000479334",
       flex::AlignLeftCenter, false},
  };
  // The images are compared whole: drawnAlike says whether the two cases must give identical
  // pixels.
  for (const auto& c : cases) {
    const QImage first = cellPicture(QString::fromLatin1(c.first), c.width, c.firstAlignment);
    const QImage second = cellPicture(QString::fromLatin1(c.second), c.width, c.secondAlignment);
    EXPECT_EQ(first == second, c.drawnAlike) << c.name;
  }
}

TEST(PaintedText, TextFitsTellsWhetherACellShowsItsTextWhole) {
  const struct {
    const char* name;
    int width;   // twips
    int height;  // twips; -1 the font's
    bool wordWrap;
    const char* text;
    bool fits;
  } cases[] = {
      {"a number that fits", 1500, -1, false, "-0.000479334", true},
      {"a number too wide", 600, -1, false, "-0.000479334", false},
      {"a number too wide, wrapping on", 600, -1, true, "-0.000479334", false},
      {"a header wrapped within its row", 1300, 500, true, "Standard Deviations", true},
      {"a header wrapped below its row", 1300, 255, true, "Standardized Log-Scale Residuals", false},
      {"two lines in a row of one", 1300, -1, false, "Std\r\nDev", false},
      {"two short lines in a row of two", 1300, 500, false, "Age\r\n6", true},
      {"a wide line among short ones", 600, 500, false, "Age\r\n-0.000479334", false},
      {"a hidden column", 0, -1, false, "-0.000479334", true},
  };
  for (const auto& c : cases) {
    FlexGrid grid;
    grid.setRows(1);
    grid.setCols(1);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setWordWrap(c.wordWrap);
    grid.setColWidth(0, c.width);
    // -1 leaves the height to the font.
    grid.setRowHeight(0, c.height);
    grid.setTextMatrix(0, 0, QString::fromLatin1(c.text));
    EXPECT_EQ(grid.textFits(0, 0), c.fits) << c.name;
  }
  FlexGrid grid;
  // A row beyond a default grid raises run-time error 9 rather than returning false.
  EXPECT_EQ(test::errorOf([&] { grid.textFits(5, 0); }), 9);
}

TEST(PaintedText, ACutCellShowsItsWholeTextAsATip) {
  FlexGrid grid;
  grid.setRows(2);
  grid.setCols(1);
  grid.setFixedRows(1);
  grid.setFixedCols(0);
  grid.setColWidth(0, 900);
  grid.setTextMatrix(0, 0, QStringLiteral("Northeast spring bottom trawl survey"));
  grid.setTextMatrix(1, 0, QStringLiteral("1.5"));
  // The column is 900 twips, 60 pixels, as wide as the view, so the header text is cut and "1.5"
  // is not.
  test::showPlain(grid, 60, 40);
  const auto tipOver = [&grid](int row) {
    // Three pixels into the given row, with row 0's height used for each row.
    const QPoint at(5, twipsToPixels(grid.RowHeight(0)) * row + 3);
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &help);
    // No visible tip reads as an empty string.
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  // The row that fits is asked first, so no tip is already on screen from the cut header.
  EXPECT_EQ(tipOver(1), "");  // a value that fits needs no tip
  EXPECT_EQ(tipOver(0), "Northeast spring bottom trawl survey");
}
