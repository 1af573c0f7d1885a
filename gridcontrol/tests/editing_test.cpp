// In-cell editing: opening each editor, committing and dropping, check
// boxes, buttons, header sorting, and the events with their arguments and
// order.
#include "gridcontrol/tests/sheet_fixture.h"

#include <QClipboard>
#include <QTimer>

namespace cellworks::test {
namespace {

using Events = std::vector<std::string>;

// Each case starts from a fresh window whose cell (1,1) holds "12", then opens the editor with one
// key. A printable key starts the edit with that character alone. Enter, space and Backspace open
// it on the cell's own text. In every case the caret sits at the end of the text with nothing
// selected: position 1 for "7", 2 for "12". The editor has the focus, and the cell is not written
// until a commit.
TEST(TypeToEdit, TypedCharacterReplacesAndControlKeysKeepTheCellText) {
  // name tags each failure message, key opens the editor, and editorText is what the editor must
  // show afterwards.
  const struct {
    const char* name;
    std::function<void(SheetWindow&)> key;
    QString editorText;
  } cases[] = {
      {"a digit", [](SheetWindow& w) { w.typeInGrid('7'); }, "7"},
      {"Enter", [](SheetWindow& w) { w.keyInGrid(Qt::Key_Return); }, "12"},
      {"space", [](SheetWindow& w) { w.keyInGrid(Qt::Key_Space); }, "12"},
      {"Backspace", [](SheetWindow& w) { w.keyInGrid(Qt::Key_Backspace); }, "12"},
  };
  for (const auto& c : cases) {
    SheetWindow w;
    w.sheet->setTextMatrix(1, 1, "12");
    c.key(w);
    ASSERT_TRUE(w.editorOpen()) << c.name;
    EXPECT_EQ(w.editor().text(), c.editorText) << c.name;
    EXPECT_EQ(w.editor().cursorPosition(), c.editorText.size()) << c.name;
    EXPECT_FALSE(w.editor().hasSelectedText()) << c.name;
    EXPECT_TRUE(w.editor().hasFocus()) << c.name;
    EXPECT_EQ(w.sheet->TextMatrix(1, 1), "12") << c.name;  // nothing written yet
  }
}

// Every case must leave the editor closed. The cases are Ctrl chords (including a Ctrl+Alt
// character), editing turned off and then reached by a key or by a double click, and a current
// cell moved onto fixed row 0.
TEST(TypeToEdit, NoEditorForCtrlKeysOrWhenEditingIsOff) {
  const struct {
    const char* name;
    std::function<void(SheetWindow&)> act;
  } cases[] = {
      {"Ctrl+B", [](SheetWindow& w) { w.keyInGrid(Qt::Key_B, Qt::ControlModifier); }},
      {"AltGr character", [](SheetWindow& w) { QTest::keyClick(&w.grid(), '@', Qt::ControlModifier | Qt::AltModifier); }},
      {"editing off, typing", [](SheetWindow& w) { w.sheet->setEditEnable(false); w.typeInGrid('4'); }},
      {"editing off, double click", [](SheetWindow& w) { w.sheet->setEditEnable(false); w.doubleClick(2, 2); }},
      {"a fixed current cell", [](SheetWindow& w) { w.sheet->setRow(0); w.typeInGrid('4'); }},
  };
  // A fresh window per case, so that switching editing off or moving to row 0 in one case never
  // leaks into the next.
  for (const auto& c : cases) {
    SheetWindow w;
    c.act(w);
    EXPECT_FALSE(w.editorOpen()) << c.name;
  }
}

// The keyboard works on the current cell, wherever the mouse pointer rests.
TEST(TypeToEdit, KeysFollowTheCurrentCellNotThePointer) {
  SheetWindow w;
  w.fillNumbered();
  // Sorting on header click is switched on so that a key taken as a click at the pointer over row
  // 0 would reorder rows. The expectations below show that cell (r,c) holds the text "r,c" after
  // fillNumbered.
  w.sheet->SortOnHeaderClick(true, SortStringDescending);
  w.sheet->setRow(2);
  w.sheet->setCol(3);

  w.hover(0, 1);  // over the header row: no sort, the edit opens
  ASSERT_EQ(w.sheet->MouseRow(), 0);
  w.typeInGrid('a');
  ASSERT_TRUE(w.editorOpen());
  // Row 1 still holding "1,1" shows that no descending sort ran. The key went to current cell
  // (2,3) and nothing happened at the header under the pointer.
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "1,1");
  // Escape drops the edit, so the next step starts with the editor closed.
  w.keyInEditor(Qt::Key_Escape);

