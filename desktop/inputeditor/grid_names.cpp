/*
 * Turns an EditorGrid into its window's grid control. gridOf reaches the window through app.get,
 * while reshapedGridOf looks up the parameter window with find, so nothing builds it.
 */
#include "desktop/inputeditor/grid_names.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"

namespace inputeditor {

cellworks::CellSheet& gridOf(shell::App& app, EditorGrid grid) {
  if (grid.window == EditorGrid::Window::Parameters) return app.get<FrmPin>().CellSheet1(grid.index);
  return app.get<FrmInput>().CellSheet(grid.index);
}

cellworks::CellSheet* reshapedGridOf(shell::App& app, EditorGrid grid) {
  if (grid.window == EditorGrid::Window::Parameters) {
    FrmPin* pin = app.find<FrmPin>();
    return pin ? &pin->CellSheet1(grid.index) : nullptr;
  }
  return &gridOf(app, grid);
}

}  // namespace inputeditor
