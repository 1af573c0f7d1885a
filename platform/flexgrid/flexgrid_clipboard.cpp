/*
 * Carries grid cells to and from the clipboard as text: selectedBlock orders the selection's
 * corners, blockText joins the block's texts, and clipboardText brings incoming line ends to CR
 * LF.
 */
#include "platform/flexgrid/flexgrid_clipboard.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/flexgrid/flexgrid.h"

namespace platform {

FlexBlock selectedBlock(const FlexGrid& grid) {
  // Row may lie below RowSel: Row 5 and RowSel 2 give top 2 and bottom 5.
  return {std::min(grid.Row(), grid.RowSel()), std::max(grid.Row(), grid.RowSel()), std::min(grid.Col(), grid.ColSel()),
          std::max(grid.Col(), grid.ColSel())};
}

QString blockText(const FlexGrid& grid, const FlexBlock& block) {
  QString text;
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int col = block.left; col <= block.right; ++col) {
      if (col > block.left) text += u'\t';
      text += grid.TextMatrix(row, col);
    }
    text += QStringLiteral("\r\n");
  }
  return text;
}

QString clipboardText() {
  const QString text = QGuiApplication::clipboard()->text();
  QString lines;
  lines.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Only an LF with no CR before it gains one: "a\nb" becomes "a\r\nb", while "a\r\nb" stays as
    // it is.
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) lines += u'\r';
    lines += text[i];
  }
  return lines;
}

void copyBlockToClipboard(const FlexGrid& grid, const FlexBlock& block) {
  const QString text = blockText(grid, block);
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

void collapseSelection(FlexGrid& grid) {
  // Setting RowSel and ColSel stretches the block back onto Row and Col without moving the current
  // cell.
  grid.setRowSel(grid.Row());
  grid.setColSel(grid.Col());
}

}  // namespace platform