  w.hover(3, 0);  // over the fixed column
  ASSERT_EQ(w.sheet->MouseCol(), 0);
  w.keyInGrid(Qt::Key_Return);
  ASSERT_TRUE(w.editorOpen());
  // The editor shows "2,3", the text of the current cell, although the pointer rests in fixed
  // column 0.
  EXPECT_EQ(w.editor().text(), "2,3");
}

// A key typed after the view was scrolled away from the current cell brings
// that cell back into view, so that its editor shows over it.
TEST(TypeToEdit, TheEditorShowsOverACurrentCellScrolledOutOfView) {
  const struct {
    const char* name;
    std::function<void(SheetWindow&)> scroll;
  } cases[] = {
      {"rows scrolled past it", [](SheetWindow& w) { w.sheet->setTopRow(40); }},
      {"columns scrolled past it", [](SheetWindow& w) { w.sheet->setLeftCol(20); }},
  };
  for (const auto& c : cases) {
    // 60 rows and 30 columns are enough for setTopRow(40) or setLeftCol(20) to push cell (2,1)
    // wholly out of the viewport.
    SheetWindow w(PropertyBag{{"Rows", 60}, {"Cols", 30}});
    w.sheet->setRow(2);
    w.sheet->setCol(1);
    c.scroll(w);
    w.typeInGrid('7');
    ASSERT_TRUE(w.editorOpen()) << c.name;
    platform::FlexGrid& grid = w.grid();
    // The viewport's rectangle is mapped into the sheet's coordinates, the frame in which the
    // editor's geometry is compared.
    const QRect view(grid.mapTo(w.sheet, grid.viewport()->pos()), grid.viewport()->size());
    EXPECT_TRUE(view.contains(w.editor().geometry())) << c.name;
    w.keyInEditor(Qt::Key_Return);
    // The commit lands in (2,1), so bringing the cell back into view did not change which cell was
    // being edited.
    EXPECT_EQ(w.sheet->TextMatrix(2, 1), "7") << c.name;
  }
}

// The host may hide the row or column of the current cell after the user
// put it there; typing then goes to the nearest shown cell, as the arrow
// keys would step, and nowhere when no body cell is shown at all.
TEST(TypeToEdit, TypingOnAHiddenCurrentCellEditsTheNearestShownCell) {
  // Hidden rows and columns get zero height or width after the current cell is placed. The default
  // body is rows 1 to 5 and columns 1 to 4, as the all-hidden cases list. Examples: (2,2) with
  // column 2 hidden steps right to (2,3); (2,4) with column 4 hidden has nothing to its right and
  // steps left to (2,3); (2,2) with row 2 and column 2 hidden goes to (3,3).
  const struct {
    const char* name;
    int row, col;
    std::vector<int> hiddenRows, hiddenCols;
    Qt::Key key;
    int rowAfter, colAfter;  // -1: no editor opens
  } cases[] = {
      {"hidden column", 2, 2, {}, {2}, Qt::Key_5, 2, 3},
      {"hidden last column", 2, 4, {}, {4}, Qt::Key_5, 2, 3},
      {"hidden first row", 1, 1, {1}, {}, Qt::Key_5, 2, 1},
      {"hidden last row", 5, 1, {5}, {}, Qt::Key_5, 4, 1},
      {"hidden row and column", 2, 2, {2}, {2}, Qt::Key_5, 3, 3},
      {"Enter takes the shown cell's text", 2, 2, {}, {2}, Qt::Key_Return, 2, 3},
      {"every body column hidden", 2, 2, {}, {1, 2, 3, 4}, Qt::Key_5, -1, -1},
      {"every body row hidden", 2, 2, {1, 2, 3, 4, 5}, {}, Qt::Key_5, -1, -1},
  };
  for (const auto& c : cases) {
    SheetWindow w;
    w.fillNumbered();
    w.sheet->setRow(c.row);
    w.sheet->setCol(c.col);
    for (const int r : c.hiddenRows) w.sheet->setRowHeight(r, 0);
    for (const int col : c.hiddenCols) w.sheet->setColWidth(col, 0);
    const QString before = w.sheet->TextMatrix(c.row, c.col);

    w.keyInGrid(c.key);
    // When no cell is shown, the current cell stays where it was. CommitOpenEditor with no editor
    // open must then write nothing into it.
    if (c.rowAfter < 0) {
      EXPECT_FALSE(w.editorOpen()) << c.name;
      EXPECT_EQ(w.sheet->Row(), c.row) << c.name;
      EXPECT_EQ(w.sheet->Col(), c.col) << c.name;
      w.sheet->CommitOpenEditor();
      EXPECT_EQ(w.sheet->TextMatrix(c.row, c.col), before) << c.name;
      continue;
    }
    ASSERT_TRUE(w.editorOpen()) << c.name;
    EXPECT_EQ(w.sheet->Row(), c.rowAfter) << c.name;
    EXPECT_EQ(w.sheet->Col(), c.colAfter) << c.name;
    EXPECT_GT(w.editor().width(), 0) << c.name;
    EXPECT_GT(w.editor().height(), 0) << c.name;
    // Enter opens on the reached cell's own text, so the Enter case commits "2,3" plus "0", giving
    // "2,30". A digit key opens with "5" and commits "50".
    const QString opened = c.key == Qt::Key_Return ? w.sheet->TextMatrix(c.rowAfter, c.colAfter) : QStringLiteral("5");
    EXPECT_EQ(w.editor().text(), opened) << c.name;
    w.typeInEditor("0");
    w.sheet->CommitOpenEditor();
    EXPECT_EQ(w.sheet->TextMatrix(c.rowAfter, c.colAfter), opened + "0") << c.name;
    EXPECT_EQ(w.sheet->TextMatrix(c.row, c.col), before) << c.name;  // the hidden cell keeps its text
  }
}

// Shift+Down and Shift+Right from (1,1) grow the block to (2,2). Enter then edits only (1,1), on
// its own text "1,1", and collapses the block. The commit gives "1,10" while (2,2) keeps "2,2".
TEST(TypeToEdit, EnterOnABlockEditsTheCurrentCellWithItsOwnText) {
  SheetWindow w;
  w.fillNumbered();
  w.sheet->setRow(1);
  w.sheet->setCol(1);
  w.keyInGrid(Qt::Key_Down, Qt::ShiftModifier);
  w.keyInGrid(Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(w.sheet->RowSel(), 2);

  w.keyInGrid(Qt::Key_Return);
  ASSERT_TRUE(w.editorOpen());
  EXPECT_EQ(w.editor().text(), "1,1");
  EXPECT_EQ(w.sheet->RowSel(), 1);  // the block shrinks to the cell
  w.typeInEditor("0");
  w.keyInEditor(Qt::Key_Return);
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "1,10");
  EXPECT_EQ(w.sheet->TextMatrix(2, 2), "2,2");
}

// An edit is open on (1,1) with "5" when (3,2) is clicked. The text must reach the cell before
// LeaveCell fires, and the move's events must follow in the logged order.
TEST(Commit, MovingToAnotherCellWritesBeforeLeaveCell) {
  SheetWindow w;
  w.typeInGrid('5');
  EventLog log(*w.sheet);
  QString textAtLeave;
  // The handler samples the cell at the moment LeaveCell fires, so a write that came only after
  // the event would leave textAtLeave empty.
  QObject::connect(w.sheet, &CellSheet::LeaveCell, w.sheet, [&] { textAtLeave = w.sheet->TextMatrix(1, 1); });

  w.click(3, 2);

  EXPECT_EQ(textAtLeave, "5");
  EXPECT_FALSE(w.editorOpen());
  EXPECT_EQ(log.take(), (Events{"LeaveCell", "RowColChange", "EnterCell 3 2 ''", "Click"}));
}

// An editor's text goes into its cell on one line: a line end at its end
// goes, and TABs and line ends between values become blanks, so that values
// pasted from several cells never run together into one.
TEST(Commit, EditorTextKeepsValuesApartWithoutTabsOrLineEnds) {
  // Worked example: "a\tb\r\nc\n" loses its trailing line end, and the TAB and the CR-LF pair each
  // become a single blank, giving "a b c".
  SheetWindow w;
  w.typeInGrid('x');
  w.editor().setText("a\tb\r\nc\n");
  w.sheet->CommitOpenEditor();
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "a b c");

