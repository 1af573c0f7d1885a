// The charts at age (weights, maturity), the deviation charts and the
// nonparametric selectivity charts, on a small case whose cells are typed
// into the grids of both input windows.
#include "desktop/inputcharts/at_age_charts.h"
#include "desktop/inputcharts/parameter_charts.h"
#include "desktop/inputcharts/tests/input_charts_test.h"

namespace inputcharts::testing {
namespace {

// Each row's cells go into row 2 (year 1991) of input grid 6; letters are drawn at 0, a blank is a
// hidden point, and the value axis runs to 1.05 times the extremes: 1.2 gives 1.26, and -0.4 gives
// -0.42. When every cell is blank the axis is 0 to 0 and the no-data label shows.
TEST_F(InputChartsTest, WeightsDrawLettersAtZeroAndRangeNegativeValues) {
  struct {
    const char* name;
    QStringList cells;
    Values points;
    double low;
    double high;
    bool noData;
  } const cases[] = {
      {"letters at 0, a blank a gap", {"abc", " ", "1.2"}, {0, std::nullopt, 1.2}, 0, 1.26, false},
      {"a negative weight", {"-0.4", "0.5", "1"}, {-0.4, 0.5, 1}, -0.42, 1.05, false},
      {"every cell blank", {"", "", ""}, {std::nullopt, std::nullopt, std::nullopt}, 0, 0, true},
  };
  smallCase(1990, 1991, 3, 1, 1);
  for (const auto& row : cases) {
    typeRow(input().CellSheet(6), 2, 1, row.cells);
    // The list is cleared and refilled each round before index 1, year 1991, is picked, which
    // draws the chart from the cells just typed.
    app.state.PlotSelection = 0;
    charts().cboPlot6->Clear();
    FillCatchWeightYearCombo(app);
    charts().cboPlot6->setListIndex(1);
    const ChartModel& c = chart(charts().Chart6);
    EXPECT_EQ(Charts::yValues(c, 0), row.points) << row.name;
    EXPECT_EQ(Charts::xValues(c, 0), (std::vector<double>{1, 2, 3})) << row.name;
    EXPECT_DOUBLE_EQ(axisMin(c, Axis::Value), row.low) << row.name;
    EXPECT_DOUBLE_EQ(axisMax(c, Axis::Value), row.high) << row.name;
    EXPECT_EQ(shown(charts().lblNoData6), row.noData) << row.name;
    EXPECT_EQ(c.title(0).text, "Input Data: Catch Weight at Age for Year 1991") << row.name;
    EXPECT_EQ(axisMax(c, Axis::Category), 3) << row.name;
    // Drawing leaves PlotSelection at the 0 set above.
    EXPECT_EQ(app.state.PlotSelection, 0) << row.name;
  }
  EXPECT_EQ(Charts::items(*charts().cboPlot6), (QStringList{"1990", "1991"}));
}

// With every F deviation 0 or blank the value axis falls back to 0 to 0.1; only the blank round
// shows the no-data label. PlotSelection, set to 3 before each draw, stays 3.
TEST_F(InputChartsTest, DeviationChartsFallBackToATenthAndLeaveTheHandOverAlone) {
  struct {
    const char* name;
    QString cell;
    bool noData;
  } const cases[] = {{"every deviation 0", "0", false}, {"every deviation blank", "", true}};
  smallCase(1990, 1993, 3, 1, 1);
  charts();  // open: its first activation has drawn
  cellworks::CellSheet& grid = pin().CellSheet1(1);
  // One header row plus the four years 1990 to 1993.
  ASSERT_EQ(grid.Rows(), 5);
  for (const auto& row : cases) {
    // Row 0 is the header, so the years start at row 1.
    for (int r = 1; r < grid.Rows(); ++r) grid.setTextMatrix(r, 1, row.cell);
    app.state.PlotSelection = 3;
    PlotInputFDeviations(app);
    const ChartModel& c = chart(charts().Chart10);
    EXPECT_EQ(axisMin(c, Axis::Value), 0) << row.name;
    EXPECT_DOUBLE_EQ(axisMax(c, Axis::Value), 0.1) << row.name;
    EXPECT_EQ(shown(charts().lblNoData10), row.noData) << row.name;
    EXPECT_EQ(Charts::xValues(c, 0), (std::vector<double>{1990, 1991, 1992, 1993})) << row.name;
    EXPECT_EQ(c.title(0).text, "Input Data: Fishing Mortality Deviations") << row.name;
    EXPECT_EQ(c.axis(Axis::Value).title, "Log F") << row.name;
    EXPECT_EQ(app.state.PlotSelection, 3) << row.name;
  }
  // Extremes -1 and 2, scaled by 1.05, give the axis -1.05 to 2.1; the blank cell is left out.
  typeColumn(grid, 1, {"-1", "0.5", "", "2"});
  PlotInputFDeviations(app);
  EXPECT_DOUBLE_EQ(axisMin(chart(charts().Chart10), Axis::Value), -1.05);
  EXPECT_DOUBLE_EQ(axisMax(chart(charts().Chart10), Axis::Value), 2.1);
}

// The number of ages whose selectivity is drawn, as typed on the input-data
// window for survey 1.
TEST_F(InputChartsTest, SelectivityAgesMustBeUsableAndRoundHalfToEven) {
  // Ages that are empty, zero, blank or above the case's six draw nothing; 2.5 and 3.5 round half
  // to even, to 2 and 4.
  struct {
    const char* name;
    QString ages;
    int points;  // 0: nothing drawn, the no-data label shown
  } const cases[] = {
      {"empty", "", 0},       {"zero", "0", 0},     {"blanks", "   ", 0}, {"above the case's ages", "7", 0},
      {"2.5 rounds to 2", "2.5", 2}, {"3.5 rounds to 4", "3.5", 4}, {"all six", "6", 6},
  };
  smallCase(1990, 1991, 6, 1, 1);
  // Survey option 1 is set and parameter grid 6 gets one value per age for chart 13 to draw.
  input().opSurvSelModel(1).setValue(true);
  typeRow(pin().CellSheet1(6), 1, 1, {"-3", "-2", "-1", "0", "0", "0"});
  for (const auto& row : cases) {
    // The typed number of ages in input grid 12, cell (1, 1), is read when the combo is refilled,
    // which redraws chart 13.
    input().CellSheet(12).setTextMatrix(1, 1, row.ages);
    FillSurveySelectivityCombo(app);
    const ChartModel& c = chart(charts().Chart13);
    EXPECT_EQ(c.pointCount(), row.points) << row.name;
    EXPECT_EQ(shown(charts().lblNoData13), row.points == 0) << row.name;
    if (row.points > 0) {
      // The category axis ends at the last age drawn.
      EXPECT_EQ(axisMax(c, Axis::Category), row.points) << row.name;
      EXPECT_EQ(c.title(0).text, "Input Data: Survey Selectivity for Survey 1") << row.name;
    }
    EXPECT_EQ(app.state.PlotSelection, 0) << row.name;
  }
  EXPECT_TRUE(services.boxes().isEmpty());
}

// Grid 8 holds the two periods, 1990-1994 and 1995-1999; grid 11 gives period 2 two ages, whose
// values come from row 2 of parameter grid 4.
TEST_F(InputChartsTest, FisherySelectivityListsPeriodsOrYearsAsTheParameterWindowShows) {
  smallCase(1990, 1999, 4, 1, 2);
  input().opFSelModel(1).setValue(true);
  input().opFishSelNonPar(0).setValue(true);
  typeRow(input().CellSheet(8), 1, 1, {"1990", "1994"});
  typeRow(input().CellSheet(8), 2, 1, {"1995", "1999"});
  typeRow(input().CellSheet(11), 2, 1, {"2"});
  typeRow(pin().CellSheet1(4), 2, 1, {"-1.5", "-0.5"});
  FillFisherySelectivityCombo(app);
  EXPECT_EQ(Charts::items(*charts().cboPlot12),
            (QStringList{"Select. Period 1: 1990-1994", "Select. Period 2: 1995-1999"}));
  EXPECT_EQ(charts().frmPlot12->title(), "Select a Period to Plot");
  // Index 1 is period 2: its two values are drawn.
  charts().cboPlot12->setListIndex(1);
  const ChartModel& c = chart(charts().Chart12);
  EXPECT_EQ(Charts::yValues(c, 0), (Values{-1.5, -0.5}));
  EXPECT_EQ(c.title(0).text, "Input Data: Fishery Selectivity for Select. Period 2: 1995-1999");

  // By year: the case years, every year with the one number of ages.
  input().opFishSelNonPar(1).setValue(true);
  input().txtFishSelAge->setText(QStringLiteral("3"));
  typeRow(pin().CellSheet1(7), 1, 1, {"-2", "-1", "0"});
  FillFisherySelectivityCombo(app);
  EXPECT_EQ(charts().cboPlot12->ListCount(), 10);
  EXPECT_EQ(charts().cboPlot12->List(0), "1990");
  EXPECT_EQ(charts().frmPlot12->title(), "Select a Year to Plot");
  // c is the same chart's model, now showing the redraw made by the refill.
  EXPECT_EQ(Charts::yValues(c, 0), (Values{-2, -1, 0}));
  EXPECT_EQ(c.title(0).text, "Input Data: Fishery Selectivity for 1990");
}

}  // namespace
}  // namespace inputcharts::testing
