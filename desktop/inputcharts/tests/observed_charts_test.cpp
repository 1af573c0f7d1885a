// The charts of the observed series: catch biomass, fishery and survey
// proportions at age, CPUE and survey index, on a small case whose cells
// are typed into the input-data window's grids.
#include "desktop/inputcharts/fishery_charts.h"
#include "desktop/inputcharts/survey_charts.h"
#include "desktop/inputcharts/tests/input_charts_test.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/year_grids.h"

namespace inputcharts::testing {
namespace {

struct SeriesCase {
  const char* name;
  QStringList cells;
  Values points;
  double low;
  double high;
  bool noData;
};

TEST_F(InputChartsTest, CatchBiomassHidesBlankCellsAndRangesOverEveryValue) {
  const SeriesCase cases[] = {
      {"a blank year between two", {"100", "", "300"}, {100, std::nullopt, 300}, 0, 315, false},
      {"every year blank", {"", " ", ""}, {std::nullopt, std::nullopt, std::nullopt}, 0, 0, true},
      {"a negative catch is drawn", {"-50", "100", "200"}, {-50, 100, 200}, -52.5, 210, false},
      {"text that is no number is drawn at 0", {"abc", "10", ""}, {0, 10, std::nullopt}, 0, 10.5, false},
  };
  smallCase(1990, 1992, 3, 1, 1);
  for (const SeriesCase& row : cases) {
    typeColumn(input().CellSheet(0), 1, row.cells);
    PlotInputCatchBiomass(app);
    const ChartModel& c = chart(charts().Chart1);
    EXPECT_EQ(Charts::yValues(c, 0), row.points) << row.name;
    EXPECT_EQ(Charts::xValues(c, 0), (std::vector<double>{1990, 1991, 1992})) << row.name;
    EXPECT_DOUBLE_EQ(axisMin(c, Axis::Value), row.low) << row.name;
    EXPECT_DOUBLE_EQ(axisMax(c, Axis::Value), row.high) << row.name;
    EXPECT_EQ(shown(charts().lblNoData1), row.noData) << row.name;
    EXPECT_EQ(c.title(0).text, "Input Data: Catch Biomass") << row.name;
    EXPECT_EQ(c.axis(Axis::Value).title, "Catch Biomass (metric tons)") << row.name;
    EXPECT_EQ(axisMin(c, Axis::Category), 1990) << row.name;
    EXPECT_EQ(axisMax(c, Axis::Category), 1992) << row.name;
    EXPECT_FALSE(c.legendVisible()) << row.name;
  }
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(InputChartsTest, CpueTakesNegativeValuesAsMissingAndItsYearsFromTheGrid) {
  const SeriesCase cases[] = {
      {"values and gaps", {"2.5", "-99", "", "4"}, {2.5, std::nullopt, std::nullopt, 4}, 0, 4.2, false},
      {"every value -99 or blank", {"-99", "", "-99", "-1"}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       0, 0.1, true},
  };
  smallCase(1990, 1993, 3, 1, 1);
  cellworks::CellSheet& grid = input().CellSheet(5);
  ASSERT_EQ(grid.Rows(), 5);
  for (const SeriesCase& row : cases) {
    typeColumn(grid, 0, {"1990", "1991", "1992", "1993"});
    typeColumn(grid, 1, row.cells);
    PlotInputFisheryCpue(app);
    const ChartModel& c = chart(charts().Chart3);
    EXPECT_EQ(Charts::yValues(c, 0), row.points) << row.name;
    EXPECT_EQ(Charts::xValues(c, 0), (std::vector<double>{1990, 1991, 1992, 1993})) << row.name;
    EXPECT_DOUBLE_EQ(axisMin(c, Axis::Value), row.low) << row.name;
    EXPECT_DOUBLE_EQ(axisMax(c, Axis::Value), row.high) << row.name;
    EXPECT_EQ(shown(charts().lblCPUENoData), row.noData) << row.name;
    EXPECT_EQ(c.title(0).text, "Input Data: Observed Fishery CPUE") << row.name;
  }
}

// Survey 2 carries a title of its own: the lists and titles join it to its
// number; survey 1 keeps its default title alone.
TEST_F(InputChartsTest, SurveyListsNameSurveysByTheirTitles) {
  smallCase(1990, 1994, 3, 2, 1);
  shell::CaseState& s = app.state;
  s.SurveyTitle[2] = QStringLiteral("Spring IBTS");
  s.SurveyFirstYear[2] = 1992;
  s.SurveyLastYear[2] = 1994;
  s.SurveyNumYears[2] = 3;
  for (int r = 3; r <= 5; ++r) s.SurveyIndexData(r, 1, 2) = QString::number(10 * r);
  for (int a = 1; a <= 3; ++a) s.SurveyAgeCompData(4, 2 + a, 2) = QString::number(0.1 * a);  // 1993
  PlotAllInputData(app);
  const QStringList labels{"Survey 1", "Survey 2: Spring IBTS"};
  EXPECT_EQ(Charts::items(*charts().cboPlot4a), labels);
  EXPECT_EQ(Charts::items(*charts().cboPlot5), labels);
  EXPECT_EQ(Charts::items(*charts().cboPlot4b), (QStringList{"1990", "1991", "1992", "1993", "1994"}));

  charts().cboPlot5->setListIndex(1);
  const ChartModel& index = chart(charts().Chart5);
  EXPECT_EQ(index.title(0).text, "Input Data: Biomass Index for Survey 2: Spring IBTS");
  EXPECT_EQ(Charts::yValues(index, 0), (Values{30, 40, 50}));
  EXPECT_EQ(Charts::xValues(index, 0), (std::vector<double>{1992, 1993, 1994}));
  EXPECT_DOUBLE_EQ(axisMax(index, Axis::Value), 52.5);

  // Picking survey 2 refills its years and draws the first of them.
  charts().cboPlot4a->setListIndex(1);
  EXPECT_EQ(Charts::items(*charts().cboPlot4b), (QStringList{"1992", "1993", "1994"}));
  const ChartModel& ages = chart(charts().Chart4);
  EXPECT_EQ(ages.title(0).text, "Input Data: Proportion at Age for Survey 2: Spring IBTS for Year 1992");
  EXPECT_TRUE(shown(charts().lblSurvNoData));
  EXPECT_DOUBLE_EQ(axisMax(ages, Axis::Value), 1.05 * 0.3);  // every year of the survey
  charts().cboPlot4b->setListIndex(1);
  EXPECT_EQ(Charts::yValues(ages, 0), (Values{0.1, 0.2, 0.3}));
  EXPECT_FALSE(shown(charts().lblSurvNoData));
  EXPECT_EQ(app.state.PlotSelection, 0);
  EXPECT_EQ(app.state.PlotChoices[0], 0);
}

// A value typed into the survey index grid and not yet stored is drawn:
// the chart commits the shown survey's grid first.
TEST_F(InputChartsTest, SurveyIndexDrawsAValueTypedButNotYetStored) {
  smallCase(1990, 1992, 3, 1, 1);
  inputeditor::LoadSurveyGrids(app, 1);
  typeColumn(input().CellSheet(16), 1, {"5", "", "-7"});
  PlotAllInputData(app);
  const ChartModel& c = chart(charts().Chart5);
  EXPECT_EQ(Charts::yValues(c, 0), (Values{5, std::nullopt, -7}));
  EXPECT_DOUBLE_EQ(axisMin(c, Axis::Value), -7.35);
  EXPECT_EQ(app.state.SurveyIndexData(1, 1, 1), "5");
}

// A list that stays empty leaves its chart empty with the no-data label
// shown, and the redraw goes on with the window open.
TEST_F(InputChartsTest, AnEmptyFisheryGridOrSurveyYearRangeShowsNoDataAndTheRedrawGoesOn) {
  smallCase(1990, 1992, 3, 1, 1);
  inputeditor::CondenseYearGrids(app, 1);
  input().CellSheet(1).setRows(1);
  app.state.SurveyFirstYear[1] = 1992;
  app.state.SurveyLastYear[1] = 1991;
  app.state.SurveyNumYears[1] = 0;
  inputeditor::LoadSurveyGrids(app, 1);
  PlotAllInputData(app);
  EXPECT_TRUE(services.boxes().isEmpty());
  ASSERT_TRUE(app.state.InputPlotsOpen);
  EXPECT_EQ(charts().cboPlot2->ListCount(), 0);
  EXPECT_EQ(chart(charts().Chart2).pointCount(), 0);
  EXPECT_TRUE(shown(charts().lblFishNoData));
  EXPECT_EQ(charts().cboPlot4b->ListCount(), 0);
  EXPECT_EQ(chart(charts().Chart4).pointCount(), 0);
  EXPECT_TRUE(shown(charts().lblSurvNoData));
  EXPECT_TRUE(shown(charts().lblNoData5));
  // The charts after them are drawn.
  EXPECT_EQ(chart(charts().Chart6).pointCount(), 3);
  EXPECT_EQ(chart(charts().Chart11).pointCount(), 3);
}

}  // namespace
}  // namespace inputcharts::testing