  // The same rule holds for a combo's edit text: "d\te\r\nf" is written as "d e f".
  w.sheet->ColType(2, eCombobox);
  w.click(1, 2);
  w.combo(2).setEditText("d\te\r\nf");
  w.sheet->CommitOpenEditor();
  EXPECT_EQ(w.sheet->TextMatrix(1, 2), "d e f");

  // Two values copied from a column, pasted into the editor of one cell.
  w.doubleClick(2, 1);
  // Two cells' worth of text, each ending in CR-LF, replaces the whole selected editor text. After
  // Enter the cell holds "12 15".
  QGuiApplication::clipboard()->setText("12\r\n15\r\n");
  w.editor().selectAll();
  w.keyInEditor(Qt::Key_V, Qt::ControlModifier);
  w.keyInEditor(Qt::Key_Return);
  EXPECT_EQ(w.sheet->TextMatrix(2, 1), "12 15");
}

// With the limit at 3, an existing "123456" still opens whole and refuses a seventh character. A
// fresh edit begun with 'a' stops at "abc", and the extra "d" is dropped.
TEST(Commit, EditTextLengthLimitsTypingNotTheCellText) {
  SheetWindow w;
  w.sheet->setEditTextLength(3);
  w.sheet->setTextMatrix(1, 1, "123456");
  w.keyInGrid(Qt::Key_Return);
  EXPECT_EQ(w.editor().text(), "123456");
  w.typeInEditor("7");
  EXPECT_EQ(w.editor().text(), "123456");
  w.keyInEditor(Qt::Key_Return);
  w.typeInGrid('a');
  w.typeInEditor("bcd");
  EXPECT_EQ(w.editor().text(), "abc");
}

