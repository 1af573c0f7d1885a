// The properties and methods that keep the grid, the column types and the
// editors in step: counts, hidden rows and columns, clearing, sorting, the
// combo lists, the container's notices and the layout.
#include "gridcontrol/tests/sheet_fixture.h"

#include <QFrame>

namespace cellworks::test {
namespace {

namespace err = platform::err;

// Columns grown from 2 to 4 keep their types and cell text. The new columns start as text columns
// with empty lists, and the put raises one notice and no other event.
TEST(Counts, ColsGrowing_KeepsCellsAndTypesAndAddsTextColumnsWithEditors) {
  SheetWindow w(PropertyBag{{"Rows", 4}, {"Cols", 2}});
  w.sheet->ColType(1, eCheckbox);
  w.sheet->setTextMatrix(2, 1, "C");
  EventLog log(*w.sheet);

  w.sheet->setCols(4);

  EXPECT_EQ(w.sheet->Cols(), 4);
  EXPECT_EQ(w.sheet->columnType(1), eCheckbox);
  EXPECT_EQ(w.sheet->columnType(2), etextbox);
  EXPECT_EQ(w.sheet->columnType(3), etextbox);
  EXPECT_EQ(w.sheet->TextMatrix(2, 1), "C");
  EXPECT_EQ(w.sheet->ComboBoxListCount(2), 0);
  EXPECT_EQ(w.sheet->ComboBoxListCount(3), 0);
  EXPECT_EQ(log.take(), std::vector<std::string>{"PropertyChanged Cols"});
}

// Shrinking from 4 to 2 columns drops columns 2 and 3 together with their type entries and lists.
// Column 1 keeps its combo type, its one item and its text.
TEST(Counts, ColsShrinking_DropsTheLastColumnsWithTheirEditors) {
  SheetWindow w(PropertyBag{{"Rows", 4}, {"Cols", 4}});
  w.sheet->ColType(1, eCombobox);
  w.sheet->ComboBoxAddItem(1, "cod");
  w.sheet->ComboBoxAddItem(3, "haddock");
  w.sheet->setTextMatrix(1, 1, "kept");
  w.sheet->setCol(3);  // the column of the last cell entered goes

  w.sheet->setCols(2);

  EXPECT_EQ(w.sheet->columnType(1), eCombobox);
  EXPECT_EQ(w.sheet->ComboBoxListCount(1), 1);
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "kept");
  // Column 3 had a list of one item, but after the shrink any lookup on it is out of range.
  EXPECT_EQ(errorOf([&] { w.sheet->ComboBoxListCount(3); }), err::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { w.sheet->columnType(2); }), err::SubscriptOutOfRange);
  // The combo column left is still edited with its own editor.
  w.click(1, 1);
  EXPECT_FALSE(w.combo(1).isHidden());
  EXPECT_EQ(w.combo(1).currentText(), "kept");
}

// A character typed in the grid opens the editor with just that character. A put of Cols or Rows
// commits it into the current cell before anything else happens.
TEST(Counts, ColsAndRowsPuts_CommitAnOpenEditorFirst) {
  SheetWindow w;
  w.sheet->setTextMatrix(1, 1, "old");
  w.typeInGrid('9');
  ASSERT_TRUE(w.editorOpen());
  EventLog log(*w.sheet);

  w.sheet->setCols(w.sheet->Cols());  // the same count: only the commit

  // The typed "9" replaces "old" rather than being added to it.
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "9");
  EXPECT_FALSE(w.editorOpen());
  // The count did not change, so no notice is raised even though the edit was committed.
  EXPECT_TRUE(log.take().empty());

  w.typeInGrid('8');
  // The rows drop from the window's default 6 to 3. Row 1 survives, and the edit is committed into
  // it before the rows go.
  w.sheet->setRows(3);
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "8");
  EXPECT_FALSE(w.editorOpen());
  EXPECT_EQ(log.take(), std::vector<std::string>{"PropertyChanged Rows"});
}

// Rows 3 to 5 are new. Each new cell in the check box column gets a 19x18 picture, and the button
// column's new cells get none.
TEST(Counts, RowsGrowing_GivesNewCheckBoxCellsTheirPicture) {
  SheetWindow w(PropertyBag{{"Rows", 3}, {"Cols", 4}});
  w.sheet->ColType(2, eCheckbox);
  w.sheet->ColType(3, eButton);
  w.sheet->setRows(6);
  for (int r = 3; r < 6; ++r) {
    w.sheet->setRow(r);
    w.sheet->setCol(2);
    EXPECT_EQ(w.grid().CellPicture().size(), QSize(19, 18)) << "check box, row " << r;
    w.sheet->setCol(3);
    EXPECT_TRUE(w.grid().CellPicture().isNull()) << "button, row " << r;
  }
}

