// The result windows as the user meets them: captions, the jump lists,
// copying and selecting through the keyboard and the pop-up menu, and the
// two result windows closing together.
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <functional>
#include <tuple>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/results/tests/results_test.h"
#include "platform/services.h"
#include "platform/testing/list_picks.h"

namespace results::testing {
namespace {

QString clipboard() { return QGuiApplication::clipboard()->text(); }

QStringList tabCaptions(const platform::TabControl& tabs) {
  QStringList captions;
  for (int i = 0; i < tabs.count(); ++i) captions << tabs.TabCaption(i);
  return captions;
}

// The captions are compared exactly, so the doubled, leading and trailing spaces inside several of
// them are part of what is checked.
TEST_F(ResultsTest, TheWindowsAreCreatedWithTheirCaptions) {
  start();
  EXPECT_EQ(data().windowTitle(), "Output Data");
  EXPECT_EQ(tabCaptions(*data().SSTab1),
            QStringList({"Numbers at Age", "CPUE  Biomass  Index ", "Survey  Biomass  Index ",
                         "Fishery Proportion at Age", "Survey Proportion at Age", "Fishery and Survey Sample Size",
                         "Recruitment and Surplus Production", "Biomass Totals", "Biomass at Age",
                         "Biomass Target and Limit Ratios", "Unfished Biomass", "Age Specific  F ", "Average Annual F",
                         "F Target and Limit Ratios", "Fishery and Survey Selectivity", "Likelihood Components",
                         "RMS Errors"}));
  EXPECT_EQ(tabCaptions(*data().SSTab3), QStringList({"Catch Biomass", "Pop., Spawning and Exploitable Biomass"}));
  EXPECT_EQ(tabCaptions(*data().SSTab2),
            QStringList({"Catch Biomass", "Population Biomass", "Spawning Biomass", "Exploitable Biomass"}));
  // The inner tab strips sit on pages of SSTab1: SSTab2 on page 8, whose caption above is Biomass
  // at Age, and SSTab3 on page 7, Biomass Totals.
  EXPECT_EQ(data().SSTab2->parentWidget(), data().SSTab1->widget(8));
  EXPECT_EQ(data().SSTab3->parentWidget(), data().SSTab1->widget(7));
  EXPECT_EQ(data().FrameCPUE->Caption(), "CPUE Biomass Index");
  EXPECT_EQ(data().Frame3->Caption(), "Survey Biomass Index");
  EXPECT_EQ(data().Frame25->Caption(), "");
  EXPECT_EQ(data().lblRatioText(5).Caption(), "Ratio of F in Last Year to F in Reference Year");
  EXPECT_EQ(data().lblRatioText(1).Caption(), "Ratio in Last Yr Relative to Reference Yr");
  EXPECT_EQ(data().Label8(10).Caption(), "Fishing Mortality Deviations");
  EXPECT_EQ(data().Label4->Caption(), "Objective Function Value:");
  EXPECT_EQ(data().cmbJumpSurvey->toolTip(), "Use this as a shortcut to display the selected Survey at the top of the grid");
  // indexes() yields only the members the control array holds, and streaming the index names the
  // member when one fails.
  for (int i : data().lblRatio.indexes()) EXPECT_EQ(data().lblRatio(i).Caption(), "") << i;
  for (int i : data().lblSumm.indexes()) EXPECT_EQ(data().lblSumm(i).Caption(), "") << i;
  // The grids' shapes and colours as created.
  EXPECT_EQ(data().MSFlexGrid.Count(), 27);
  // Grid 4 is the grid the Combo2 jump list scrolls in the tests below; as created it is 2 by 4
  // with three fixed columns, so only one column is free.
  const platform::FlexGrid& proportions = data().MSFlexGrid(4);
  EXPECT_EQ(proportions.Rows(), 2);
  EXPECT_EQ(proportions.Cols(), 4);
  EXPECT_EQ(proportions.FixedCols(), 3);
  EXPECT_EQ(data().MSFlexGrid(2).FixedCols(), 2);
  EXPECT_EQ(data().MSFlexGrid(17).Rows(), 3);
  EXPECT_EQ(data().MSFlexGrid5->Cols(), 2);
  EXPECT_EQ(proportions.ForeColor(), platform::rgb(0, 0, 255));
  EXPECT_EQ(proportions.BackColorSel(), platform::rgb(255, 255, 192));
  EXPECT_EQ(proportions.ForeColorSel(), platform::color::ButtonText);

  EXPECT_EQ(parameters().windowTitle(), "Output Parameters");
  EXPECT_EQ(tabCaptions(*parameters().SSTab1),
            QStringList({"Estimated Point Parameters, M", " Estimated Deviations  Data ", "Recruitment Deviations Plot",
                         "Fishing Mortality Deviations Plot", "Estimated Fishery Sel. / Survey Parameters"}));
  // Both the plus and minus boxes at indexes 6 and 7 start with the text 2.
  for (int i : {6, 7}) {
    EXPECT_EQ(parameters().txtSTDplus(i).Text(), "2");
    EXPECT_EQ(parameters().txtSTDminus(i).Text(), "2");
  }
  EXPECT_EQ(parameters().cmdPlot19->text(), "Update Plot");
  EXPECT_EQ(parameters().lbl1(5).Caption(), "Mean R");
  EXPECT_EQ(parameters().MSFlexGrid(5).Rows(), 2);
  EXPECT_EQ(parameters().MSFlexGrid(5).Cols(), 2);

  EXPECT_EQ(charts().windowTitle(), "Output Data Plots");
  EXPECT_EQ(charts().SSTab1->count(), 22);
  EXPECT_EQ(charts().SSTab1->TabCaption(0), " Numbers at  Age ");
  EXPECT_EQ(charts().SSTab1->TabCaption(5), "  Survey Prop.  at Age  ");
  EXPECT_EQ(charts().SSTab1->TabCaption(21), "Likelihood Components");
  EXPECT_EQ(charts().Option27(0).Caption(), "CPUE Biomass Index -- Observed and Predicted");
  for (int i : {0, 3, 4, 5, 6, 7, 8}) {
    EXPECT_EQ(charts().txtSTDplus(i).Text(), "2");
    EXPECT_EQ(charts().txtSTDminus(i).Text(), "2");
  }
  // The chart window's boxes form an array with gaps: index 1 is absent, while the indexes checked
  // above exist.
  EXPECT_FALSE(charts().txtSTDplus.exists(1));
  for (platform::CommandButton* button : {charts().cmdPlot6, charts().cmdPlot9, charts().cmdPlot11, charts().cmdPlot12,
                                          charts().cmdPlot23, charts().cmdPlot25, charts().cmdPlot26})
    EXPECT_EQ(button->text(), "Update Plot");
}

// data() and charts() load their window on first use, so each call here is what loads it; a chart
// window loaded afresh opens on its first tab.
TEST_F(ResultsTest, LoadingEitherResultWindowMarksTheResultsLoaded) {
  start();
  data();
  EXPECT_TRUE(app.state.ResultsLoaded);
  app.unload<FrmOutputData>();
  EXPECT_FALSE(app.state.ResultsLoaded);
  charts();
  EXPECT_TRUE(app.state.ResultsLoaded);
  EXPECT_EQ(charts().SSTab1->Tab(), 0);
}

TEST_F(ResultsTest, JumpListsScrollTheirGridToTheChosenBlock) {
  openCase(QStringLiteral("surveys"));  // 20 years, 3 surveys
  scan();
  // Any message boxes the scan raised are printed, so a failed scan shows why rather than only a
  // wrong top row.
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  data().SSTab1->setTab(2);
  data().cmbJumpSurvey->setListIndex(2);
  // The fixture's blocks are 20 rows, one per year, below a single header row: list index 2 puts
  // row 1 + 2 * 20 = 41 at the top, and index 0 goes back to row 1.
  EXPECT_EQ(data().MSFlexGrid(2).TopRow(), 41);
  data().cmbJumpSurvey->setListIndex(0);
  EXPECT_EQ(data().MSFlexGrid(2).TopRow(), 1);
  data().SSTab1->setTab(4);
  data().Combo2->setListIndex(5);  // survey 2, predicted
  // Combo2 also steps in 20-row blocks: index 5 gives 1 + 5 * 20 = 101.
  EXPECT_EQ(data().MSFlexGrid(4).TopRow(), 101);
  data().SSTab1->setTab(3);
  data().Combo1->setListIndex(3);  // standardized residuals
  // Index 3 gives 1 + 3 * 20 = 61.
  EXPECT_EQ(data().MSFlexGrid(3).TopRow(), 61);
  // The selection and current cell stay.
  EXPECT_EQ(data().MSFlexGrid(3).Row(), 1);
}

// A jump list is a command: the user who has scrolled the grid away picks
// the block the list already names and the grid goes back to it.
TEST_F(ResultsTest, PickingTheBlockAJumpListAlreadyNamesJumpsAgain) {
  openCase(QStringLiteral("surveys"));  // 20 years, 3 surveys
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  // Each entry gives the tab to show, the jump list, the grid it scrolls, the item to pick and the
  // top row that item must bring.
  const struct {
    const char* name;
    int tab;
    platform::ComboBox* list;
    OutputDataGrid grid;
    int item;
    int top;
  } lists[] = {
      {"cmbJumpSurvey, the first survey chosen by the scan", 2, data().cmbJumpSurvey, OutputDataGrid::SurveyIndexFits, 0, 1},
      {"cmbJumpSurvey, survey 2", 2, data().cmbJumpSurvey, OutputDataGrid::SurveyIndexFits, 1, 21},
      {"Combo1, predicted", 3, data().Combo1, OutputDataGrid::FisheryProportionsAtAge, 1, 21},
      {"Combo2, survey 2 predicted", 4, data().Combo2, OutputDataGrid::SurveyProportionsAtAge, 5, 101},
  };
  for (const auto& c : lists) {
    SCOPED_TRACE(c.name);
    data().SSTab1->setTab(c.tab);
    platform::FlexGrid& grid = data().MSFlexGrid(c.grid);
    // The second pick below names the item the list already shows, so the grid must move back even
    // though the list's choice does not change.
    platform::pickFromList(*c.list, c.item);
    ASSERT_EQ(grid.TopRow(), c.top);
    // The grid is scrolled to a row that is not the block's top: row 30 when the block starts at
    // row 1, otherwise row 1.
    grid.setTopRow(c.top == 1 ? 30 : 1);  // the user scrolls away
    platform::pickFromList(*c.list, c.item);
    EXPECT_EQ(grid.TopRow(), c.top);
  }
}

// Each test opens the plain fixture and scans it. The clipboard is seeded with before, so a key
// that copies nothing can be told from one that copies.
class GridKeys : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    openCase(QStringLiteral("plain"));
    scan();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  }
  // Rows 1-2, columns 0-2 of the numbers at age selected.
  platform::FlexGrid& selectNumbers() {
    platform::FlexGrid& grid = data().MSFlexGrid(0);
    grid.setRow(1);
    grid.setCol(0);
    // RowSel and ColSel set the far corner of the range that starts at the current Row and Col.
    grid.setRowSel(2);
    grid.setColSel(2);
    return grid;
  }
  // The expected clipboard text is read from the grid itself: cells 0 to 2 of rows 1 and 2 joined
  // by tabs, with CR LF after every row, the last one included.
  QString numbersText() {
    const platform::FlexGrid& grid = data().MSFlexGrid(0);
    QString text;
    for (int r : {1, 2}) text += row(grid, r).mid(0, 3).join(u'\t') + QStringLiteral("\r\n");
    return text;
  }
};