// A scroll with a text edit open closes it and writes "4" into (1,1). The same holds for a combo
// holding typed "hake".
TEST(Commit, ScrollingWritesAnOpenTextOrComboEdit) {
  SheetWindow w(PropertyBag{{"Rows", 60}, {"Cols", 4}});
  w.sheet->ColType(2, eCombobox);
  w.typeInGrid('4');
  w.sheet->setTopRow(20);
  EXPECT_FALSE(w.editorOpen());
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "4");

  // Row 1 is scrolled back into view so that the click can reach cell (1,2).
  w.sheet->setTopRow(1);
  w.click(1, 2);
  ASSERT_FALSE(w.combo(2).isHidden());
  QTest::keyClicks(&w.combo(2), "hake");
  w.sheet->setTopRow(30);
  EXPECT_TRUE(w.combo(2).isHidden());
  EXPECT_EQ(w.sheet->TextMatrix(1, 2), "hake");
}

// The double click first moves the current cell, with the usual LeaveCell, RowColChange, EnterCell
// and Click, and only then logs DblClick. The caret sits at 4, the length of "0.25".
TEST(Commit, DoubleClickOpensTheTextEditorWithTheCellText) {
  SheetWindow w;
  w.sheet->setTextMatrix(2, 3, "0.25");
  EventLog log(*w.sheet);
  w.doubleClick(2, 3);
  ASSERT_TRUE(w.editorOpen());
  EXPECT_EQ(w.editor().text(), "0.25");
  EXPECT_EQ(w.editor().cursorPosition(), 4);
  EXPECT_EQ(log.take(), (Events{"LeaveCell", "RowColChange", "EnterCell 2 3 ''", "Click", "DblClick"}));
  // The editor covers the cell.
  const QRect cell = w.editor().geometry().translated(-w.grid().pos() - w.grid().viewport()->pos());
  // The editor's geometry is shifted by the grid's and the viewport's offsets so that it can be
  // compared with cellPoint(2,3).
  EXPECT_TRUE(cell.contains(w.cellPoint(2, 3)));
}

