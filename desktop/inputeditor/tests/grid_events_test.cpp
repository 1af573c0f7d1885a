// What follows when the user leaves an input grid or the annual ages box,
// and the hint a click on a period's start year gives: on the program's
// main window shown and active, typing and moving the focus as a user does.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "desktop/inputeditor/tests/input_editor_test.h"
#include "desktop/inputeditor/tests/shown_program.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/olecolor.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::InputEditorTest;
using testing::leaveFor;

const char* const PeriodHint =
    "Editing the Selectivity Period Start Year Will Automatically\r\n"
    "Adjust the End Year of the Previous Selectivity Period";

class GridEventsTest : public InputEditorTest {
 protected:
  // 1990 to 1999, four ages, three surveys, three periods, on screen.
  void SetUp() override {
    InputEditorTest::SetUp();
    useCase(1990, 1999, 4, 3, 3);
    ASSERT_TRUE(testing::showProgramActive(app));
  }

  static platform::FlexGrid& cellsOf(CellSheet& grid) {
    return *grid.findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid1"));
  }

  // Types `text` into a cell of a grid on the tab shown: the first key opens
  // the cell's editor, the others go where the focus then is.
  void typeIntoCell(int tab, CellSheet& grid, int row, int col, const QString& text) {
    input().SSTab1->setTab(tab);
    grid.setFocus(Qt::MouseFocusReason);
    grid.setRow(row);
    grid.setCol(col);
    QTest::keyClick(&cellsOf(grid), text.at(0).toLatin1());
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
  }

  // The user picks the document window titled `title` in the Window menu.
  void chooseInWindowMenu(const QString& title) {
    QMenu& list = app.get<shell::FrmMain>().mnuWindow->submenu();
    emit list.aboutToShow();
    for (QAction* entry : list.actions()) {
      if (entry->text().endsWith(u' ' + title)) return entry->trigger();
    }
    ADD_FAILURE() << "no window " << title.toStdString() << " in the Window menu";
  }

  // A mouse click on the middle of a cell of a grid on the tab shown.
  void clickCell(CellSheet& grid, int row, int col) {
    platform::FlexGrid& cells = cellsOf(grid);
    QWidget& view = *cells.viewport();
    const QPoint origin = view.pos();
    QPoint first(-1, -1);
    QPoint last;
    for (int y = 0; y < view.height(); ++y) {
      for (int x = 0; x < view.width(); ++x) {
        const QPoint at = origin + QPoint(x, y);
        if (cells.rowAtPoint(at) != row || cells.colAtPoint(at) != col) continue;
        if (first.x() < 0) first = {x, y};
        last = {x, y};
      }
    }
    ASSERT_GE(first.x(), 0) << "cell " << row << "," << col << " not in view";
    QTest::mouseClick(&view, Qt::LeftButton, {}, (first + last) / 2);
  }
};

TEST_F(GridEventsTest, AnIndexTypedIntoGrid16ReachesTheStoreWhenTheFocusMovesToAnotherControl) {
  FrmInput& in = input();
  in.cmbiSurv->setListIndex(1);
  CellSheet& index = in.CellSheet(16);
  typeIntoCell(5, index, 3, 1, QStringLiteral("12.5"));
  EXPECT_EQ(app.state.SurveyIndexData(3, 1, 2), "");

  // Enter writes the cell and moves down: still inside the grid.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(index.TextMatrix(3, 1), "12.5");
  EXPECT_EQ(app.state.SurveyIndexData(3, 1, 2), "");

  leaveFor(*in.chkSurvFit);
  EXPECT_EQ(app.state.SurveyIndexData(3, 1, 2), "12.5");
  EXPECT_EQ(app.state.SurveyIndexData(3, 1, 1), "");
}

TEST_F(GridEventsTest, AnAgeCompositionStillInItsEditorIsStoredWhenTheUserLeavesTheGrid) {
  FrmInput& in = input();
  typeIntoCell(5, in.CellSheet(15), 2, 3, QStringLiteral("0.4"));
  leaveFor(*in.cmbiSurv);
  EXPECT_EQ(app.state.SurveyAgeCompData(2, 3, 1), "0.4");
}

