#pragma once

namespace shell {

class App;

// The Edit commands of the result grids, acting on app.state.ActiveGrid (the
// result grid the user pressed a Ctrl key or a mouse button in last). With
// no grid there they do nothing.

// Puts the selected block on the clipboard as the grid clipboard text: the
// cells of a row joined by TAB, every row (the last one too) ended by CR LF,
// texts as shown; then collapses the selection onto the current cell.
void CopyGridSelection(App& app);

// Selects every cell outside the fixed rows and columns, the top-left one
// current. A grid without such a cell keeps its selection.
void SelectAllGridCells(App& app);

// Ctrl+key on a result grid: C copies, A selects all, any other key nothing.
void HandleGridShortcutKey(App& app, int keyCode);

}  // namespace shell