// cellAlignment -1 means setCellAlignment is not called, so the column's setting alone decides.
// The number cases show that numeric text such as "3.5" or "12" aligns right, while "x" aligns
// left under the same setting.
TEST(Commit, EditorAlignmentFollowsTheCell) {
  const struct {
    const char* name;
    int cellAlignment;  // -1: none set
    int colAlignment;
    QString text;
    Qt::Alignment expected;
  } cases[] = {
      {"general, a number", 9, 9, "3.5", Qt::AlignRight},
      {"general, a word", 9, 9, "x", Qt::AlignLeft},
      {"cell centred", 4, 1, "x", Qt::AlignHCenter},
      {"cell right", 7, 1, "x", Qt::AlignRight},
      {"no cell alignment, column centred", -1, 4, "x", Qt::AlignHCenter},
      {"no cell alignment, column general", -1, 9, "12", Qt::AlignRight},
  };
  for (const auto& c : cases) {
    SheetWindow w;
    w.sheet->setTextMatrix(1, 1, c.text);
    w.sheet->setColAlignment(1, c.colAlignment);
    // A cell alignment is set after the column's, and in the cell cases the two differ, so the
    // editor must follow the cell's value.
    if (c.cellAlignment >= 0) w.sheet->setCellAlignment(c.cellAlignment);
    w.keyInGrid(Qt::Key_Return);
    // Only the horizontal bits are compared, so any vertical flag the editor carries does not
    // matter.
    EXPECT_EQ(w.editor().alignment() & Qt::AlignHorizontal_Mask, c.expected) << c.name;
  }
}

// The first click only makes (1,2) current. The text is then cleared so that toggling starts from
// empty. The next clicks give "" to "C" to "U", each with a different picture size. Only one
// CellCheckBoxClick is logged per toggle, and no Click.
TEST(CheckBox, ClickTogglesTheLetterAndPictureWithoutAClick) {
  SheetWindow w;
  w.sheet->ColType(2, eCheckbox);
  w.click(1, 2);  // move there first
  w.sheet->setTextMatrix(1, 2, "");
  EventLog log(*w.sheet);

  w.click(1, 2);
  EXPECT_EQ(w.sheet->TextMatrix(1, 2), "C");
  EXPECT_EQ(w.grid().CellPicture().size(), QSize(18, 19));
  w.click(1, 2);
  EXPECT_EQ(w.sheet->TextMatrix(1, 2), "U");
  EXPECT_EQ(w.grid().CellPicture().size(), QSize(19, 18));
  EXPECT_EQ(log.take(), (Events{"CellCheckBoxClick 2 1", "CellCheckBoxClick 2 0"}));
}

TEST(CheckBox, ACellHalfInViewTogglesAsItScrollsIntoView) {
  SheetWindow w(PropertyBag{{"Rows", 60}, {"Cols", 3}});
  w.sheet->ColType(2, eCheckbox);
  // A window height that leaves the last row in view cut in half.
  int partial = -1;
  // Heights from 400 to 439 are tried until the body area leaves its last visible row 6 to 14
  // pixels of its 20 shown. For example, a body of 370 pixels holds 18 full rows with 10 left
  // over, so partial is 19. processEvents lets the resize reach the layout before the viewport is
  // measured.
  for (int h = 400; h < 440 && partial < 0; ++h) {
    w.window.resize(640, h);
    QApplication::processEvents();
    const int rowsHeight = w.grid().viewport()->height() - 20;  // the header row is 20 pixels
    if (rowsHeight % 20 >= 6 && rowsHeight % 20 <= 14) partial = 1 + rowsHeight / 20;
  }
  ASSERT_GT(partial, 0);
  w.click(partial, 2);
  // A TopRow past 1 shows the click scrolled the grid. The row below staying empty shows the
  // toggle hit the half-shown row and not the one that slid under the pointer.
  EXPECT_GT(w.sheet->TopRow(), 1);  // it scrolled into view
  EXPECT_EQ(w.sheet->TextMatrix(partial, 2), "C");
  EXPECT_EQ(w.sheet->TextMatrix(partial + 1, 2), "");
}

