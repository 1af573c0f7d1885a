/*
 * Copies and selects the cells of whichever flex grid the case state marks as active, and routes a
 * key code to one of these two actions. Each of them returns at once while no grid is active.
 * Copying turns the selected block into tab-separated rows ended by CR LF, puts that text on the
 * clipboard and then collapses the selection to the current cell.
 */
#include "desktop/shell/grid_commands.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>

#include "desktop/shell/app.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/services.h"

namespace shell {

namespace {
// These are the codes of the letters A and C that HandleGridShortcutKey compares against.
constexpr int KeyA = 65;
constexpr int KeyC = 67;
}  // namespace

void CopyGridSelection(App& app) {
  platform::FlexGrid* grid = app.state.ActiveGrid;
  if (!grid) return;
  platform::Services& services = app.services();
  services.setMousePointer(platform::MousePointer::Hourglass);
  // Either the current cell or the selection's end may be the larger, so min and max give the
  // block's corners. With Row 5 and RowSel 2, rows 2 to 5 are copied.
  const int firstRow = std::min(grid->Row(), grid->RowSel());
  const int lastRow = std::max(grid->Row(), grid->RowSel());
  const int firstCol = std::min(grid->Col(), grid->ColSel());
  const int lastCol = std::max(grid->Col(), grid->ColSel());
  QString text;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstCol; col <= lastCol; ++col) {
      // A tab goes only between cells, so a row of cells a, b and c gives "a\tb\tc\r\n".
      if (col > firstCol) text += u'\t';
      text += grid->TextMatrix(row, col);
    }
    text += QStringLiteral("\r\n");
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
  // After the copy the selection shrinks back to the current cell.
  grid->setRowSel(grid->Row());
  grid->setColSel(grid->Col());
  services.setMousePointer(platform::MousePointer::Default);
}

void SelectAllGridCells(App& app) {
  platform::FlexGrid* grid = app.state.ActiveGrid;
  // Nothing is selected when the grid has no rows or no columns beyond its fixed ones, since the
  // selection would otherwise start past the last cell.
  if (!grid || grid->Rows() <= grid->FixedRows() || grid->Cols() <= grid->FixedCols()) return;
  grid->setRow(grid->FixedRows());
  grid->setCol(grid->FixedCols());
  // The selection runs from the first non-fixed cell to the last row and column.
  grid->setRowSel(grid->Rows() - 1);
  grid->setColSel(grid->Cols() - 1);
}

void HandleGridShortcutKey(App& app, int keyCode) {
  if (keyCode == KeyC) {
    CopyGridSelection(app);
  } else if (keyCode == KeyA) {
    SelectAllGridCells(app);
  }
}

}  // namespace shell
