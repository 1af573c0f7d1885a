#pragma once

#include <memory>
#include <vector>

#include <QPixmap>
#include <QString>
#include <QStringList>

#include "platform/olecolor.h"

namespace platform {

// What a cell carries beyond its text. Most cells have none, so the model
// keeps it behind a pointer that stays empty until something is set.
struct FlexCellFormat {
  OleColor backColor = 0;    // 0: the grid's colour for this kind of cell
  OleColor foreColor = 0;    // 0: likewise
  int alignment = -1;        // -1: the column's alignment
  QPixmap picture;           // null: no picture
  int pictureAlignment = 0;  // 0-8 like alignment, 9 stretch
};

struct FlexCell {
  QString text;
  std::unique_ptr<FlexCellFormat> format;
};

// The current cell (Row, Col) and the far corner of the selected block
// (RowSel, ColSel). The block is every cell between the two corners.
struct FlexSelection {
  int row = 1;
  int col = 1;
  int rowSel = 1;
  int colSel = 1;

  int top() const { return row < rowSel ? row : rowSel; }
  int bottom() const { return row < rowSel ? rowSel : row; }
  int left() const { return col < colSel ? col : colSel; }
  int right() const { return col < colSel ? colSel : col; }
  bool operator==(const FlexSelection&) const = default;
};

// The grid's content: cell texts and formats, row heights and column widths
// in twips, column alignments, the fixed counts and the selection. It knows
// nothing of painting, scrolling or events; the widget raises those around
// its changes. Every index is checked: a row or column outside the grid
// raises "Subscript out of range", a bad count or code "Invalid property value".
class FlexGridModel {
 public:
  static constexpr int DefaultColWidth = 960;       // twips
  static constexpr int DefaultSize = -1;            // a row or column without its own size
  static constexpr int MaxSize = 1'000'000;         // twips: widest column, tallest row
  static constexpr long long MaxCells = 5'000'000;  // Rows x (Cols + 2)
  // Whether a grid of `rows` by `cols` stays within MaxCells; a larger one
  // is refused with "Out of memory".
  static bool shapeFits(int rows, int cols);

  FlexGridModel();

  int rows() const { return static_cast<int>(cells_.size()); }
  int cols() const { return cols_; }
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  // Growing adds empty cells; shrinking drops what falls outside. The
  // selection is clamped into the new grid; the caller raises the events.
  void setRows(int n);
  void setCols(int n);
  void setFixedRows(int n);
  void setFixedCols(int n);

  const QString& text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  // Null when the cell has no format of its own.
  const FlexCellFormat* format(int row, int col) const;
  FlexCellFormat& formatForWrite(int row, int col);

  // DefaultSize when never set (or set back to it).
  int colWidth(int col) const;
  int rowHeight(int row) const;
  void setColWidth(int col, int twips);
  void setRowHeight(int row, int twips);

  int colAlignment(int col) const;
  void setColAlignment(int col, int code);

  const FlexSelection& selection() const { return selection_; }
  void setSelection(const FlexSelection& s);

  // A row at `index` (0..rows), its cells taken from `texts` left to right.
  void insertRow(int index, const QStringList& texts);
  // Removes a non-fixed row.
  void removeRow(int index);
  // Every cell's text, colours, alignment and picture; sizes, column
  // alignments and counts stay.
  void clearCells();
  // Stable sort of rows top..bottom, keyed by columns left..right in turn.
  // Whole rows move, with their formats and heights.
  void sortRows(int top, int bottom, int left, int right, int code);

  // Refuse a count before anything changes.
  void checkRowCount(int n) const;
  void checkColCount(int n) const;
  void checkRow(int row) const;
  void checkCol(int col) const;
  void checkCell(int row, int col) const { checkRow(row); checkCol(col); }
  static void checkAlignment(int code);

 private:
  static void checkShape(int rows, int cols);
  FlexCell& cell(int row, int col) { return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  const FlexCell& cell(int row, int col) const { return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  void clampSelection();

  std::vector<std::vector<FlexCell>> cells_;  // row-major: rows move as a whole
  int cols_ = 0;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  std::vector<int> rowHeights_;
  std::vector<int> colWidths_;
  std::vector<int> colAlignments_;
  FlexSelection selection_;
};

// Ordering of two cell texts under one of the sort codes: true when `a`
// belongs before `b`. Codes 1-8 only.
bool flexSortLess(const QString& a, const QString& b, int code);

}  // namespace platform
