// The block commands and the grid clipboard text: copy, cut, delete, paste
// clipped at the grid's edges, fill down and right, select all, and the
// keys and pop-up menu that reach them.
#include "gridcontrol/tests/sheet_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>

namespace cellworks::test {
namespace {

// A cell the command is expected to change, with its expected text; an empty text means the cell
// was emptied.
struct Cell {
  int row, col;
  const char* text;
};

// One command run on a fresh numbered grid of 6 rows and 5 columns: the selection and clipboard it
// is given, and what both should hold afterwards.
struct ClipCase {
  const char* name;
  int row, col, rowSel, colSel;  // the selection before the command
  const char* clipboardBefore;
  std::function<void(CellSheet&)> command;
  const char* clipboardAfter;  // null: as before
  std::vector<Cell> changed;   // every other cell keeps its "r,c" text
  int rowSelAfter, colSelAfter;
};

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// In every case Row and Col stay where they were, and the selection ends collapsed onto the
// current cell, so rowSelAfter and colSelAfter repeat row and col.
TEST(Clipboard, BlockCommandsOnASixByFiveGrid) {
  const auto copy = [](CellSheet& s) { s.CopyCells(); };
  const auto cut = [](CellSheet& s) { s.CutCells(); };
  const auto del = [](CellSheet& s) { s.DeleteCells(); };
  // Paste writes from the current cell, with tabs splitting columns and CR LF or LF alone
  // splitting rows. For example, "1\t2\t3" at (2,3) fills columns 3 and 4 and drops "3" past the
  // last column. A short line leaves the cells to its right untouched, and a lone CR stays inside
  // the cell's text.
  const auto paste = [](CellSheet& s) { s.PasteCells(); };
  // Fill copies from the current cell's row or column over the rest of the selection. A one-row
  // selection (3,1)-(3,2) fills rows 4 and 5, down to the last row. The upward block from (4,2) to
  // (2,2) copies row 4's "4,2" into rows 2 and 3.
  const auto down = [](CellSheet& s) { s.FillDown(); };
  const auto right = [](CellSheet& s) { s.FillRight(); };
  // A copy of the fixed cells (0,0)-(0,1) gives "\t\r\n": every copied row ends with CR LF even
  // when its cells are empty. An empty clipboard, when pasted, still empties the current cell.
  const ClipCase cases[] = {
      {"copy of a block", 1, 1, 2, 3, "", copy, "1,1\t1,2\t1,3\r\n2,1\t2,2\t2,3\r\n", {}, 1, 1},
      {"copy of a block selected upwards", 2, 3, 1, 1, "", copy, "1,1\t1,2\t1,3\r\n2,1\t2,2\t2,3\r\n", {}, 2, 3},
      {"copy of fixed cells", 0, 0, 0, 1, "", copy, "\t\r\n", {}, 0, 0},
      {"cut empties the block", 3, 2, 4, 2, "", cut, "3,2\r\n4,2\r\n", {{3, 2, ""}, {4, 2, ""}}, 3, 2},
      {"delete leaves the clipboard", 3, 2, 3, 4, "keep", del, nullptr, {{3, 2, ""}, {3, 3, ""}, {3, 4, ""}}, 3, 2},
      {"paste clipped at the last column", 2, 3, 2, 3, "1\t2\t3", paste, nullptr, {{2, 3, "1"}, {2, 4, "2"}}, 2, 3},
      {"paste clipped at the last row", 4, 1, 4, 1, "a\r\nb\r\nc\r\n", paste, nullptr, {{4, 1, "a"}, {5, 1, "b"}}, 4,
       1},
      {"paste of an empty line", 1, 2, 1, 2, "x\r\n\r\ny\r\n", paste, nullptr, {{1, 2, "x"}, {2, 2, ""}, {3, 2, "y"}},
       1, 2},
      {"paste of an empty clipboard", 2, 2, 2, 2, "", paste, nullptr, {{2, 2, ""}}, 2, 2},
      {"paste starts at the current cell of a block", 3, 3, 1, 1, "p\tq\r\n", paste, nullptr,
       {{3, 3, "p"}, {3, 4, "q"}}, 3, 3},
      {"paste of a short line leaves the rest", 1, 1, 1, 1, "s\r\nt\tu\tv\r\n", paste, nullptr,
       {{1, 1, "s"}, {2, 1, "t"}, {2, 2, "u"}, {2, 3, "v"}}, 1, 1},
      {"paste keeps a lone CR", 1, 1, 1, 1, "a\rb\tc", paste, nullptr, {{1, 1, "a\rb"}, {1, 2, "c"}}, 1, 1},
      // Rows copied by a program of this system end with LF alone.
      {"paste of rows ended by LF alone", 1, 1, 1, 1, "a\tb\nc\r\nd\n", paste, nullptr,
       {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}, {3, 1, "d"}}, 1, 1},
      {"fill down from one row", 3, 1, 3, 2, "", down, nullptr,
       {{4, 1, "3,1"}, {4, 2, "3,2"}, {5, 1, "3,1"}, {5, 2, "3,2"}}, 3, 1},
      {"fill down a block selected upwards", 4, 2, 2, 2, "", down, nullptr, {{2, 2, "4,2"}, {3, 2, "4,2"}}, 4, 2},
      {"fill right from one column", 2, 2, 3, 2, "", right, nullptr,
       {{2, 3, "2,2"}, {2, 4, "2,2"}, {3, 3, "3,2"}, {3, 4, "3,2"}}, 2, 2},
      {"fill right a block", 1, 1, 1, 3, "", right, nullptr, {{1, 2, "1,1"}, {1, 3, "1,1"}}, 1, 1},
  };
  for (const ClipCase& c : cases) {
    // Each case starts from a new window, so no case sees another case's cells or selection.
    SheetWindow w;
    w.fillNumbered();
    w.sheet->setRow(c.row);
    w.sheet->setCol(c.col);
    w.sheet->setRowSel(c.rowSel);
    w.sheet->setColSel(c.colSel);
    // Cases that leave the clipboard alone give a null clipboardAfter, and the check below then
    // compares against this text.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboardBefore));
    // Logging starts after the setup, so the moves above are not counted; the command itself must
    // raise no event.
    EventLog log(*w.sheet);

    c.command(*w.sheet);

    EXPECT_EQ(clipboardText(), QString::fromLatin1(c.clipboardAfter ? c.clipboardAfter : c.clipboardBefore)) << c.name;
    for (int r = 0; r < 6; ++r)
      for (int col = 0; col < 5; ++col) {
        // Body cells hold their "r,c" text, and row 0 and column 0 are empty, unless the case
        // lists the cell.
        QString expected = r > 0 && col > 0 ? QStringLiteral("%1,%2").arg(r).arg(col) : QString();
        for (const Cell& cell : c.changed)
          if (cell.row == r && cell.col == col) expected = QString::fromLatin1(cell.text);
        EXPECT_EQ(w.sheet->TextMatrix(r, col), expected) << c.name << " at " << r << "," << col;
      }
    // No command may grow the grid, even when the pasted text runs past its edge.
    EXPECT_EQ(w.sheet->Rows(), 6) << c.name;
    EXPECT_EQ(w.sheet->Cols(), 5) << c.name;
    EXPECT_EQ(w.sheet->Row(), c.row) << c.name;
    EXPECT_EQ(w.sheet->Col(), c.col) << c.name;
    EXPECT_EQ(w.sheet->RowSel(), c.rowSelAfter) << c.name;
    EXPECT_EQ(w.sheet->ColSel(), c.colSelAfter) << c.name;
    EXPECT_TRUE(log.take().empty()) << c.name;
  }
}

TEST(Clipboard, SelectAllCoversTheBodyFromItsFirstCell) {
  SheetWindow w(PropertyBag{{"Rows", 10}, {"Cols", 5}});
  w.sheet->setRow(4);
  w.sheet->setCol(3);
  EventLog log(*w.sheet);
  w.sheet->SelectAll();
  EXPECT_EQ(w.sheet->Row(), 1);
  EXPECT_EQ(w.sheet->Col(), 1);
  EXPECT_EQ(w.sheet->RowSel(), 9);
  EXPECT_EQ(w.sheet->ColSel(), 4);
  // SelectAll sets the row first and then the column. Each move logs LeaveCell, RowColChange and
  // EnterCell with the new position and the cell's empty text.
  EXPECT_EQ(log.take(), (std::vector<std::string>{"LeaveCell", "RowColChange", "EnterCell 1 3 ''", "LeaveCell",
                                                  "RowColChange", "EnterCell 1 1 ''"}));
}

// Grids of 1 by 4 and 5 by 1 have no body cell, so Ctrl+A must leave the current cell and the
// selection as they were and show no message box.
TEST(Clipboard, SelectAllOnAGridOfHeadersOnlySelectsNothing) {
  // A case without rows of a series shows its grid's header row alone.
  const struct {
    const char* name;
    int rows, cols;
  } cases[] = {{"no body rows", 1, 4}, {"no body columns", 5, 1}};
  for (const auto& c : cases) {
    SheetWindow w(PropertyBag{{"Rows", c.rows}, {"Cols", c.cols}});
    const int row = w.sheet->Row();
    const int col = w.sheet->Col();
    w.keyInGrid(Qt::Key_A, Qt::ControlModifier);  // an error box would fail the scripted services
    EXPECT_EQ(w.sheet->Row(), row) << c.name;
    EXPECT_EQ(w.sheet->Col(), col) << c.name;
    EXPECT_EQ(w.sheet->RowSel(), row) << c.name;
    EXPECT_EQ(w.sheet->ColSel(), col) << c.name;
    EXPECT_TRUE(w.services.boxes().isEmpty()) << c.name;
  }
}

TEST(Clipboard, AGridOfHeadersOnlyKeepsItsHeaders) {
  // With no body cell the current cell is a header: the commands that write
  // cells leave it as it is.
  const struct {
    const char* name;
    std::function<void(SheetWindow&)> command;
  } commands[] = {
      {"Delete", [](SheetWindow& w) { w.keyInGrid(Qt::Key_Delete); }},
      {"Ctrl+X", [](SheetWindow& w) { w.keyInGrid(Qt::Key_X, Qt::ControlModifier); }},
      {"Ctrl+V", [](SheetWindow& w) { w.keyInGrid(Qt::Key_V, Qt::ControlModifier); }},
      {"Fill Down", [](SheetWindow& w) { w.sheet->FillDown(); }},
      {"Fill Right", [](SheetWindow& w) { w.sheet->FillRight(); }},
  };
  const struct {
    const char* name;
    int rows, cols;
  } shapes[] = {{"no body rows", 1, 4}, {"no body columns", 4, 1}};
  for (const auto& shape : shapes)
    for (const auto& command : commands) {
      SheetWindow w(PropertyBag{{"Rows", shape.rows}, {"Cols", shape.cols}});
      // Every cell, fixed ones included, gets a distinct "H" text so that any write shows up. The
      // clipboard holds two rows, so a paste would have text to write.
      for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.cols; ++c) w.sheet->setTextMatrix(r, c, QStringLiteral("H%1%2").arg(r).arg(c));
      QGuiApplication::clipboard()->setText(QStringLiteral("x\ty\r\nz\r\n"));

      command.command(w);
      for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.cols; ++c)
          EXPECT_EQ(w.sheet->TextMatrix(r, c), QStringLiteral("H%1%2").arg(r).arg(c))
              << shape.name << ", " << command.name << " at " << r << "," << c;
    }
}

