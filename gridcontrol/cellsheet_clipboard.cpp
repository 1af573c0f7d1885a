// The block commands on the grid's selection (copy, cut, delete, paste,
// fill down and right, select all) and the edit pop-up menu that offers
// them. Cells travel through the clipboard as plain text: a TAB between the
// cells of a row, CR LF after every row, the last one included.
//
// The commands read and write cell texts only: no picture, colour or
// alignment changes, no event, and an open editor is neither committed nor
// dropped.
#include <QAction>
#include <QMenu>

#include "gridcontrol/cellsheet.h"

#include "platform/handler_guard.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/flexgrid_clipboard.h"

namespace cellworks {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The commands write body cells only: on a grid of headers alone (a series
// without rows) the current cell is a header, and it keeps its text.
void setBodyText(platform::FlexGrid& grid, int row, int col, const QString& text) {
  if (row >= grid.FixedRows() && col >= grid.FixedCols()) grid.setTextMatrix(row, col, text);
}

}  // namespace

CellSheet::Block CellSheet::GetSelectionBounds() const { return platform::selectedBlock(*MSFlexGrid1); }

void CellSheet::CollapseSelection() { platform::collapseSelection(*MSFlexGrid1); }

void CellSheet::CopySelectionToClipboard(const Block& block) const {
  platform::copyBlockToClipboard(*MSFlexGrid1, block);
}

void CellSheet::ClearSelectionCells(const Block& block) {
  for (int r = block.top; r <= block.bottom; ++r)
    for (int c = block.left; c <= block.right; ++c) setBodyText(*MSFlexGrid1, r, c, QString());
}

void CellSheet::PasteFromClipboard() {
  // From the current cell (the anchor of the block), clipped at the grid's
  // last row and column: a paste never grows the grid. A line with fewer
  // cells than the row has left leaves the cells after it alone.
  QString text = platform::clipboardText();
  if (!text.endsWith(CrLf)) text += CrLf;
  QStringList lines = text.split(CrLf);
  lines.removeLast();  // what follows the final CR LF
  int r = Row();
  for (const QString& line : lines) {
    if (r >= Rows()) break;
    int c = Col();
    for (const QString& cell : line.split(QLatin1Char('\t'))) {
      if (c >= Cols()) break;
      setBodyText(*MSFlexGrid1, r, c, cell);
      ++c;
    }
    ++r;
  }
}

void CellSheet::CopyCells() {
  CopySelectionToClipboard(GetSelectionBounds());
  CollapseSelection();
}

void CellSheet::CutCells() {
  const Block block = GetSelectionBounds();
  CopySelectionToClipboard(block);
  ClearSelectionCells(block);
  CollapseSelection();
}

void CellSheet::DeleteCells() {
  ClearSelectionCells(GetSelectionBounds());
  CollapseSelection();
}

void CellSheet::PasteCells() {
  PasteFromClipboard();
  CollapseSelection();
}

void CellSheet::fillFromAnchor(bool down) {
  Block block = GetSelectionBounds();
  // The anchor row's cells go into every row of the block (the anchor
  // column's into every column); a block one row deep (one column wide)
  // reaches down to the last row (right to the last column).
  const int anchor = down ? Row() : Col();
  const int first = down ? block.left : block.top;
  const int last = down ? block.right : block.bottom;
  QStringList texts;
  for (int i = first; i <= last; ++i)
    texts << (down ? MSFlexGrid1->TextMatrix(anchor, i) : MSFlexGrid1->TextMatrix(i, anchor));
  if (down && block.top == block.bottom) block.bottom = Rows() - 1;
  if (!down && block.left == block.right) block.right = Cols() - 1;
  for (int r = block.top; r <= block.bottom; ++r)
    for (int c = block.left; c <= block.right; ++c) setBodyText(*MSFlexGrid1, r, c, texts[(down ? c : r) - first]);
  CollapseSelection();
}

void CellSheet::FillDown() { fillFromAnchor(true); }

void CellSheet::FillRight() { fillFromAnchor(false); }

void CellSheet::SelectAll() {
  // A grid of headers alone (a series without rows) has no body to select.
  if (Rows() <= FixedRows() || Cols() <= FixedCols()) return;
  MSFlexGrid1->setRow(FixedRows());
  MSFlexGrid1->setCol(FixedCols());
  MSFlexGrid1->setRowSel(Rows() - 1);
  MSFlexGrid1->setColSel(Cols() - 1);
}

void CellSheet::buildEditMenu() {
  mnuEdit = new QMenu(QStringLiteral("Edit"), this);
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  // Its items are made when it first opens: a window holds many grids,
  // and most never show the menu.
  connect(mnuEdit, &QMenu::aboutToShow, this, [this] {
    if (mnuEdit->isEmpty()) addEditMenuItems();
  });
}

void CellSheet::addEditMenuItems() {
  // The text after a TAB is the shortcut label the menu shows; the keys
  // themselves are the grid's (MSFlexGrid1_KeyDown).
  const auto item = [this](const char* name, const QString& caption, void (CellSheet::*command)()) {
    QAction* action = mnuEdit->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (command) connect(action, &QAction::triggered, this, [this, command] { platform::guarded([=, this] { (this->*command)(); }); });
    else action->setEnabled(false);
    return action;
  };
  item("mnuUndo", QStringLiteral("Undo\tCtrl+Z"), nullptr);
  mnuEdit->addSeparator()->setObjectName(QStringLiteral("mnuSpace1"));
  item("mnuCut", QStringLiteral("Cut\tCtrl+X"), &CellSheet::CutCells);
  item("mnuCopy", QStringLiteral("Copy\tCtrl+C"), &CellSheet::CopyCells);
  item("mnuPaste", QStringLiteral("Paste\tCtrl+V"), &CellSheet::PasteCells);
  item("mnuDelete", QStringLiteral("Delete\tDel"), &CellSheet::DeleteCells);
  mnuEdit->addSeparator()->setObjectName(QStringLiteral("mnuSpace2"));
  item("mnuFillDown", QStringLiteral("Fill Down"), &CellSheet::FillDown);
  item("mnuFillRight", QStringLiteral("Fill Right"), &CellSheet::FillRight);
  mnuEdit->addSeparator()->setObjectName(QStringLiteral("mnuSpace3"));
  item("mnuAll", QStringLiteral("Select All\tCtrl+A"), &CellSheet::SelectAll);
}

}  // namespace cellworks
