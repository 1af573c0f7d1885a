// FlexGrid's properties and methods: checks, the model change, then the
// events and the repaint.
#include "platform/flexgrid/flexgrid.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>

#include "platform/flexgrid/flexgrid_format_string.h"
#include "platform/fonts.h"
#include "platform/handler_guard.h"
#include "platform/runtime_error.h"
#include "platform/twips.h"

namespace platform {

namespace {

// A plain colour (0x00BBGGRR) or one of the system colours the palette knows.
bool isOleColor(OleColor c) {
  // A system colour may set no bits besides the top bit and the low byte, and the low byte must be
  // 24 or less. A plain colour must leave the whole top byte empty, so 0x00FFFFFF passes and
  // 0x01000000 is refused.
  if (isSystemColor(c)) return (c & 0x7FFFFF00u) == 0 && (c & 0xFFu) <= 24;
  return (c & 0xFF000000u) == 0;
}

// Every colour setter below calls this before it stores anything, so a refused colour raises
// InvalidPropertyValue and leaves the grid's colours as they were.
void checkColor(OleColor c) {
  if (!isOleColor(c)) raiseError(err::InvalidPropertyValue);
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  // The grid's own default face: the windows' 8-point sans serif.
  setFont(windowFont());
  // Sets the scroll ranges for the empty grid and clamps the first scroll position to the fixed
  // rows and columns.
  updateScrollBars();
}

// --- counts ---

void FlexGrid::keepSelectionWithin(int rows, int cols) {
  // Clamps an index into 0..count-1, and to 0 when the count is 0 (max(-1, 0)). With 5 rows, a
  // current row of 7 becomes 4.
  const auto inside = [](int v, int count) { return std::clamp(v, 0, std::max(count - 1, 0)); };
  const FlexSelection& s = model_.selection();
  // Runs before the count changes, so any LeaveCell, EnterCell and SelChange handlers run while
  // the old rows and columns still stand, and the selection is already inside the new bounds when
  // the model shrinks.
  moveSelection({inside(s.row, rows), inside(s.col, cols), inside(s.rowSel, rows), inside(s.colSel, cols)});
}

// The geometry is marked stale first, so updateScrollBars rebuilds it from the changed model; only
// then are the ranges and the scroll position clamped and a repaint asked for.
void FlexGrid::afterLayoutChange() {
  invalidateGeometry();
  updateScrollBars();
  repaintGrid();
}

void FlexGrid::setRows(int rows) {
  // The count is checked before the selection moves, so an invalid count raises with nothing
  // changed.
  model_.checkRowCount(rows);
  keepSelectionWithin(rows, Cols());
  model_.setRows(rows);
  afterLayoutChange();
}

void FlexGrid::setCols(int cols) {
  model_.checkColCount(cols);
  keepSelectionWithin(Rows(), cols);
  model_.setCols(cols);
  afterLayoutChange();
}

void FlexGrid::setFixedRows(int rows) {
  // The top row and left column are not moved here; afterLayoutChange reaches applyScroll, which
  // lifts them to at least the new fixed count.
  model_.setFixedRows(rows);
  afterLayoutChange();
}

void FlexGrid::setFixedCols(int cols) {
  model_.setFixedCols(cols);
  afterLayoutChange();
}

// --- current cell and selection ---

void FlexGrid::moveSelection(FlexSelection target) {
  const FlexSelection before = model_.selection();
  // LeaveCell fires while the old cell is still current; RowColChange and EnterCell fire after the
  // move. A change to the selection's far corner alone raises none of the three.
  if (target.row != before.row || target.col != before.col) {
    emit LeaveCell();
    model_.setSelection(target);
    emit RowColChange();
    emit EnterCell();
  } else {
    model_.setSelection(target);
  }
  // Compares the whole selection, so SelChange also fires when only rowSel or colSel moved, and it
  // does not fire when nothing changed.
  if (model_.selection() != before) {
    repaintGrid();
    emit SelChange();
  }
}

void FlexGrid::setRow(int row) {
  model_.checkRow(row);
  moveCurrent(row, Col());
}

void FlexGrid::setCol(int col) {
  model_.checkCol(col);
  moveCurrent(Row(), col);
}

void FlexGrid::setRowSel(int row) {
  model_.checkRow(row);
  FlexSelection s = model_.selection();
  // Only the far corner moves: the current cell stays, so just SelChange follows.
  s.rowSel = row;
  moveSelection(s);
}

void FlexGrid::setColSel(int col) {
  model_.checkCol(col);
  FlexSelection s = model_.selection();
  s.colSel = col;
  moveSelection(s);
}

// --- scrolling ---

void FlexGrid::setTopRow(int row) {
  model_.checkRow(row);
  applyScroll(row, leftCol_);
}

void FlexGrid::setLeftCol(int col) {
  model_.checkCol(col);
  applyScroll(topRow_, col);
}

void FlexGrid::applyScroll(int topRow, int leftCol) {
  const FlexGridGeometry& g = geometry();
  const QSize view = viewport()->size();
  // With one fixed row and maxTopRow 40, the top row is kept within 1..40. When everything fits
  // and maxTopRow is below the fixed count, the max() narrows the range to the fixed count alone.
  topRow = std::clamp(topRow, FixedRows(), std::max(FixedRows(), g.maxTopRow(view.height())));
  leftCol = std::clamp(leftCol, FixedCols(), std::max(FixedCols(), g.maxLeftCol(view.width())));
  const bool moved = topRow != topRow_ || leftCol != leftCol_;
  topRow_ = topRow;
  leftCol_ = leftCol;
  // Setting a scroll bar's value makes Qt call scrollContentsBy; the flag makes that call return
  // at once instead of calling applyScroll again.
  syncingScrollBars_ = true;
  // The bars count scrollable rows and columns: top row 5 with one fixed row gives the value 4.
  verticalScrollBar()->setValue(topRow_ - FixedRows());
  horizontalScrollBar()->setValue(leftCol_ - FixedCols());
  // The page step is the number of whole rows shown from the top row, and never less than 1. It is
  // updated even when the position did not move.
  verticalScrollBar()->setPageStep(std::max(1, g.fullRowsFrom(topRow_, view.height())));
  horizontalScrollBar()->setPageStep(std::max(1, g.fullColsFrom(leftCol_, view.width())));
  syncingScrollBars_ = false;
  // Scroll is emitted and a repaint asked for only when the top row or left column actually
  // changed.
  if (moved) {
    repaintGrid();
    emit Scroll();
  }
}

void FlexGrid::updateScrollBars() {
  const FlexGridGeometry& g = geometry();
  const QSize view = viewport()->size();
  syncingScrollBars_ = true;
  // The bar's range ends at the last top row that still fills the view, less the fixed rows, and
  // never below 0. The applyScroll below pulls the present position back inside the new range.
  verticalScrollBar()->setRange(0, std::max(0, g.maxTopRow(view.height()) - FixedRows()));
  horizontalScrollBar()->setRange(0, std::max(0, g.maxLeftCol(view.width()) - FixedCols()));
  syncingScrollBars_ = false;
  applyScroll(topRow_, leftCol_);
}

void FlexGrid::scrollContentsBy(int, int) {
  // The scroll bars count scrollable rows and columns, not pixels.
  if (syncingScrollBars_) return;
  guarded([this] {
    // Converts a bar value back into a row: value 3 with 2 fixed rows gives top row 5.
    applyScroll(FixedRows() + verticalScrollBar()->value(), FixedCols() + horizontalScrollBar()->value());
  });
}

void FlexGrid::scrollIntoView(int row, int col) {
  const FlexGridGeometry& g = geometry();
  const QSize view = viewport()->size();
  // applyScroll still clamps whatever top row and left column the geometry proposes.
  applyScroll(g.topRowShowing(row, topRow_, view.height()), g.leftColShowing(col, leftCol_, view.width()));
}

bool FlexGrid::RowIsVisible(int row) const {
  model_.checkRow(row);
  const FlexGridGeometry& g = geometry();
  // A row of height 0 is hidden. A scrollable row above the top row is scrolled away. Fixed rows
  // never scroll away, so for them only the position counts.
  if (g.rowHeight(row) == 0 || (row >= FixedRows() && row < topRow_)) return false;
  // Only the row's top edge is compared, so a row cut off at the bottom still counts as visible.
  return g.rowY(row, topRow_) < viewport()->height();
}

bool FlexGrid::ColIsVisible(int col) const {
  model_.checkCol(col);
  const FlexGridGeometry& g = geometry();
  if (g.colWidth(col) == 0 || (col >= FixedCols() && col < leftCol_)) return false;
  return g.colX(col, leftCol_) < viewport()->width();
}

void FlexGrid::ensureCellVisible(int row, int col) {
  model_.checkCell(row, col);
  scrollIntoView(row, col);
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
  // The ranges depend on the viewport's height and width, so they are recomputed once the base
  // class has resized it.
  QAbstractScrollArea::resizeEvent(event);
  guarded([this] { updateScrollBars(); });
}

void FlexGrid::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    // The default row height comes from the font's metrics, so a font change makes the whole
    // layout stale.
    viewport()->setFont(font());
    guarded([this] { afterLayoutChange(); });
  }
  QAbstractScrollArea::changeEvent(event);
}