TEST(Counts, FormatStringAddingColumns_GivesThemTypesAndEditors) {
  SheetWindow w(PropertyBag{{"Rows", 3}, {"Cols", 2}});
  // The leading "|" leaves column 0 without a caption, so four captions give five columns. The
  // sheet grows from 2 columns to 5 without a direct put of Cols.
  w.sheet->setFormatString("|Year|<Catch|>Effort|^Note");
  ASSERT_EQ(w.sheet->Cols(), 5);
  EXPECT_EQ(w.sheet->columnType(4), etextbox);
  EXPECT_EQ(w.sheet->ComboBoxListCount(4), 0);
  w.sheet->setCol(4);
  w.typeInGrid('x');
  EXPECT_TRUE(w.editorOpen());
  // Return in the editor commits the text into row 1, the current row, of the new column.
  w.keyInEditor(Qt::Key_Return);
  EXPECT_EQ(w.sheet->TextMatrix(1, 4), "x");
}

// Refused calls: the error comes before anything changes (the current cell,
// an open editor, a combo's choice).
TEST(Checks, RefusedIndexesAndValues_ChangeNothing) {
  const struct {
    const char* name;
    std::function<void(CellSheet&)> call;
    int error;
  } cases[] = {
      {"no columns", [](CellSheet& s) { s.setCols(0); }, err::InvalidPropertyValue},
      {"more columns than 16 bits count", [](CellSheet& s) { s.setCols(40000); }, err::Overflow},
      {"type of a column past the end", [](CellSheet& s) { s.ColType(5, eCheckbox); }, err::SubscriptOutOfRange},
      {"type of column -1", [](CellSheet& s) { s.ColType(-1, eCheckbox); }, err::SubscriptOutOfRange},
      {"hiding column -1", [](CellSheet& s) { s.setHideCol(-1, true); }, err::SubscriptOutOfRange},
      {"hiding a row past the end", [](CellSheet& s) { s.setHideRow(6, true); }, err::SubscriptOutOfRange},
      {"a combo past the last column", [](CellSheet& s) { s.ComboBoxAddItem(5, "x"); }, err::SubscriptOutOfRange},
      {"a combo column beyond 16 bits", [](CellSheet& s) { s.ComboBoxClear(70000); }, err::Overflow},
      {"a list entry beyond 16 bits", [](CellSheet& s) { s.setComboBoxListIndex(2, 40000); }, err::Overflow},
      {"a list entry past the list", [](CellSheet& s) { s.setComboBoxListIndex(2, 2); }, err::InvalidPropertyValue},
      {"removing a list entry past the list", [](CellSheet& s) { s.ComboBoxRemoveItem(2, 2); },
       err::InvalidProcedureCall},
      {"data of a list entry past the list", [](CellSheet& s) { s.ComboBoxItemData(2, 2); },
       err::InvalidPropertyArrayIndex},
      {"removing the header row", [](CellSheet& s) { s.RemoveItem(0); }, err::InvalidProcedureCall},
      {"removing a row past the end", [](CellSheet& s) { s.RemoveItem(6); }, err::SubscriptOutOfRange},
      {"a sort code outside the codes", [](CellSheet& s) { s.setSort(static_cast<FlexGridSort>(9)); },
       err::InvalidPropertyValue},
      {"a negative editor length", [](CellSheet& s) { s.setEditTextLength(-1); }, err::InvalidPropertyValue},
      {"a record alignment outside 0-9", [](CellSheet& s) { s.setRecordAlignment(10); }, err::InvalidPropertyValue},
      {"a pointer code of none", [](CellSheet& s) { s.setMousePointer(42); }, err::InvalidPropertyValue},
  };
  // Each case starts from a fresh window with the state the checks below compare against: a
  // two-entry list with entry 1 chosen, current cell (2,3), and an editor open on "5".
  for (const auto& c : cases) {
    SheetWindow w;
    w.sheet->ComboBoxAddItem(2, "cod");
    w.sheet->ComboBoxAddItem(2, "hake");
    w.sheet->setComboBoxListIndex(2, 1);
    w.sheet->setRow(2);
    w.sheet->setCol(3);
    w.typeInGrid('5');
    ASSERT_TRUE(w.editorOpen()) << c.name;

    EXPECT_EQ(errorOf([&] { c.call(*w.sheet); }), c.error) << c.name;

    EXPECT_EQ(w.sheet->Cols(), 5) << c.name;
    EXPECT_EQ(w.sheet->Rows(), 6) << c.name;
    EXPECT_EQ(w.sheet->Row(), 2) << c.name;
    EXPECT_EQ(w.sheet->Col(), 3) << c.name;
    EXPECT_TRUE(w.editorOpen()) << c.name;
    EXPECT_EQ(w.editor().text(), "5") << c.name;
    EXPECT_EQ(w.sheet->ComboBoxListIndex(2), 1) << c.name;
    EXPECT_EQ(w.sheet->ComboBoxListCount(2), 2) << c.name;
  }
}