// Going to another document window with an edit still open leaves the grid
// as a move to another control does: the parameter window shows the period
// typed, and the survey typed into keeps its value when the user comes back
// and picks another survey.
TEST_F(GridEventsTest, GoingToAnotherDocumentWindowLeavesTheGrid) {
  FrmInput& in = input();
  typeIntoCell(3, in.CellSheet(8), 2, 1, QStringLiteral("1994"));
  chooseInWindowMenu(QStringLiteral("Input Parameter Values"));
  EXPECT_EQ(pin().CellSheet1(4).TextMatrix(2, 0), "Select. Period 2: 1994 - " + in.CellSheet(8).TextMatrix(2, 2));

  chooseInWindowMenu(QStringLiteral("Input Data"));
  in.cmbiSurv->setListIndex(1);
  typeIntoCell(5, in.CellSheet(16), 3, 1, QStringLiteral("12.5"));
  chooseInWindowMenu(QStringLiteral("Input Parameter Values"));
  chooseInWindowMenu(QStringLiteral("Input Data"));
  leaveFor(*in.cmbiSurv);
  in.cmbiSurv->setListIndex(2);
  EXPECT_EQ(app.state.SurveyIndexData(3, 1, 2), "12.5");
  in.cmbiSurv->setListIndex(1);
  EXPECT_EQ(in.CellSheet(16).TextMatrix(3, 1), "12.5");
}