TEST_F(GridKeys, CtrlCCopiesTheSelectionTabsBetweenCellsCrLfAfterEveryRow) {
  platform::FlexGrid& grid = selectNumbers();
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), numbersText());
  // Column 0 of the first data row holds 1990 in this fixture, so the copy starts with the row's
  // first column and not with the first value column.
  EXPECT_TRUE(clipboard().startsWith(QStringLiteral("1990\t")));
  // Copying through the keyboard also makes this grid the active one.
  EXPECT_EQ(app.state.ActiveGrid, &grid);
}

TEST_F(GridKeys, CtrlShiftCCopiesAndCAloneDoesNothing) {
  platform::FlexGrid& grid = selectNumbers();
  QTest::keyClick(&grid, Qt::Key_C);
  EXPECT_EQ(clipboard(), "before");
  // C without Ctrl neither copies nor makes the grid active.
  EXPECT_EQ(app.state.ActiveGrid, nullptr);
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(clipboard(), numbersText());
}

TEST_F(GridKeys, CtrlASelectsEveryCellOfTheGridOutsideItsHeaders) {
  platform::FlexGrid& grid = *data().MSFlexGrid1;
  QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(app.state.ActiveGrid, &grid);
  // The selection runs from (1,1) to the last row and column, leaving row 0 and column 0 out.
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.RowSel(), grid.Rows() - 1);
  EXPECT_EQ(grid.ColSel(), grid.Cols() - 1);
}

