// The order of the grid's events, for moves by code, mouse and keyboard.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/flexgrid_keys.h"
#include "platform/flexgrid/tests/grid_fixture.h"

using namespace platform;
using platform::test::EventLog;
using Events = std::vector<std::string>;

namespace {

// The four events that one change of the current cell raises, in this order. Tests splice it
// between mouse and key events with concat.
const Events kMove = {"LeaveCell", "RowColChange", "EnterCell", "SelChange"};

// Joins the pieces in the order given, so an expected sequence reads as what comes before a move,
// the move itself, and what follows it.
Events concat(std::initializer_list<Events> parts) {
  Events all;
  for (const Events& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Ten rows and five columns of 20 x 60 pixels (one fixed of each), shown at
// a size that holds rows 1..5 and columns 1..3 below and beside the headers.
class GridEvents : public ::testing::Test {
 protected:
  // At 15 twips per pixel, 900 twips make 60-pixel columns and 300 twips make 20-pixel rows. A 240
  // by 120 view then holds the fixed column plus three body columns, and the header plus five body
  // rows.
  void SetUp() override {
    grid.setRows(10);
    grid.setCols(5);
    for (int c = 0; c < 5; ++c) grid.setColWidth(c, 900);
    for (int r = 0; r < 10; ++r) grid.setRowHeight(r, 300);
    test::showPlain(grid, 240, 120);
    // Drops whatever the setup and the first show raised, so each test's log starts empty.
    log.take();
  }

  // Centre of a cell in viewport pixels, as the grid lies now.
  QPoint centre(int row, int col) const {
    // Fixed rows and columns stay put while scrolling, so they use their own index; body cells
    // count from TopRow and LeftCol. For cell (3,2) in an unscrolled grid: x = 60 * (2 - 1 + 1) +
    // 30 = 150 and y = 20 * (3 - 1 + 1) + 10 = 70. The arithmetic holds only while sizes are equal
    // and nothing is hidden before the cell.
    return QPoint(60 * (col < grid.FixedCols() ? col : col - grid.LeftCol() + 1) + 30,
                  20 * (row < grid.FixedRows() ? row : row - grid.TopRow() + 1) + 10);
  }

  void click(int row, int col, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Press and release land on the viewport, where the grid takes its mouse input, so the point
    // is in viewport pixels.
    QTest::mouseClick(grid.viewport(), button, mods, centre(row, col));
  }

  // Only a press is sent, never a release. sendEvent delivers it at once, so the log is complete
  // when key returns; text is the character the press carries.
  void key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(&grid, &press);
  }

  // Declared before log, so the grid exists when EventLog's constructor connects to its signals.
  FlexGrid grid;
  EventLog log{grid};
};

}  // namespace

TEST_F(GridEvents, CodeMovesRaiseTheCellEventsInOrderWithTheOldCellStillCurrentOnLeave) {
  std::vector<std::pair<int, int>> seen;
  // Records Row and Col as each handler sees them: LeaveCell must still see the old cell and
  // EnterCell the new one.
  QObject::connect(&grid, &FlexGrid::LeaveCell, &grid, [&] { seen.emplace_back(grid.Row(), grid.Col()); });
  QObject::connect(&grid, &FlexGrid::EnterCell, &grid, [&] { seen.emplace_back(grid.Row(), grid.Col()); });
  grid.setRow(4);
  EXPECT_EQ(log.take(), kMove);
  grid.setCol(3);
  EXPECT_EQ(log.take(), kMove);
  // First move: leaves (1,1), enters (4,1). Second move: leaves (4,1), enters (4,3).
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {4, 1}, {4, 1}, {4, 3}}));

  grid.setRow(4);  // already there: nothing
  EXPECT_EQ(log.take(), Events{});
  // Each far end of the block raises SelChange alone, since Row and Col stay the same.
  grid.setRowSel(7);  // the block stretches: no cell change
  grid.setColSel(4);
  EXPECT_EQ(log.take(), (Events{"SelChange", "SelChange"}));
  grid.setRow(4);  // same cell, but the block collapses onto it
  EXPECT_EQ(log.take(), Events{"SelChange"});
  // The collapse puts both far ends back on the current cell (4,3).
  EXPECT_EQ(grid.RowSel(), 4);
  EXPECT_EQ(grid.ColSel(), 3);

  grid.setRow(0);  // code may make a header cell current
  EXPECT_EQ(log.take(), kMove);
  EXPECT_EQ(grid.Row(), 0);
}

