// Where rows and columns lie, and which cell is under a point.
#include <gtest/gtest.h>

#include "platform/flexgrid/flexgrid_geometry.h"
#include "platform/flexgrid/flexgrid_model.h"

using namespace platform;

namespace {

// Columns 40, 60, hidden, 80, 50, 60 pixels; ten rows of 20 pixels with
// row 3 hidden; one fixed row and column.
FlexGridGeometry sampleGeometry() {
  // At 15 twips per pixel these widths give 40, 60, 0, 80, 50 and 60 pixels; a row height of 0
  // hides row 3.
  FlexGridModel m;
  m.setCols(6);
  m.setRows(10);
  const int widths[] = {600, 900, 0, 1200, 750, 900};
  for (int c = 0; c < 6; ++c) m.setColWidth(c, widths[c]);
  m.setRowHeight(3, 0);
  FlexGridGeometry g;
  g.rebuild(m, 300);
  return g;
}

}  // namespace

// In the unscrolled grid, column 0 covers x 0..39, column 1 covers 40..99, hidden column 2 covers
// nothing and column 3 covers 100..179. With hidden row 3, y 60 falls in row 4. A point outside
// every cell gives -1.
TEST(FlexGridGeometry, HitTestingSkipsHiddenCellsAndFollowsTheScrolledView) {
  const FlexGridGeometry g = sampleGeometry();
  struct Case {
    const char* name;
    int topRow, leftCol;
    int x, y;
    int row, col;
  };
  const std::vector<Case> cases = {
      {"corner cell", 1, 1, 5, 5, 0, 0},
      {"first body cell", 1, 1, 45, 25, 1, 1},
      {"last pixel of a cell", 1, 1, 99, 39, 1, 1},
      {"hidden column skipped", 1, 1, 100, 25, 1, 3},
      {"hidden row skipped", 1, 1, 45, 60, 4, 1},
      {"past the last column", 1, 1, 290, 25, 1, -1},
      {"past the last row", 1, 1, 45, 180, -1, 1},
      {"left of the grid", 1, 1, -1, -1, -1, -1},
      {"scrolled (5,1): first row under the header", 5, 1, 45, 20, 5, 1},
      {"scrolled (5,1): header row stays", 5, 1, 45, 10, 0, 1},
      {"scrolled (5,1): label column stays", 5, 1, 10, 30, 5, 0},
      {"scrolled (1,4): column 4 next to the labels", 1, 4, 45, 25, 1, 4},
      {"scrolled (1,4): next column", 1, 4, 90, 25, 1, 5},
      {"scrolled (1,4): past the end", 1, 4, 150, 25, 1, -1},
      {"scrolled (9,5): last cell", 9, 5, 99, 39, 9, 5},
      {"scrolled (9,5): below it", 9, 5, 99, 40, -1, 5},
  };
  for (const Case& c : cases) {
    // Rows and columns are found independently. Scrolled body cells start right after the fixed
    // ones, so with leftCol 4, column 4 begins at x 40.
    EXPECT_EQ(g.rowAt(c.y, c.topRow), c.row) << c.name;
    EXPECT_EQ(g.colAt(c.x, c.leftCol), c.col) << c.name;
  }
}

TEST(FlexGridGeometry, CellRectanglesAgreeWithHitTesting) {
  const FlexGridGeometry g = sampleGeometry();
  // For cell (4,3): x = 40 + 60 + 0 = 100, y = 20 + 20 + 20 + 0 = 60, width 80.
  EXPECT_EQ(g.cellRect(0, 0, 1, 1), QRect(0, 0, 40, 20));
  EXPECT_EQ(g.cellRect(4, 3, 1, 1), QRect(100, 60, 80, 20));
  EXPECT_EQ(g.cellRect(2, 2, 1, 1).width(), 0);
  // Scrolled to (5,4), that cell sits right after the fixed row and column.
  EXPECT_EQ(g.cellRect(5, 4, 5, 4), QRect(40, 20, 50, 20));
  // A row scrolled out lies above the first scrollable row.
  EXPECT_LT(g.cellRect(2, 1, 5, 1).top(), g.fixedHeight());
  // For several scroll positions, each visible row's top and bottom pixels must hit-test back to
  // that row. Zero-height rows are skipped because they have no pixel.
  for (int top : {1, 4, 7}) {
    for (int r = top; r < g.rows(); ++r) {
      if (g.rowHeight(r) == 0) continue;
      const QRect rect = g.cellRect(r, 4, top, 1);
      EXPECT_EQ(g.rowAt(rect.top(), top), r);
      EXPECT_EQ(g.rowAt(rect.bottom(), top), r);
      EXPECT_EQ(g.colAt(rect.left(), 1), 4);
    }
  }
}

TEST(FlexGridGeometry, ScrollingStopsWhenTheLastRowIsInView) {
  const FlexGridGeometry g = sampleGeometry();
  // 8 visible body rows of 20 pixels under a 20-pixel header.
  EXPECT_EQ(g.maxTopRow(200), 1);  // everything fits
  EXPECT_EQ(g.maxTopRow(100), 6);  // rows 6..9 fill 80 pixels
  // At 90 pixels, 70 are left for the body: rows 7 to 9 take 60, and adding row 6 would need 80.
  EXPECT_EQ(g.maxTopRow(90), 7);
  EXPECT_EQ(g.maxTopRow(10), 9);   // not even the header fits: the last row
  // 150 less the 40-pixel label column leaves 110, exactly the width of columns 4 and 5.
  EXPECT_EQ(g.maxLeftCol(150), 4);
  EXPECT_EQ(g.fullRowsFrom(1, 100), 5);  // rows 1, 2, hidden 3, 4, 5
  // One pixel less, and row 5 no longer fits fully.
  EXPECT_EQ(g.fullRowsFrom(1, 99), 4);
  EXPECT_EQ(g.topRowShowing(8, 1, 100), 5);  // row 8 at the bottom
  EXPECT_EQ(g.topRowShowing(2, 5, 100), 2);  // scrolls up to row 2
  EXPECT_EQ(g.topRowShowing(0, 5, 100), 5);  // header rows need no scrolling
  EXPECT_EQ(g.leftColShowing(5, 1, 150), 4);
}

// Each change goes through updateRow or updateCol and is compared with a fresh rebuild at every
// edge, the end edge included. The changes hide a row, widen one, reset one to the default, and
// set one below a pixel.
TEST(FlexGridGeometry, OneChangedSizeMovesOnlyWhatFollowsAsAFullLayoutWould) {
  FlexGridModel m;
  m.setCols(5);
  m.setRows(6);
  FlexGridGeometry step;
  step.rebuild(m, 300);
  const std::vector<std::pair<int, int>> rowChanges = {{3, 0}, {1, 1200}, {5, FlexGridModel::DefaultSize}, {0, 7}};
  for (auto [row, twips] : rowChanges) {
    m.setRowHeight(row, twips);
    step.updateRow(m, row, 300);
    // The same step changes a column width, to 0 on the last pass.
    m.setColWidth(row % 5, twips == 7 ? 0 : 450);
    step.updateCol(m, row % 5);
    FlexGridGeometry full;
    full.rebuild(m, 300);
    for (int r = 0; r <= m.rows(); ++r) EXPECT_EQ(step.rowTop(r), full.rowTop(r)) << "row " << r;
    for (int c = 0; c <= m.cols(); ++c) EXPECT_EQ(step.colLeft(c), full.colLeft(c)) << "col " << c;
  }
}
