// Properties, cell store, format strings, sorting and errors.
#include <functional>

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/flexgrid_clipboard.h"
#include "platform/flexgrid/flexgrid_format_string.h"
#include "platform/flexgrid/tests/grid_fixture.h"
#include "platform/fonts.h"

using namespace platform;
using platform::test::errorOf;

namespace {

// Writes "row,col" into every cell, fixed ones included, so tests can see where each text ended
// up.
void fill(FlexGrid& g, int rows, int cols) {
  g.setRows(rows);
  g.setCols(cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
}

// Reads top to bottom, fixed rows included.
std::vector<QString> column(const FlexGrid& g, int col) {
  std::vector<QString> out;
  for (int r = 0; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}

}  // namespace

TEST(FlexGridProperties, NewGridHasTwoByTwoCellsWithOneFixedOfEach) {
  FlexGrid g;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.TopRow(), 1);
  EXPECT_EQ(g.LeftCol(), 1);
  EXPECT_TRUE(g.AllowBigSelection());
  EXPECT_EQ(g.GridLines(), flex::GridFlat);
  EXPECT_EQ(g.ScrollBars(), flex::ScrollBarBoth);
  // The default font is the platform's window font.
  EXPECT_EQ(g.Font(), windowFont());
}

TEST(FlexGridProperties, WidthsAndHeightsReadBackInExactTwips) {
  FlexGrid g;
  g.setCols(4);
  g.setRows(3);
  // Values below one pixel, such as 1 and 7 twips, still read back exactly, so the stored twips
  // are kept rather than a pixel size.
  for (int twips : {1300, 1, 7, 22, 1234, 0}) {
    g.setColWidth(2, twips);
    g.setRowHeight(1, twips);
    EXPECT_EQ(g.ColWidth(2), twips);
    EXPECT_EQ(g.RowHeight(1), twips);
  }
  EXPECT_EQ(g.ColWidth(3), FlexGridModel::DefaultColWidth);
  g.setColWidth(2, -1);  // back to the default
  EXPECT_EQ(g.ColWidth(2), FlexGridModel::DefaultColWidth);
  // Rows without their own height follow the font.
  const int before = g.RowHeight(2);
  // Only rows with no height of their own grow with the font; row 1 keeps the 0 it got on the last
  // pass.
  g.setFont(QFont("DejaVu Sans", 20));
  EXPECT_GT(g.RowHeight(2), before);
  EXPECT_EQ(g.RowHeight(1), 0);
}

TEST(FlexGridProperties, ColoursKeepTheirOleValues) {
  FlexGrid g;
  // Each colour property as a setter and getter pair, so one loop checks them all.
  const std::vector<std::pair<std::function<void(OleColor)>, std::function<OleColor()>>> colours = {
      {[&](OleColor c) { g.setBackColor(c); }, [&] { return g.BackColor(); }},
      {[&](OleColor c) { g.setForeColor(c); }, [&] { return g.ForeColor(); }},
      {[&](OleColor c) { g.setBackColorFixed(c); }, [&] { return g.BackColorFixed(); }},
      {[&](OleColor c) { g.setForeColorFixed(c); }, [&] { return g.ForeColorFixed(); }},
      {[&](OleColor c) { g.setBackColorSel(c); }, [&] { return g.BackColorSel(); }},
      {[&](OleColor c) { g.setForeColorSel(c); }, [&] { return g.ForeColorSel(); }},
      {[&](OleColor c) { g.setBackColorBkg(c); }, [&] { return g.BackColorBkg(); }},
      {[&](OleColor c) { g.setGridColor(c); }, [&] { return g.GridColor(); }},
      {[&](OleColor c) { g.setGridColorFixed(c); }, [&] { return g.GridColorFixed(); }},
      {[&](OleColor c) { g.setCellBackColor(c); }, [&] { return g.CellBackColor(); }},
      {[&](OleColor c) { g.setCellForeColor(c); }, [&] { return g.CellForeColor(); }},
  };
  for (size_t i = 0; i < colours.size(); ++i) {
    // An RGB value, a system colour, a near-black value and 0 must all read back unchanged.
    for (OleColor c : {rgb(255, 255, 192), color::ButtonFace, OleColor{0x010101}, OleColor{0}}) {
      colours[i].first(c);
      EXPECT_EQ(colours[i].second(), c) << "colour property " << i;
    }
    const OleColor kept = colours[i].second();
    // Values out of range raise InvalidPropertyValue and leave the earlier colour in place.
    EXPECT_EQ(errorOf([&] { colours[i].first(0x01000000); }), err::InvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { colours[i].first(0x80000040); }), err::InvalidPropertyValue);
    EXPECT_EQ(colours[i].second(), kept);
  }
}

