// The input-chart window and its redraw: when it draws, which tabs it
// enables, that it follows edits on the next activation, and what a
// failure of the redraw does.
#include "desktop/inputcharts/tests/input_charts_test.h"

#include <QChart>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QValueAxis>

#include "desktop/casefiles/input_data_reader.h"
#include "desktop/inputcharts/fishery_charts.h"
#include "desktop/inputeditor/year_grids.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/text_fit.h"

namespace inputcharts::testing {
namespace {

TEST_F(InputChartsTest, RedrawWaitsForBothFilesThenOpensTheWindowOnItsFirstTab) {
  exampleCase();
  app.state.ParamFileLoaded = false;
  PlotAllInputData(app);
  EXPECT_FALSE(app.isLoaded<FrmPlotInput>());

  app.state.ParamFileLoaded = true;
  PlotAllInputData(app);
  ASSERT_TRUE(app.isLoaded<FrmPlotInput>());
  EXPECT_TRUE(app.state.InputPlotsOpen);
  EXPECT_EQ(charts().windowTitle(), "Input Data and Parameter Values Plots");
  EXPECT_EQ(charts().SSTab1->count(), 14);
  EXPECT_EQ(charts().SSTab1->Tab(), 0);
  // Every chart drawn, every list on its first entry.
  for (int tab = 0; tab < 14; ++tab) {
    if (tab == FrmPlotInput::SurveySelectivityTab) continue;  // the example's survey selectivity is parametric
    EXPECT_GT(charts().chartOnTab(tab).model().pointCount(), 0) << "tab " << tab;
  }
  EXPECT_EQ(chart(charts().Chart1).title(0).text, "Input Data: Catch Biomass");
  EXPECT_EQ(charts().cboPlot2->ListIndex(), 0);
  EXPECT_EQ(charts().cboPlot2->Text(), "1963");
  EXPECT_EQ(charts().cboPlot12->List(1), "Select. Period 2: 1980-1999");
  EXPECT_EQ(app.state.PlotSelection, 0);
  EXPECT_TRUE(services.boxes().isEmpty());

  app.unload<FrmPlotInput>();
  EXPECT_FALSE(app.state.InputPlotsOpen);

  // Reading the data file again beside the loaded parameters draws them.
  casefiles::ReadInputDataFile(app);
  ASSERT_TRUE(app.isLoaded<FrmPlotInput>());
  EXPECT_EQ(chart(charts().Chart1).pointCount(), 53);
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(InputChartsTest, EveryListEntryAndTabCaptionOfTheExampleShowsWhole) {
  exampleCase();
  PlotAllInputData(app);
  ASSERT_TRUE(app.isLoaded<FrmPlotInput>());
  EXPECT_EQ(desktop::testing::cutTexts(charts()), QStringList());
  EXPECT_EQ(charts().cboPlot12->List(0), "Select. Period 1: 1963-1979");
}

TEST_F(InputChartsTest, OnlyADataFileLeavesAFreshWindowEmptyWhenActivated) {
  exampleCase();
  app.state.ParamFileLoaded = false;
  app.showWindow(charts());
  EXPECT_EQ(chart(charts().Chart1).pointCount(), 0);
  EXPECT_EQ(charts().cboPlot2->ListCount(), 0);
  for (const platform::Label* label : {charts().lblNoData1, charts().lblFishNoData, charts().lblMNoData}) {
    EXPECT_FALSE(shown(label));
  }
}

TEST_F(InputChartsTest, SelectivityAndMTabsFollowTheParameterFramesAndTheEstimateBox) {
  exampleCase();
  input().opFSelModel(0).setValue(true);  // parametric fishery selectivity
  input().chkEstimate(1).setValue(0);
  PlotAllInputData(app);
  EXPECT_FALSE(charts().SSTab1->TabEnabled(FrmPlotInput::FisherySelectivityTab));
  EXPECT_FALSE(charts().SSTab1->TabEnabled(FrmPlotInput::SurveySelectivityTab));
  EXPECT_FALSE(charts().SSTab1->TabEnabled(FrmPlotInput::MTab));
  EXPECT_EQ(chart(charts().Chart12).pointCount(), 0);
  EXPECT_EQ(chart(charts().Chart14).pointCount(), 0);

  // Back to nonparametric selectivity, the survey's too, and M estimated:
  // the next activation draws them.
  input().opFSelModel(1).setValue(true);
  input().opSurvSelModel(1).setValue(true);
  typeRow(input().CellSheet(12), 1, 1, {"3"});
  typeRow(pin().CellSheet1(6), 1, 1, {"-1", "-0.5", "0"});
  input().chkEstimate(1).setValue(1);
  returnToCharts();
  for (int tab : {FrmPlotInput::FisherySelectivityTab, FrmPlotInput::SurveySelectivityTab, FrmPlotInput::MTab}) {
    EXPECT_TRUE(charts().SSTab1->TabEnabled(tab)) << "tab " << tab;
    EXPECT_GT(charts().chartOnTab(tab).model().pointCount(), 0) << "tab " << tab;
  }
  EXPECT_EQ(Charts::yValues(chart(charts().Chart13), 0), (Values{-1, -0.5, 0}));
}

TEST_F(InputChartsTest, AnEditIsDrawnOnTheNextActivationWithEveryListOnItsFirstEntry) {
  exampleCase();
  PlotAllInputData(app);
  charts().cboPlot2->setListIndex(2);
  charts().cboPlot6->setListIndex(4);
  EXPECT_EQ(chart(charts().Chart2).title(0).text, "Input Data: Fishery Proportion at Age for Year 1965");
  EXPECT_EQ(app.state.PlotSelection, 0);

  input().CellSheet(0).setTextMatrix(1, 1, QStringLiteral("999999"));
  returnToCharts();
  EXPECT_EQ(Charts::yValues(chart(charts().Chart1), 0).front(), 999999);
  EXPECT_DOUBLE_EQ(axisMax(chart(charts().Chart1), Axis::Value), 1.05 * 999999);
  EXPECT_EQ(charts().cboPlot2->ListIndex(), 0);
  EXPECT_EQ(charts().cboPlot6->ListIndex(), 0);
  EXPECT_EQ(chart(charts().Chart2).title(0).text, "Input Data: Fishery Proportion at Age for Year 1963");
}

TEST_F(InputChartsTest, EachActivationRedrawsOnceAndARedrawStartsNoneInsideIt) {
  exampleCase();
  PlotAllInputData(app);  // opens the window: its first activation starts no second redraw
  int draws = 0;
  charts().Chart1->model().setListener([&](ChartModel::Event event) { draws += event == ChartModel::Event::Finished; });
  returnToCharts();
  EXPECT_EQ(draws, 1);
  returnToCharts();
  EXPECT_EQ(draws, 2);
  // A redraw asked for while one runs does nothing.
  app.state.InputPlotsDrawing = true;
  PlotAllInputData(app);
  EXPECT_EQ(draws, 2);
}

TEST_F(InputChartsTest, ARedrawOfUnchangedInputsLeavesTheChartsAsDrawnAndAnEditIsDrawnInPlace) {
  exampleCase();
  PlotAllInputData(app);
  charts().SSTab1->setTab(4);  // catch biomass
  QChart* shown = charts().Chart1->chart();
  const QList<QAbstractSeries*> series = shown->series();
  auto* scale = qobject_cast<QValueAxis*>(shown->axes(Qt::Vertical).front());
  ASSERT_NE(scale, nullptr);
  QSignalSpy ranged(scale, &QValueAxis::rangeChanged);

  returnToCharts();
  app.get<shell::FrmMain>().mnuDataPlotInput->setEnabled(true);
  app.get<shell::FrmMain>().mnuDataPlotInput->trigger();
  charts().SSTab1->setTab(4);
  EXPECT_EQ(charts().Chart1->chart(), shown);
  EXPECT_EQ(shown->series(), series);
  EXPECT_EQ(ranged.count(), 0) << "nothing drawn again";

  input().CellSheet(0).setTextMatrix(1, 1, QStringLiteral("999999"));
  returnToCharts();
  EXPECT_EQ(charts().Chart1->chart(), shown);
  EXPECT_EQ(shown->series(), series);
  EXPECT_EQ(ranged.count(), 1);
  EXPECT_DOUBLE_EQ(scale->max(), 1.05 * 999999);
}

TEST_F(InputChartsTest, PlotInputCommandDrawsAndBringsTheWindowForwardOnItsFirstTab) {
  exampleCase();
  PlotAllInputData(app);
  charts().SSTab1->setTab(5);
  app.showWindow(input());
  app.get<shell::FrmMain>().mnuDataPlotInput->setEnabled(true);
  app.get<shell::FrmMain>().mnuDataPlotInput->trigger();
  EXPECT_EQ(charts().SSTab1->Tab(), 0);
  EXPECT_EQ(app.mdiArea()->activeSubWindow()->widget(), &charts());
  EXPECT_TRUE(services.boxes().isEmpty()) << services.boxes().front().text.toStdString();
}

// A failure in a list's filler during the redraw (here a survey the store
// has no span for) is reported, closes the window and ends the redraw.
TEST_F(InputChartsTest, AFillerFailureClosesTheWindowAndSkipsTheChartsAfterIt) {
  exampleCase();
  app.state.SurveyFirstYear.resize(1);
  expectFailure(QStringLiteral("Subscript out of range"));  // the survey list's own pick, window open
  expectFailure(QStringLiteral("Subscript out of range"));  // the filler, through the redraw
  PlotAllInputData(app);
  EXPECT_FALSE(app.state.InputPlotsOpen);
  EXPECT_FALSE(app.isLoaded<FrmPlotInput>());
}

// The survey list's pick refills the year list; a failure there is
// reported as a drawing's is, and the window stays open.
TEST_F(InputChartsTest, AFailureOfTheSurveyYearListOnAPickKeepsTheWindowOpen) {
  smallCase(1990, 1992, 3, 2, 1);
  PlotAllInputData(app);
  app.state.SurveyLastYear.resize(2);  // survey 2 has lost its span
  expectFailure(QStringLiteral("Subscript out of range"));
  charts().cboPlot4a->setListIndex(1);
  EXPECT_TRUE(app.state.InputPlotsOpen);
  EXPECT_TRUE(app.isLoaded<FrmPlotInput>());
  EXPECT_EQ(services.boxes().size(), 1);
}

// The fishery grid is drawn condensed and stays so on the input-data window.
TEST_F(InputChartsTest, AnExpandedFisheryGridIsCondensedBeforeItsChart) {
  exampleCase();
  inputeditor::ExpandYearGrids(app, 1);
  cellworks::CellSheet& grid = input().CellSheet(1);
  for (int r = 1; r < grid.Rows(); ++r) {
    for (int c = 1; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, QString());
  }
  typeRow(grid, 3, 3, {"0.2", "-99", "", "0.5", "0.1", "0.1"});   // 1965
  typeRow(grid, 6, 3, {"0.3", "0.4", "0.1", "0.1", "0.05", "0.05"});  // 1968
  ASSERT_TRUE(platform::enabled(input().cmdCondenseGrd(1)));
  PlotAllInputData(app);
  EXPECT_FALSE(platform::enabled(input().cmdCondenseGrd(1)));
  EXPECT_EQ(Charts::items(*charts().cboPlot2), (QStringList{"1965", "1966", "1967", "1968"}));
  const ChartModel& c = chart(charts().Chart2);
  EXPECT_EQ(Charts::yValues(c, 0), (Values{0.2, std::nullopt, std::nullopt, 0.5, 0.1, 0.1}));
  EXPECT_EQ(Charts::xValues(c, 0), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(axisMin(c, Axis::Value), 0);
  EXPECT_DOUBLE_EQ(axisMax(c, Axis::Value), 1.05 * 0.5);
  EXPECT_EQ(c.chartType(), platform::ChartType::Bar);
  EXPECT_FALSE(shown(charts().lblFishNoData));
  // Another year keeps the axis of the whole grid; an empty year shows the label.
  charts().cboPlot2->setListIndex(3);
  EXPECT_DOUBLE_EQ(axisMax(c, Axis::Value), 1.05 * 0.5);
  charts().cboPlot2->setListIndex(1);
  EXPECT_TRUE(shown(charts().lblFishNoData));
}

}  // namespace
}  // namespace inputcharts::testing
