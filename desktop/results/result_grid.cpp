#include "desktop/results/result_grid.h"

#include "desktop/app/app.h"
#include "desktop/app/grid_commands.h"
#include "platform/control_geometry.h"
#include "platform/flexgrid/flexgrid.h"

namespace results {

namespace {
constexpr int ShiftCtrl = 2;    // the Ctrl bit of a key event's shift state
constexpr int RightButton = 2;  // a mouse event's button code
}  // namespace

platform::FlexGrid* resultGrid(QWidget* parent, const QString& name, int rows, int cols, int fixedCols, int left,
                               int top, int width, int height) {
  using namespace platform;
  auto* grid = placed(new FlexGrid(parent), name, left, top, width, height);
  grid->setRows(rows);
  grid->setCols(cols);
  grid->setFixedRows(1);
  grid->setFixedCols(fixedCols);
  grid->setForeColor(rgb(0, 0, 255));
  grid->setBackColor(color::WindowBackground);
  grid->setForeColorFixed(color::ButtonText);
  grid->setBackColorFixed(color::ButtonFace);
  grid->setForeColorSel(color::ButtonText);
  grid->setBackColorSel(rgb(255, 255, 192));
  // The readers make header rows two or three lines high for long headers.
  grid->setWordWrap(true);
  return grid;
}

void ResultGridKeyDown(shell::App& app, platform::FlexGrid& grid, int keyCode, int shift) {
  if ((shift & ShiftCtrl) == 0) return;
  app.state.ActiveGrid = &grid;
  shell::HandleGridShortcutKey(app, keyCode);
}

void ResultGridMouseDown(shell::App& app, platform::FlexGrid& grid, int button) {
  app.state.ActiveGrid = &grid;
  if (button != RightButton) return;
  app.commands().popUpEditMenu();
}

}  // namespace results
