// In-cell editing: when an edit may start, how each editor opens over the
// current cell, how its text is committed into that cell or dropped, the
// keys inside the editors, check-box toggles, button presses, the cell
// pictures, and the events raised on the way.
//
// Every edit reads and writes the current cell. Keys act on it wherever the
// mouse pointer rests; a click edits only when it landed on the current
// cell (not on a header, nor at the end of a block drag or Shift+click).
#include <algorithm>

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>

#include "gridcontrol/cell_editors.h"
#include "gridcontrol/cellsheet.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/flexgrid_codes.h"
#include "platform/twips.h"

namespace cellworks {

namespace flex = platform::flex;

namespace {

// How long a pressed button cell shows pressed, in milliseconds.
constexpr int ButtonPressMilliseconds = 200;

const QString CheckedLetter = QStringLiteral("C");
const QString UncheckedLetter = QStringLiteral("U");
const QString PressedLetter = QStringLiteral("P");

// The editor's horizontal alignment for a grid alignment code: left, centre
// or right by the code's group, and for 9 (general) right for a text that
// starts with a digit. Nothing for a code outside 0-9.
std::optional<Qt::Alignment> editorAlignment(int code, const QString& text) {
  if (code >= 0 && code <= 2) return Qt::AlignLeft;
  if (code >= 3 && code <= 5) return Qt::AlignHCenter;
  if (code >= 6 && code <= 8) return Qt::AlignRight;
  if (code == 9) return !text.isEmpty() && text.front().isDigit() && text.front() <= QLatin1Char('9')
                            ? Qt::AlignRight
                            : Qt::AlignLeft;
  return std::nullopt;
}

void paintLike(QWidget& editor, const platform::FlexGrid& grid) {
  QPalette palette = editor.palette();
  palette.setColor(QPalette::Base, platform::toQColor(grid.BackColor(), grid.palette()));
  palette.setColor(QPalette::Text, platform::toQColor(grid.ForeColor(), grid.palette()));
  editor.setPalette(palette);
  editor.setFont(grid.Font());
}

}  // namespace

// --- gates ---

bool CellSheet::onCurrentBodyCell() const { return Row() >= FixedRows() && Col() >= FixedCols(); }

bool CellSheet::pointerOnCurrentBodyCell() const {
  return MSFlexGrid1->MouseRow() == Row() && MSFlexGrid1->MouseCol() == Col() && onCurrentBodyCell();
}

bool CellSheet::clickOnCurrentBodyCell() const {
  // Where the button went down counts (a press on a cell half in view
  // scrolls it, and the release then lies over its neighbour); a block
  // stretched by Shift or a drag is a selection, not an edit.
  return m_PressRow == Row() && m_PressCol == Col() && RowSel() == Row() && ColSel() == Col() && onCurrentBodyCell();
}

void CellSheet::headerSort() {
  if (m_SortOnHeader && MSFlexGrid1->MouseRow() == 0) MSFlexGrid1->setSort(m_HeaderSort);
}

// --- commits and drops ---

void CellSheet::CommitOpenEditor() {
  commitComboEditor();
  commitTextEditor();
}

void CellSheet::closeEditor(QWidget& editor) {
  if (editor.isHidden()) return;
  const QScopedValueRollback closing(m_ClosingEditor, true);
  // Hiding the focused editor would send the focus on along the window's
  // chain; it goes back to the grid instead.
  const QWidget* focus = editor.window()->focusWidget();
  if (focus && (focus == &editor || editor.isAncestorOf(focus))) MSFlexGrid1->setFocus(Qt::OtherFocusReason);
  editor.hide();
}

void CellSheet::commitTextEditor() {
  if (Text1->isHidden()) return;
  MSFlexGrid1->setText(platform::oneLineText(Text1->text()));
  Text1->clear();
  closeEditor(*Text1);
}

void CellSheet::commitComboEditor() {
  CellComboEditor* combo = madeCombo(m_EditCol);
  if (!combo || combo->isHidden()) return;
  MSFlexGrid1->setText(platform::oneLineText(combo->Text()));
  combo->setText(QString());
  closeEditor(*combo);
}

void CellSheet::dropTextEditor() {
  Text1->clear();
  closeEditor(*Text1);
}

void CellSheet::dropComboEditor(CellComboEditor& combo) {
  combo.setText(QString());
  closeEditor(combo);
}

void CellSheet::dropEditColumnCombo() {
  if (CellComboEditor* combo = madeCombo(m_EditCol)) dropComboEditor(*combo);
}

// --- opening ---

void CellSheet::openTextEditor(const QString& text) {
  MSFlexGrid1->setRowSel(Row());
  MSFlexGrid1->setColSel(Col());
  // A key typed after the view was scrolled away from the current cell
  // edits that cell: it comes back into view under its editor.
  MSFlexGrid1->ensureCellVisible(Row(), Col());
  paintLike(*Text1, *MSFlexGrid1);
  Text1->setGeometry(MSFlexGrid1->x() + platform::twipsToPixels(MSFlexGrid1->CellLeft()),
                     MSFlexGrid1->y() + platform::twipsToPixels(MSFlexGrid1->CellTop()),
                     platform::twipsToPixels(MSFlexGrid1->CellWidth()),
                     platform::twipsToPixels(MSFlexGrid1->CellHeight()));
  Text1->load(text);
  Text1->show();
  Text1->raise();
  alignEditorToCell(text);
  Text1->setFocus(Qt::OtherFocusReason);
  // After a typed character the caret follows it; after Enter, a space or
  // a double click it goes to the end of the cell's text: the end either way.
  Text1->deselect();
  Text1->setCursorPosition(static_cast<int>(Text1->text().size()));
}

void CellSheet::alignEditorToCell(const QString& text) {
  // A cell without an alignment of its own (0) follows its column's.
  int code = MSFlexGrid1->CellAlignment();
  if (code <= 0) code = MSFlexGrid1->ColAlignment(Col());
  if (const auto alignment = editorAlignment(code, text)) Text1->setAlignment(*alignment | Qt::AlignVCenter);
}

void CellSheet::openComboEditor(int col, const QString& text) {
  CellComboEditor& combo = comboFor(col);
  paintLike(combo, *MSFlexGrid1);
  combo.setGeometry(MSFlexGrid1->x() + platform::twipsToPixels(MSFlexGrid1->CellLeft()),
                    MSFlexGrid1->y() + platform::twipsToPixels(MSFlexGrid1->CellTop()),
                    platform::twipsToPixels(MSFlexGrid1->CellWidth()), combo.sizeHint().height());
  combo.setText(text);
  combo.show();
  combo.raise();
  combo.setFocus(Qt::OtherFocusReason);
  combo.lineEdit()->selectAll();
}

// --- check boxes and buttons ---

void CellSheet::toggleCheckBox() {
  MSFlexGrid1->setCellPictureAlignment(flex::AlignCenterCenter);
  const bool on = MSFlexGrid1->Text() != CheckedLetter;
  MSFlexGrid1->setCellPicture(on ? m_Pictures.checked : m_Pictures.unchecked);
  MSFlexGrid1->setText(on ? CheckedLetter : UncheckedLetter);
  emit CellCheckBoxClick(Col(), on ? 1 : 0);
}

void CellSheet::pressButton() {
  if (m_Pressing) return;
  const int row = Row();
  const int col = Col();
  m_Pressing = true;
  paintCell(row, col, m_Pictures.buttonIn);
  const QPointer<CellSheet> alive(this);
  // Paints and timers run meanwhile; the user's input waits.
  platform::Services::current().pause(ButtonPressMilliseconds);
  if (!alive) return;
  m_Pressing = false;
  // Timers of the host may have changed the grid meanwhile.
  if (row < Rows() && col < Cols()) paintCell(row, col, m_Pictures.buttonOut);
  emit CellButtonClick(row, 0);
}

void CellSheet::moveTo(int row, int col) {
  if (Row() != row) MSFlexGrid1->setRow(row);
  if (Col() != col) MSFlexGrid1->setCol(col);
}

void CellSheet::paintCell(int row, int col, const QPixmap& picture, std::optional<platform::OleColor> foreColor) {
  moveTo(row, col);
  MSFlexGrid1->setCellPictureAlignment(flex::AlignCenterCenter);
  MSFlexGrid1->setCellPicture(picture);
  if (foreColor) MSFlexGrid1->setCellForeColor(*foreColor);
}

void CellSheet::removeCellPicture(int row, int col) {
  moveTo(row, col);
  MSFlexGrid1->setCellPicture(QPixmap());
}

void CellSheet::showStatePicture(int row, int col) {
  const QString text = MSFlexGrid1->TextMatrix(row, col);
  const QPixmap* picture = nullptr;
  if (typeAt(col) == eCheckbox) {
    if (text == CheckedLetter) picture = &m_Pictures.checked;
    else if (text == UncheckedLetter) picture = &m_Pictures.unchecked;
  } else {
    if (text == PressedLetter) picture = &m_Pictures.buttonIn;
    else if (text == UncheckedLetter) picture = &m_Pictures.buttonOut;
  }
  if (picture) paintCell(row, col, *picture);
  else moveTo(row, col);
}

void CellSheet::visitCellsOfType(FlexGridColType type, const std::function<void(int, int)>& visit) {
  if (std::find(m_ColTypes.begin(), m_ColTypes.end(), type) == m_ColTypes.end()) return;
  const int row = Row();
  const int col = Col();
  for (int r = 1; r < Rows(); ++r)
    for (int c = 0; c < Cols(); ++c)
      if (typeAt(c) == type) visit(r, c);
  moveTo(row, col);
}

void CellSheet::RefreshCheckBoxCells() {
  visitCellsOfType(eCheckbox, [this](int r, int c) {
    const bool on = MSFlexGrid1->TextMatrix(r, c) == CheckedLetter;
    // The letter is painted white: the picture says it.
    paintCell(r, c, on ? m_Pictures.checked : m_Pictures.unchecked, platform::color::White);
  });
}

void CellSheet::RefreshButtonCells() {
  // A button cell with a text of the host's keeps the picture it has.
  visitCellsOfType(eButton, [this](int r, int c) {
    if (MSFlexGrid1->TextMatrix(r, c).isEmpty()) paintCell(r, c, m_Pictures.buttonOut, 0xE0E0E0);
  });
}

// --- the grid's events ---

void CellSheet::MSFlexGrid1_Click() {
  // A click sent while a button shows pressed is not the user's (their
  // input waits meanwhile) and starts nothing.
  if (m_Pressing) return;
  m_EditCol = Col();
  headerSort();
  if (!editingAllowed()) {
    emit Click();
    return;
  }
  const bool onCell = clickOnCurrentBodyCell();
  switch (typeAt(Col())) {
    case etextbox:
      emit Click();
      break;
    case eCheckbox:
      if (onCell) toggleCheckBox();
      else emit Click();
      break;
    case eCombobox:
      if (onCell) openComboEditor(Col(), MSFlexGrid1->Text());
      emit Click();
      break;
    case eButton:
      if (onCell) pressButton();
      break;
    default:
      break;
  }
}

void CellSheet::MSFlexGrid1_DblClick() {
  if (m_Pressing) return;
  m_EditCol = Col();
  headerSort();
  if (editingAllowed() && typeAt(Col()) == etextbox && pointerOnCurrentBodyCell())
    openTextEditor(MSFlexGrid1->Text());
  emit DblClick();
}

void CellSheet::MSFlexGrid1_KeyPress(int keyAscii) {
  // Characters typed with Ctrl held are commands, never cell text.
  if (m_CtrlDown) return;
  m_EditCol = Col();
  if (!editingAllowed() || !onCurrentBodyCell()) return;
  // The host may have hidden the current cell's row or column since the
  // user put it there: the typing goes to the nearest shown cell, as the
  // arrow keys would step, never into a cell out of sight; with no shown
  // body cell at all it goes nowhere.
  const int row = MSFlexGrid1->stepRow(Row(), 0);
  const int col = MSFlexGrid1->stepCol(Col(), 0);
  if (!MSFlexGrid1->cellShown(row, col) || typeAt(col) != etextbox) return;
  moveTo(row, col);
  const bool typed = keyAscii > 32 || keyAscii < 0;
  const char32_t character = static_cast<char32_t>(keyAscii);
  openTextEditor(typed ? QString::fromUcs4(&character, 1) : MSFlexGrid1->Text());
}

void CellSheet::MSFlexGrid1_KeyDown(int keyCode, int shift) {
  m_CtrlDown = (shift & flex::CtrlMask) != 0;
  if (m_CtrlDown) {
    switch (keyCode) {
      case flex::KeyC: CopyCells(); break;
      case flex::KeyX: CutCells(); break;
      case flex::KeyV: PasteCells(); break;
      case flex::KeyA: SelectAll(); break;
      default: break;
    }
  } else if (keyCode == flex::KeyDelete) {
    DeleteCells();
  }
}

void CellSheet::MSFlexGrid1_MouseDown(int button, int, int, int) {
  if (button == flex::LeftButton) {
    m_PressRow = MSFlexGrid1->MouseRow();
    m_PressCol = MSFlexGrid1->MouseCol();
  }
  if (button == flex::RightButton) mnuEdit->popup(QCursor::pos());
}

void CellSheet::MSFlexGrid1_EnterCell() {
  m_EditCol = Col();
  emit EnterCell(RowSel(), ColSel(), QString());
}

void CellSheet::MSFlexGrid1_LeaveCell() {
  // The cell being left is still current: an open edit goes into it.
  commitTextEditor();
  commitComboEditor();
  emit LeaveCell();
}

void CellSheet::MSFlexGrid1_RowColChange() { emit RowColChange(); }

void CellSheet::MSFlexGrid1_Scroll() {
  // The cell slides away from under its editor: the edit goes into it.
  commitTextEditor();
  commitComboEditor();
}

// --- the editors' events ---

void CellSheet::Text1_LostFocus() {
  if (!m_ClosingEditor) commitTextEditor();
}

void CellSheet::Text1_KeyDown(int keyCode) {
  const QString text = Text1->text();
  const int length = static_cast<int>(text.size());
  const int selStart = Text1->hasSelectedText() ? Text1->selectionStart() : Text1->cursorPosition();
  const bool caretAtStart = selStart == 0 && !Text1->hasSelectedText();
  const bool caretAtEnd = selStart == length;
  const bool wholeSelected = selStart == 0 && Text1->selectedText().size() == text.size();
  // The moves step over hidden rows and columns, as the grid's arrow keys
  // do, so that the next value typed goes into a cell in sight; at the
  // grid's edge the edit is only written. The user's moves bring the new
  // cell into view.
  const auto step = [this](int row, int col) {
    if (row == Row() && col == Col()) {
      commitTextEditor();
      return;
    }
    moveTo(row, col);
    MSFlexGrid1->ensureCellVisible(Row(), Col());
  };
  switch (keyCode) {
    case flex::KeyEscape:
      closeEditor(*Text1);
      break;
    case flex::KeyDown:
    case flex::KeyReturn:
      commitTextEditor();
      step(MSFlexGrid1->stepRow(Row(), 1), Col());
      break;
    case flex::KeyUp:
      commitTextEditor();
      step(MSFlexGrid1->stepRow(Row(), -1), Col());
      break;
    case flex::KeyLeft:
      if (caretAtStart) {
        step(Row(), MSFlexGrid1->stepCol(Col(), -1));
      } else if (wholeSelected) {
        Text1->setCursorPosition(0);
      }
      break;
    case flex::KeyRight:
    case flex::KeyTab:
      if (caretAtEnd) {
        step(Row(), MSFlexGrid1->stepCol(Col(), 1));
      } else if (wholeSelected) {
        Text1->setCursorPosition(length);
      }
      break;
    default:
      break;
  }
}

void CellSheet::Combo1_Click(int) {
  commitComboEditor();
  emit CellComboBoxClick(Col(), MSFlexGrid1->Text());
}

void CellSheet::Combo1_Change(int) { emit CellComboBoxChange(Col()); }

void CellSheet::Combo1_LostFocus(int) {
  if (!m_ClosingEditor) commitComboEditor();
}

void CellSheet::Combo1_KeyDown(int index, int keyCode) {
  if (keyCode == flex::KeyEscape) closeEditor(comboFor(index));
}

}  // namespace cellworks