TEST(CheckBox, HeaderClicksBlockEndsAndEditingOffToggleNothing) {
  const struct {
    const char* name;
    std::function<void(SheetWindow&)> act;
  } cases[] = {
      {"header cell", [](SheetWindow& w) { w.click(0, 2); }},
      {"end of a Shift+click block", [](SheetWindow& w) { w.click(3, 2, Qt::ShiftModifier); }},
      {"end of a drag", [](SheetWindow& w) {
         // The press, move and release all happen in the viewport, so the release ends a drag
         // block over (1,2) to (3,2) instead of acting as a plain click.
         QTest::mousePress(w.grid().viewport(), Qt::LeftButton, {}, w.cellPoint(1, 2));
         QTest::mouseMove(w.grid().viewport(), w.cellPoint(3, 2));
         QTest::mouseRelease(w.grid().viewport(), Qt::LeftButton, {}, w.cellPoint(3, 2));
       }},
      {"editing off", [](SheetWindow& w) { w.sheet->setEditEnable(false); w.click(3, 2); }},
  };
  for (const auto& c : cases) {
    SheetWindow w;
    w.sheet->ColType(1, eCheckbox);
    w.sheet->ColType(2, eCheckbox);
    w.sheet->setTextMatrix(1, 1, "");
    EventLog log(*w.sheet);
    c.act(w);
    // No check-box cell in either column may change, yet Click must still be the last event, so
    // the click itself was handled.
    for (int r = 1; r < w.sheet->Rows(); ++r)
      for (int col : {1, 2}) EXPECT_EQ(w.sheet->TextMatrix(r, col), "") << c.name << " " << r << "," << col;
    const Events events = log.take();
    EXPECT_EQ(events.back(), "Click") << c.name;
  }
}

// The first click only moves the current cell. The second shows the pressed picture during a 200
// ms pause requested from the host's services. The onPause hook samples the picture at that
// moment. Only then is CellButtonClick logged, and the cell text and picture survive the press.
TEST(Button, ClickPressesForAMomentThenReports) {
  SheetWindow w;
  w.sheet->ColType(3, eButton);
  w.sheet->setTextMatrix(2, 3, "U");
  w.click(2, 3);  // the move
  EventLog log(*w.sheet);
  QSize pictureDuringPress;
  w.services.onPause([&] { pictureDuringPress = w.grid().CellPicture().size(); });

  w.click(2, 3);

  EXPECT_EQ(w.services.pauses().back(), 200);  // through the host's services, no timer of its own

  EXPECT_EQ(pictureDuringPress, QSize(42, 18));
  EXPECT_EQ(log.take(), Events{"CellButtonClick 2 0"});
  EXPECT_EQ(w.sheet->TextMatrix(2, 3), "U");
  EXPECT_FALSE(w.grid().CellPicture().isNull());
}

// The hook clicks the button and a check-box cell while the press is still showing. Neither runs:
// exactly one CellButtonClick is logged, it is the last event, and (1,2) stays empty.
TEST(Button, ClicksDuringThePressStartNothing) {
  SheetWindow w;
  w.sheet->ColType(3, eButton);
  w.sheet->ColType(2, eCheckbox);
  w.click(2, 3);
  EventLog log(*w.sheet);
  // Something else clicks while the button shows pressed: neither another
  // press nor a check-box toggle runs in the middle of this one.
  w.services.onPause([&] {
    w.click(2, 3);
    w.click(1, 2);
  });
  w.click(2, 3);
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "CellButtonClick 2 0"), 1);
  EXPECT_EQ(w.sheet->TextMatrix(1, 2), "");
  EXPECT_EQ(log.events.back(), "CellButtonClick 2 0");
}

// With AllowBigSelection off, a click on the button column's header logs no event at all, not even
// Click.
TEST(Button, HeaderClickRaisesNothing) {
  SheetWindow w;
  w.sheet->ColType(3, eButton);
  w.click(1, 3);
  EventLog log(*w.sheet);
  w.sheet->setAllowBigSelection(false);
  w.click(0, 3);
  EXPECT_TRUE(log.take().empty());
}