// --- geometry ---

int FlexGrid::defaultRowHeight() const { return pixelsToTwips(QFontMetrics(font()).height() + 3); }

const FlexGridGeometry& FlexGrid::geometry() const {
  // The layout is rebuilt lazily, at most once between changes; this is where the layout that
  // deferLayout left stale is made.
  if (geometryDirty_) {
    geometry_.rebuild(model_, defaultRowHeight());
    geometryDirty_ = false;
  }
  return geometry_;
}

void FlexGrid::invalidateGeometry() { geometryDirty_ = true; }

// While Redraw is off a size change only marks the layout stale: the grid
// lays itself out once, when asked for a position or when Redraw comes back
// on, so that sizing thousands of columns in turn costs one layout, not one
// per column.
bool FlexGrid::deferLayout() {
  if (redraw_) return false;
  invalidateGeometry();
  return true;
}

void FlexGrid::repaintGrid() {
  // While Redraw is off nothing is scheduled; setRedraw(true) asks for the repaint later.
  if (redraw_) viewport()->update();
}

int FlexGrid::rowAtPoint(QPoint widgetPos) const {
  // The geometry measures from the viewport's corner, so the viewport's offset inside the widget
  // is taken off first.
  return geometry().rowAt(widgetPos.y() - viewport()->y(), topRow_);
}