TEST_F(GridEvents, ShrinkingTheGridMovesTheCurrentCellWithEvents) {
  grid.setRow(8);
  grid.setCol(4);
  // Discards the events of the two setup moves.
  log.take();
  // Row 8 no longer exists, so the current row drops to the new last row, 4, with the full move
  // events.
  grid.setRows(5);
  EXPECT_EQ(log.take(), kMove);
  EXPECT_EQ(grid.Row(), 4);
  grid.setRows(8);  // growing leaves it alone
  // Removing a row above the current one keeps the current index at 4 and raises nothing.
  grid.RemoveItem(2);
  EXPECT_EQ(log.take(), Events{});
  EXPECT_EQ(grid.Row(), 4);
}

TEST_F(GridEvents, AClickMovesTheCurrentCellBetweenMouseDownAndClick) {
  click(3, 2);
  // The move comes between MouseDown and MouseUp, and Click follows the release; 1 is the left
  // button's code.
  EXPECT_EQ(log.take(), concat({{"MouseDown 1"}, kMove, {"MouseUp 1", "Click"}}));
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  // MouseRow and MouseCol give the cell under the pointer, here the clicked cell.
  EXPECT_EQ(grid.MouseRow(), 3);
  EXPECT_EQ(grid.MouseCol(), 2);

  click(3, 2);  // the current cell again
  // No cell events and no SelChange, because the cell and the block are already there.
  EXPECT_EQ(log.take(), (Events{"MouseDown 1", "MouseUp 1", "Click"}));

  click(5, 1, Qt::RightButton);  // the right button leaves the cell alone
  // The right button reports code 2 and raises no Click.
  EXPECT_EQ(log.take(), (Events{"MouseDown 2", "MouseUp 2"}));
  EXPECT_EQ(grid.Row(), 3);
  // MouseRow follows the pointer even though the current row stays at 3.
  EXPECT_EQ(grid.MouseRow(), 5);
}

TEST_F(GridEvents, ADoubleClickRaisesClickThenDblClick) {
  // What the window system delivers for a double click: press, release,
  // press, double click, release.
  const QPoint at = centre(2, 2);
  // Every event names the left button. The held-buttons state is Left on the presses and on the
  // double click, and none on the releases.
  const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  // The second press finds the cell already current, so it raises no move; the double click raises
  // DblClick, not a second Click.
  EXPECT_EQ(log.take(),
            concat({{"MouseDown 1"}, kMove, {"MouseUp 1", "Click", "MouseDown 1", "DblClick", "MouseUp 1"}}));
}

TEST_F(GridEvents, ShiftClickAndDragStretchTheBlockFromTheCurrentCell) {
  click(2, 1);
  log.take();
  // Shift stretches the block's far end to (4,3) while the current cell stays at (2,1); only
  // SelChange comes between the mouse events.
  click(4, 3, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(log.take(), (Events{"MouseDown 1", "SelChange", "MouseUp 1", "Click"}));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.RowSel(), 4);
  EXPECT_EQ(grid.ColSel(), 3);

  // A plain press makes (1,1) current and starts a drag.
  QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(1, 1));
  // A move event names no button of its own but reports the left button held; the far end follows
  // the pointer to (3,2).
  QMouseEvent move(QEvent::MouseMove, centre(3, 2), grid.viewport()->mapToGlobal(centre(3, 2)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &move);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(3, 2));
  // After the release, the current cell is where the drag began and the block's far end is where
  // it ended.
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.RowSel(), 3);
  EXPECT_EQ(grid.ColSel(), 2);
}

