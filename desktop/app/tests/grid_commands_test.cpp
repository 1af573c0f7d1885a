/*
 * Tests the grid commands that act on the App's active grid. They copy the selected block to the
 * clipboard as TAB-joined cells with CR LF after every row, select every body cell, and map key
 * codes 67 and 65 to those two commands. Each test starts from a fixture grid filled with
 * "row,col" texts and a clipboard holding "before", so an unchanged clipboard shows that a command
 * did nothing. The current cell and the opposite selection corner are set apart, so a block can be
 * selected downwards or upwards.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "desktop/app/app.h"
#include "desktop/app/grid_commands.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/testing/scripted_services.h"

namespace {

// A result grid of 4 x 5 cells, one fixed row and column, each cell holding
// "row,col"; it is the active grid.
class GridCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.setRows(4);
    grid.setCols(5);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 5; ++c) grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
    app.state.ActiveGrid = &grid;
    // A known clipboard text, so a test can tell that no copy was made.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  }
  static QString clipboard() { return QGuiApplication::clipboard()->text(); }
  // Sets the current cell (row, col) and the opposite corner of the selection (rowSel, colSel);
  // the corner may lie above or to the left of the current cell.
  void select(int row, int col, int rowSel, int colSel) {
    grid.setRow(row);
    grid.setCol(col);
    grid.setRowSel(rowSel);
    grid.setColSel(colSel);
  }

  platform::ScriptedServices services;
  shell::App app{services};
  platform::FlexGrid grid;
};

TEST_F(GridCommands, CopyOfOneCellIsItsTextAndALineEnd) {
  select(2, 3, 2, 3);
  shell::CopyGridSelection(app);
  EXPECT_EQ(clipboard(), "2,3\r\n");
  EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
}

TEST_F(GridCommands, CopyOfABlockJoinsCellsByTabAndEndsEveryRow) {
  select(1, 1, 2, 3);
  shell::CopyGridSelection(app);
  // Rows 1 to 2 and columns 1 to 3 give two lines of three cells each.
  EXPECT_EQ(clipboard(), "1,1\t1,2\t1,3\r\n2,1\t2,2\t2,3\r\n");
  EXPECT_EQ(grid.RowSel(), 1);  // the selection collapses onto the current cell
  EXPECT_EQ(grid.ColSel(), 1);
}

TEST_F(GridCommands, ABlockSelectedUpwardsCopiesTheSameAndCollapsesOnTheCurrentCell) {
  select(2, 3, 1, 1);
  shell::CopyGridSelection(app);
  EXPECT_EQ(clipboard(), "1,1\t1,2\t1,3\r\n2,1\t2,2\t2,3\r\n");
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 3);
  EXPECT_EQ(grid.RowSel(), 2);
  EXPECT_EQ(grid.ColSel(), 3);
}

TEST_F(GridCommands, CellTextsAreCopiedAsShown) {
  grid.setTextMatrix(1, 1, QStringLiteral("a \"quoted\" text"));
  grid.setTextMatrix(1, 2, QString());
  select(1, 1, 1, 2);
  shell::CopyGridSelection(app);
  // The empty cell at (1,2) leaves a trailing TAB before the line end, and the quotes pass through
  // unchanged.
  EXPECT_EQ(clipboard(), "a \"quoted\" text\t\r\n");
}

TEST_F(GridCommands, SelectAllTakesEveryCellOutsideTheHeaders) {
  select(2, 2, 2, 2);
  shell::SelectAllGridCells(app);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.RowSel(), 3);
  EXPECT_EQ(grid.ColSel(), 4);
}

TEST_F(GridCommands, SelectAllOnAGridWithoutBodyCellsChangesNothing) {
  // With one row only the header row is left, so there is no body cell to select.
  grid.setRows(1);
  select(0, 1, 0, 2);
  shell::SelectAllGridCells(app);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.ColSel(), 2);
}

TEST_F(GridCommands, CtrlCCopiesCtrlASelectsAllOtherKeysNothing) {
  select(3, 4, 3, 4);
  shell::HandleGridShortcutKey(app, 66);  // B
  EXPECT_EQ(clipboard(), "before");
  shell::HandleGridShortcutKey(app, 67);  // C
  EXPECT_EQ(clipboard(), "3,4\r\n");
  // After A the current cell moves to (1,1) and the selection corner to the last cell (3,4).
  shell::HandleGridShortcutKey(app, 65);  // A
  EXPECT_EQ(grid.RowSel(), 3);
  EXPECT_EQ(grid.ColSel(), 4);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridCommands, WithoutAnActiveGridTheCommandsDoNothing) {
  app.state.ActiveGrid = nullptr;
  shell::HandleGridShortcutKey(app, 67);
  shell::HandleGridShortcutKey(app, 65);
  EXPECT_EQ(clipboard(), "before");
}

}  // namespace