int FlexGrid::colAtPoint(QPoint widgetPos) const {
  return geometry().colAt(widgetPos.x() - viewport()->x(), leftCol_);
}

// --- text ---

QString FlexGrid::Text() const { return model_.text(Row(), Col()); }

void FlexGrid::setText(const QString& text) { setTextMatrix(Row(), Col(), text); }

QString FlexGrid::TextMatrix(int row, int col) const { return model_.text(row, col); }

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  // Only a repaint follows; the layout is left as it stands.
  model_.setText(row, col, text);
  repaintGrid();
}

// --- sizes ---

int FlexGrid::ColWidth(int col) const {
  const int w = model_.colWidth(col);
  // The model stores a DefaultSize marker; readers get the default column width instead. Rows map
  // their marker to the font-based height.
  return w == FlexGridModel::DefaultSize ? FlexGridModel::DefaultColWidth : w;
}

void FlexGrid::setColWidth(int col, int twips) {
  model_.setColWidth(col, twips);
  if (deferLayout()) return;
  // When the layout is current, only this column is measured again. When it is stale, the next
  // geometry() call rebuilds everything anyway.
  if (!geometryDirty_) geometry_.updateCol(model_, col);
  updateScrollBars();
  repaintGrid();
}

int FlexGrid::RowHeight(int row) const {
  const int h = model_.rowHeight(row);
  return h == FlexGridModel::DefaultSize ? defaultRowHeight() : h;
}

void FlexGrid::setRowHeight(int row, int twips) {
  model_.setRowHeight(row, twips);
  if (deferLayout()) return;
  if (!geometryDirty_) geometry_.updateRow(model_, row, defaultRowHeight());
  updateScrollBars();
  repaintGrid();
}

