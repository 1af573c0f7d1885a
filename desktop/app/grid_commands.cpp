/*
 * Runs the result grids' Copy and Select All on the grid held in app.state.ActiveGrid, and maps a
 * Ctrl key code to one of them. Each reads the pointer anew and returns at once when it is null,
 * as it is when no result grid has been used or the last one is gone.
 */
#include "desktop/app/grid_commands.h"

#include "desktop/app/app.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/flexgrid_clipboard.h"
#include "platform/services.h"

namespace shell {

namespace {
constexpr int KeyA = 65;
constexpr int KeyC = 67;
}  // namespace

void CopyGridSelection(App& app) {
  platform::FlexGrid* grid = app.state.ActiveGrid;
  if (!grid) return;
  platform::Services& services = app.services();
  services.setMousePointer(platform::MousePointer::Hourglass);
  platform::copyBlockToClipboard(*grid, platform::selectedBlock(*grid));
  platform::collapseSelection(*grid);
  services.setMousePointer(platform::MousePointer::Default);
}

void SelectAllGridCells(App& app) {
  platform::FlexGrid* grid = app.state.ActiveGrid;
  // A grid made only of fixed rows or columns has no cell to select. Otherwise the selection runs
  // from the first non-fixed cell to the last row and column: with 10 rows, 1 of them fixed, rows
  // 1 to 9 are selected.
  if (!grid || grid->Rows() <= grid->FixedRows() || grid->Cols() <= grid->FixedCols()) return;
  grid->setRow(grid->FixedRows());
  grid->setCol(grid->FixedCols());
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