// The keys act on the current cell (1,1) of a numbered grid whose clipboard holds "before". Ctrl
// with C, X or V reaches the commands, and so does Delete alone. A plain V opens the editor
// instead, and Ctrl+Delete and Ctrl+Z change nothing.
TEST(Clipboard, KeysInTheGrid) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* clipboardAfter;
    const char* cellAfter;  // cell (1,1)
    bool editorOpen;
  } cases[] = {
      {"Ctrl+C copies", Qt::Key_C, Qt::ControlModifier, "1,1\r\n", "1,1", false},
      {"Ctrl+Shift+C copies", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "1,1\r\n", "1,1", false},
      {"Ctrl+X cuts", Qt::Key_X, Qt::ControlModifier, "1,1\r\n", "", false},
      {"Ctrl+V pastes", Qt::Key_V, Qt::ControlModifier, "before", "before", false},
      {"V alone types", Qt::Key_V, {}, "before", "1,1", true},
      {"Delete deletes", Qt::Key_Delete, {}, "before", "", false},
      {"Ctrl+Delete does nothing", Qt::Key_Delete, Qt::ControlModifier, "before", "1,1", false},
      {"Ctrl+Z does nothing", Qt::Key_Z, Qt::ControlModifier, "before", "1,1", false},
  };
  for (const auto& c : cases) {
    SheetWindow w;
    w.fillNumbered();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w.keyInGrid(c.key, c.modifiers);
    EXPECT_EQ(clipboardText(), c.clipboardAfter) << c.name;
    EXPECT_EQ(w.sheet->TextMatrix(1, 1), c.cellAfter) << c.name;
    EXPECT_EQ(w.editorOpen(), c.editorOpen) << c.name;
  }
}

