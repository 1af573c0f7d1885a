#pragma once

#include <QString>

namespace platform {

class FlexGrid;

// A block of cells, its corners in order (top <= bottom, left <= right).
struct FlexBlock {
  int top, bottom, left, right;
};

// The block between the current cell and the far corner of the selection,
// whichever way the selection was stretched.
FlexBlock selectedBlock(const FlexGrid& grid);

// The grid clipboard text of a block: the cells' texts as shown, a TAB
// between the cells of a row and CR LF after every row, the last one
// included. The grid control's Copy and Cut and the result tables' Edit >
// Copy all carry cells in this form.
QString blockText(const FlexGrid& grid, const FlexBlock& block);

// The clipboard's plain text with its lines ended as the grid clipboard text
// ends them: a line feed that follows no carriage return, as programs on
// this system end a line (a spreadsheet's copied rows among them), becomes
// CR LF. A lone carriage return stays.
QString clipboardText();

// Replaces whatever the clipboard holds with the block's text.
void copyBlockToClipboard(const FlexGrid& grid, const FlexBlock& block);

// Collapses the selection onto the current cell.
void collapseSelection(FlexGrid& grid);

}  // namespace platform
