// The rules every result chart draws by: cell values and hidden points, the
// value-axis range, the standard-deviation bands, the survey labels of the
// lists, and the trap of a drawing.
#include <gtest/gtest.h>

#include <limits>

#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/tests/result_charts_test.h"
#include "platform/controls.h"
#include "platform/list_controls.h"
#include "platform/runtime_error.h"
#include "platform/testing/error_testing.h"

namespace resultcharts {
namespace {

using testing::ResultChartsTest;
using testing::Values;

constexpr double Hidden = std::numeric_limits<double>::quiet_NaN();  // a marker in the tables below

std::optional<double> shown(double y) { return std::isnan(y) ? std::nullopt : std::optional<double>(y); }
std::optional<double> drawn(double y) {
  return y == ChartModel::ChartHiddenValue() ? std::nullopt : std::optional<double>(y);
}

// One cell read three ways: its value, as a point of an observed-versus-
// predicted view, as a point of a residual view.
TEST(ChartRules, CellValuesAndHiddenPoints) {
  const struct {
    const char* name;
    const char* text;
    double value;
    double fit;
    double residual;
  } rows[] = {
      {"a number", "12.5", 12.5, 12.5, 12.5},
      {"zero is drawn at 0", "0", 0, 0, 0},
      {"a negative value", "-1", -1, Hidden, -1},
      {"a residual of -0.8", "-0.8", -0.8, Hidden, -0.8},
      {"N/A", "N/A", 0, Hidden, Hidden},
      {"blank", "", 0, 0, 0},
      {"a text without a number", "n/a", 0, 0, 0},
      {"a leading number", " 7.25e1x", 72.5, 72.5, 72.5},
  };
  platform::FlexGrid table;
  table.setRows(2);
  table.setCols(2);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    table.setTextMatrix(1, 1, QString::fromLatin1(row.text));
    EXPECT_EQ(cellValue(table, 1, 1), row.value);
    EXPECT_EQ(drawn(fitPoint(table, 1, 1)), shown(row.fit));
    EXPECT_EQ(drawn(residualPoint(table, 1, 1)), shown(row.residual));
  }
  // Outside the table: the grid's run-time error, for the drawing's trap.
  EXPECT_THROW(cellValue(table, 2, 1), platform::RuntimeError);
}

TEST(ChartRules, TheValueAxisRunsFrom105TimesTheLowToTheHighWithZeroAlwaysIn) {
  const struct {
    const char* name;
    std::vector<double> data;
    double min;
    double max;
    double fitMax;
  } rows[] = {
      {"-2 to 3", {-2, 0.5, 3}, -2.1, 3.15, 3.15},
      {"all at or above 0, largest 10", {2, 10, 4}, 0, 10.5, 10.5},
      {"all negative", {-4, -1}, -4.2, 0, 0},
      {"no data", {}, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ValueRange range;
    for (double v : row.data) range.take(v);
    ChartModel chart;
    range.setAxis(chart);
    EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).min, row.min);
    EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, row.max);
    ChartModel fit;
    range.setFitAxis(fit);
    EXPECT_EQ(*fit.axis(Axis::Value).min, 0);
    EXPECT_DOUBLE_EQ(*fit.axis(Axis::Value).max, row.fitMax);
    ChartModel top;
    range.setAxisTop(top);
    EXPECT_FALSE(top.axis(Axis::Value).min.has_value());
    EXPECT_DOUBLE_EQ(*top.axis(Axis::Value).max, row.fitMax);
  }
  // An end beyond the largest number is the original's overflow, never infinity.
  ValueRange huge;
  huge.take(std::numeric_limits<double>::max());
  ChartModel chart;
  EXPECT_EQ(platform::runtimeErrorOf([&] { huge.setAxis(chart); }), platform::err::Overflow);
  EXPECT_FALSE(chart.axis(Axis::Value).max.has_value());
}