TEST(Hiding, HideCol_RemovesPicturesAndShowingGivesBackOnlyStateLetters) {
  SheetWindow w(PropertyBag{{"Rows", 4}, {"Cols", 4}});
  w.sheet->setTextMatrix(1, 2, "C");
  w.sheet->setTextMatrix(2, 2, "U");  // row 3 stays empty
  w.sheet->ColType(2, eCheckbox);
  // Column 2 is hidden and then shown. It comes back at 1200, the width of column 1, not at the
  // 900 the window gave it.
  w.sheet->setColWidth(1, 1200);

  w.sheet->setHideCol(2, true);
  EXPECT_TRUE(w.sheet->HideCol(2));
  w.sheet->setHideCol(2, false);

  EXPECT_FALSE(w.sheet->HideCol(2));
  EXPECT_EQ(w.sheet->ColWidth(2), 1200);  // its left neighbour's
  // Row 0 is not checked. The empty cell in row 3 now gets a 0x0 picture, unlike the 19x18 that
  // ColType gives an empty check box cell, so only cells holding "C" or "U" get their picture
  // back.
  const QSize expected[] = {{}, {18, 19}, {19, 18}, {0, 0}};
  for (int r = 1; r <= 3; ++r) {
    w.sheet->setRow(r);
    w.sheet->setCol(2);
    EXPECT_EQ(w.grid().CellPicture().size(), expected[r]) << "row " << r;
  }
  // The first column has no neighbour: it is shown at the grid's default.
  w.sheet->setHideCol(0, true);
  w.sheet->setHideCol(0, false);
  // Column 0 has no left neighbour, so it is shown again at the grid's DefaultColWidth.
  EXPECT_EQ(w.sheet->ColWidth(0), platform::FlexGridModel::DefaultColWidth);
}

TEST(Hiding, HideRow_TakesTheHeightOfTheRowAbove) {
  SheetWindow w(PropertyBag{{"Rows", 4}, {"Cols", 3}});
  w.sheet->ColType(1, eButton);
  w.sheet->setTextMatrix(2, 1, "P");
  w.sheet->setRowHeight(1, 450);
  w.sheet->setHideRow(2, true);
  EXPECT_TRUE(w.sheet->HideRow(2));
  // While row 2 is hidden, the picture of the grid's current cell is empty. Once the row is shown
  // again, it is 42x18.
  EXPECT_TRUE(w.grid().CellPicture().isNull());
  w.sheet->setHideRow(2, false);
  // The row comes back at 450, the height of row 1 above it, not at the 300 the window set.
  EXPECT_EQ(w.sheet->RowHeight(2), 450);
  EXPECT_EQ(w.grid().CellPicture().size(), QSize(42, 18));
  w.sheet->setHideRow(0, true);
  w.sheet->setHideRow(0, false);
  // Row 0 has no row above it, yet it comes back with a height above zero.
  EXPECT_GT(w.sheet->RowHeight(0), 0);
}

TEST(EditorDrops, ClearRemoveItemSortAndDisabling_DropWhatWasTyped) {
  const struct {
    const char* name;
    std::function<void(CellSheet&)> call;
  } cases[] = {
      {"Clear", [](CellSheet& s) { s.Clear(); }},
      {"RemoveItem", [](CellSheet& s) { s.RemoveItem(5); }},
      {"Sort", [](CellSheet& s) { s.setSort(SortStringDescending); }},
      {"GridEnabled off", [](CellSheet& s) { s.setGridEnabled(false); }},
  };
  for (const auto& c : cases) {
    SheetWindow w;
    // Every body cell holds "r,c", so a "7" in column 1 can only come from a commit of the typed
    // edit.
    w.fillNumbered();
    w.sheet->setRow(2);
    w.typeInGrid('7');
    ASSERT_TRUE(w.editorOpen());
    c.call(*w.sheet);
    EXPECT_FALSE(w.editorOpen()) << c.name;
    // Every row is scanned, because Sort reorders the rows and RemoveItem(5) removes one, so the
    // typed text could land anywhere if it were kept.
    for (int r = 1; r < w.sheet->Rows(); ++r) EXPECT_NE(w.sheet->TextMatrix(r, 1), "7") << c.name;
  }
}

