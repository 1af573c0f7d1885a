#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPixmap>
#include <QString>

#include "platform/flexgrid/flexgrid_codes.h"
#include "platform/flexgrid/flexgrid_geometry.h"
#include "platform/flexgrid/flexgrid_model.h"
#include "platform/olecolor.h"

namespace platform {

// A painted grid of text cells with frozen header rows and columns.
//
// Fixed rows and columns are ordinary cells, addressed like the others
// (row 0 and column 0 through TextMatrix); they stay in view while the rest
// scrolls by whole rows and columns. Sizes are twips, colours OLE values,
// alignments and sort codes the numbers of flexgrid_codes.h. An index outside
// the grid raises "Subscript out of range", a bad value "Invalid property
// value" (RuntimeError), before anything changes.
//
// Events are plain signals, raised synchronously and in one order whether the
// user or code moves the current cell (README.md beside this file has the
// whole table):
//   LeaveCell -> (current cell changes) -> RowColChange -> EnterCell -> SelChange
// A mouse press on a cell: MouseDown, the cell events, then MouseUp, Click.
// A key: KeyDown, the cell events of the move it makes, then KeyPress for a
// character. Scroll follows every change of TopRow or LeftCol.
class FlexGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  // Counts. Rows and Cols below the fixed count, or fixed counts above the
  // whole count, are refused.
  int Rows() const { return model_.rows(); }
  void setRows(int rows);
  int Cols() const { return model_.cols(); }
  void setCols(int cols);
  int FixedRows() const { return model_.fixedRows(); }
  void setFixedRows(int rows);
  int FixedCols() const { return model_.fixedCols(); }
  void setFixedCols(int cols);

  // The current cell and the far corner of the selection. Setting Row or Col
  // moves the current cell (cell events when it really moves) and collapses
  // the selection onto it; setting RowSel or ColSel only stretches the block.
  // Code may make a fixed cell current; the user's moves stay in the body.
  int Row() const { return model_.selection().row; }
  void setRow(int row);
  int Col() const { return model_.selection().col; }
  void setCol(int col);
  int RowSel() const { return model_.selection().rowSel; }
  void setRowSel(int row);
  int ColSel() const { return model_.selection().colSel; }
  void setColSel(int col);

  // First scrollable row (column) in view. Any row of the grid may be asked
  // for; it is held between FixedRows and the last row that still fills the
  // view. Setting it never moves the current cell.
  int TopRow() const { return topRow_; }
  void setTopRow(int row);
  int LeftCol() const { return leftCol_; }
  void setLeftCol(int col);

  // Whether any part of a row (column) shows in the view; a hidden one never
  // does. Moves by code never scroll: ensureCellVisible scrolls as little as
  // needed to bring a cell wholly into view, as the user's moves do.
  bool RowIsVisible(int row) const;
  bool ColIsVisible(int col) const;
  void ensureCellVisible(int row, int col);
  // The row (column) `step` shown rows (columns) on from `from` within the
  // body, stepping over hidden ones as the arrow keys do; `from` itself
  // where there is none to go to.
  int stepRow(int from, int step) const;
  int stepCol(int from, int step) const;
  // Whether a cell takes up room in the grid: neither its row nor its column
  // is hidden (however far it lies out of view).
  bool cellShown(int row, int col) const;
  // Whether a cell's text shows whole at its column's width and its row's
  // height as the grid paints it (not cut, no line wrapped out of sight); a
  // hidden row or column counts as whole. A cell whose text is cut shows the
  // whole text as a tip while the pointer rests on it.
  bool textFits(int row, int col) const;