// CopyCells takes the grid's stored text, not the text typed into the open editor. The editor
// keeps its text until Return writes it into the cell.
TEST(Clipboard, HostCommandsLeaveAnOpenEditorAlone) {
  SheetWindow w;
  w.fillNumbered();
  w.typeInGrid('9');
  w.sheet->CopyCells();
  EXPECT_EQ(clipboardText(), "1,1\r\n");
  ASSERT_TRUE(w.editorOpen());
  EXPECT_EQ(w.editor().text(), "9");
  w.keyInEditor(Qt::Key_Return);
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "9");
}

TEST(EditMenu, RightClickOffersTheCommandsAndKeepsTheSelection) {
  SheetWindow w;
  w.fillNumbered();
  w.sheet->setRow(2);
  w.sheet->setCol(2);
  w.sheet->setRowSel(3);
  auto* menu = w.sheet->findChild<QMenu*>(QStringLiteral("mnuEdit"));
  ASSERT_NE(menu, nullptr);

  // The left click moves the current cell, so the selection is set again before the right click.
  w.click(4, 4);  // the left button opens no menu
  EXPECT_FALSE(menu->isVisible());
  w.sheet->setRow(2);
  w.sheet->setCol(2);
  w.sheet->setRowSel(3);
  // A right click at (5,4), outside the selection, opens the menu without moving the current cell
  // or the selection.
  w.rightClick(5, 4);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(w.sheet->Row(), 2);
  EXPECT_EQ(w.sheet->RowSel(), 3);

  QStringList captions;
  for (QAction* a : menu->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
  // Each caption carries its shortcut after a tab, separators read as "-", and Undo is listed
  // first but disabled.
  EXPECT_EQ(captions, (QStringList{"Undo\tCtrl+Z", "-", "Cut\tCtrl+X", "Copy\tCtrl+C", "Paste\tCtrl+V", "Delete\tDel",
                                   "-", "Fill Down", "Fill Right", "-", "Select All\tCtrl+A"}));
  EXPECT_FALSE(menu->actions().front()->isEnabled());

  // Fill Down over (2,2)-(3,2) copies "2,2" into row 3 only and collapses the selection to row 2;
  // row 4, outside the block, keeps its text.
  menu->findChild<QAction*>(QStringLiteral("mnuFillDown"))->trigger();
  menu->hide();
  EXPECT_EQ(w.sheet->TextMatrix(3, 2), "2,2");
  EXPECT_EQ(w.sheet->TextMatrix(4, 2), "4,2");
  EXPECT_EQ(w.sheet->RowSel(), 2);
}

}  // namespace
}  // namespace cellworks::test