// GridEnabled is already on, so turning it on again leaves the open editor as it is. The editor
// holds only the typed "3", which replaces "12.5" when committed.
TEST(EditorDrops, GridEnabledOn_LeavesAnOpenEditAsItIs) {
  SheetWindow w;
  w.sheet->setTextMatrix(1, 1, "12.5");
  w.typeInGrid('3');
  w.sheet->setGridEnabled(true);
  ASSERT_TRUE(w.editorOpen());
  EXPECT_EQ(w.editor().text(), "3");
  w.keyInEditor(Qt::Key_Return);
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "3");
}

// Clear also empties the header row and the check box cells. The combo lists stay, and each check
// box cell is repainted with the 19x18 picture that an empty cell gets from ColType.
TEST(Methods, Clear_EmptiesEveryCellAndRepaintsCheckBoxes) {
  SheetWindow w(PropertyBag{{"Rows", 3}, {"Cols", 3}});
  w.sheet->setTextMatrix(0, 1, "Fit?");
  w.sheet->setTextMatrix(1, 2, "C");
  w.sheet->ColType(2, eCheckbox);
  w.sheet->ComboBoxAddItem(1, "cod");
  w.sheet->Clear();
  EXPECT_EQ(w.sheet->TextMatrix(0, 1), "");
  EXPECT_EQ(w.sheet->TextMatrix(1, 2), "");
  EXPECT_EQ(w.sheet->ComboBoxListCount(1), 1);  // lists stay
  w.sheet->setRow(1);
  w.sheet->setCol(2);
  EXPECT_EQ(w.grid().CellPicture().size(), QSize(19, 18));
}

// Setting the check box type repaints the column without moving the current cell. The empty cell
// in row 2 gets the same 19x18 picture as "U", and every cell's fore colour becomes 0xFFFFFF.
TEST(Methods, ColTypeCheckbox_PaintsStatesWithWhiteLettersAndKeepsTheCurrentCell) {
  SheetWindow w(PropertyBag{{"Rows", 4}, {"Cols", 3}});
  w.sheet->setTextMatrix(1, 2, "C");
  w.sheet->setTextMatrix(3, 2, "U");
  w.sheet->setRow(2);
  w.sheet->setCol(1);
  w.sheet->ColType(2, eCheckbox);
  EXPECT_EQ(w.sheet->Row(), 2);
  EXPECT_EQ(w.sheet->Col(), 1);
  const QSize expected[] = {{}, {18, 19}, {19, 18}, {19, 18}};
  for (int r = 1; r <= 3; ++r) {
    w.sheet->setRow(r);
    w.sheet->setCol(2);
    EXPECT_EQ(w.grid().CellPicture().size(), expected[r]) << r;
    EXPECT_EQ(w.sheet->CellForeColor(), 0xFFFFFFu) << r;
  }
}

TEST(Methods, ComboLists_FillChooseAndCarryData) {
  SheetWindow w;
  EventLog log(*w.sheet);
  w.sheet->setTextMatrix(1, 1, "here");
  for (const char* fish : {"cod", "haddock", "saithe"}) w.sheet->ComboBoxAddItem(3, fish);
  w.sheet->setComboBoxItemData(3, 2, 57);
  // Removing entry 0 shifts saithe from index 2 to index 1, and its data of 57 moves with it.
  // Nothing has been chosen yet, so the index is -1.
  w.sheet->ComboBoxRemoveItem(3, 0);
  EXPECT_EQ(w.sheet->ComboBoxListCount(3), 2);
  EXPECT_EQ(w.sheet->ComboBoxItemData(3, 1), 57);
  EXPECT_EQ(w.sheet->ComboBoxListIndex(3), -1);

  // Choosing by code with no combo open writes nothing, and still reports.
  w.sheet->setComboBoxListIndex(3, 1);
  EXPECT_EQ(w.sheet->ComboBoxListIndex(3), 1);
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "here");
  // The notice carries 1 and 'here', the text still in cell (1,1).
  EXPECT_EQ(log.take(), std::vector<std::string>{"CellComboBoxClick 1 'here'"});

  // Clearing the list also resets the chosen index from 1 back to -1.
  w.sheet->ComboBoxClear(3);
  EXPECT_EQ(w.sheet->ComboBoxListCount(3), 0);
  EXPECT_EQ(w.sheet->ComboBoxListIndex(3), -1);
}