TEST(Combo, ClickOpensChoosingWritesEscapeDrops) {
  SheetWindow w;
  w.sheet->ColType(2, eCombobox);
  for (const char* fish : {"a", "b", "c"}) w.sheet->ComboBoxAddItem(2, fish);
  w.sheet->setTextMatrix(3, 2, "b");
  w.click(3, 2);  // the move
  // The moving click opened the combo. Committing closes it so that the next click starts from a
  // closed combo.
  w.sheet->CommitOpenEditor();
  EventLog log(*w.sheet);

  w.click(3, 2);
  QComboBox& combo = w.combo(2);
  ASSERT_FALSE(combo.isHidden());
  EXPECT_EQ(combo.currentText(), "b");
  EXPECT_EQ(combo.lineEdit()->selectedText(), "b");
  EXPECT_TRUE(combo.hasFocus());
  EXPECT_EQ(log.take(), (Events{"CellComboBoxChange 2", "Click"}));

  combo.setCurrentIndex(2);
  // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to stand
  // for the user's pick of "c".
  emit combo.activated(2);  // the user picks "c"
  EXPECT_EQ(w.sheet->TextMatrix(3, 2), "c");
  EXPECT_TRUE(combo.isHidden());
  EXPECT_EQ(log.take(), (Events{"CellComboBoxChange 2", "CellComboBoxClick 2 'c'"}));

  w.click(3, 2);
  // Typing "x" and then Escape closes the combo and drops "x", so the cell keeps "c".
  QTest::keyClicks(&combo, "x");
  QTest::keyClick(&combo, Qt::Key_Escape);
  EXPECT_TRUE(combo.isHidden());
  EXPECT_EQ(w.sheet->TextMatrix(3, 2), "c");
}

TEST(Combo, TypedTextIsWrittenWhenTheCellIsLeft) {
  SheetWindow w;
  w.sheet->ColType(2, eCombobox);
  w.click(1, 2);
  QTest::keyClicks(&w.combo(2), "ling");
  w.click(2, 1);
  EXPECT_EQ(w.sheet->TextMatrix(1, 2), "ling");
  EXPECT_TRUE(w.combo(2).isHidden());
}

// The Click handler raises an error. The answer OK is queued for the one message box that reports
// it. The click still completed its move to row 2, and the grid still takes typing afterwards.
TEST(Guard, AnErrorOfAHostHandlerIsReportedAndTheClickEnds) {
  SheetWindow w;
  QObject::connect(w.sheet, &CellSheet::Click, w.sheet, [] { platform::raiseError(platform::err::DivisionByZero); });
  w.services.answerNext(platform::answer::OK);
  w.click(2, 2);
  // The box goes through the host's services: one process, one services object.
  ASSERT_EQ(w.services.boxes().size(), 1);
  EXPECT_EQ(w.services.boxes().front().text, "Run-time error '11':\r\n\r\nDivision by zero");
  EXPECT_EQ(w.sheet->Row(), 2);
  w.typeInGrid('3');
  EXPECT_TRUE(w.editorOpen());
}

TEST(Guard, TheAboutBoxIsAMessageBoxOfTheHostsServices) {
  SheetWindow w;
  w.services.answerNext("CellSheet", platform::answer::OK);
  w.sheet->AboutBox();
  ASSERT_EQ(w.services.boxes().size(), 1);
  EXPECT_EQ(w.services.boxes().front().title, "Cellworks");
}

// Rows 1 to 5 are sorted ascending by column 2. Column 1 travels with each row, so "cod", from row
// 2, brings "2" to (1,1). Row 0's header cell is not part of the body and stays put.
TEST(HeaderSort, ClickOnRowZeroSortsTheBodyByThatColumn) {
  SheetWindow w;
  const char* texts[] = {"", "pollock", "cod", "whiting", "hake", "ling"};
  for (int r = 1; r <= 5; ++r) {
    w.sheet->setTextMatrix(r, 2, texts[r]);
    w.sheet->setTextMatrix(r, 1, QString::number(r));
  }
  w.sheet->SortOnHeaderClick(true, SortStringAscending);
  EventLog log(*w.sheet);
  w.click(0, 2);
  const char* sorted[] = {"", "cod", "hake", "ling", "pollock", "whiting"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(w.sheet->TextMatrix(r, 2), sorted[r]) << r;
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "2");  // whole rows move
  EXPECT_EQ(log.events.back(), "Click");
}

}  // namespace
}  // namespace cellworks::test