// The band series from the level boxes: which series there are, in which
// order, with which legends, and the range they give for one point of
// estimate 10 and standard deviation 4.
TEST(ChartRules, BandSeriesFollowTheLevelBoxes) {
  const struct {
    const char* name;
    const char* plus;
    const char* minus;
    QStringList legends;
    Values point;  // the Y of each series at the point
    double low;
    double high;
  } rows[] = {
      {"both blank", "", "", {"Recruitment"}, {10}, 0, 10.5},
      {"both 0", "0", "0", {"Recruitment"}, {10}, 0, 10.5},
      {"2 and 2",
       "2",
       "2",
       {"Value + 2 Std Deviations", "Value - 2 Std Deviations", "Recruitment"},
       {18, 2, 10},
       0,
       18.9},
      {"upper 0, lower 2: the lower band first", "0", "2", {"Value - 2 Std Deviations", "Recruitment"}, {2, 10}, 0,
       10.5},
      {"1.5 and 3 in their shortest text",
       "1.5",
       "3",
       {"Value + 1.5 Std Deviations", "Value - 3 Std Deviations", "Recruitment"},
       {16, -2, 10},
       -2.1,
       16.8},
      {"-1 upper: one deviation below, as given", "-1", "", {"Value + -1 Std Deviations", "Recruitment"}, {6, 10}, 0,
       6.3},
      {"a text level counts 0", "two", "2", {"Value - 2 Std Deviations", "Recruitment"}, {2, 10}, 0, 10.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    platform::TextBox plus;
    platform::TextBox minus;
    plus.setText(QString::fromLatin1(row.plus));
    minus.setText(QString::fromLatin1(row.minus));
    const Bands bands(plus, minus);
    ChartModel chart;
    openXAndValues(chart, bands.seriesCount(), 1);
    bands.setPoint(chart, 0, 1995, 10, 4);
    bands.setLegends(chart, QStringLiteral("Recruitment"));
    closeXAndValues(chart);
    ValueRange range;
    bands.take(range, 10, 4);
    range.setAxis(chart);
    Values point;
    for (int s = 0; s < chart.seriesCount(); ++s) {
      point.push_back(testing::ResultChartsTest::yValues(chart, s)[0]);
      EXPECT_EQ(chart.xValue(s, 0), 1995);
    }
    EXPECT_EQ(testing::ResultChartsTest::legends(chart), row.legends);
    EXPECT_EQ(point, row.point);
    EXPECT_EQ(bands.estimateSeries(), chart.seriesCount() - 1);
    EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).min, row.low);
    EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, row.high);
    EXPECT_TRUE(chart.legendVisible());
  }
}

TEST(ChartRules, HiddenBandPointsKeepTheirEstimate) {
  const Bands bands(2, 2);
  ChartModel chart;
  openXAndValues(chart, 3, 1);
  bands.setPoint(chart, 0, 1990, 5, 1, true);
  EXPECT_EQ(testing::ResultChartsTest::yValues(chart, 0), Values{std::nullopt});
  EXPECT_EQ(testing::ResultChartsTest::yValues(chart, 1), Values{std::nullopt});
  EXPECT_EQ(testing::ResultChartsTest::yValues(chart, 2), Values{5});
}

TEST(ChartRules, PlotChoicesOutsideTheirFivePositionsAreARunTimeError) {
  shell::CaseState state;
  plotChoice(state, 4) = 7;
  EXPECT_EQ(state.PlotChoices[4], 7);
  EXPECT_EQ(platform::runtimeErrorOf([&] { plotChoice(state, 5); }), platform::err::SubscriptOutOfRange);
  EXPECT_EQ(platform::runtimeErrorOf([&] { plotChoice(state, -1); }), platform::err::SubscriptOutOfRange);
}

// The survey lists name each survey by its title when it is exactly
// "Survey " and its number, otherwise by number and title.
TEST_F(ResultChartsTest, SurveyListsUseTheSurveyLabel) {
  app.state.CaseNumSurveys = 4;
  app.state.SurveyTitle = {QString(), QStringLiteral("Survey 1"), QStringLiteral("survey 2"), QStringLiteral("Spring"),
                           QStringLiteral("Survey 3")};
  platform::ComboBox list;
  fillSurveyList(list, app.state);
  EXPECT_EQ(items(list), (QStringList{"Survey 1", "Survey 2: survey 2", "Survey 3: Spring", "Survey 4: Survey 3"}));
}

TEST_F(ResultChartsTest, TheDrawingTrapShowsOneBoxAndKeepsWhatWasDrawn) {
  ChartModel chart;
  app.state.PlotSelection = 3;
  services.answerNext("Error Plotting Output Data", platform::answer::OK);
  drawTrapped(app, [&] {
    chart.ChartClearData(ClearAllData);
    openXAndValues(chart, 1, 2);
    chart.ChartSetYValue(0, 0, 4);
    chart.ChartSetYValue(0, 1, std::numeric_limits<double>::infinity());
    app.state.PlotSelection = 0;
  });
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, "Error Plotting Output Data\r\nInvalid procedure call or argument");
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_EQ(services.boxes()[0].title, "Tervane");
  EXPECT_EQ(yValues(chart, 0), (Values{4, std::nullopt}));
  EXPECT_EQ(app.state.PlotSelection, 3);
}

}  // namespace
}  // namespace resultcharts