QRect FlexGrid::currentCellRect() const {
  model_.checkCell(Row(), Col());
  // The rectangle is measured in the viewport and moved into widget coordinates, which CellLeft
  // and the other getters then turn into twips.
  return geometry().cellRect(Row(), Col(), topRow_, leftCol_).translated(viewport()->pos());
}

int FlexGrid::CellLeft() const { return pixelsToTwips(currentCellRect().x()); }
int FlexGrid::CellTop() const { return pixelsToTwips(currentCellRect().y()); }
int FlexGrid::CellWidth() const { return pixelsToTwips(currentCellRect().width()); }
int FlexGrid::CellHeight() const { return pixelsToTwips(currentCellRect().height()); }

// --- alignment ---

int FlexGrid::ColAlignment(int col) const { return model_.colAlignment(col); }

void FlexGrid::setColAlignment(int col, int code) {
  model_.setColAlignment(col, code);
  repaintGrid();
}

// The getters use this lookup and give 0 or an empty picture when the cell has no format.
const FlexCellFormat* FlexGrid::currentFormatOrNull() const { return model_.format(Row(), Col()); }

FlexCellFormat& FlexGrid::currentFormat() { return model_.formatForWrite(Row(), Col()); }

int FlexGrid::CellAlignment() const {
  const FlexCellFormat* f = currentFormatOrNull();
  // A negative alignment stands for "not set" and reads as 0.
  return f && f->alignment >= 0 ? f->alignment : 0;
}

void FlexGrid::setCellAlignment(int code) {
  // Checked before currentFormat() is reached, so an invalid code leaves the cell's format as it
  // was.
  FlexGridModel::checkAlignment(code);
  currentFormat().alignment = code;
  repaintGrid();
}

// --- colours ---

void FlexGrid::setColor(OleColor& member, OleColor c) {
  checkColor(c);
  member = c;
  repaintGrid();
}

void FlexGrid::setBackColor(OleColor c) { setColor(backColor_, c); }
void FlexGrid::setForeColor(OleColor c) { setColor(foreColor_, c); }
void FlexGrid::setBackColorFixed(OleColor c) { setColor(backColorFixed_, c); }
void FlexGrid::setForeColorFixed(OleColor c) { setColor(foreColorFixed_, c); }
void FlexGrid::setBackColorSel(OleColor c) { setColor(backColorSel_, c); }
void FlexGrid::setForeColorSel(OleColor c) { setColor(foreColorSel_, c); }
void FlexGrid::setBackColorBkg(OleColor c) { setColor(backColorBkg_, c); }
void FlexGrid::setGridColor(OleColor c) { setColor(gridColor_, c); }
void FlexGrid::setGridColorFixed(OleColor c) { setColor(gridColorFixed_, c); }

OleColor FlexGrid::CellBackColor() const {
  const FlexCellFormat* f = currentFormatOrNull();
  return f ? f->backColor : 0;
}

void FlexGrid::setCellBackColor(OleColor c) {
  checkColor(c);
  currentFormat().backColor = c;
  repaintGrid();
}

OleColor FlexGrid::CellForeColor() const {
  const FlexCellFormat* f = currentFormatOrNull();
  return f ? f->foreColor : 0;
}

void FlexGrid::setCellForeColor(OleColor c) {
  checkColor(c);
  currentFormat().foreColor = c;
  repaintGrid();
}

// --- pictures ---

QPixmap FlexGrid::CellPicture() const {
  const FlexCellFormat* f = currentFormatOrNull();
  return f ? f->picture : QPixmap();
}

void FlexGrid::setCellPicture(const QPixmap& picture) {
  currentFormat().picture = picture;
  repaintGrid();
}

int FlexGrid::CellPictureAlignment() const {
  const FlexCellFormat* f = currentFormatOrNull();
  return f ? f->pictureAlignment : 0;
}

void FlexGrid::setCellPictureAlignment(int code) {
  // Accepted codes run from 0 to flex::PictureStretch.
  if (code < 0 || code > flex::PictureStretch) raiseError(err::InvalidPropertyValue);
  currentFormat().pictureAlignment = code;
  repaintGrid();
}

// --- appearance ---

