#pragma once

#include <QString>

class QWidget;

namespace platform {
class FlexGrid;
}

namespace shell {
class App;
}

namespace results {

// A result table as the result windows create it: a read-only grid of text
// cells with `rows` x `cols` cells and one fixed row, `fixedCols` fixed
// columns, blue text on the window colour, headers in the button colours
// and the selection in button text on light yellow; texts wrap within their
// cells (the readers make header rows high enough for two or three lines
// where headers are long). The readers size it at
// run time; they never change its fixed rows and columns.
platform::FlexGrid* resultGrid(QWidget* parent, const QString& name, int rows, int cols, int fixedCols, int left,
                               int top, int width, int height);

// What every result grid does with a key: with Ctrl held (alone or with
// Shift or Alt) the grid becomes the active grid and the key goes to the
// shortcut keys of the Edit commands (Ctrl+C copies, Ctrl+A selects all);
// without Ctrl nothing.
void ResultGridKeyDown(shell::App& app, platform::FlexGrid& grid, int keyCode, int shift);

// A mouse button pressed on a result grid makes it the active grid; the
// right button opens the main window's hidden Edit menu at the pointer.
void ResultGridMouseDown(shell::App& app, platform::FlexGrid& grid, int button);

}  // namespace results
