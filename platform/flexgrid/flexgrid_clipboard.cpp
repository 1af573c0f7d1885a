#include "platform/flexgrid/flexgrid_clipboard.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/flexgrid/flexgrid.h"

namespace platform {

FlexBlock selectedBlock(const FlexGrid& grid) {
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

void copyBlockToClipboard(const FlexGrid& grid, const FlexBlock& block) {
  const QString text = blockText(grid, block);
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

void collapseSelection(FlexGrid& grid) {
  grid.setRowSel(grid.Row());
  grid.setColSel(grid.Col());
}

}  // namespace platform
