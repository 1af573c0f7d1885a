#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "gridcontrol/cell_pictures.h"
#include "gridcontrol/cellsheet_types.h"
#include "platform/flexgrid/flexgrid_clipboard.h"
#include "platform/olecolor.h"
#include "platform/runtime_error.h"

class QFrame;
class QLabel;
class QMenu;

namespace platform {
class FlexGrid;
}

namespace cellworks {

class CellComboEditor;
class CellTextEditor;
class PropertyBag;

// The editable grid: a painted grid with in-cell editors (a text box, one
// combo box per column, check-box and button cells), an edit pop-up menu
// with clipboard and fill commands, sorting by a click on the header row,
// persisted design settings and a display of a database query.
//
// Members keep the names of the control's interface: a property `X` is
// `X()` to read and `setX(...)` to write, with index arguments first.
// Sizes are twips, colours OLE values. Whatever the grid refuses (a row or
// column outside it, a bad value) is raised to the caller as a
// platform::RuntimeError, before anything changes.
//
// Hosts create the control through createControl (cellsheet_factory.h) with
// a bag of design settings; a control made without a bag has editing off.
//
// Events are signals, raised synchronously in the order the grid reports
// its own (LeaveCell, RowColChange, EnterCell for a move of the current
// cell; the click handling after those).
class CellSheet : public QWidget {
  Q_OBJECT

 public:
  explicit CellSheet(QWidget* parent = nullptr);
  ~CellSheet() override;

  // --- the container's side ---

  // Applies the 20 stored design settings in their fixed order, each
  // through its own property, with the defaults for what the bag lacks.
  void ReadProperties(const PropertyBag& bag);
  // Stores the 20 settings in the same order (values equal to their
  // defaults are left out).
  void WriteProperties(PropertyBag& bag) const;

  // Writes the text of an open cell editor into its cell and closes it.
  // Hosts call it before they read the cells to save, run, plot or close.
  void CommitOpenEditor();

  // The cell type of a column as ColType last set it (etextbox for a
  // column never given one).
  FlexGridColType columnType(int col) const;

  // --- methods ---

  void CopyCells();
  void CutCells();
  void DeleteCells();
  void PasteCells();
  void FillDown();
  void FillRight();
  void SelectAll();
  // Empties every cell (texts and formats) and drops an open editor;
  // check-box cells get their pictures again.
  void Clear();
  void RemoveItem(int Index);
  void ColType(int ColNumber, FlexGridColType eType);
  void ComboBoxAddItem(int Col, const QString& Item);
  void ComboBoxClear(int Col);
  void ComboBoxRemoveItem(int Col, std::int16_t Index);
  void SortOnHeaderClick(bool SortOn, FlexGridSort NewValue);
  // Fills the grid with the result of a query on the DataName database:
  // field names in row 0, record numbers in column 0.
  void Show_Record(const QString& SQLCommand);
  void AboutBox();

  // --- properties ---

  QString TextMatrix(int Row, int Col) const;
  void setTextMatrix(int Row, int Col, const QString& value);
  // Puts of Cols and Rows commit an open editor first; cells, column
  // types and combo lists of surviving columns stay.
  int Cols() const;
  void setCols(int value);
  int Col() const;
  void setCol(int value);
  int Rows() const;
  void setRows(int value);
  int Row() const;
  void setRow(int value);
  int ColWidth(int Col) const;
  void setColWidth(int Col, int value);
  int RowHeight(int Row) const;
  void setRowHeight(int Row, int value);
  int RowSel() const;
  void setRowSel(int value);
  int ColSel() const;
  void setColSel(int value);
  int TotalRecord() const { return m_TotalRecord; }
  // The "Please Wait" panel with the progress of a record display.
  bool ViewProgress() const;
  void setViewProgress(bool value);
  bool Redraw() const;
  void setRedraw(bool value);

  platform::OleColor BackColor() const;
  void setBackColor(platform::OleColor value);
  platform::OleColor BackColorBkg() const;
  void setBackColorBkg(platform::OleColor value);
  platform::OleColor BackColorFixed() const;
  void setBackColorFixed(platform::OleColor value);
  platform::OleColor BackColorSel() const;
  void setBackColorSel(platform::OleColor value);
  platform::OleColor ForeColor() const;
  void setForeColor(platform::OleColor value);
  platform::OleColor ForeColorFixed() const;
  void setForeColorFixed(platform::OleColor value);
  platform::OleColor ForeColorSel() const;
  void setForeColorSel(platform::OleColor value);
  platform::OleColor GridColor() const;
  void setGridColor(platform::OleColor value);
  platform::OleColor GridColorFixed() const;
  void setGridColorFixed(platform::OleColor value);
  platform::OleColor CellBackColor() const;
  void setCellBackColor(platform::OleColor value);
  platform::OleColor CellForeColor() const;
  void setCellForeColor(platform::OleColor value);

