// The keys inside an open text editor: which write the text back, which
// move on to a neighbouring cell, which only move the caret, and Escape.
#include "gridcontrol/tests/sheet_fixture.h"

namespace cellworks::test {
namespace {

// One key pressed in an open editor, with where the current cell, the editor, the cell text and
// the caret must end up.
struct KeyCase {
  const char* name;
  int row, col;                // the cell edited, in a 10-row, 5-column grid
  const char* typed;           // opens the editor by typing (empty: by Enter)
  std::function<void(QLineEdit&)> caret;  // where the caret is put before the key
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int rowAfter, colAfter;
  // openAfter decides whether the editor's text, caret and focus are checked, or whether the grid
  // must hold the focus again.
  bool openAfter;
  const char* cellAfter;       // the edited cell's text afterwards
  const char* editorAfter;     // the editor's text afterwards (when open)
  int caretAfter;              // the caret afterwards (when open)
};

// keep leaves the caret where typing put it, at the end. home puts it before the first character,
// inside puts it between "5" and "6", and all selects the whole text.
const auto keep = [](QLineEdit&) {};
const auto home = [](QLineEdit& e) { e.setCursorPosition(0); };
const auto inside = [](QLineEdit& e) { e.setCursorPosition(1); };
const auto all = [](QLineEdit& e) { e.selectAll(); };

// Worked cases: Right from caret 1 in "56" reaches 2 and stays open, and Tab there inserts nothing
// and leaves the caret at 1. With "old" wholly selected, Left collapses to 0 and Right to 3. At
// the grid's edges (row 9 of rows 0 to 9, column 4 of 0 to 4) a moving key still writes the text
// but keeps the cell.
TEST(EditorKeys, EachKeyWritesMovesOrKeepsTheEdit) {
  // Every body cell starts as "old"; the typed text is "56".
  const KeyCase cases[] = {
      {"Enter writes and moves down", 3, 2, "56", keep, Qt::Key_Return, {}, 4, 2, false, "56", "", 0},
      {"Down writes and moves down", 3, 2, "56", keep, Qt::Key_Down, {}, 4, 2, false, "56", "", 0},
      {"Shift+Enter moves down too", 3, 2, "56", keep, Qt::Key_Return, Qt::ShiftModifier, 4, 2, false, "56", "", 0},
      {"Enter on the last row stays", 9, 2, "56", keep, Qt::Key_Return, {}, 9, 2, false, "56", "", 0},
      {"Up writes and moves up", 3, 2, "56", keep, Qt::Key_Up, {}, 2, 2, false, "56", "", 0},
      {"Up on the first body row stays", 1, 2, "56", keep, Qt::Key_Up, {}, 1, 2, false, "56", "", 0},
      {"Escape drops the edit", 3, 2, "56", keep, Qt::Key_Escape, {}, 3, 2, false, "old", "", 0},
      {"Right at the end moves right", 3, 2, "56", keep, Qt::Key_Right, {}, 3, 3, false, "56", "", 0},
      {"Right in the last column stays", 3, 4, "56", keep, Qt::Key_Right, {}, 3, 4, false, "56", "", 0},
      {"Right inside the text moves the caret", 3, 2, "56", inside, Qt::Key_Right, {}, 3, 2, true, "old", "56", 2},
      {"Tab moves right", 3, 2, "56", keep, Qt::Key_Tab, {}, 3, 3, false, "56", "", 0},
      {"Shift+Tab moves right too", 3, 2, "56", keep, Qt::Key_Backtab, Qt::ShiftModifier, 3, 3, false, "56", "", 0},
      {"Tab inside the text inserts nothing", 3, 2, "56", inside, Qt::Key_Tab, {}, 3, 2, true, "old", "56", 1},
      {"Left at the start moves left", 3, 2, "56", home, Qt::Key_Left, {}, 3, 1, false, "56", "", 0},
      {"Left in the first body column stays", 3, 1, "56", home, Qt::Key_Left, {}, 3, 1, false, "56", "", 0},
      {"Left inside the text moves the caret", 3, 2, "56", inside, Qt::Key_Left, {}, 3, 2, true, "old", "56", 0},
      {"Left on the whole text goes to its start", 3, 2, "", all, Qt::Key_Left, {}, 3, 2, true, "old", "old", 0},
      {"Right on the whole text goes to its end", 3, 2, "", all, Qt::Key_Right, {}, 3, 2, true, "old", "old", 3},
      {"an empty editor moves left at once", 3, 2, "", [](QLineEdit& e) { e.clear(); }, Qt::Key_Left, {}, 3, 1,
       false, "", "", 0},
  };
  for (const KeyCase& c : cases) {
    SheetWindow w(PropertyBag{{"Rows", 10}, {"Cols", 5}});
    // Body rows 1 to 9 and columns 1 to 4 all start as "old". Escape and the Enter-opened cases
    // then have known text to keep.
    for (int r = 1; r < 10; ++r)
      for (int col = 1; col < 5; ++col) w.sheet->setTextMatrix(r, col, "old");
    w.sheet->setRow(c.row);
    w.sheet->setCol(c.col);
    // The first typed character opens the editor, and the rest is typed into it, so "56" is
    // entered as '5' and then "6".
    if (*c.typed) {
      w.typeInGrid(c.typed[0]);
      w.typeInEditor(QString::fromLatin1(c.typed + 1));
    } else {
      w.keyInGrid(Qt::Key_Return);
    }
    // The caret is placed after the editor opens, so it replaces wherever typing left it.
    c.caret(w.editor());

    w.keyInEditor(c.key, c.modifiers);

    EXPECT_EQ(w.sheet->Row(), c.rowAfter) << c.name;
    EXPECT_EQ(w.sheet->Col(), c.colAfter) << c.name;
    EXPECT_EQ(w.editorOpen(), c.openAfter) << c.name;
    EXPECT_EQ(w.sheet->TextMatrix(c.row, c.col), c.cellAfter) << c.name;
    if (c.openAfter) {
      EXPECT_EQ(w.editor().text(), c.editorAfter) << c.name;
      EXPECT_EQ(w.editor().cursorPosition(), c.caretAfter) << c.name;
      EXPECT_TRUE(w.editor().hasFocus()) << c.name;
    } else {
      // Once the edit has gone, by a commit or by Escape, the keyboard focus must be back on the
      // grid.
      EXPECT_TRUE(w.grid().hasFocus()) << c.name;
    }
  }
}

// Row 3 and column 2 have zero size, so each move must skip over them: from (2,1), Tab and Right
// reach (2,3) and Enter and Down reach (4,1). With column 4 hidden too, Right at (2,3) has no
// shown cell to go to and stays, yet it still writes the text.
TEST(EditorKeys, MovesStepOverHiddenRowsAndColumns) {
  // Row 3 and column 2 are hidden, as the grid's own arrow keys know.
  const struct {
    const char* name;
    int row, col;
    Qt::Key key;
    int rowAfter, colAfter;
    bool lastColHidden = false;
  } cases[] = {
      {"Tab", 2, 1, Qt::Key_Tab, 2, 3},
      {"Right", 2, 1, Qt::Key_Right, 2, 3},
      {"Left", 2, 3, Qt::Key_Left, 2, 1},
      {"Enter", 2, 1, Qt::Key_Return, 4, 1},
      {"Down", 2, 1, Qt::Key_Down, 4, 1},
      {"Up", 4, 1, Qt::Key_Up, 2, 1},
      {"Right before a hidden last column stays", 2, 3, Qt::Key_Right, 2, 3, true},
  };
  for (const auto& c : cases) {
    SheetWindow w(PropertyBag{{"Rows", 6}, {"Cols", 5}});
    w.sheet->setRowHeight(3, 0);
    w.sheet->setColWidth(2, 0);
    if (c.lastColHidden) w.sheet->setColWidth(4, 0);
    w.sheet->setRow(c.row);
    w.sheet->setCol(c.col);
    w.typeInGrid('5');
    // Left leaves the cell only with the caret at the start, and typing '5' left the caret at 1.
    if (c.key == Qt::Key_Left) w.editor().setCursorPosition(0);

    w.keyInEditor(c.key);
    EXPECT_EQ(w.sheet->Row(), c.rowAfter) << c.name;
    EXPECT_EQ(w.sheet->Col(), c.colAfter) << c.name;
    EXPECT_EQ(w.sheet->TextMatrix(c.row, c.col), "5") << c.name;
    // The next value typed goes into the cell in sight, not a hidden one.
    w.typeInGrid('7');
    w.keyInEditor(Qt::Key_Escape);
    EXPECT_GT(w.editor().width(), 0) << c.name;
    EXPECT_EQ(w.sheet->TextMatrix(3, 1), "") << c.name;
    EXPECT_EQ(w.sheet->TextMatrix(2, 2), "") << c.name;
    EXPECT_EQ(w.sheet->TextMatrix(2, 4), "") << c.name;
  }
}

// Rows 1 to 39 each receive the last digit of their row number, "1" up to "9", "0", "1" and so on.
// Each edit is opened by typing and ended with Enter. Enter on the last row keeps the cell, so the
// current row ends at 39.
TEST(EditorKeys, TypingDownAColumnWithEnter) {
  SheetWindow w(PropertyBag{{"Rows", 40}, {"Cols", 3}});
  for (int r = 1; r < 40; ++r) {
    w.typeInGrid(static_cast<char>('0' + r % 10));
    w.keyInEditor(Qt::Key_Return);
  }
  for (int r = 1; r < 40; ++r) EXPECT_EQ(w.sheet->TextMatrix(r, 1), QString::number(r % 10)) << r;
  EXPECT_EQ(w.sheet->Row(), 39);
  // The view followed the edits down the column.
  EXPECT_TRUE(w.grid().RowIsVisible(39));
}

// Escape after typing "hake" into the combo closes it, keeps "cod" in the cell, and gives the
// focus back to the grid.
TEST(EditorKeys, EscapeInAComboKeepsTheCell) {
  SheetWindow w;
  w.sheet->ColType(1, eCombobox);
  w.sheet->setTextMatrix(1, 1, "cod");
  w.click(1, 1);
  ASSERT_FALSE(w.combo(1).isHidden());
  QTest::keyClicks(&w.combo(1), "hake");
  QTest::keyClick(&w.combo(1), Qt::Key_Escape);
  EXPECT_TRUE(w.combo(1).isHidden());
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "cod");
  EXPECT_TRUE(w.grid().hasFocus());
}

}  // namespace
}  // namespace cellworks::test
