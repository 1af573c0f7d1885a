// FlexGrid's mouse and keyboard: what the user's presses, drags and keys do
// to the current cell, the selection and the scrolled view.
#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/flexgrid/flexgrid.h"
#include "platform/handler_guard.h"
#include "platform/flexgrid/flexgrid_keys.h"
#include "platform/twips.h"

namespace platform {

// --- mouse ---

void FlexGrid::trackMouse(QPoint viewportPos) {
  // rowAt and colAt are given topRow_ and leftCol_, so the result follows the scroll position; a
  // negative result (no cell there) is kept as is for the callers to check.
  mouseRow_ = geometry().rowAt(viewportPos.y(), topRow_);
  mouseCol_ = geometry().colAt(viewportPos.x(), leftCol_);
}

// The grid's mouse events report positions relative to the widget, not the viewport, and in twips,
// so the viewport's offset inside the widget is added before each axis is converted.
QPoint FlexGrid::toWidgetTwips(QPoint viewportPos) const {
  const QPoint p = viewportPos + viewport()->pos();
  return {pixelsToTwips(p.x()), pixelsToTwips(p.y())};
}

// A body press moves the current cell, or with extend keeps the current cell and moves only the
// far corner. A press on a fixed cell selects a whole body column, a whole body row or, at the
// corner, the whole body. For example, with 1 fixed row and 5 rows, a press on header cell (0, 3)
// gives rows 1..4 of column 3.
FlexSelection FlexGrid::selectionForPress(int row, int col, bool extend) const {
  const FlexSelection& s = model_.selection();
  const bool bodyRow = row >= FixedRows();
  const bool bodyCol = col >= FixedCols();
  const int lastRow = Rows() - 1;
  const int lastCol = Cols() - 1;
  if (bodyRow && bodyCol) return extend ? FlexSelection{s.row, s.col, row, col} : FlexSelection{row, col, row, col};
  if (!bodyRow && bodyCol) return {FixedRows(), col, lastRow, col};  // a header cell: its column
  if (bodyRow && !bodyCol) return {row, FixedCols(), row, lastCol};  // a row header: its row
  return {FixedRows(), FixedCols(), lastRow, lastCol};                // the corner: everything
}

// The Qt handler only forwards to onMousePress inside guarded; every other Qt handler below is
// split the same way.
void FlexGrid::mousePressEvent(QMouseEvent* event) {
  guarded([&] { onMousePress(event); });
}

// Every button takes focus and raises MouseDown with the pointer in twips; only the left button
// goes on to select.
void FlexGrid::onMousePress(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  trackMouse(pos);
  const int shift = flexShiftState(event->modifiers());
  const QPoint twips = toWidgetTwips(pos);
  setFocus(Qt::MouseFocusReason);
  emit MouseDown(flexMouseButton(event->button()), shift, twips.x(), twips.y());
  // Right and middle presses end here, without selecting or starting a drag.
  if (event->button() != Qt::LeftButton) return;

  // A new left press clears any drag state left by an earlier one.
  pressedLeft_ = true;
  doubleClicked_ = false;
  drag_ = Drag::None;
  const int row = mouseRow_;
  const int col = mouseCol_;
  // There is nothing to select when the pointer is off the cells or the grid has no body row or
  // column.
  if (row < 0 || col < 0 || Rows() <= FixedRows() || Cols() <= FixedCols()) return;
  const bool body = row >= FixedRows() && col >= FixedCols();
  // Without allowBigSelection_, a header press changes nothing beyond MouseDown and pressedLeft_.
  if (!body && !allowBigSelection_) return;
  // The drag kind follows where the press landed: body cells, the corner (All, which onMouseMove
  // ignores), a header-row cell (Columns) or a header-column cell (Rows).
  if (body) drag_ = Drag::Cells;
  else if (row < FixedRows() && col < FixedCols()) drag_ = Drag::All;
  else drag_ = row < FixedRows() ? Drag::Columns : Drag::Rows;
  // Shift extends only from a body cell; header presses always replace the selection.
  moveSelection(selectionForPress(row, col, body && (shift & flex::ShiftMask)));
  if (body) scrollIntoView(row, col);
}

// Moves only the far corner, on the axes the drag allows, and never into the fixed rows or
// columns; the current cell stays. A Rows drag changes only rowSel, so the full column span set by
// the press is kept.
FlexSelection FlexGrid::selectionForDrag(int row, int col) const {
  FlexSelection s = model_.selection();
  if (drag_ == Drag::Cells || drag_ == Drag::Rows) s.rowSel = std::max(row, FixedRows());
  if (drag_ == Drag::Cells || drag_ == Drag::Columns) s.colSel = std::max(col, FixedCols());
  return s;
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  guarded([&] { onMouseMove(event); });
}

void FlexGrid::onMouseMove(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  trackMouse(pos);
  // Only a left drag begun on body cells or a header follows the pointer; a corner press selects
  // everything once.
  if (!pressedLeft_ || drag_ == Drag::None || drag_ == Drag::All) return;

  // Past an edge of the view the drag scrolls one row or column per move.
  const FlexGridGeometry& g = geometry();
  const QSize view = viewport()->size();
  int top = topRow_;
  int left = leftCol_;
  // Within the fixed band the view scrolls back, except for a Columns drag, whose press was in
  // that band; past the far edge it scrolls forward. Columns work the same way with Rows.
  if (pos.y() < g.fixedHeight() && drag_ != Drag::Columns) --top;
  if (pos.y() >= view.height()) ++top;
  if (pos.x() < g.fixedWidth() && drag_ != Drag::Rows) --left;
  if (pos.x() >= view.width()) ++left;
  // topRow_ and leftCol_ are read again below, so the pointer is mapped in the view as just
  // scrolled.
  applyScroll(top, left);

  // The cell under the pointer, held inside the body and the view.
  const int y = std::clamp(pos.y(), g.fixedHeight(), std::max(g.fixedHeight(), view.height() - 1));
  const int x = std::clamp(pos.x(), g.fixedWidth(), std::max(g.fixedWidth(), view.width() - 1));
  int row = g.rowAt(y, topRow_);
  int col = g.colAt(x, leftCol_);
  // A clamped position past the last row or column finds no cell, so the corner goes to the last
  // one.
  if (row < 0) row = Rows() - 1;
  if (col < 0) col = Cols() - 1;
  moveSelection(selectionForDrag(row, col));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  guarded([&] { onMouseRelease(event); });
}

void FlexGrid::onMouseRelease(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  trackMouse(pos);
  const QPoint twips = toWidgetTwips(pos);
  // Click needs a left release that ends a press this grid saw, and not the release that follows a
  // double click's second press.
  const bool click = event->button() == Qt::LeftButton && pressedLeft_ && !doubleClicked_;
  // Only the left button's release ends a drag, so releasing another button mid-drag leaves it
  // running.
  if (event->button() == Qt::LeftButton) {
    pressedLeft_ = false;
    doubleClicked_ = false;
    drag_ = Drag::None;
  }
  emit MouseUp(flexMouseButton(event->button()), flexShiftState(event->modifiers()), twips.x(), twips.y());
  if (click) emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  guarded([&] { onMouseDoubleClick(event); });
}

void FlexGrid::onMouseDoubleClick(QMouseEvent* event) {
  // The second press of a double click: DblClick in place of MouseDown, and
  // its release raises MouseUp but no second Click.
  if (event->button() != Qt::LeftButton) {
    // For other buttons the second press acts as a plain press.
    onMousePress(event);
    return;
  }
  trackMouse(event->position().toPoint());
  // pressedLeft_ marks this release as the end of this press, while doubleClicked_ keeps
  // onMouseRelease from raising Click. drag_ was cleared by the first release, so moving before
  // this release does not drag.
  pressedLeft_ = true;
  doubleClicked_ = true;
  emit DblClick();
}

// --- keyboard ---

namespace {

// Steps `step` visible items from `from` within first..last (a negative step
// goes back), stopping at the ends. From outside the range, or from a hidden
// item, the nearest visible item in the range is the first landing.
template <typename Visible>
int stepAlong(int from, int step, int first, int last, Visible visible) {
  // An empty range (no body items) returns from unchanged.
  if (first > last) return from;
  int at = std::clamp(from, first, last);
  // The first landing searches forward, then back, from the clamped start for a visible item; if
  // none is visible, the clamped start is returned.
  if (from != at || !visible(at)) {
    int found = -1;
    for (int i = at; i <= last && found < 0; ++i)
      if (visible(i)) found = i;
    for (int i = at; i >= first && found < 0; --i)
      if (visible(i)) found = i;
    if (found < 0) return at;
    // A start outside the range spends the whole move on landing: from 0 with first 1, step 1
    // returns 1, not 2.
    if (from != at) return found;
    at = found;
  }
  // Each of the |step| moves skips hidden items; a move that finds no visible item before the end
  // stops there, so a page past the end lands on the last visible item. Step 0 only lands.
  // Example: first 1, last 5, row 3 hidden, from 2 step 1 gives 4.
  const int dir = step < 0 ? -1 : 1;
  for (int n = std::abs(step); n > 0; --n) {
    int next = at + dir;
    while (next >= first && next <= last && !visible(next)) next += dir;
    if (next < first || next > last) break;
    at = next;
  }
  return at;
}

}  // namespace

int FlexGrid::stepRow(int from, int step) const {
  const FlexGridGeometry& g = geometry();
  // Body rows only; a row of height 0 counts as hidden.
  return stepAlong(from, step, FixedRows(), Rows() - 1, [&](int r) { return g.rowHeight(r) > 0; });
}

int FlexGrid::stepCol(int from, int step) const {
  const FlexGridGeometry& g = geometry();
  return stepAlong(from, step, FixedCols(), Cols() - 1, [&](int c) { return g.colWidth(c) > 0; });
}

bool FlexGrid::cellShown(int row, int col) const {
  const FlexGridGeometry& g = geometry();
  return g.rowHeight(row) > 0 && g.colWidth(col) > 0;
}

// Codes other than the navigation keys return untouched, so onKeyPress can pass every key here.
void FlexGrid::navigate(int keyCode, int shift) {
  if (Rows() <= FixedRows() || Cols() <= FixedCols()) return;
  const FlexSelection& s = model_.selection();
  const bool extend = (shift & flex::ShiftMask) != 0;
  const bool ctrl = (shift & flex::CtrlMask) != 0;
  const FlexGridGeometry& g = geometry();
  // A page is the number of whole rows that fit the viewport from the current top, at least 1 so
  // paging always moves.
  const int page = std::max(1, g.fullRowsFrom(topRow_, viewport()->height()));
  // Shift moves the far corner of the block; otherwise the current cell moves.
  int row = extend ? s.rowSel : s.row;
  int col = extend ? s.colSel : s.col;
  int scrollBy = 0;
  switch (keyCode) {
    case flex::KeyUp: row = stepRow(row, -1); break;
    case flex::KeyDown: row = stepRow(row, 1); break;
    case flex::KeyLeft: col = stepCol(col, -1); break;
    case flex::KeyRight: col = stepCol(col, 1); break;
    // Paging also scrolls the view by the same count before scrollIntoView.
    case flex::KeyPageUp: row = stepRow(row, -page); scrollBy = -page; break;
    case flex::KeyPageDown: row = stepRow(row, page); scrollBy = page; break;
    // Home and End go to the first or last visible body column; with Ctrl they also go to the
    // first or last visible body row.
    case flex::KeyHome:
      col = stepCol(FixedCols(), 0);
      if (ctrl) row = stepRow(FixedRows(), 0);
      break;
    case flex::KeyEnd:
      col = stepCol(Cols() - 1, 0);
      if (ctrl) row = stepRow(Rows() - 1, 0);
      break;
    default: return;
  }
  // Landing both again moves an unchanged row or column that is hidden onto a visible one.
  col = stepCol(col, 0);
  row = stepRow(row, 0);
  // With Shift the current cell stays and only the far corner moves.
  moveSelection(extend ? FlexSelection{s.row, s.col, row, col} : FlexSelection{row, col, row, col});
  if (scrollBy != 0) applyScroll(topRow_ + scrollBy, leftCol_);
  scrollIntoView(row, col);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  guarded([&] { onKeyPress(event); });
}

// KeyDown is raised before the move, so its slots see the old selection; KeyPress comes after.
// Keys with code 0 raise no KeyDown but may still raise KeyPress. The event is always accepted, so
// it is not passed on to the parent.
void FlexGrid::onKeyPress(QKeyEvent* event) {
  const int keyCode = flexKeyCode(*event);
  const int shift = flexShiftState(event->modifiers());
  if (keyCode != 0) emit KeyDown(keyCode, shift);
  navigate(keyCode, shift);
  const int ascii = flexKeyAscii(*event);
  if (ascii != 0) emit KeyPress(ascii);
  event->accept();
}

}  // namespace platform