TEST(FlexGridProperties, CellFormatsBelongToTheCurrentCellOnly) {
  FlexGrid g;
  fill(g, 3, 3);
  QPixmap tick(12, 12);
  tick.fill(Qt::red);
  g.setRow(1);
  g.setCol(2);
  // These formats apply to the current cell, (1,2), only.
  g.setCellBackColor(color::Blue);
  g.setCellForeColor(color::White);
  g.setCellAlignment(flex::AlignRightBottom);
  g.setCellPicture(tick);
  g.setCellPictureAlignment(flex::AlignCenterCenter);
  g.setText("x");

  EXPECT_EQ(g.TextMatrix(1, 2), "x");
  EXPECT_EQ(g.CellPicture().size(), QSize(12, 12));
  // Another cell reads the defaults: 0 colours, 0 alignment and no picture.
  g.setCol(1);
  EXPECT_EQ(g.CellBackColor(), 0u);
  EXPECT_EQ(g.CellForeColor(), 0u);
  EXPECT_EQ(g.CellAlignment(), 0);
  EXPECT_TRUE(g.CellPicture().isNull());
  g.setCol(2);
  EXPECT_EQ(g.CellBackColor(), color::Blue);
  EXPECT_EQ(g.CellForeColor(), color::White);
  EXPECT_EQ(g.CellAlignment(), flex::AlignRightBottom);
  EXPECT_EQ(g.CellPictureAlignment(), flex::AlignCenterCenter);
  // Setting a null pixmap removes the picture.
  g.setCellPicture(QPixmap());
  EXPECT_TRUE(g.CellPicture().isNull());
}

TEST(FlexGridProperties, ClearEmptiesTextsFormatsAndPicturesButKeepsTheShape) {
  FlexGrid g;
  fill(g, 4, 3);
  g.setColWidth(1, 1500);
  g.setColAlignment(2, flex::AlignCenterCenter);
  g.setCellBackColor(color::Red);
  QPixmap pic(4, 4);
  pic.fill(Qt::black);
  g.setCellPicture(pic);
  // Clear empties every cell's text and format but keeps the rows, columns, widths and column
  // alignments.
  g.Clear();
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.TextMatrix(0, 0), "");
  EXPECT_EQ(g.TextMatrix(3, 2), "");
  EXPECT_EQ(g.CellBackColor(), 0u);
  EXPECT_TRUE(g.CellPicture().isNull());
  EXPECT_EQ(g.ColWidth(1), 1500);
  EXPECT_EQ(g.ColAlignment(2), flex::AlignCenterCenter);
}

TEST(FlexGridProperties, ResizingKeepsTheCellsThatStayInside) {
  FlexGrid g;
  fill(g, 5, 4);
  // Shrinking drops rows from 3 and columns from 2 onwards; growing again brings back empty cells,
  // not the dropped texts.
  g.setRows(3);
  g.setCols(2);
  g.setRows(6);
  g.setCols(5);
  EXPECT_EQ(g.TextMatrix(2, 1), "2,1");
  EXPECT_EQ(g.TextMatrix(4, 1), "");  // dropped, then grown back empty
  EXPECT_EQ(g.TextMatrix(1, 3), "");
}

TEST(FlexGridProperties, AddItemSplitsAtTabsAndRemoveItemClosesTheGap) {
  FlexGrid g;
  fill(g, 3, 3);
  // The row goes at the end, one tab-separated part per column, starting at column 0.
  g.AddItem("a\tb\tc\textra");
  // Inserted at index 1, pushing the old rows down; only column 0 gets text.
  g.AddItem("first", 1);
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(column(g, 0), (std::vector<QString>{"0,0", "first", "1,0", "2,0", "a"}));
  EXPECT_EQ(g.TextMatrix(4, 2), "c");
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  // Removes the row now at index 2, which holds "1,0".
  g.RemoveItem(2);
  EXPECT_EQ(column(g, 0), (std::vector<QString>{"0,0", "first", "2,0", "a"}));
}

