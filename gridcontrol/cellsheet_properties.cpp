// The control's properties and its methods that keep the grid, the column
// types and the editors in step: most hand their value to the grid; the
// puts of stored settings tell the container by PropertyChanged.
#include <QCursor>
#include <QFrame>

#include "gridcontrol/cell_editors.h"
#include "gridcontrol/cellsheet.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/numbers.h"

namespace cellworks {

using platform::OleColor;
using platform::raiseError;
// Values the control hands on as 16-bit integers: "Overflow" outside.
using platform::toInt16;
namespace err = platform::err;

namespace {

// A grid size that means "the grid's default" (a column or row shown again
// that has no neighbour to take its size from).
constexpr int DefaultSize = -1;

}  // namespace

// --- counts ---

int CellSheet::Cols() const { return MSFlexGrid1->Cols(); }

// All checks come before any change: a count below 1 raises InvalidPropertyValue, and one past 16
// bits raises Overflow.
void CellSheet::setCols(int value) {
  // A grid needs a column for its types and editors to belong to.
  if (value < 1) raiseError(err::InvalidPropertyValue);
  // Serves as a range check only; the converted value itself is not kept.
  toInt16(value);
  // An open edit is written into its cell even when the count turns out to be unchanged.
  CommitOpenEditor();
  // Setting the same count again changes nothing else and raises no PropertyChanged.
  if (value == Cols()) return;
  MSFlexGrid1->setCols(value);
  fitColumnStateToGrid();
  emit PropertyChanged(QStringLiteral("Cols"));
}

int CellSheet::Rows() const { return MSFlexGrid1->Rows(); }

// Unlike setCols, this has no range check of its own and raises PropertyChanged even for an
// unchanged count. Afterwards check-box cells are repainted from their texts, so a new row's check
// box shows unchecked, because its text is not "C".
void CellSheet::setRows(int value) {
  CommitOpenEditor();
  MSFlexGrid1->setRows(value);
  emit PropertyChanged(QStringLiteral("Rows"));
  RefreshCheckBoxCells();
}

int CellSheet::FixedCols() const { return MSFlexGrid1->FixedCols(); }
// The fixed counts pass straight to the grid and raise no PropertyChanged.
void CellSheet::setFixedCols(int value) { MSFlexGrid1->setFixedCols(value); }
int CellSheet::FixedRows() const { return MSFlexGrid1->FixedRows(); }
void CellSheet::setFixedRows(int value) { MSFlexGrid1->setFixedRows(value); }

// --- cells and selection ---

QString CellSheet::TextMatrix(int Row, int Col) const { return MSFlexGrid1->TextMatrix(Row, Col); }
void CellSheet::setTextMatrix(int Row, int Col, const QString& value) { MSFlexGrid1->setTextMatrix(Row, Col, value); }
QString CellSheet::Text() const { return MSFlexGrid1->Text(); }
void CellSheet::setText(const QString& value) { MSFlexGrid1->setText(value); }

int CellSheet::Col() const { return MSFlexGrid1->Col(); }
void CellSheet::setCol(int value) { MSFlexGrid1->setCol(value); }
int CellSheet::Row() const { return MSFlexGrid1->Row(); }
void CellSheet::setRow(int value) { MSFlexGrid1->setRow(value); }
int CellSheet::RowSel() const { return MSFlexGrid1->RowSel(); }
void CellSheet::setRowSel(int value) { MSFlexGrid1->setRowSel(value); }
int CellSheet::ColSel() const { return MSFlexGrid1->ColSel(); }
void CellSheet::setColSel(int value) { MSFlexGrid1->setColSel(value); }
int CellSheet::TopRow() const { return MSFlexGrid1->TopRow(); }
void CellSheet::setTopRow(int value) { MSFlexGrid1->setTopRow(value); }
int CellSheet::LeftCol() const { return MSFlexGrid1->LeftCol(); }
void CellSheet::setLeftCol(int value) { MSFlexGrid1->setLeftCol(value); }

// Both raise Overflow for a grid position past 16 bits.
std::int16_t CellSheet::MouseCol() const { return toInt16(MSFlexGrid1->MouseCol()); }
std::int16_t CellSheet::MouseRow() const { return toInt16(MSFlexGrid1->MouseRow()); }

// --- sizes, hidden rows and columns ---

int CellSheet::ColWidth(int Col) const { return MSFlexGrid1->ColWidth(Col); }
void CellSheet::setColWidth(int Col, int value) { MSFlexGrid1->setColWidth(Col, value); }
int CellSheet::RowHeight(int Row) const { return MSFlexGrid1->RowHeight(Row); }
void CellSheet::setRowHeight(int Row, int value) { MSFlexGrid1->setRowHeight(Row, value); }

// A column counts as hidden exactly when its width is 0, which is also how setHideCol hides it.
bool CellSheet::HideCol(int Col) const { return MSFlexGrid1->ColWidth(Col) == 0; }

// Check-box and button columns lose their cell pictures while hidden and get them back from the
// cell texts when shown again ("C"/"U" for check boxes, "P"/"U" for buttons). Row 0 is skipped,
// and the loop moves the current cell as it paints.
void CellSheet::setHideCol(int Col, bool value) {
  checkColumn(Col);
  const FlexGridColType type = m_ColTypes[static_cast<size_t>(Col)];
  if (type == eCheckbox || type == eButton) {
    MSFlexGrid1->setCol(Col);
    for (int r = 1; r < Rows(); ++r) {
      if (value) removeCellPicture(r, Col);
      else showStatePicture(r, Col);
    }
  }
  // A column shown again takes the width of its left neighbour.
  MSFlexGrid1->setColWidth(Col, value ? 0 : Col > 0 ? MSFlexGrid1->ColWidth(Col - 1) : DefaultSize);
}

bool CellSheet::HideRow(int Row) const { return MSFlexGrid1->RowHeight(Row) == 0; }

// Columns from 1 on are examined, with column 0 skipped, and only check-box and button columns
// have their pictures removed or restored.
void CellSheet::setHideRow(int Row, bool value) {
  MSFlexGrid1->setRow(Row);
  for (int c = 1; c < Cols(); ++c) {
    const FlexGridColType type = typeAt(c);
    if (type != eCheckbox && type != eButton) continue;
    if (value) removeCellPicture(Row, c);
    else showStatePicture(Row, c);
  }
  // A row shown again takes the height of the row above.
  MSFlexGrid1->setRowHeight(Row, value ? 0 : Row > 0 ? MSFlexGrid1->RowHeight(Row - 1) : DefaultSize);
}

// --- alignment, format, sort ---

int CellSheet::ColAlignment(std::int16_t Index) const { return MSFlexGrid1->ColAlignment(Index); }
// Alignment codes must fit in 16 bits, or Overflow is raised before the grid sees them.
void CellSheet::setColAlignment(std::int16_t Index, int value) { MSFlexGrid1->setColAlignment(Index, toInt16(value)); }
int CellSheet::CellAlignment() const { return MSFlexGrid1->CellAlignment(); }
void CellSheet::setCellAlignment(int value) { MSFlexGrid1->setCellAlignment(toInt16(value)); }

QString CellSheet::FormatString() const { return MSFlexGrid1->FormatString(); }

void CellSheet::setFormatString(const QString& value) {
  MSFlexGrid1->setFormatString(value);
  // Columns the string added are text columns with editors of their own.
  fitColumnStateToGrid();
}

// A code outside SortNone to SortStringDescending raises InvalidPropertyValue. Open editors are
// dropped, not committed, before the rows are sorted, so text typed into them never reaches a
// cell.
void CellSheet::setSort(FlexGridSort value) {
  const std::int16_t code = toInt16(value);
  if (code < SortNone || code > SortStringDescending) raiseError(err::InvalidPropertyValue);
  dropTextEditor();
  dropEditColumnCombo();
  MSFlexGrid1->setSort(code);
}

// --- appearance ---

bool CellSheet::ViewProgress() const { return Picture1 && !Picture1->isHidden(); }

// Turning this on builds the wait panel first, then shows it above the grid. Turning it off when
// no panel was ever built changes nothing, but PropertyChanged is still raised.
void CellSheet::setViewProgress(bool value) {
  if (value) buildWaitPanel();
  if (Picture1) Picture1->setVisible(value);
  if (value) Picture1->raise();
  emit PropertyChanged(QStringLiteral("ViewProgress"));
}

bool CellSheet::Redraw() const { return MSFlexGrid1->Redraw(); }

void CellSheet::setRedraw(bool value) {
  MSFlexGrid1->setRedraw(value);
  emit PropertyChanged(QStringLiteral("Redraw"));
}

// Each colour is a get and put on the grid property of the same name. Every put raises
// PropertyChanged, even for an unchanged value, and this includes CellBackColor and CellForeColor.
#define CELLSHEET_COLOR(Name)                                       \
  OleColor CellSheet::Name() const { return MSFlexGrid1->Name(); } \
  void CellSheet::set##Name(OleColor value) {                      \
    MSFlexGrid1->set##Name(value);                                 \
    emit PropertyChanged(QStringLiteral(#Name));                   \
  }
CELLSHEET_COLOR(BackColor)
CELLSHEET_COLOR(BackColorBkg)
CELLSHEET_COLOR(BackColorFixed)
CELLSHEET_COLOR(BackColorSel)
CELLSHEET_COLOR(ForeColor)
CELLSHEET_COLOR(ForeColorFixed)
CELLSHEET_COLOR(ForeColorSel)
CELLSHEET_COLOR(GridColor)
CELLSHEET_COLOR(GridColorFixed)
CELLSHEET_COLOR(CellBackColor)
CELLSHEET_COLOR(CellForeColor)
#undef CELLSHEET_COLOR

QFont CellSheet::Font() const { return MSFlexGrid1->Font(); }

// Raises PropertyChanged on every put, just as the colours do.
void CellSheet::setFont(const QFont& value) {
  MSFlexGrid1->setFont(value);
  emit PropertyChanged(QStringLiteral("Font"));
}

// Valid codes are 0 through 15 and 99; anything else raises InvalidPropertyValue, after the 16-bit
// Overflow check.
void CellSheet::setMousePointer(int value) {
  const std::int16_t code = toInt16(value);
  if ((code < 0 || code > 15) && code != 99) raiseError(err::InvalidPropertyValue);
  m_MousePointer = code;
  applyMousePointer();
  emit PropertyChanged(QStringLiteral("MousePointer"));
}

void CellSheet::setMouseIcon(const QPixmap& value) {
  m_MouseIcon = value;
  applyMousePointer();
  emit PropertyChanged(QStringLiteral("MouseIcon"));
}

// Code 0 gives the default cursor, and 99 gives the custom icon, or the default while no icon is
// set. Codes 1 to 15 index the table; for example, 11 gives the wait cursor.
void CellSheet::applyMousePointer() {
  static constexpr Qt::CursorShape shapes[] = {
      Qt::ArrowCursor,     Qt::ArrowCursor,    Qt::CrossCursor,  Qt::IBeamCursor,  Qt::ArrowCursor,
      Qt::SizeAllCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
      Qt::UpArrowCursor,   Qt::WaitCursor,     Qt::ForbiddenCursor, Qt::BusyCursor,  Qt::WhatsThisCursor,
      Qt::SizeAllCursor};
  if (m_MousePointer == 0) unsetCursor();
  else if (m_MousePointer == 99) m_MouseIcon.isNull() ? unsetCursor() : setCursor(QCursor(m_MouseIcon));
  else setCursor(shapes[m_MousePointer]);
}

// The grid's stored codes are cast back to the enum types without any check.
FlexGridLines CellSheet::GridLines() const { return static_cast<FlexGridLines>(MSFlexGrid1->GridLines()); }
void CellSheet::setGridLines(FlexGridLines value) { MSFlexGrid1->setGridLines(value); }
FlexScrollBar CellSheet::ScrollBars() const { return static_cast<FlexScrollBar>(MSFlexGrid1->ScrollBars()); }
void CellSheet::setScrollBars(FlexScrollBar value) { MSFlexGrid1->setScrollBars(value); }
bool CellSheet::WordWrap() const { return MSFlexGrid1->WordWrap(); }
void CellSheet::setWordWrap(bool value) { MSFlexGrid1->setWordWrap(value); }
bool CellSheet::AllowBigSelection() const { return MSFlexGrid1->AllowBigSelection(); }
void CellSheet::setAllowBigSelection(bool value) { MSFlexGrid1->setAllowBigSelection(value); }
// The tag is kept on the sheet only and raises no PropertyChanged.
void CellSheet::setTag(const QString& value) { m_Tag = value; }

// --- editing settings ---

void CellSheet::setEditEnable(bool value) {
  m_EditEnable = value;
  emit PropertyChanged(QStringLiteral("EditEnable"));
}

// The length limit is kept on the text editor itself.
int CellSheet::EditTextLength() const { return Text1->lengthLimit(); }

// A negative limit raises InvalidPropertyValue; any other value goes straight to the editor.
void CellSheet::setEditTextLength(int value) {
  if (value < 0) raiseError(err::InvalidPropertyValue);
  Text1->setLengthLimit(value);
  emit PropertyChanged(QStringLiteral("EditTextLength"));
}

// Reads WA_ForceDisabled, which Qt sets only when setEnabled(false) is called on the grid itself,
// so a grid that is disabled only through a disabled parent still reads as enabled.
bool CellSheet::GridEnabled() const { return !MSFlexGrid1->testAttribute(Qt::WA_ForceDisabled); }

void CellSheet::setGridEnabled(bool value) {
  MSFlexGrid1->setEnabled(value);
  // A disabled grid drops an open edit; enabling leaves one as it is.
  if (!value) {
    // The text editor is emptied before it closes; the combo editor is hidden with its text left
    // in it, unlike dropComboEditor.
    Text1->clear();
    closeEditor(*Text1);
    if (CellComboEditor* combo = madeCombo(m_EditCol)) closeEditor(*combo);
  }
}

// --- record display settings ---

void CellSheet::setRecordAlignment(int value) {
  // Accepts the same 0 to 9 range as the grid's alignment codes; anything else raises
  // InvalidPropertyValue.
  if (value < 0 || value > 9) raiseError(err::InvalidPropertyValue);
  m_RecordAlignment = value;
  emit PropertyChanged(QStringLiteral("RecordAlignment"));
}

void CellSheet::setAutoFixCol(bool value) {
  m_AutoFixCol = value;
  emit PropertyChanged(QStringLiteral("AutoFixCol"));
}

void CellSheet::setAddWidth(int value) {
  m_AddWidth = value;
  emit PropertyChanged(QStringLiteral("AddWidth"));
}

// --- methods ---

void CellSheet::Clear() {
  // After the grid is cleared, the text editor and every combo editor already made are dropped,
  // with empty slots skipped. Check-box cells are then repainted from the texts the grid now
  // holds.
  MSFlexGrid1->Clear();
  dropTextEditor();
  for (CellComboEditor* combo : Combo1) {
    if (combo) dropComboEditor(*combo);
  }
  RefreshCheckBoxCells();
}

// Example: with 1 fixed row and 5 rows, index 5 raises SubscriptOutOfRange and index 0 raises
// InvalidProcedureCall. Both checks run before any editor is dropped.
void CellSheet::RemoveItem(int Index) {
  if (Index < 0 || Index >= Rows()) raiseError(err::SubscriptOutOfRange);
  if (Index < FixedRows()) raiseError(err::InvalidProcedureCall);
  dropTextEditor();
  dropEditColumnCombo();
  MSFlexGrid1->RemoveItem(Index);
}

// Switching a column to check box repaints every check-box cell; switching to button repaints only
// the empty button cells; any other type leaves existing pictures in place.
void CellSheet::ColType(int ColNumber, FlexGridColType eType) {
  checkColumn(ColNumber);
  m_ColTypes[static_cast<size_t>(ColNumber)] = eType;
  if (eType == eCheckbox) RefreshCheckBoxCells();
  else if (eType == eButton) RefreshButtonCells();
}

// Only stored here; the grid's click handler sorts with NewValue when row 0 is clicked and SortOn
// is set.
void CellSheet::SortOnHeaderClick(bool SortOn, FlexGridSort NewValue) {
  m_SortOnHeader = SortOn;
  m_HeaderSort = NewValue;
}

// --- combo lists ---

void CellSheet::ComboBoxAddItem(int Col, const QString& Item) { comboFor(toInt16(Col)).AddItem(Item); }

// A column whose editor was never made is left as it is; no editor is created just to clear it.
void CellSheet::ComboBoxClear(int Col) {
  if (CellComboEditor* combo = madeCombo(toInt16(Col))) combo->Clear();
}

// The index must lie in 0 to count-1, or InvalidProcedureCall is raised; the editor is made first
// if missing.
void CellSheet::ComboBoxRemoveItem(int Col, std::int16_t Index) {
  CellComboEditor& combo = comboFor(toInt16(Col));
  if (Index < 0 || Index >= combo.count()) raiseError(err::InvalidProcedureCall);
  combo.RemoveItem(Index);
}

// A column whose editor is not yet made has an empty list.
int CellSheet::ComboBoxListCount(int Col) const {
  const CellComboEditor* combo = madeCombo(toInt16(Col));
  return combo ? combo->count() : 0;
}

// -1 when the column has no editor yet, the same as an editor with no item chosen.
int CellSheet::ComboBoxListIndex(int Col) const {
  const CellComboEditor* combo = madeCombo(toInt16(Col));
  return combo ? combo->ListIndex() : -1;
}

// Accepts -1 through count-1; for example, with 3 items, a value of 3 raises InvalidPropertyValue.
void CellSheet::setComboBoxListIndex(int Col, int value) {
  CellComboEditor& combo = comboFor(toInt16(Col));
  const std::int16_t index = toInt16(value);
  if (index < -1 || index >= combo.count()) raiseError(err::InvalidPropertyValue);
  combo.setListIndex(index);
}

// A column with no editor has no items, so any index raises InvalidPropertyArrayIndex; the item's
// data is read back as an int.
int CellSheet::ComboBoxItemData(int Col, std::int16_t Index) const {
  const CellComboEditor* combo = madeCombo(toInt16(Col));
  if (!combo || Index < 0 || Index >= combo->count()) raiseError(err::InvalidPropertyArrayIndex);
  return combo->itemData(Index).toInt();
}

// Unlike the get, this makes the editor on demand, but an index outside its items still raises
// InvalidPropertyArrayIndex.
void CellSheet::setComboBoxItemData(int Col, std::int16_t Index, int value) {
  CellComboEditor& combo = comboFor(toInt16(Col));
  if (Index < 0 || Index >= combo.count()) raiseError(err::InvalidPropertyArrayIndex);
  combo.setItemData(Index, value);
}

}  // namespace cellworks