TEST_F(GridKeys, TheRightButtonOpensTheEditMenuWhoseCopyTakesTheGridClicked) {
  shell::FrmMain& main = start();
  platform::FlexGrid& numbers = selectNumbers();
  // Tab 5 is shown so that grid 16, whose current cell is set next, is visible to click on.
  data().SSTab1->setTab(5);
  platform::FlexGrid& sizes = data().MSFlexGrid(16);
  sizes.setRow(1);
  sizes.setCol(1);
  // A left click makes a grid the active one without a menu.
  QTest::mouseClick(numbers.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(app.state.ActiveGrid, &numbers);
  EXPECT_FALSE(main.mnuEdit->submenu().isVisible());
  // A right click on another grid: it becomes the active one, the menu opens,
  // and its Copy copies that grid's selection.
  QTest::mouseClick(sizes.viewport(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(app.state.ActiveGrid, &sizes);
  EXPECT_TRUE(main.mnuEdit->submenu().isVisible());
  main.mnuEdit->submenu().close();
  main.mnuEditCopy->trigger();
  // Only cell (1,1) is selected on sizes, so the copy is that one cell followed by CR LF. The
  // six-cell selection on numbers would give a longer text, which shows that Copy took the grid
  // clicked last.
  EXPECT_EQ(clipboard(), sizes.TextMatrix(1, 1) + QStringLiteral("\r\n"));
  main.mnuEditSelect->trigger();
  EXPECT_EQ(sizes.RowSel(), sizes.Rows() - 1);
}

TEST_F(ResultsTest, ClosingEitherResultWindowClosesTheOther) {
  openCase(QStringLiteral("plain"));
  scan();
  ASSERT_TRUE(app.state.ResultsLoaded);
  // FrmOutputData and the chart window close as a pair, and ResultsLoaded goes with them.
  app.unload<FrmOutputData>();
  EXPECT_FALSE(app.isLoaded<resultcharts::FrmOutput>());
  EXPECT_FALSE(app.state.ResultsLoaded);
  EXPECT_TRUE(app.isLoaded<FrmSTD>());  // it lives on its own

  scan();
  ASSERT_TRUE(app.isLoaded<FrmOutputData>());
  // The user closes the chart window's document frame.
  const QWidget* chartWindow = &charts();
  for (QMdiSubWindow* frame : start().mdiArea->subWindowList()) {
    if (frame->widget() == chartWindow) frame->close();
  }
  EXPECT_FALSE(app.isLoaded<resultcharts::FrmOutput>());
  EXPECT_FALSE(app.isLoaded<FrmOutputData>());
  EXPECT_FALSE(app.state.ResultsLoaded);
}

TEST_F(ResultsTest, ClosingOutputParametersClearsTheEstimatesFlagsUntilTheNextScan) {
  openCase(QStringLiteral("plain"));
  scan();
  app.state.StdDevAvailable = true;
  app.state.ParEstimatesAvailable = true;
  app.unload<FrmSTD>();
  EXPECT_FALSE(app.state.StdDevAvailable);
  EXPECT_FALSE(app.state.ParEstimatesAvailable);
  EXPECT_TRUE(app.isLoaded<FrmOutputData>());
  // The reply is queued for the message that Plot Collection is expected to show once the estimate
  // flags are cleared.
  services.answerNext(QStringLiteral("Please Scan In Model Results Before Proceding with Plot Collection"),
                      platform::answer::OK);
  // A disabled QAction ignores trigger(), so the menu item is enabled first to make its handler
  // run.
  start().mnuViewPlotCollect->setEnabled(true);
  start().mnuViewPlotCollect->trigger();
}

// The result windows and the scan place a run's values by the case's sized
// dimensions: a case re-shaped after its run (a year dropped for a
// retrospective look, an age or a survey more) no longer fits them.
TEST_F(ResultsTest, ReshapingTheCaseClosesItsResultsAndTheScanUntilTheNextRun) {
  using inputeditor::FrmInput;
  // step moves a list's chosen index by a signed amount; for example, -1 on cmbNXYear picks the
  // year before the current last year.
  const auto step = [](platform::ComboBox& list, int by) { list.setListIndex(list.ListIndex() + by); };
  const struct {
    const char* name;
    const char* fixture;
    std::function<void(FrmInput&)> reshape;
  } cases[] = {
      {"the last year dropped", "full", [&](FrmInput& in) { step(*in.cmbNXYear, -1); }},
      {"a year before the first", "full", [&](FrmInput& in) { step(*in.cmbNFYear, -1); }},
      {"an age more", "full", [&](FrmInput& in) { step(*in.cmbNAges, 1); }},
      {"a survey less", "full", [&](FrmInput& in) { step(*in.cmbNIndex, -1); }},
      {"a selectivity period more", "full", [&](FrmInput& in) { step(*in.cmbSelPer, 1); }},
      {"another recruitment year", "full", [&](FrmInput& in) { step(*in.cmbRecYr, 1); }},
      // Its recruitment year is not its first year: the initial F moves the
      // first deviation year back to the first year's cohort.
      {"the initial F estimated", "plain", [](FrmInput& in) { in.chkEstimate(5).setValue(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openCase(QLatin1String(c.fixture));
    shell::FrmMain& main = start();
    // Scan is enabled before it is triggered, because trigger() on a disabled action does nothing.
    main.mnuModelScan->setEnabled(true);
    main.mnuModelScan->trigger();
    ASSERT_TRUE(app.state.ResultsLoaded);
    // A copy of the whole state is kept, so the six case dimensions can be compared after the
    // reshape.
    const shell::CaseState before = app.state;

    c.reshape(app.get<FrmInput>());

    const shell::CaseState& s = app.state;
    // Every case must change at least one of the six dimensions; otherwise the checks that follow
    // would not show that a reshape closes the results.
    ASSERT_NE(std::tie(s.CaseFirstYear, s.CaseLastYear, s.CaseNumAges, s.CaseNumSurveys, s.CaseNumSelPeriods,
                       s.CaseFirstRecDevYear),
              std::tie(before.CaseFirstYear, before.CaseLastYear, before.CaseNumAges, before.CaseNumSurveys,
                       before.CaseNumSelPeriods, before.CaseFirstRecDevYear))
        << "the case kept its shape";
    EXPECT_FALSE(anyResultWindow());
    EXPECT_FALSE(s.ResultsLoaded);
    // After any reshape, no result window remains, the results are not marked loaded and Scan
    // stays disabled until the next run.
    EXPECT_FALSE(main.mnuModelScan->isEnabled());
  }
}

}  // namespace
}  // namespace results::testing