TEST(FlexGridErrors, BadIndicesAndValuesRaiseAndChangeNothing) {
  FlexGrid g;
  fill(g, 3, 3);
  g.setRow(2);
  struct Case {
    const char* name;
    std::function<void()> call;
    int error;
  };
  // Index 3 is one past a 3-by-3 grid, setRows(0) falls below FixedRows 1, and counts too large to
  // hold raise OutOfMemory instead of resizing.
  const std::vector<Case> cases = {
      {"TextMatrix row -1", [&] { g.TextMatrix(-1, 0); }, err::SubscriptOutOfRange},
      {"TextMatrix row = Rows", [&] { g.TextMatrix(3, 0); }, err::SubscriptOutOfRange},
      {"TextMatrix col = Cols", [&] { g.setTextMatrix(0, 3, "x"); }, err::SubscriptOutOfRange},
      {"Row beyond the grid", [&] { g.setRow(3); }, err::SubscriptOutOfRange},
      {"Col negative", [&] { g.setCol(-1); }, err::SubscriptOutOfRange},
      {"RowSel beyond", [&] { g.setRowSel(7); }, err::SubscriptOutOfRange},
      {"ColSel beyond", [&] { g.setColSel(3); }, err::SubscriptOutOfRange},
      {"TopRow beyond", [&] { g.setTopRow(3); }, err::SubscriptOutOfRange},
      {"LeftCol negative", [&] { g.setLeftCol(-1); }, err::SubscriptOutOfRange},
      {"ColWidth of a missing column", [&] { g.ColWidth(3); }, err::SubscriptOutOfRange},
      {"RowHeight of a missing row", [&] { g.setRowHeight(-1, 300); }, err::SubscriptOutOfRange},
      {"ColAlignment of a missing column", [&] { g.setColAlignment(5, 1); }, err::SubscriptOutOfRange},
      {"negative width", [&] { g.setColWidth(1, -2); }, err::InvalidPropertyValue},
      {"absurd height", [&] { g.setRowHeight(1, 2'000'000'000); }, err::InvalidPropertyValue},
      {"Rows below FixedRows", [&] { g.setRows(0); }, err::InvalidPropertyValue},
      {"Cols below FixedCols", [&] { g.setCols(0); }, err::InvalidPropertyValue},
      {"negative Rows", [&] { g.setRows(-5); }, err::InvalidPropertyValue},
      {"FixedRows above Rows", [&] { g.setFixedRows(4); }, err::InvalidPropertyValue},
      {"FixedCols negative", [&] { g.setFixedCols(-1); }, err::InvalidPropertyValue},
      {"alignment 10", [&] { g.setColAlignment(1, 10); }, err::InvalidPropertyValue},
      {"cell alignment -1", [&] { g.setCellAlignment(-1); }, err::InvalidPropertyValue},
      {"picture alignment 10", [&] { g.setCellPictureAlignment(10); }, err::InvalidPropertyValue},
      {"GridLines 4", [&] { g.setGridLines(4); }, err::InvalidPropertyValue},
      {"ScrollBars -1", [&] { g.setScrollBars(-1); }, err::InvalidPropertyValue},
      {"Sort 9", [&] { g.setSort(9); }, err::InvalidPropertyValue},
      {"RemoveItem beyond", [&] { g.RemoveItem(3); }, err::SubscriptOutOfRange},
      {"RemoveItem of the header row", [&] { g.RemoveItem(0); }, err::InvalidProcedureCall},
      {"AddItem past the end", [&] { g.AddItem("x", 4); }, err::SubscriptOutOfRange},
      {"more cells than memory allows", [&] { g.setRows(100'000'000); }, err::OutOfMemory},
      {"a grid too wide", [&] { g.setCols(2'000'000'000); }, err::OutOfMemory},
      {"a grid too tall for one column", [&] { g.setRows(2'000'000); }, err::OutOfMemory},
  };
  // After every case the shape, current row, fixed rows, a width and a text must be as set up, so
  // a refused call changed nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf(c.call), c.error) << c.name;
    EXPECT_EQ(g.Rows(), 3) << c.name;
    EXPECT_EQ(g.Cols(), 3) << c.name;
    EXPECT_EQ(g.Row(), 2) << c.name;
    EXPECT_EQ(g.FixedRows(), 1) << c.name;
    EXPECT_EQ(g.ColWidth(1), FlexGridModel::DefaultColWidth) << c.name;
    EXPECT_EQ(g.TextMatrix(0, 2), "0,2") << c.name;
  }
}

TEST(FlexGridErrors, CurrentCellPropertiesRaiseWhenThereIsNoCell) {
  FlexGrid g;
  // FixedRows goes to 0 first, because Rows may not fall below it.
  g.setFixedRows(0);
  g.setRows(0);
  // With no rows there is no current cell, so reading or setting its text, formats or position
  // raises an error.
  EXPECT_EQ(errorOf([&] { g.Text(); }), err::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { g.setCellBackColor(color::Red); }), err::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { g.CellLeft(); }), err::SubscriptOutOfRange);
  g.setRows(1);
  EXPECT_EQ(g.Text(), "");
}

// Segments split at "|", and row headers come after ";". A segment's first non-blank character, if
// it is a marker, sets the alignment (-1 for none). The header is the rest without the marker and
// the blanks around it. Only one leading marker counts, so "^<x" keeps "<x" as text.
TEST(FlexGridFormatString, ParsesAlignmentsHeadersAndRowHeaders) {
  struct Case {
    const char* name;
    const char* format;
    std::vector<int> alignments;
    std::vector<QString> headers;
    std::vector<QString> rowHeaders;
  };
  const std::vector<Case> cases = {
      {"empty", "", {}, {}, {}},
      {"two left columns", "<|<", {1, 1}, {"", ""}, {}},
      {"blank, then centred", " | ^ ", {-1, 4}, {"", ""}, {}},
      {"marker after blanks", "  |  | ^ | ", {-1, -1, 4, -1}, {"", "", "", ""}, {}},
      {"headers with markers", "<Year|^Fit? (y/n)|>Catch", {1, 4, 7}, {"Year", "Fit? (y/n)", "Catch"}, {}},
      {"marker only counts first", "Total > 5|^<x", {-1, 4}, {"Total > 5", "<x"}, {}},
      {"row headers only", ";|North|South", {}, {}, {"", "North", "South"}},
      {"columns and rows", "Area|^Catch;Corner|North", {-1, 4}, {"Area", "Catch"}, {"Corner", "North"}},
  };
  for (const Case& c : cases) {
    const FlexFormatString parsed = parseFlexFormatString(c.format);
    std::vector<int> alignments;
    std::vector<QString> headers;
    for (const auto& col : parsed.columns) {
      alignments.push_back(col.alignment);
      headers.push_back(col.header);
    }
    EXPECT_EQ(alignments, c.alignments) << c.name;
    EXPECT_EQ(headers, c.headers) << c.name;
    EXPECT_EQ(parsed.rowHeaders, c.rowHeaders) << c.name;
  }
}

TEST(FlexGridFormatString, GrowsTheGridWritesHeadersAndLeavesFurtherColumns) {
  FlexGrid g;
  fill(g, 3, 5);
  g.setColAlignment(4, flex::AlignRightTop);
  // Two segments for five columns: column 1 becomes centred and its header blank, while columns 2
  // to 4 keep their texts and column 4 keeps its alignment.
  g.setFormatString(" | ^ ");  // fewer segments than columns
  EXPECT_EQ(g.Cols(), 5);
  EXPECT_EQ(g.ColAlignment(1), flex::AlignCenterCenter);
  EXPECT_EQ(g.ColAlignment(0), flex::AlignGeneral);
  EXPECT_EQ(g.ColAlignment(4), flex::AlignRightTop);
  EXPECT_EQ(g.TextMatrix(0, 1), "");
  EXPECT_EQ(g.TextMatrix(0, 2), "0,2");
  // The string reads back exactly as it was set.
  EXPECT_EQ(g.FormatString(), " | ^ ");

  // Seven column segments and three named row headers grow the grid to 7 by 4. The empty first
  // row-header segment leaves "Survey" in the corner.
  g.setFormatString("<Survey|<Year|>Obs|>Pred|>Resid|>Log|>Std;|S1|S2|S3");
  EXPECT_EQ(g.Cols(), 7);
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(0, 0), "Survey");
  EXPECT_EQ(g.TextMatrix(0, 6), "Std");
  EXPECT_EQ(column(g, 0), (std::vector<QString>{"Survey", "S1", "S2", "S3"}));
  EXPECT_EQ(g.ColAlignment(6), flex::AlignRightCenter);
}

TEST(FlexGridSort, EveryCodeOrdersAMixedColumn) {
  const QStringList data = {"10", "9", "abc", "Abc", "", "2.5", "N/A"};
  struct Case {
    int code;
    QStringList expected;
  };
  // Numeric ascending counts abc, Abc, the blank and N/A as 0, so they come before 2.5 in their
  // input order; descending puts them after 2.5 in that same order. The no-case codes keep abc
  // before Abc because the two tie.
  const std::vector<Case> cases = {
      {flex::SortNone, data},
      {flex::SortGenericAscending, {"2.5", "9", "10", "", "Abc", "N/A", "abc"}},
      {flex::SortGenericDescending, {"abc", "N/A", "Abc", "", "10", "9", "2.5"}},
      {flex::SortNumericAscending, {"abc", "Abc", "", "N/A", "2.5", "9", "10"}},
      {flex::SortNumericDescending, {"10", "9", "2.5", "abc", "Abc", "", "N/A"}},
      {flex::SortStringNoCaseAscending, {"", "10", "2.5", "9", "abc", "Abc", "N/A"}},
      {flex::SortStringNoCaseDescending, {"N/A", "abc", "Abc", "9", "2.5", "10", ""}},
      {flex::SortStringAscending, {"", "10", "2.5", "9", "Abc", "N/A", "abc"}},
      {flex::SortStringDescending, {"abc", "N/A", "Abc", "9", "2.5", "10", ""}},
  };
  for (const Case& c : cases) {
    FlexGrid g;
    g.setRows(static_cast<int>(data.size()) + 1);
    g.setTextMatrix(0, 1, "header");
    for (int i = 0; i < data.size(); ++i) g.setTextMatrix(i + 1, 1, data[i]);
    g.setRow(0);  // the header row in the range is left where it is
    g.setRowSel(g.Rows() - 1);
    // The sort covers rows Row through RowSel, keyed on column 1, the current column.
    g.setSort(c.code);
    QStringList got;
    for (int r = 1; r < g.Rows(); ++r) got << g.TextMatrix(r, 1);
    EXPECT_EQ(got, c.expected) << "sort code " << c.code;
    EXPECT_EQ(g.TextMatrix(0, 1), "header");
  }
}

TEST(FlexGridSort, SortsOnlyTheSelectedRowsByEachKeyColumnInTurnMovingWholeRows) {
  FlexGrid g;
  g.setRows(7);
  g.setCols(4);
  const char* rows[][4] = {{"h", "h", "h", "h"}, {"keep", "b", "2", "x1"}, {"r2", "b", "1", "x2"},
                           {"r3", "a", "9", "x3"}, {"r4", "a", "10", "x4"}, {"r5", "b", "1", "x5"},
                           {"keep", "a", "0", "x6"}};
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 4; ++c) g.setTextMatrix(r, c, rows[r][c]);
  g.setRow(2);
  g.setCol(3);
  g.setCellBackColor(color::Red);  // travels with row 2's data
  g.setRowHeight(2, 0);
  g.setRow(5);
  g.setCol(2);
  g.setRowSel(2);  // rows 2..5, selected upwards
  g.setColSel(1);  // keys: column 1, then column 2
  // Column 1 puts the a rows, r3 and r4, first, and column 2 orders them 9 before 10 as numbers.
  // r2 and r5 tie on b and 1 and keep their order.
  g.setSort(flex::SortGenericAscending);
  // Rows 1 and 6 lie outside the range and stay put; column 3 shows that whole rows moved.
  EXPECT_EQ(column(g, 0), (std::vector<QString>{"h", "keep", "r3", "r4", "r2", "r5", "keep"}));
  EXPECT_EQ(column(g, 3), (std::vector<QString>{"h", "x1", "x3", "x4", "x2", "x5", "x6"}));
  // Row 2's zero height moved with its data to row 4.
  EXPECT_EQ(g.RowHeight(4), 0);
  EXPECT_NE(g.RowHeight(2), 0);
  g.setRow(4);
  g.setCol(3);
  // Its cell colour moved with it as well.
  EXPECT_EQ(g.CellBackColor(), color::Red);
}

TEST(FlexGridBlocks, TheSelectedBlockReadsAsClipboardTextWhicheverWayItWasStretched) {
  FlexGrid g;
  fill(g, 4, 5);
  g.setRow(2);
  g.setCol(3);
  g.setRowSel(1);
  g.setColSel(1);
  // selectedBlock orders the corners whichever way the block was stretched: rows 1 to 2, columns 1
  // to 3.
  const FlexBlock block = selectedBlock(g);
  EXPECT_EQ((std::vector<int>{block.top, block.bottom, block.left, block.right}), (std::vector<int>{1, 2, 1, 3}));
  // Cells are joined by tabs, and each row ends with CRLF, the last row included.
  EXPECT_EQ(blockText(g, block), "1,1\t1,2\t1,3\r\n2,1\t2,2\t2,3\r\n");
  // The block is given as top, bottom, left, right, here the single cell (0,4).
  EXPECT_EQ(blockText(g, {0, 0, 4, 4}), "0,4\r\n");
  // Collapsing puts both far ends back on the current cell.
  collapseSelection(g);
  EXPECT_EQ((std::vector<int>{g.Row(), g.Col(), g.RowSel(), g.ColSel()}), (std::vector<int>{2, 3, 2, 3}));
}
