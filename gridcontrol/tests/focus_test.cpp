// The container's focus-loss notice: once when the focus leaves the grid and
// its editors for another widget of the window, after an open edit has gone
// into its cell; never for moves inside the control, pop-ups or other
// windows.
#include "gridcontrol/tests/sheet_fixture.h"

#include <QMenu>

namespace cellworks::test {
namespace {

int lostFocusCount(const EventLog& log) {
  return static_cast<int>(std::count(log.events.begin(), log.events.end(), "LostFocus"));
}

TEST(LostFocus, LeavingAnOpenEditorCommitsThenNotifiesOnce) {
  SheetWindow w;
  ASSERT_TRUE(w.activated);
  w.typeInGrid('5');
  ASSERT_TRUE(w.editor().hasFocus());
  EventLog log(*w.sheet);
  QString cellAtNotice;
  QObject::connect(w.sheet, &CellSheet::LostFocus, w.sheet, [&] { cellAtNotice = w.sheet->TextMatrix(1, 1); });

  w.other->setFocus(Qt::TabFocusReason);

  EXPECT_EQ(lostFocusCount(log), 1);
  EXPECT_EQ(cellAtNotice, "5");
  EXPECT_FALSE(w.editorOpen());
}

TEST(LostFocus, LeavingTheGridOrAComboNotifiesOnce) {
  SheetWindow w;
  ASSERT_TRUE(w.activated);
  w.sheet->ColType(2, eCombobox);
  EventLog log(*w.sheet);
  w.other->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(lostFocusCount(log), 1);

  w.click(1, 2);
  ASSERT_TRUE(w.combo(2).hasFocus());
  QTest::keyClicks(&w.combo(2), "plaice");
  QString cellAtNotice;
  QObject::connect(w.sheet, &CellSheet::LostFocus, w.sheet, [&] { cellAtNotice = w.sheet->TextMatrix(1, 2); });
  w.other->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(lostFocusCount(log), 2);
  EXPECT_EQ(cellAtNotice, "plaice");
}

TEST(LostFocus, MovesInsideTheControlAndToPopupsOrOtherWindowsAreNoLoss) {
  SheetWindow w;
  ASSERT_TRUE(w.activated);
  w.sheet->ColType(3, eCombobox);
  EventLog log(*w.sheet);

  // Grid to text editor and back, grid to combo and back.
  w.typeInGrid('1');
  w.keyInEditor(Qt::Key_Return);
  w.keyInGrid(Qt::Key_Return);
  w.keyInEditor(Qt::Key_Escape);
  w.click(2, 3);
  QTest::keyClick(&w.combo(3), Qt::Key_Escape);
  // The edit pop-up menu.
  w.rightClick(2, 2);
  w.sheet->findChild<QMenu*>(QStringLiteral("mnuEdit"))->hide();
  // Another window takes the focus (a message box, say) while an edit is
  // open: the edit waits for the user's return.
  w.sheet->setCol(2);
  w.typeInGrid('7');
  QWidget box;
  auto* answer = new QLineEdit(&box);
  box.show();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  answer->setFocus();
  EXPECT_TRUE(w.editorOpen());
  EXPECT_EQ(lostFocusCount(log), 0);

  QApplication::setActiveWindow(&w.window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  EXPECT_TRUE(w.editor().hasFocus());
  EXPECT_EQ(lostFocusCount(log), 0);
  w.other->setFocus();
  EXPECT_EQ(lostFocusCount(log), 1);
  EXPECT_EQ(w.sheet->TextMatrix(2, 2), "7");
}

}  // namespace
}  // namespace cellworks::test