TEST_F(GridEvents, AClickOnAHeaderSelectsItsColumnOrRowOnlyWithBigSelection) {
  // AllowBigSelection is on by default, so a column-header click makes the first body row of
  // column 2 current and stretches the block to the last row, 9.
  click(0, 2);
  EXPECT_EQ(log.take(), concat({{"MouseDown 1"}, kMove, {"MouseUp 1", "Click"}}));
  EXPECT_EQ((std::array{grid.Row(), grid.Col(), grid.RowSel(), grid.ColSel()}), (std::array{1, 2, 9, 2}));
  click(3, 0);
  // A row-header click selects body columns 1 to 4 of row 3.
  EXPECT_EQ((std::array{grid.Row(), grid.Col(), grid.RowSel(), grid.ColSel()}), (std::array{3, 1, 3, 4}));
  click(0, 0);
  // A click on the corner selects every body cell.
  EXPECT_EQ((std::array{grid.Row(), grid.Col(), grid.RowSel(), grid.ColSel()}), (std::array{1, 1, 9, 4}));

  grid.setAllowBigSelection(false);
  grid.setRow(2);
  log.take();
  // With big selection off, a header click raises only the mouse events and Click. MouseRow and
  // MouseCol still report the header cell, and the current cell stays where it was.
  click(0, 3);
  EXPECT_EQ(log.take(), (Events{"MouseDown 1", "MouseUp 1", "Click"}));
  EXPECT_EQ(grid.MouseRow(), 0);
  EXPECT_EQ(grid.MouseCol(), 3);
  EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridEvents, KeysRaiseKeyDownThenTheMoveThenKeyPress) {
  key(Qt::Key_Down);
  // KeyDown carries the key code and the shift state. An arrow has no character, so no KeyPress
  // follows, and the move comes after KeyDown.
  EXPECT_EQ(log.take(), concat({{"KeyDown 40 0"}, kMove}));
  EXPECT_EQ(grid.Row(), 2);
  // A printable key raises KeyPress with its character after KeyDown, and moves nothing.
  key(Qt::Key_7, Qt::NoModifier, "7");
  EXPECT_EQ(log.take(), (Events{"KeyDown 55 0", "KeyPress 55"}));
  // Return raises KeyPress 13 even though no text is passed.
  key(Qt::Key_Return);
  EXPECT_EQ(log.take(), (Events{"KeyDown 13 0", "KeyPress 13"}));
  // Ctrl is shift state 2, and the control character 3 comes through as KeyPress.
  key(Qt::Key_C, Qt::ControlModifier, "\x03");
  EXPECT_EQ(log.take(), (Events{"KeyDown 67 2", "KeyPress 3"}));
  // Delete raises KeyDown only, even with a character in its text.
  key(Qt::Key_Delete, Qt::NoModifier, "\x7f");
  EXPECT_EQ(log.take(), (Events{"KeyDown 46 0"}));
  // Shift with an arrow stretches the block instead of moving: RowSel goes to 3 while Row stays at
  // 2.
  key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(log.take(), (Events{"KeyDown 40 1", "SelChange"}));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.RowSel(), 3);
}