  QString Text() const;  // of the current cell
  void setText(const QString& text);
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);

  // Twips, read back exactly as set; 0 hides, -1 returns to the default.
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);

  // The current cell's rectangle in twips, relative to this widget's
  // top-left corner, as it lies now (a scrolled-out cell lies outside or
  // under the fixed area). An in-place editor placed there covers the cell.
  int CellLeft() const;
  int CellTop() const;
  int CellWidth() const;
  int CellHeight() const;

  // The cell under the last mouse position the grid saw (move, press or
  // release); -1 where no cell lay, and before any mouse event. Kept while
  // the pointer is outside the grid.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  int ColAlignment(int col) const;
  void setColAlignment(int col, int code);
  // The current cell's own alignment; 0 when it has none (it then follows
  // its column's).
  int CellAlignment() const;
  void setCellAlignment(int code);

  // Grid colours. A cell colour of 0 means the cell has none of its own and
  // shows the grid's colour for its kind (fixed or not); set 0x010101 for
  // black.
  OleColor BackColor() const { return backColor_; }
  void setBackColor(OleColor c);
  OleColor ForeColor() const { return foreColor_; }
  void setForeColor(OleColor c);
  OleColor BackColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(OleColor c);
  OleColor ForeColorFixed() const { return foreColorFixed_; }
  void setForeColorFixed(OleColor c);
  OleColor BackColorSel() const { return backColorSel_; }
  void setBackColorSel(OleColor c);
  OleColor ForeColorSel() const { return foreColorSel_; }
  void setForeColorSel(OleColor c);
  OleColor BackColorBkg() const { return backColorBkg_; }
  void setBackColorBkg(OleColor c);
  OleColor GridColor() const { return gridColor_; }
  void setGridColor(OleColor c);
  OleColor GridColorFixed() const { return gridColorFixed_; }
  void setGridColorFixed(OleColor c);
  OleColor CellBackColor() const;
  void setCellBackColor(OleColor c);
  OleColor CellForeColor() const;
  void setCellForeColor(OleColor c);

  // The current cell's picture, drawn beneath its text; a null pixmap
  // removes it.
  QPixmap CellPicture() const;
  void setCellPicture(const QPixmap& picture);
  int CellPictureAlignment() const;
  void setCellPictureAlignment(int code);

  // The grid's font is the widget's (QWidget::setFont); rows without a
  // height of their own follow it.
  QFont Font() const { return font(); }

  int GridLines() const { return gridLines_; }
  void setGridLines(int code);
  int ScrollBars() const { return scrollBars_; }
  void setScrollBars(int code);
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  // A click on a fixed cell selects its column (header row), its row (header
  // column) or everything (corner).
  bool AllowBigSelection() const { return allowBigSelection_; }
  void setAllowBigSelection(bool on);
  // False: changes are not painted until it is set True again.
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);

  // Column alignments and headers, and row headers (flexgrid_format_string.h).
  // Adds columns (rows) when the string names more than the grid has; never
  // removes any, and leaves widths alone.
  QString FormatString() const { return formatString_; }
  void setFormatString(const QString& format);

  // Sorts rows Row..RowSel (header rows excluded) keyed by Col..ColSel.
  // The current cell and selection stay where they are; no cell events.
  void setSort(int code);
  // Empties every cell: texts, colours, alignments and pictures.
  void Clear();
  // A row of TAB-separated texts, at the end or before row `index`.
  void AddItem(const QString& item);
  void AddItem(const QString& item, int index);
  // Removes body row `index`; a header row is refused ("Invalid procedure call").
  void RemoveItem(int index);

  // Hit-testing in this widget's coordinates (pixels): the cell under a
  // point as row and column, -1 where no cell lies.
  int rowAtPoint(QPoint widgetPos) const;
  int colAtPoint(QPoint widgetPos) const;

  const FlexGridModel& model() const { return model_; }

 signals:
  void LeaveCell();
  void RowColChange();
  void EnterCell();
  void SelChange();
  void Click();
  void DblClick();
  void KeyDown(int keyCode, int shift);
  void KeyPress(int keyAscii);
  void MouseDown(int button, int shift, int x, int y);  // x, y: twips in this widget
  void MouseUp(int button, int shift, int x, int y);
  void Scroll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // The one road for every move of the current cell and selection, by code
  // or by the user: raises the cell events in their order.
  void moveSelection(FlexSelection target);
  void moveCurrent(int row, int col) { moveSelection({row, col, row, col}); }
  // Before the counts shrink: moves the current cell and selection into
  // what will remain, with the events of a move.
  void keepSelectionWithin(int rows, int cols);
  void afterLayoutChange();

  const FlexGridGeometry& geometry() const;
  void invalidateGeometry();
  int defaultRowHeight() const;  // twips, from the font
  void updateScrollBars();
  bool deferLayout();
  void applyScroll(int topRow, int leftCol);
  void scrollIntoView(int row, int col);
  void repaintGrid();
  void setColor(OleColor& member, OleColor c);
  FlexCellFormat& currentFormat();
  const FlexCellFormat* currentFormatOrNull() const;
  QRect currentCellRect() const;  // viewport pixels
  void trackMouse(QPoint viewportPos);
  QPoint toWidgetTwips(QPoint viewportPos) const;

  // Painting (flexgrid_paint.cpp).
  void paintCell(QPainter& painter, int row, int col, const QRect& rect) const;
  int textAlignment(int row, int col) const;  // the cell's own, else its column's
  void paintArea(QPainter& painter, const QRect& clip, int firstRow, int endRow, int firstCol, int endCol) const;

  // Keyboard and mouse (flexgrid_input.cpp), behind the Qt handlers.
  void onMousePress(QMouseEvent* event);
  void onMouseMove(QMouseEvent* event);
  void onMouseRelease(QMouseEvent* event);
  void onMouseDoubleClick(QMouseEvent* event);
  void onKeyPress(QKeyEvent* event);
  void navigate(int keyCode, int shift);
  FlexSelection selectionForPress(int row, int col, bool extend) const;
  FlexSelection selectionForDrag(int row, int col) const;

  FlexGridModel model_;
  mutable FlexGridGeometry geometry_;
  mutable bool geometryDirty_ = true;

  int topRow_ = 1;
  int leftCol_ = 1;
  bool syncingScrollBars_ = false;

  int mouseRow_ = -1;
  int mouseCol_ = -1;
  enum class Drag { None, Cells, Columns, Rows, All };
  Drag drag_ = Drag::None;
  bool pressedLeft_ = false;
  bool doubleClicked_ = false;

  OleColor backColor_ = color::WindowBackground;
  OleColor foreColor_ = color::WindowText;
  OleColor backColorFixed_ = color::ButtonFace;
  OleColor foreColorFixed_ = color::ButtonText;
  OleColor backColorSel_ = color::Highlight;
  OleColor foreColorSel_ = color::HighlightText;
  OleColor backColorBkg_ = color::ButtonShadow;
  OleColor gridColor_ = 0xC0C0C0;
  OleColor gridColorFixed_ = color::Black;

  int gridLines_ = flex::GridFlat;
  int scrollBars_ = flex::ScrollBarBoth;
  bool wordWrap_ = false;
  bool allowBigSelection_ = true;
  bool redraw_ = true;
  QString formatString_;
};

}  // namespace platform