void FlexGrid::setGridLines(int code) {
  if (code < flex::GridNone || code > flex::GridRaised) raiseError(err::InvalidPropertyValue);
  gridLines_ = code;
  repaintGrid();
}

void FlexGrid::setScrollBars(int code) {
  if (code < flex::ScrollBarNone || code > flex::ScrollBarBoth) raiseError(err::InvalidPropertyValue);
  scrollBars_ = code;
  // Each bar is governed by its own bit: ScrollBarHorizontal alone keeps the vertical bar always
  // off.
  const auto policy = [](bool on) { return on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff; };
  setHorizontalScrollBarPolicy(policy(code & flex::ScrollBarHorizontal));
  setVerticalScrollBarPolicy(policy(code & flex::ScrollBarVertical));
}

void FlexGrid::setWordWrap(bool on) {
  wordWrap_ = on;
  repaintGrid();
}

void FlexGrid::setAllowBigSelection(bool on) { allowBigSelection_ = on; }

void FlexGrid::setRedraw(bool on) {
  // Only turning Redraw back on from off counts. updateScrollBars then rebuilds the layout
  // deferred meanwhile and clamps the scroll position.
  const bool resumed = on && !redraw_;
  redraw_ = on;
  if (resumed) updateScrollBars();
  repaintGrid();
}

// --- format string, sort and row methods ---

void FlexGrid::setFormatString(const QString& format) {
  const FlexFormatString parsed = parseFlexFormatString(format);
  // The format string can grow the grid but never shrinks it.
  const int cols = std::max(Cols(), static_cast<int>(parsed.columns.size()));
  const int rows = std::max(Rows(), static_cast<int>(parsed.rowHeaders.size()));
  model_.checkColCount(cols);
  model_.checkRowCount(rows);
  // The model is sized directly, not through setRows and setCols. Counts only grow here, so the
  // selection stays inside them and needs no clamp.
  if (cols != Cols()) model_.setCols(cols);
  if (rows != Rows()) model_.setRows(rows);
  for (size_t c = 0; c < parsed.columns.size(); ++c) {
    const auto col = static_cast<int>(c);
    if (parsed.columns[c].alignment >= 0) model_.setColAlignment(col, parsed.columns[c].alignment);
    if (Rows() > 0) model_.setText(0, col, parsed.columns[c].header);
  }
  for (size_t r = 0; r < parsed.rowHeaders.size() && Cols() > 0; ++r) {
    // Row header 0 shares cell (0,0) with the first column header; an empty one leaves the column
    // header written above.
    if (r == 0 && parsed.rowHeaders[r].isEmpty()) continue;
    model_.setText(static_cast<int>(r), 0, parsed.rowHeaders[r]);
  }
  formatString_ = format;
  afterLayoutChange();
}

void FlexGrid::setSort(int code) {
  const FlexSelection& s = model_.selection();
  // Header rows are never sorted into the data.
  const int top = std::max(s.top(), FixedRows());
  if (code < flex::SortNone || code > flex::SortStringDescending) raiseError(err::InvalidPropertyValue);
  // A selection lying wholly in the fixed rows sorts nothing. Example: rows 0..0 with one fixed
  // row give top 1 above bottom 0.
  if (top > s.bottom()) return;
  model_.sortRows(top, s.bottom(), s.left(), s.right(), code);
  afterLayoutChange();
}

void FlexGrid::Clear() {
  model_.clearCells();
  repaintGrid();
}

void FlexGrid::AddItem(const QString& item) { AddItem(item, Rows()); }

void FlexGrid::AddItem(const QString& item, int index) {
  // The item's tab-separated fields fill the new row's cells in order; index Rows() appends a row
  // at the end.
  model_.insertRow(index, item.split(QLatin1Char('\t')));
  afterLayoutChange();
}

void FlexGrid::RemoveItem(int index) {
  model_.checkRow(index);
  // Fixed rows cannot be removed: InvalidProcedureCall.
  if (index < FixedRows()) raiseError(err::InvalidProcedureCall);
  // The current cell stays on its row number unless that row is gone.
  keepSelectionWithin(Rows() - 1, Cols());
  model_.removeRow(index);
  afterLayoutChange();
}

}  // namespace platform