  // The grid's font. (setFont sets the grid's, not the control's own.)
  QFont Font() const;
  void setFont(const QFont& value);
  // The pointer's look over the grid: 0 default, 1 arrow, 2 cross, 3 I-beam,
  // 5 and 15 size all, 6-9 sizing, 10 up arrow, 11 hourglass, 12 no drop,
  // 13 arrow and hourglass, 14 arrow and question mark, 99 MouseIcon.
  std::int16_t MousePointer() const { return m_MousePointer; }
  void setMousePointer(int value);
  QPixmap MouseIcon() const { return m_MouseIcon; }
  void setMouseIcon(const QPixmap& value);
  int RecordAlignment() const { return m_RecordAlignment; }
  void setRecordAlignment(int value);
  // The SQLite database (file name, or an SQLite "file:" URI) that
  // Show_Record reads. It is opened read-only at once; an empty name
  // closes it.
  QString DataName() const { return m_DataName; }
  void setDataName(const QString& value);
  bool EditEnable() const { return m_EditEnable; }
  void setEditEnable(bool value);
  // Most characters the text editor takes by typing; 0: no limit.
  int EditTextLength() const;
  void setEditTextLength(int value);
  bool AutoFixCol() const { return m_AutoFixCol; }
  void setAutoFixCol(bool value);
  int AddWidth() const { return m_AddWidth; }
  void setAddWidth(int value);
  bool GridEnabled() const;
  void setGridEnabled(bool value);
  bool HideCol(int Col) const;
  void setHideCol(int Col, bool value);
  bool HideRow(int Row) const;
  void setHideRow(int Row, bool value);
  FlexGridLines GridLines() const;
  void setGridLines(FlexGridLines value);
  std::int16_t MouseCol() const;
  std::int16_t MouseRow() const;
  FlexScrollBar ScrollBars() const;
  void setScrollBars(FlexScrollBar value);
  void setSort(FlexGridSort value);
  QString Tag() const { return m_Tag; }
  void setTag(const QString& value);
  QString Text() const;
  void setText(const QString& value);
  bool WordWrap() const;
  void setWordWrap(bool value);
  int ComboBoxListCount(int Col) const;
  int ComboBoxListIndex(int Col) const;
  void setComboBoxListIndex(int Col, int value);
  int ComboBoxItemData(int Col, std::int16_t Index) const;
  void setComboBoxItemData(int Col, std::int16_t Index, int value);
  int FixedCols() const;
  void setFixedCols(int value);
  int FixedRows() const;
  void setFixedRows(int value);
  int TopRow() const;
  void setTopRow(int value);
  int LeftCol() const;
  void setLeftCol(int value);
  bool AllowBigSelection() const;
  void setAllowBigSelection(bool value);
  int ColAlignment(std::int16_t Index) const;
  void setColAlignment(std::int16_t Index, int value);
  int CellAlignment() const;
  void setCellAlignment(int value);
  QString FormatString() const;
  void setFormatString(const QString& value);

 signals:
  void Click();
  // Value is always empty.
  void EnterCell(int RowSel, int ColSel, const QString& Value);
  void DblClick();
  void LeaveCell();
  void RowColChange();
  void CellComboBoxClick(int ColIndex, const QString& Value);
  void CellComboBoxChange(int ColIndex);
  // Value 1: the box is now on ("C"), 0: off ("U").
  void CellCheckBoxClick(int ColIndex, qint16 Value);
  void CellButtonClick(int RowIndex, qint16 Value);

  // The container's notices: a stored property changed (by its name); the
  // input focus left the control (grid and editors) for another widget of
  // the same window, after an open editor was committed.
  void PropertyChanged(const QString& PropertyName);
  void LostFocus();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Layout and state (cellsheet.cpp).
  void buildControls();
  void buildWaitPanel();
  void connectControls();
  void layoutControls();
  void fitColumnStateToGrid();
  void checkColumn(int col) const;
  // A column's type for the handlers: a column without one is a text column.
  FlexGridColType typeAt(int col) const;
  // A column's combo editor, made on first need; madeCombo is null for a
  // column whose editor is not yet made. Both raise past the last column.
  CellComboEditor& comboFor(int col);
  CellComboEditor* madeCombo(int col) const;
  void applyMousePointer();
  void onFocusChanged(QWidget* old, QWidget* now);
  bool holds(const QWidget* widget) const;
  // Connects a constituent control's event to its handler, under the
  // platform's handler guard: an error that reaches the control's own
  // handling of the user's keys, clicks and menu commands (a host's event
  // handler that throws, say) shows in the host's "Run-time error" box,
  // through the process's services object.
  template <class Sender, class Signal, class Handler>
  void handle(Sender* sender, Signal signal, Handler handler);

