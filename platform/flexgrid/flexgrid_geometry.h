#pragma once

#include <vector>

#include <QRect>

namespace platform {

class FlexGridModel;

// Where every row and column of a grid lies, in pixels, computed once from
// the model's twips and shared by painting, hit-testing and the cell
// rectangles. Two coordinate systems appear:
// - content coordinates: the whole grid laid out from its top-left corner,
//   nothing scrolled;
// - viewport coordinates: the fixed rows (columns) at the top (left), then
//   the scrollable rows (columns) from TopRow (LeftCol) on.
// A row or column of size 0 occupies no pixels: it is never hit and never
// painted.
class FlexGridGeometry {
 public:
  // Rows without a height of their own take `defaultRowHeight` twips.
  void rebuild(const FlexGridModel& model, int defaultRowHeight);
  // One row's height (column's width) changed in the model: only the edges
  // after it move.
  void updateRow(const FlexGridModel& model, int row, int defaultRowHeight);
  void updateCol(const FlexGridModel& model, int col);

  int rows() const { return static_cast<int>(rowTops_.size()) - 1; }
  int cols() const { return static_cast<int>(colLefts_.size()) - 1; }
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }

  // Content coordinates; `row` may be rows() (the grid's bottom edge).
  long long rowTop(int row) const { return rowTops_[static_cast<size_t>(row)]; }
  long long colLeft(int col) const { return colLefts_[static_cast<size_t>(col)]; }
  int rowHeight(int row) const { return static_cast<int>(rowTop(row + 1) - rowTop(row)); }
  int colWidth(int col) const { return static_cast<int>(colLeft(col + 1) - colLeft(col)); }

  // Viewport coordinates: height of the fixed rows, width of the fixed columns.
  int fixedHeight() const { return static_cast<int>(rowTop(fixedRows_)); }
  int fixedWidth() const { return static_cast<int>(colLeft(fixedCols_)); }
  // Viewport coordinates of a row's top (column's left) edge.
  long long rowY(int row, int topRow) const;
  long long colX(int col, int leftCol) const;
  // Viewport coordinates of a cell, clamped into int range.
  QRect cellRect(int row, int col, int topRow, int leftCol) const;
  // Viewport coordinates in, the row (column) under the point out; -1 where
  // no cell lies (past the last row, above the viewport, a scrolled-out row).
  int rowAt(int y, int topRow) const;
  int colAt(int x, int leftCol) const;

  // The largest TopRow (LeftCol) that still fills the viewport: scrolling
  // stops when the last row (column) is wholly in view.
  int maxTopRow(int viewportHeight) const;
  int maxLeftCol(int viewportWidth) const;
  // Count of rows (columns) from `first` on that lie wholly in the viewport.
  int fullRowsFrom(int topRow, int viewportHeight) const;
  int fullColsFrom(int leftCol, int viewportWidth) const;
  // The TopRow (LeftCol) that brings `row` (`col`) wholly into view with the
  // least scrolling from `topRow` (`leftCol`).
  int topRowShowing(int row, int topRow, int viewportHeight) const;
  int leftColShowing(int col, int leftCol, int viewportWidth) const;

 private:
  std::vector<long long> rowTops_{0};
  std::vector<long long> colLefts_{0};
  int fixedRows_ = 0;
  int fixedCols_ = 0;
};

}  // namespace platform