// Only PropertyChanged events are compared. Stored settings such as FixedCols, GridLines,
// ScrollBars, WordWrap and GridEnabled raise no notice. ViewProgress and Redraw, which are not
// stored, each raise one.
TEST(Notices, StoredPuts_NameTheirPropertyAndOtherPutsNone) {
  const struct {
    const char* name;
    std::function<void(CellSheet&)> call;
    const char* notice;  // null: none
  } cases[] = {
      {"Cols", [](CellSheet& s) { s.setCols(3); }, "Cols"},
      {"Rows", [](CellSheet& s) { s.setRows(9); }, "Rows"},
      {"ViewProgress", [](CellSheet& s) { s.setViewProgress(true); }, "ViewProgress"},
      {"Redraw", [](CellSheet& s) { s.setRedraw(false); }, "Redraw"},
      {"GridColor", [](CellSheet& s) { s.setGridColor(0x123456); }, "GridColor"},
      {"CellBackColor", [](CellSheet& s) { s.setCellBackColor(0x00FFFF); }, "CellBackColor"},
      {"CellForeColor", [](CellSheet& s) { s.setCellForeColor(0x0000FF); }, "CellForeColor"},
      {"Font", [](CellSheet& s) { s.setFont(QFont(QStringLiteral("DejaVu Sans"), 12)); }, "Font"},
      {"MousePointer", [](CellSheet& s) { s.setMousePointer(11); }, "MousePointer"},
      {"MouseIcon", [](CellSheet& s) { s.setMouseIcon(QPixmap(16, 16)); }, "MouseIcon"},
      {"RecordAlignment", [](CellSheet& s) { s.setRecordAlignment(4); }, "RecordAlignment"},
      {"EditEnable", [](CellSheet& s) { s.setEditEnable(false); }, "EditEnable"},
      {"EditTextLength", [](CellSheet& s) { s.setEditTextLength(5); }, "EditTextLength"},
      {"AutoFixCol", [](CellSheet& s) { s.setAutoFixCol(true); }, "AutoFixCol"},
      {"AddWidth", [](CellSheet& s) { s.setAddWidth(50); }, "AddWidth"},
      {"FixedCols", [](CellSheet& s) { s.setFixedCols(0); }, nullptr},
      {"GridLines", [](CellSheet& s) { s.setGridLines(GridInset); }, nullptr},
      {"ScrollBars", [](CellSheet& s) { s.setScrollBars(ScrollBarNone); }, nullptr},
      {"WordWrap", [](CellSheet& s) { s.setWordWrap(false); }, nullptr},
      {"GridEnabled", [](CellSheet& s) { s.setGridEnabled(false); }, nullptr},
      {"TextMatrix", [](CellSheet& s) { s.setTextMatrix(1, 1, "x"); }, nullptr},
      {"FormatString", [](CellSheet& s) { s.setFormatString("|a|b"); }, nullptr},
  };
  // Each case gets a fresh window, so a notice from one put cannot leak into the next case's log.
  for (const auto& c : cases) {
    SheetWindow w;
    EventLog log(*w.sheet);
    c.call(*w.sheet);
    std::vector<std::string> events;
    for (const std::string& e : log.take())
      if (e.starts_with("PropertyChanged")) events.push_back(e);
    const std::vector<std::string> expected =
        c.notice ? std::vector<std::string>{std::string("PropertyChanged ") + c.notice} : std::vector<std::string>{};
    EXPECT_EQ(events, expected) << c.name;
  }
}

// In a 300x200 sheet the grid is 296x196, 4 pixels short each way. The 153x55 panel sits at the
// centre less the integer halves of its size: x = 150-76 = 74 and y = 100-27 = 73.
TEST(Layout, GridLeavesFourPixelsAndThePanelIsCentred) {
  CellSheet sheet;
  sheet.resize(300, 200);
  sheet.show();
  sheet.setViewProgress(true);
  const auto* panel = sheet.findChild<QFrame*>(QStringLiteral("Picture1"));
  EXPECT_EQ(static_cast<QWidget&>(gridOf(sheet)).geometry(), QRect(0, 0, 296, 196));
  EXPECT_EQ(panel->size(), QSize(153, 55));
  EXPECT_EQ(panel->pos(), QPoint(150 - 76, 100 - 27));
  EXPECT_TRUE(sheet.ViewProgress());
  sheet.resize(3, 2);
  // Pending events are processed before the check, so the small resize is handled before the
  // grid's size is read.
  QApplication::processEvents();
  // A 3x2 sheet minus 4 pixels would go negative, so the grid stops at 0x0.
  EXPECT_EQ(gridOf(sheet).size(), QSize(0, 0));
}

}  // namespace
}  // namespace cellworks::test