TEST_F(GridEvents, ArrowsStayInTheBodyAndSkipHiddenRowsAndColumns) {
  // A width or height of 0 hides column 2 and row 2.
  grid.setColWidth(2, 0);
  grid.setRowHeight(2, 0);
  log.take();
  key(Qt::Key_Up);  // first body row: nowhere to go
  key(Qt::Key_Left);
  // Neither arrow moves into the fixed header row or column, so only the KeyDowns are logged.
  EXPECT_EQ(log.take(), (Events{"KeyDown 38 0", "KeyDown 37 0"}));
  key(Qt::Key_Right);
  // Right passes over hidden column 2.
  EXPECT_EQ(grid.Col(), 3);
  key(Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 3);
  // Ctrl+End goes to the last row and column; Home then goes back to the first body column.
  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid.Row(), 9);
  EXPECT_EQ(grid.Col(), 4);
  key(Qt::Key_Home);
  EXPECT_EQ(grid.Col(), 1);
  grid.setRow(0);  // from a header cell put there by code, Down enters the body
  key(Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridEvents, MovingPastTheViewScrollsAfterTheCellEvents) {
  // Row 5 is the bottom row of the view, which shows rows 1 to 5.
  grid.setRow(5);
  log.take();
  key(Qt::Key_Down);
  // Row 6 lies below the view. The cell events come first, then one Scroll that puts row 6 at the
  // bottom, so TopRow becomes 2.
  EXPECT_EQ(log.take(), concat({{"KeyDown 40 0"}, kMove, {"Scroll"}}));
  EXPECT_EQ(grid.TopRow(), 2);
  // PageDown reaches the last row. TopRow stops at 5, the highest value that still fills the view
  // down to row 9.
  key(Qt::Key_PageDown);
  EXPECT_EQ(grid.Row(), 9);
  EXPECT_EQ(grid.TopRow(), 5);
  // Ctrl+Home goes back to (1,1) and scrolls the view to the top.
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridEvents, ScrollFollowsEveryChangeOfTheView) {
  grid.setTopRow(3);
  EXPECT_EQ(log.take(), Events{"Scroll"});
  // Setting the same TopRow again raises no Scroll.
  grid.setTopRow(3);
  grid.setTopRow(9);  // held where the last row is just in view
  EXPECT_EQ(grid.TopRow(), 5);
  grid.setTopRow(0);  // header rows never scroll: the first body row
  EXPECT_EQ(grid.TopRow(), 1);
  // Three calls give two Scrolls: the repeated 3 changed nothing, 9 became 5 and 0 became 1.
  EXPECT_EQ(log.take(), (Events{"Scroll", "Scroll"}));
  // The view holds three body columns, so the largest LeftCol still showing column 4 is 2.
  grid.setLeftCol(4);
  EXPECT_EQ(grid.LeftCol(), 2);
  EXPECT_EQ(log.take(), Events{"Scroll"});
  EXPECT_EQ(grid.Row(), 1);  // scrolling never moves the current cell
}

TEST_F(GridEvents, CodeMovesLeaveTheViewAloneUntilTheCellIsAskedIntoView) {
  // Moves made from code do not scroll: TopRow stays at 1 while row 8 is out of view.
  grid.setRow(8);
  grid.setCol(4);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_FALSE(grid.RowIsVisible(8));
  EXPECT_FALSE(grid.ColIsVisible(4));
  // A fixed row counts as visible while it has height.
  EXPECT_TRUE(grid.RowIsVisible(0));
  log.take();
  // One Scroll covers both directions.
  grid.ensureCellVisible(grid.Row(), grid.Col());
  EXPECT_EQ(log.take(), Events{"Scroll"});
  EXPECT_EQ(grid.TopRow(), 4);  // row 8 at the bottom
  EXPECT_EQ(grid.LeftCol(), 2);
  EXPECT_TRUE(grid.RowIsVisible(8));
  EXPECT_FALSE(grid.RowIsVisible(3));
  // A fixed row with height 0 no longer counts as visible.
  grid.setRowHeight(0, 0);
  EXPECT_FALSE(grid.RowIsVisible(0));
  // Row 10 is past the last row of a 10-row grid.
  EXPECT_EQ(platform::test::errorOf([&] { grid.ensureCellVisible(10, 0); }), err::SubscriptOutOfRange);
}