// The user was on a fit flag, then unticked the box that shows that column:
// what they type next goes into the CPUE beside it, which they can see.
TEST_F(GridEventsTest, TypingAfterTheCpueFitColumnWasHiddenUnderTheCurrentCellEditsTheShownCpue) {
  FrmInput& in = input();
  CellSheet& cpue = in.CellSheet(5);
  input().SSTab1->setTab(2);
  if (in.chkFitFishCPUE->Value() != 1) in.chkFitFishCPUE->click();
  cpue.setRow(3);
  cpue.setCol(2);
  const QString flag = cpue.TextMatrix(3, 2);
  in.chkFitFishCPUE->click();
  ASSERT_EQ(cpue.ColWidth(2), 0);

  typeIntoCell(2, cpue, 3, 2, QStringLiteral("4.5"));
  ASSERT_GT(QApplication::focusWidget()->width(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(cpue.TextMatrix(3, 1), "4.5");
  EXPECT_EQ(cpue.TextMatrix(3, 2), flag);
}

TEST_F(GridEventsTest, LeavingThePeriodGridRelabelsThePeriodsOfBothWindows) {
  FrmInput& in = input();
  CellSheet& periods = in.CellSheet(8);
  typeIntoCell(3, periods, 2, 1, QStringLiteral("1994"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(in.CellSheet(11).TextMatrix(2, 0).contains(QStringLiteral("1994")));

  leaveFor(in.opFSelModel(1));
  const QString range = QStringLiteral("1994 - ") + periods.TextMatrix(2, 2);
  EXPECT_EQ(in.CellSheet(11).TextMatrix(2, 0), "Select. Period 2: " + range);
  EXPECT_EQ(pin().CellSheet1(2).TextMatrix(0, 2), "Select. Period 2:   " + range);
  EXPECT_EQ(pin().CellSheet1(4).TextMatrix(2, 0), "Select. Period 2: " + range);
  EXPECT_TRUE(services.boxes().isEmpty());
}

// As the hint says, a start year typed for a later period moves the end
// year of the period before it, which the labels then show; the start
// years stay as typed.
TEST_F(GridEventsTest, LeavingThePeriodGridMovesTheEndOfThePeriodBefore) {
  FrmInput& in = input();
  CellSheet& periods = in.CellSheet(8);
  ASSERT_EQ(columnTexts(periods, 2).mid(1), QStringList({"", "", "1999"}));
  typeIntoCell(3, periods, 3, 1, QStringLiteral("1997"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  typeIntoCell(3, periods, 2, 1, QStringLiteral("1994"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  leaveFor(in.opFSelModel(1));

  EXPECT_EQ(columnTexts(periods, 1).mid(1), QStringList({"1990", "1994", "1997"}));
  EXPECT_EQ(columnTexts(periods, 2).mid(1), QStringList({"1993", "1996", "1999"}));
  const QStringList ranges{"1990 - 1993", "1994 - 1996", "1997 - 1999"};
  for (int period = 1; period <= 3; ++period) {
    const QString range = ranges[period - 1];
    const QString number = QString::number(period);
    EXPECT_EQ(in.CellSheet(11).TextMatrix(period, 0), "Select. Period " + number + ": " + range);
    EXPECT_EQ(pin().CellSheet1(2).TextMatrix(0, period), "Select. Period " + number + ":   " + range);
    EXPECT_EQ(pin().CellSheet1(4).TextMatrix(period, 0), "Select. Period " + number + ": " + range);
  }
}

TEST_F(GridEventsTest, LeavingTheAgesGridMarksTheEstimatedAgesOfTheParameterWindow) {
  FrmInput& in = input();
  CellSheet& byPeriod = pin().CellSheet1(4);
  const auto period1 = [&] {
    QList<bool> estimated;
    for (int age = 1; age <= 4; ++age) estimated << (cellColors(byPeriod, 1, age).first == platform::color::WindowBackground);
    return estimated;
  };
  ASSERT_EQ(period1(), QList<bool>({true, false, false, false}));  // one age, as the case starts
  typeIntoCell(3, in.CellSheet(11), 1, 1, QStringLiteral("3"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(in.CellSheet(11).TextMatrix(1, 1), "3");
  EXPECT_EQ(period1(), QList<bool>({true, false, false, false}));

  leaveFor(in.CellSheet(8));
  EXPECT_EQ(period1(), QList<bool>({true, true, true, false}));
  EXPECT_EQ(cellColors(byPeriod, 2, 4).first, platform::color::WindowBackground);
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(GridEventsTest, LeavingTheAnnualAgesBoxChecksItsCountAndSizesTheAnnualGrid) {
  FrmInput& in = input();
  in.SSTab1->setTab(3);
  in.opFSelModel(1).click();
  in.opFishSelNonPar(1).click();
  ASSERT_TRUE(platform::visible(*in.txtFishSelAge));
  CellSheet& annual = pin().CellSheet1(7);

  in.txtFishSelAge->setFocus(Qt::MouseFocusReason);
  in.txtFishSelAge->selectAll();
  QTest::keyClicks(in.txtFishSelAge, QStringLiteral("2"));
  leaveFor(*in.chkFishSelNonParEst);
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_EQ((std::vector<int>{annual.ColWidth(1), annual.ColWidth(2), annual.ColWidth(3), annual.ColWidth(4)}),
            (std::vector<int>{1100, 1100, 0, 0}));

  in.txtFishSelAge->setFocus(Qt::MouseFocusReason);
  in.txtFishSelAge->selectAll();
  QTest::keyClicks(in.txtFishSelAge, QStringLiteral("9"));
  services.answerNext("Number of Ages to Estimate Fishery Selectivity is Invalid\r\nResetting Value to 4",
                      platform::answer::OK);
  leaveFor(*in.chkFishSelNonParEst);
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(in.txtFishSelAge->Text(), "4");
  EXPECT_EQ(annual.ColWidth(4), 1100);
}

TEST_F(GridEventsTest, ThePeriodStartHintComesOnceForAStartYearAfterTheFirstPeriod) {
  FrmInput& in = input();
  in.SSTab1->setTab(3);
  CellSheet& periods = in.CellSheet(8);
  clickCell(periods, 1, 1);  // the first period's start is the case's first year
  clickCell(periods, 2, 2);  // an end year
  clickCell(periods, 3, 2);
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_FALSE(app.state.PeriodStartHintShown);

  services.answerNext(PeriodHint, platform::answer::OK);
  clickCell(periods, 3, 1);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Information);
  EXPECT_TRUE(app.state.PeriodStartHintShown);

  clickCell(periods, 2, 1);
  clickCell(periods, 3, 1);
  EXPECT_EQ(services.boxes().size(), 1);
}

}  // namespace
}  // namespace inputeditor
