/*
 * Keeps the cells as a vector of rows, each holding cols_ cells, with parallel vectors of row
 * heights, column widths and column alignments. The methods that take indices, counts or codes
 * check them first and raise before changing anything. setRows, setCols, setSelection and
 * removeRow end by clamping the selection into the grid. Inserting, removing and sorting rows move
 * whole row vectors together with their heights, so rowHeights_ stays as long as cells_.
 */
#include "platform/flexgrid/flexgrid_model.h"

#include <algorithm>

#include "platform/flexgrid/flexgrid_codes.h"
#include "platform/runtime_error.h"

namespace platform {

// The fixed counts start at 1 from their member initialisers, so both counts of 2 pass the checks.
FlexGridModel::FlexGridModel() {
  // A new grid: two rows and two columns, the first of each fixed.
  setCols(2);
  setRows(2);
  // Set after both resizes; (1, 1) is the first body cell.
  selection_ = {1, 1, 1, 1};
}

void FlexGridModel::checkRow(int row) const {
  if (row < 0 || row >= rows()) raiseError(err::SubscriptOutOfRange);
}

void FlexGridModel::checkCol(int col) const {
  if (col < 0 || col >= cols_) raiseError(err::SubscriptOutOfRange);
}

void FlexGridModel::checkAlignment(int code) {
  if (code < flex::AlignLeftTop || code > flex::AlignGeneral) raiseError(err::InvalidPropertyValue);
}

// Example: 1,000,000 rows by 3 columns counts 5,000,000 and fits, while 4 columns counts 6,000,000
// and is refused. The 2LL makes the product 64-bit, so it cannot overflow int.
bool FlexGridModel::shapeFits(int rows, int cols) {
  // Each row carries some bookkeeping of its own, so a tall thin grid counts
  // a little more than its cells.
  // Column sizes are kept even while there are no rows, hence at least one.
  return std::max(rows, 1) * (cols + 2LL) <= MaxCells;
}

void FlexGridModel::checkShape(int rows, int cols) {
  if (!shapeFits(rows, cols)) raiseError(err::OutOfMemory);
}

// A count below the fixed rows is refused before the size check.
void FlexGridModel::checkRowCount(int n) const {
  if (n < fixedRows_) raiseError(err::InvalidPropertyValue);
  checkShape(n, cols_);
}

void FlexGridModel::checkColCount(int n) const {
  if (n < fixedCols_) raiseError(err::InvalidPropertyValue);
  checkShape(rows(), n);
}

void FlexGridModel::setRows(int n) {
  // Checked before any vector changes, so a refused count leaves the grid as it was.
  checkRowCount(n);
  const auto size = static_cast<size_t>(n);
  const size_t old = cells_.size();
  cells_.resize(size);
  // Only the rows the resize adds need widening, since kept rows already have cols_ cells; the new
  // rows get DefaultSize heights.
  for (size_t r = old; r < size; ++r) cells_[r].resize(static_cast<size_t>(cols_));
  rowHeights_.resize(size, DefaultSize);
  clampSelection();
}

void FlexGridModel::setCols(int n) {
  checkColCount(n);
  // cols_ is stored first because clampSelection reads it.
  cols_ = n;
  for (auto& row : cells_) row.resize(static_cast<size_t>(n));
  colWidths_.resize(static_cast<size_t>(n), DefaultSize);
  colAlignments_.resize(static_cast<size_t>(n), flex::AlignGeneral);
  clampSelection();
}

void FlexGridModel::setFixedRows(int n) {
  // n may equal rows(), leaving no body rows; navigate and onMousePress then do nothing.
  if (n < 0 || n > rows()) raiseError(err::InvalidPropertyValue);
  fixedRows_ = n;
}

void FlexGridModel::setFixedCols(int n) {
  if (n < 0 || n > cols_) raiseError(err::InvalidPropertyValue);
  fixedCols_ = n;
}

const QString& FlexGridModel::text(int row, int col) const {
  checkCell(row, col);
  return cell(row, col).text;
}

void FlexGridModel::setText(int row, int col, const QString& text) {
  checkCell(row, col);
  cell(row, col).text = text;
}

const FlexCellFormat* FlexGridModel::format(int row, int col) const {
  checkCell(row, col);
  return cell(row, col).format.get();
}

FlexCellFormat& FlexGridModel::formatForWrite(int row, int col) {
  checkCell(row, col);
  auto& f = cell(row, col).format;
  // The format is created on first write, so format() returns null until then.
  if (!f) f = std::make_unique<FlexCellFormat>();
  return *f;
}

int FlexGridModel::colWidth(int col) const {
  checkCol(col);
  return colWidths_[static_cast<size_t>(col)];
}

int FlexGridModel::rowHeight(int row) const {
  checkRow(row);
  return rowHeights_[static_cast<size_t>(row)];
}

void FlexGridModel::setColWidth(int col, int twips) {
  checkCol(col);
  // DefaultSize (-1) resets to the default; any other value must be 0..MaxSize twips.
  if (twips < DefaultSize || twips > MaxSize) raiseError(err::InvalidPropertyValue);
  colWidths_[static_cast<size_t>(col)] = twips;
}

void FlexGridModel::setRowHeight(int row, int twips) {
  checkRow(row);
  if (twips < DefaultSize || twips > MaxSize) raiseError(err::InvalidPropertyValue);
  rowHeights_[static_cast<size_t>(row)] = twips;
}

int FlexGridModel::colAlignment(int col) const {
  checkCol(col);
  return colAlignments_[static_cast<size_t>(col)];
}

void FlexGridModel::setColAlignment(int col, int code) {
  checkCol(col);
  checkAlignment(code);
  colAlignments_[static_cast<size_t>(col)] = code;
}

void FlexGridModel::setSelection(const FlexSelection& s) {
  // Corners outside the grid are pulled to the nearest edge rather than refused: with 5 rows, row
  // 9 becomes 4.
  selection_ = s;
  clampSelection();
}

void FlexGridModel::clampSelection() {
  // A count of 0 clamps to 0, so with no rows every row index becomes 0 even though no row 0
  // exists.
  const auto clamp = [](int v, int count) { return std::clamp(v, 0, count > 0 ? count - 1 : 0); };
  selection_.row = clamp(selection_.row, rows());
  selection_.rowSel = clamp(selection_.rowSel, rows());
  selection_.col = clamp(selection_.col, cols_);
  selection_.colSel = clamp(selection_.colSel, cols_);
}

void FlexGridModel::insertRow(int index, const QStringList& texts) {
  // index == rows() appends. Texts past the last column are dropped and missing ones leave empty
  // cells; the selection keeps its indices even though the rows below have shifted.
  if (index < 0 || index > rows()) raiseError(err::SubscriptOutOfRange);
  checkShape(rows() + 1, cols_);
  std::vector<FlexCell> row(static_cast<size_t>(cols_));
  for (int c = 0; c < cols_ && c < texts.size(); ++c) row[static_cast<size_t>(c)].text = texts[c];
  cells_.insert(cells_.begin() + index, std::move(row));
  rowHeights_.insert(rowHeights_.begin() + index, DefaultSize);
}

void FlexGridModel::removeRow(int index) {
  checkRow(index);
  // The header rows are part of the grid's frame, not items.
  if (index < fixedRows_) raiseError(err::InvalidProcedureCall);
  cells_.erase(cells_.begin() + index);
  rowHeights_.erase(rowHeights_.begin() + index);
  // A selection on a removed last row moves onto the new last row.
  clampSelection();
}

void FlexGridModel::clearCells() {
  for (auto& row : cells_) {
    for (auto& c : row) {
      c.text.clear();
      // Resetting the pointer returns the cell to the null format that format() reports as none.
      c.format.reset();
    }
  }
}

void FlexGridModel::sortRows(int top, int bottom, int left, int right, int code) {
  // The code is checked before the corners, and both corners must be cells; SortNone or a one-row
  // range returns with nothing moved.
  if (code < flex::SortNone || code > flex::SortStringDescending) raiseError(err::InvalidPropertyValue);
  checkCell(top, left);
  checkCell(bottom, right);
  if (code == flex::SortNone || top >= bottom) return;

  // Sort an index permutation, then move whole rows (cells and heights) by it.
  std::vector<int> order(static_cast<size_t>(bottom - top + 1));
  for (size_t i = 0; i < order.size(); ++i) order[i] = top + static_cast<int>(i);
  // Columns are compared left to right, and the first column where one text orders before the
  // other decides; rows equal in every key column keep their order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (int c = left; c <= right; ++c) {
      const QString& ta = cell(a, c).text;
      const QString& tb = cell(b, c).text;
      if (flexSortLess(ta, tb, code)) return true;
      if (flexSortLess(tb, ta, code)) return false;
    }
    return false;
  });
  // Rows are moved out in sorted order and then back into top..bottom, because moving in place
  // would overwrite rows not yet read. Example: with top 1 and order {3, 1, 2}, old row 3 goes to
  // row 1, old 1 to row 2 and old 2 to row 3; columns outside left..right move with their row.
  std::vector<std::vector<FlexCell>> moved;
  std::vector<int> heights;
  moved.reserve(order.size());
  heights.reserve(order.size());
  for (int r : order) {
    moved.push_back(std::move(cells_[static_cast<size_t>(r)]));
    heights.push_back(rowHeights_[static_cast<size_t>(r)]);
  }
  for (size_t i = 0; i < order.size(); ++i) {
    cells_[static_cast<size_t>(top) + i] = std::move(moved[i]);
    rowHeights_[static_cast<size_t>(top) + i] = heights[i];
  }
}

}  // namespace platform