TEST_F(GridEvents, AnErrorEscapingAHandlerStopsThatEventOnlyAndTheGridGoesOn) {
  // The handler raises an error on every EnterCell.
  QObject::connect(&grid, &FlexGrid::EnterCell, &grid, [] { raiseError(err::Overflow); });
  click(3, 2);  // the press stops after EnterCell; the release is an event of its own
  // No SelChange follows EnterCell: the rest of the press was dropped, but the move had already
  // been made.
  EXPECT_EQ(log.take(), (Events{"MouseDown 1", "LeaveCell", "RowColChange", "EnterCell", "MouseUp 1", "Click"}));
  EXPECT_EQ(grid.Row(), 3);
  // The grid still takes keys after the error.
  key(Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 4);
  // From code the error reaches the caller, after the move.
  EXPECT_EQ(platform::test::errorOf([&] { grid.setRow(6); }), err::Overflow);
  // The move stays made even though the call raised.
  EXPECT_EQ(grid.Row(), 6);
}

TEST(FlexGridKeys, QtKeysMapToKeyCodesShiftStatesAndCharacters) {
  // code is what KeyDown reports, shift is the shift state, and ascii is what KeyPress reports, 0
  // where no character is given.
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    int code, shift, ascii;
  };
  // Shift state adds 1 for Shift, 2 for Ctrl and 4 for Alt, as the Ctrl+Shift and Alt rows show;
  // AltGr reads as 6. A keypad digit gets a code of its own but keeps the digit's character.
  // Delete, Ctrl+digit and Alt+letter give no character despite their text. A letter without a key
  // code of its own gives 0 but still its character, and the Ctrl key alone reports shift state 2.
  const std::vector<Case> cases = {
      {"letter", Qt::Key_A, Qt::NoModifier, "a", 65, 0, 97},
      {"capital", Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, 65},
      {"digit", Qt::Key_5, Qt::NoModifier, "5", 53, 0, 53},
      {"shifted digit", Qt::Key_Percent, Qt::ShiftModifier, "%", 53, 1, 37},
      {"keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, 53},
      {"keypad point", Qt::Key_Period, Qt::KeypadModifier, ".", 110, 0, 46},
      {"minus", Qt::Key_Minus, Qt::NoModifier, "-", 189, 0, 45},
      {"period", Qt::Key_Period, Qt::NoModifier, ".", 190, 0, 46},
      {"space", Qt::Key_Space, Qt::NoModifier, " ", 32, 0, 32},
      {"enter", Qt::Key_Return, Qt::NoModifier, "\r", 13, 0, 13},
      {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 0, 13},
      {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 0, 27},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0, 8},
      {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", 9, 0, 9},
      {"delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 46, 0, 0},
      {"arrow", Qt::Key_Left, Qt::NoModifier, "", 37, 0, 0},
      {"page down", Qt::Key_PageDown, Qt::NoModifier, "", 34, 0, 0},
      {"F2", Qt::Key_F2, Qt::NoModifier, "", 113, 0, 0},
      {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", 86, 2, 22},
      {"Ctrl+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "\x03", 67, 3, 3},
      {"Ctrl+digit", Qt::Key_1, Qt::ControlModifier, "1", 49, 2, 0},
      {"Alt+letter", Qt::Key_F, Qt::AltModifier, "f", 70, 4, 0},
      {"AltGr character", Qt::Key_E, Qt::GroupSwitchModifier, QString::fromUtf8("€"), 69, 6, 0x20AC},
      {"accented letter", Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"), 0, 0, 0xE9},
      {"the Ctrl key", Qt::Key_Control, Qt::ControlModifier, "", 17, 2, 0},
  };
  for (const Case& c : cases) {
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
    // The case name goes into each failure message to show which row failed.
    EXPECT_EQ(flexKeyCode(e), c.code) << c.name;
    EXPECT_EQ(flexShiftState(c.mods), c.shift) << c.name;
    EXPECT_EQ(flexKeyAscii(e), c.ascii) << c.name;
  }
  // Left, right and middle map to 1, 2 and 4, the numbers that MouseDown and MouseUp carry in the
  // event tests.
  EXPECT_EQ(flexMouseButton(Qt::LeftButton), 1);
  EXPECT_EQ(flexMouseButton(Qt::RightButton), 2);
  EXPECT_EQ(flexMouseButton(Qt::MiddleButton), 4);
}