  // Open editors (cellsheet_editing.cpp).
  bool editingAllowed() const { return m_EditEnable && !m_Loading; }
  bool pointerOnCurrentBodyCell() const;
  bool clickOnCurrentBodyCell() const;
  bool onCurrentBodyCell() const;
  void headerSort();
  void commitTextEditor();
  void commitComboEditor();
  void dropTextEditor();
  void dropComboEditor(CellComboEditor& combo);
  // Drops the edit open in the edit column's combo editor, if one is made.
  void dropEditColumnCombo();
  void closeEditor(QWidget& editor);
  void openTextEditor(const QString& text);
  void openComboEditor(int col, const QString& text);
  void alignEditorToCell(const QString& text);
  void toggleCheckBox();
  void pressButton();
  // Repaints the check-box (button) cells of the body rows; the current
  // cell moves over them and comes back.
  void RefreshCheckBoxCells();
  void RefreshButtonCells();
  void visitCellsOfType(FlexGridColType type, const std::function<void(int, int)>& visit);
  // The pictures of one cell; each makes the cell current first, as the
  // grid sets pictures on its current cell only.
  void paintCell(int row, int col, const QPixmap& picture, std::optional<platform::OleColor> foreColor = {});
  void removeCellPicture(int row, int col);
  void showStatePicture(int row, int col);
  void moveTo(int row, int col);

  // Handlers of the constituent controls' events.
  void MSFlexGrid1_Click();
  void MSFlexGrid1_DblClick();
  void MSFlexGrid1_KeyPress(int keyAscii);
  void MSFlexGrid1_KeyDown(int keyCode, int shift);
  void MSFlexGrid1_MouseDown(int button, int shift, int x, int y);
  void MSFlexGrid1_EnterCell();
  void MSFlexGrid1_LeaveCell();
  void MSFlexGrid1_RowColChange();
  void MSFlexGrid1_Scroll();
  void Text1_LostFocus();
  void Text1_KeyDown(int keyCode);
  void Combo1_Click(int index);
  void Combo1_Change(int index);
  void Combo1_LostFocus(int index);
  void Combo1_KeyDown(int index, int keyCode);

  // Clipboard and fill (cellsheet_clipboard.cpp).
  using Block = platform::FlexBlock;
  Block GetSelectionBounds() const;
  void fillFromAnchor(bool down);
  void CollapseSelection();
  void CopySelectionToClipboard(const Block& block) const;
  void ClearSelectionCells(const Block& block);
  void PasteFromClipboard();
  void buildEditMenu();
  void addEditMenuItems();

  // Record display (cellsheet_records.cpp).
  void PrepareRecordGrid(int fieldCount);
  void closeDatabase();

  // Constituent controls.
  platform::FlexGrid* MSFlexGrid1 = nullptr;
  CellTextEditor* Text1 = nullptr;
  std::vector<CellComboEditor*> Combo1;  // one per grid column; null until first used
  QFrame* Picture1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QMenu* mnuEdit = nullptr;
  CellPictures m_Pictures;

  // State of the control.
  QString m_DataName;
  QString m_Connection;  // the read-only connection to m_DataName
  int m_TotalRecord = 0;
  int m_CurrentRecord = 0;
  bool m_AutoFixCol = false;
  int m_AddWidth = 0;
  int m_RecordAlignment = 0;
  bool m_EditEnable = false;
  bool m_Loading = false;
  std::vector<FlexGridColType> m_ColTypes;  // one per grid column
  int m_EditCol = 0;
  bool m_SortOnHeader = false;
  FlexGridSort m_HeaderSort = SortNone;
  bool m_CtrlDown = false;
  int m_PressRow = -1;  // the cell under the left button's last press
  int m_PressCol = -1;
  std::int16_t m_MousePointer = 0;
  QPixmap m_MouseIcon;
  QString m_Tag;

  // Guards: an editor being closed (its own focus loss must not commit it
  // again); a button press or a record display under way (they let paints
  // run and must not start again meanwhile).
  bool m_ClosingEditor = false;
  bool m_Pressing = false;
  bool m_ShowingRecords = false;
  // The focus left the grid or an editor for no widget at all (a document
  // window giving way to another); where it lands next says whether it left.
  bool m_FocusCleared = false;
};

}  // namespace cellworks
