// The numbers-at-age, F-at-age, survey index and age-composition charts:
// their models after the set-ups of a redraw and after each choice, on the
// tables of a scanned fixture or of a case whose cells the test sets.
#include <limits>

#include "desktop/resultcharts/age_composition_fits.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/resultcharts/numbers_and_f_at_age.h"
#include "desktop/resultcharts/plot_all_results.h"
#include "desktop/resultcharts/survey_index_fit.h"
#include "desktop/resultcharts/tests/result_charts_test.h"

namespace resultcharts {
namespace {

using testing::ResultChartsTest;
using testing::Values;
// Gap stands for a point the chart holds no value for, so an expected Values list can say where a
// drawing must leave a hole instead of a number.
constexpr std::nullopt_t Gap = std::nullopt;

// Builds the expected x values of a by-year chart, one entry per year with both ends included;
// years(1990, 1992) gives {1990, 1991, 1992}, and first > last gives an empty list.
std::vector<double> years(int first, int last) {
  std::vector<double> all;
  for (int y = first; y <= last; ++y) all.push_back(y);
  return all;
}

// --- The redraw of every chart

TEST_F(ResultChartsTest, PlotAllResultsSetsUpEveryBuiltChartAfterAScan) {
  scanFixture(QStringLiteral("surveys"));  // 1990-2009, 3 ages, 3 surveys
  FrmOutput& w = charts();
  const shell::CaseState& s = app.state;
  // Right after the scan the hand-over state is at rest: no years picked and all five choice slots
  // zero.
  EXPECT_EQ(s.PlotSelection, 0);
  EXPECT_EQ(s.PlotChoices, (std::array<int, 5>{}));

  EXPECT_EQ(w.cboPlot1->ListCount(), 21);  // to the year after the last
  EXPECT_EQ(w.cboPlot1->List(20), "2010");
  // The numbers-at-age list shows no year and its chart stays empty, because that chart is drawn
  // only by "Show Plot" and not by the redraw.
  EXPECT_EQ(w.cboPlot1->ListIndex(), -1);
  EXPECT_EQ(w.Chart1->model().seriesCount(), 0);
  EXPECT_FALSE(w.Chart1->model().legendVisible());

  // One entry per age of the fixture, and the F chart is drawn for the first of them.
  EXPECT_EQ(items(*w.cboPlot2), (QStringList{"Age 1", "Age 2", "Age 3"}));
  EXPECT_EQ(w.Chart2->model().title(0).text, "Estimated Fishing Mortality for Age 1");

  // The survey list starts at its first entry in the fit view (option 0), and the chart title and
  // the tab caption follow that choice.
  EXPECT_EQ(items(*w.cboPlot3), (QStringList{"Survey 1", "Survey 2", "Survey 3"}));
  EXPECT_EQ(w.cboPlot3->ListIndex(), 0);
  EXPECT_TRUE(w.Option3a(0).Value());
  EXPECT_EQ(w.Chart3->model().title(0).text, "Numbers Index for Survey 1");
  EXPECT_EQ(w.SSTab1->TabCaption(FrmOutput::SurveyIndexTab), "Survey Numbers Index");

  // With Check4 unticked all 20 fishery years are listed; the box is enabled because the fit view
  // is chosen.
  EXPECT_EQ(w.cboPlot4->ListCount(), 20);
  EXPECT_EQ(w.cboPlot4->ListIndex(), 0);
  EXPECT_EQ(w.Check4->Value(), 0);
  EXPECT_TRUE(platform::enabled(*w.Check4));
  EXPECT_EQ(w.Chart4->model().title(0).text, "Fishery Proportion at Age for Year 1990");

  // Survey and year both start at their first entries, and the fit view draws two series: observed
  // and predicted.
  EXPECT_EQ(w.cboPlot5a->ListIndex(), 0);
  EXPECT_EQ(w.cboPlot5b->ListIndex(), 0);
  EXPECT_EQ(w.Chart5->model().title(0).text, "Proportion at Age for Year 1990 for Survey 1");
  EXPECT_EQ(w.Chart5->model().seriesCount(), 2);

  // Without results loaded, nothing is drawn again.
  app.state.ResultsLoaded = false;
  // The chart is emptied first so that any redraw would show up as series; with ResultsLoaded
  // false PlotAllResults must leave it empty and raise no message box.
  w.Chart2->model().ChartClearData(ClearAllData);
  PlotAllResults(app);
  EXPECT_EQ(w.Chart2->model().seriesCount(), 0);
  EXPECT_TRUE(services.boxes().isEmpty());
}

// --- Numbers at age

TEST_F(ResultChartsTest, NumbersAtAgeDrawsTheChosenYearsAsWholeNumbers) {
  // 1990-2020 with 3 ages and one survey; table 0 row 1 is 1990, row 5 is 1994 and row 32 is the
  // projection year 2021, with cells from column 1 on.
  sizeCase(1990, 2020, 3, 1);
  // The halves check the rounding to whole numbers: 12.5 goes to 12 and 13.5 to 14, and in the
  // 1994 row 0.5 goes to 0, 2.5 to 2 and -3.5 to -4, so halves go to the even neighbour.
  setRow(0, 1, 1, {"12.5", "13.5", "100.2"});
  setRow(0, 5, 1, {"0.5", "2.5", "-3.5"});
  setRow(0, 32, 1, {"1", "N/A", "3"});  // the projection year 2021
  ResetNumbersAtAgePlot(app);
  FrmOutput& w = charts();
  // 32 entries: the 31 case years and the projection year.
  EXPECT_EQ(w.cboPlot1->ListCount(), 32);
  EXPECT_EQ(w.cboPlot1->List(0), "1990");
  EXPECT_EQ(w.cboPlot1->List(31), "2021");

  // Each text set on the list counts as one pick and adds that year to the chosen years in this
  // order, which is also the order of the series and legends.
  for (const char* year : {"1990", "2021", "1994"}) w.cboPlot1->setText(QString::fromLatin1(year));
  w.cmdPlot1->click();
  const ChartModel& chart = w.Chart1->model();
  ASSERT_EQ(chart.seriesCount(), 3);
  EXPECT_EQ(legends(chart), (QStringList{"1990", "2021", "1994"}));
  // Row 1 rounded is {12, 14, 100}, and in the 2021 row the "N/A" is drawn as 0 rather than left
  // as a gap.
  EXPECT_EQ(yValues(chart, 0), (Values{12, 14, 100}));
  EXPECT_EQ(yValues(chart, 1), (Values{1, 0, 3}));
  EXPECT_EQ(yValues(chart, 2), (Values{0, 2, -4}));  // nothing hidden
  EXPECT_EQ(xValues(chart, 2), (std::vector<double>{1, 2, 3}));
  // 105 is 1.05 x 100, the largest value drawn after rounding; the unrounded 100.2 would have
  // given 105.21.
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 105);
  EXPECT_FALSE(chart.axis(Axis::Value).min.has_value());
  EXPECT_EQ(chart.axis(Axis::Category).min, 1);
  EXPECT_EQ(chart.axis(Axis::Category).max, 3);
  EXPECT_EQ(chart.axis(Axis::Category).title, "Age");
  EXPECT_EQ(chart.title(0).text, "Estimated Numbers (000s) of Fish at Age");
  EXPECT_EQ(chart.title(0).fontSize, 10);
  EXPECT_TRUE(chart.title(0).bold);
  EXPECT_EQ(chart.chartType(), ChartType::Line);
  EXPECT_EQ(chart.xAxisMode(), XAxisMode::Categories);
  EXPECT_TRUE(chart.legendVisible());
  EXPECT_EQ(chart.axis(Axis::Value).labelFormat, LabelFormat::General);
  EXPECT_EQ(app.state.PlotSelection, 3);  // the chosen years stay for the next "Show Plot"

  // Because PlotSelection was kept, a second click draws the same three years again without new
  // picks.
  w.cmdPlot1->click();
  EXPECT_EQ(w.Chart1->model().seriesCount(), 3);
}

// --- F at age

TEST_F(ResultChartsTest, FAtAgeKeepsOneAxisForEveryAge) {
  // Three years and five ages; table 1 holds one row per year, with rows 1..3 for 1990..1992.
  sizeCase(1990, 1992, 5, 1);
  setRow(1, 1, 1, {"0.1", "0.2", "0.3", "0.4", "0.8"});
  setRow(1, 2, 1, {"0.15", "N/A", "0.35", "0.5", "0.6"});
  setRow(1, 3, 1, {"0.12", "0.22", "0.32", "0.42", "0.52"});
  // The choice slots are filled first so the test can show that filling the age list empties them.
  app.state.PlotChoices = {1, 2, 3, 4, 5};
  FillFishingMortalityAgeCombo(app);
  FrmOutput& w = charts();
  EXPECT_EQ(items(*w.cboPlot2), (QStringList{"Age 1", "Age 2", "Age 3", "Age 4", "Age 5"}));
  EXPECT_EQ(w.cboPlot2->ListIndex(), 0);
  EXPECT_EQ(app.state.PlotChoices, (std::array<int, 5>{}));
  EXPECT_EQ(app.state.PlotSelection, 0);

  w.cboPlot2->setListIndex(1);
  const ChartModel& chart = w.Chart2->model();
  EXPECT_EQ(chart.title(0).text, "Estimated Fishing Mortality for Age 2");
  // Age 2 is column 2 of each row: 0.2 in 1990, "N/A" drawn as 0 in 1991, and 0.22 in 1992.
  EXPECT_EQ(yValues(chart, 0), (Values{0.2, 0, 0.22}));  // "N/A" drawn at 0
  EXPECT_EQ(xValues(chart, 0), years(1990, 1992));
  // 0.84 is 1.05 x 0.8, the largest F of the whole table (age 5 in 1990), so the axis stays the
  // same whichever age is shown.
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 0.84);  // age 5's largest F
  EXPECT_FALSE(chart.axis(Axis::Value).min.has_value());
  EXPECT_EQ(chart.axis(Axis::Value).labelFormat, LabelFormat::FourDecimals);
  EXPECT_EQ(chart.axis(Axis::Category).min, 1990);
  EXPECT_EQ(chart.axis(Axis::Category).max, 1992);
  EXPECT_EQ(chart.axis(Axis::Category).title, "Year");
  EXPECT_EQ(chart.chartType(), ChartType::Line);
  EXPECT_EQ(chart.xAxisMode(), XAxisMode::Values);
  EXPECT_FALSE(chart.legendVisible());
  EXPECT_EQ(app.state.PlotSelection, 0);
}

// --- The survey index

class SurveyIndexTest : public ResultChartsTest {
 protected:
  // 1990-2014 (25 years), two surveys. Survey 1 large; survey 2 rows 26..50
  // with an "N/A" and a -1 observation, and a residual of -0.8.
  void SetUp() override {
    // The base set-up runs first; the case is then sized before any rows are written.
    ResultChartsTest::SetUp();
    sizeCase(1990, 2014, 3, 2);
    // Slot 0 is empty and slots 1 and 2 hold the survey titles; "Survey 1" matches the default
    // name and is not repeated in the list, while the lower-case "survey 2" differs and is
    // appended after a colon.
    app.state.SurveyTitle = {QString(), QStringLiteral("Survey 1"), QStringLiteral("survey 2")};
    // The caption is set on the data window's tab; the reset copies it to the chart's survey-index
    // tab with the outer spaces trimmed and the inner double space kept.
    data().SSTab1->setTabCaption(2, QStringLiteral("  Survey  Numbers Index "));
    for (int i = 1; i <= 25; ++i) {
      // Survey 1 takes rows 1..25 and survey 2 rows 26..50. From column 2 the cells are observed,
      // predicted, residual, log-scale residual and standardized residual, as the residual views
      // read them.
      setRow(2, i, 2, {"5000", "5000", "300", "2", "3"});
      setRow(2, 25 + i, 2,
             {QString::number(100 + i), QString::number(50 + i), QStringLiteral("0.2"), QStringLiteral("0.1"),
              QStringLiteral("0.3")});
    }
    // Survey 2's first two years test the gaps: an "N/A" observation and a negative one.
    setRow(2, 26, 2, {"N/A", "40", "N/A", "N/A", "N/A"});
    setRow(2, 27, 2, {"-1", "41", "-0.8", "-0.5", "-1.5"});
    ResetSurveyIndexPlot(app);
  }
};

TEST_F(SurveyIndexTest, TheFitViewOfSurveyTwoReadsItsOwnRowsAndLeavesGaps) {
  FrmOutput& w = charts();
  // Only the outer spaces of the data window's caption were dropped.
  EXPECT_EQ(w.SSTab1->TabCaption(FrmOutput::SurveyIndexTab), "Survey  Numbers Index");
  EXPECT_EQ(items(*w.cboPlot3), (QStringList{"Survey 1", "Survey 2: survey 2"}));
  EXPECT_EQ(w.Chart3->model().title(0).text, "Numbers Index for Survey 1");

  w.cboPlot3->setListIndex(1);
  const ChartModel& chart = w.Chart3->model();
  ASSERT_EQ(chart.seriesCount(), 2);
  ASSERT_EQ(chart.pointCount(), 25);
  // The "N/A" of 1990 and the -1 of 1991 become gaps, while their predicted values 40 and 41 are
  // drawn.
  Values observed{Gap, Gap};
  Values predicted{40, 41};
  for (int i = 3; i <= 25; ++i) {
    observed.push_back(100 + i);
    predicted.push_back(50 + i);
  }
  EXPECT_EQ(yValues(chart, 0), observed);
  EXPECT_EQ(yValues(chart, 1), predicted);
  EXPECT_EQ(xValues(chart, 1), years(1990, 2014));
  EXPECT_EQ(legends(chart), (QStringList{"Observed", "Predicted"}));
  EXPECT_EQ(chart.series(0).kind, SeriesKind::Markers);
  EXPECT_EQ(chart.series(1).kind, SeriesKind::Line);
  EXPECT_EQ(*chart.axis(Axis::Value).min, 0);
  // The largest observation of survey 2 is 100 + 25 = 125, so the top is 1.05 x 125; the predicted
  // values reach only 75. The bottom is pinned at 0.
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 1.05 * 125);
  EXPECT_EQ(chart.title(0).text, "Numbers Index for Survey 2: survey 2");
  EXPECT_TRUE(chart.legendVisible());
  EXPECT_EQ(chart.axis(Axis::Category).min, 1990);
  EXPECT_EQ(chart.axis(Axis::Category).max, 2014);
  EXPECT_EQ(app.state.PlotSelection, 0);
  EXPECT_EQ(app.state.PlotChoices, (std::array<int, 5>{}));
}

// Option 1 reads the residual column, option 2 the log-scale one and option 3 the standardized
// one.
TEST_F(SurveyIndexTest, ResidualViewsKeepTheSurveyAndAnotherSurveyKeepsTheView) {
  FrmOutput& w = charts();
  w.cboPlot3->setListIndex(1);
  w.Option3a(1).setValue(true);
  const ChartModel& chart = w.Chart3->model();
  ASSERT_EQ(chart.seriesCount(), 1);
  EXPECT_EQ(chart.title(0).text, "Numbers Index Residuals for Survey 2: survey 2");
  // The "N/A" residual of 1990 is a gap, and 1991's -0.8 is drawn.
  EXPECT_EQ(yValues(chart, 0)[0], Gap);
  EXPECT_EQ(yValues(chart, 0)[1], -0.8);
  EXPECT_LE(*chart.axis(Axis::Value).min, -0.84);
  // The residual axis is 1.05 times the extremes of survey 2's residuals: 1.05 x -0.8 = -0.84 and
  // 1.05 x 0.2 = 0.21.
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).min, -0.84);
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 0.21);
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  EXPECT_FALSE(chart.legendVisible());
  EXPECT_EQ(chart.axis(Axis::Value).labelFormat, LabelFormat::General);

  w.Option3a(2).setValue(true);
  EXPECT_EQ(chart.title(0).text, "Log-Scale Numbers Index Residuals for Survey 2: survey 2");
  EXPECT_EQ(chart.axis(Axis::Value).labelFormat, LabelFormat::TwoDecimals);
  w.Option3a(3).setValue(true);
  EXPECT_EQ(chart.title(0).text, "Standardized Log-Scale Numbers Index Residuals for Survey 2: survey 2");
  // The standardized view reads the fifth column, where 1991 holds -1.5.
  EXPECT_EQ(yValues(chart, 0)[1], -1.5);

  // Changing the survey keeps the chosen view; survey 1's standardized residual is 3 in every
  // year.
  w.cboPlot3->setListIndex(0);
  EXPECT_EQ(chart.title(0).text, "Standardized Log-Scale Numbers Index Residuals for Survey 1");
  EXPECT_EQ(yValues(chart, 0)[0], 3);

  // The fit view again draws its series over the type the residuals left.
  w.Option3a(0).setValue(true);
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  EXPECT_EQ(chart.seriesDrawing(0), platform::SeriesDrawing::Markers);
  EXPECT_EQ(chart.seriesDrawing(1), platform::SeriesDrawing::Line);
}

// A value too large for its axis fails the drawing half-way: one box, the
// points drawn so far kept, PlotSelection not reset; the next choice draws.
TEST_F(SurveyIndexTest, AnErrorInsideADrawingLeavesItPartDrawnAndTheNextChoiceDrawsNormally) {
  FrmOutput& w = charts();
  // Survey 1's 1994 observation (row 5) is set so that 1.05 x 1.75e308 is larger than the largest
  // double.
  setRow(2, 5, 2, {"1.75E308"});
  // A residual view is chosen first so that going back to the fit view makes a fresh drawing.
  w.Option3a(1).setValue(true);
  // A nonzero PlotSelection shows whether the failing drawing resets it.
  app.state.PlotSelection = 7;
  // Queues the OK answer for the one error box the failing drawing shows.
  services.answerNext("Error Plotting Output Data", platform::answer::OK);
  w.Option3a(0).setValue(true);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, "Error Plotting Output Data\r\nOverflow");
  const ChartModel& chart = w.Chart3->model();
  EXPECT_EQ(chart.seriesCount(), 2);  // what it was given stays
  // Point 4 is 1994; the value given before the failure is still in the chart.
  EXPECT_EQ(yValues(chart, 0)[4], 1.75e308);
  EXPECT_EQ(app.state.PlotSelection, 7);  // not reset

  // The next choice draws in full, and PlotSelection is reset to 0 again.
  w.cboPlot3->setListIndex(1);
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(chart.title(0).text, "Numbers Index for Survey 2: survey 2");
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 1.05 * 125);
  EXPECT_EQ(app.state.PlotSelection, 0);
}

// --- The age compositions

class AgeCompositionTest : public ResultChartsTest {
 protected:
  // 1990-2009 (20 years), 3 ages, two surveys. Fishery observations
  // qualify in 1990, 1992, 1997 (one positive cell among zeros) and 2000;
  // 1995 holds only "N/A" and zeros.
  void SetUp() override {
    ResultChartsTest::SetUp();
    // Fishery table 3 has four blocks of 20 rows, one row per year: observed rows 1..20, predicted
    // 21..40, residuals 41..60 and standardized 61..80.
    sizeCase(1990, 2009, 3, 2);
    const int n = 20;
    for (int y = 1; y <= n; ++y) {
      setRow(3, n + y, 2, {"0.2", "0.3", "0.5"});            // predicted
      setRow(3, 2 * n + y, 2, {"0.01", "-0.02", "0.03"});    // residuals
      setRow(3, 3 * n + y, 2, {"0.1", "-0.2", "0.3"});       // standardized
    }
    // The observed rows 1, 3, 6, 8 and 11 are 1990, 1992, 1995, 1997 and 2000; the rows not set
    // here hold no observations.
    setRow(3, 1, 2, {"0.25", "0.25", "0.5"});
    setRow(3, 3, 2, {"0.1", "N/A", "-0.1"});
    setRow(3, 6, 2, {"N/A", "0", "0"});
    setRow(3, 8, 2, {"0", "0.3", "N/A"});
    setRow(3, 11, 2, {"0.6", "0.2", "0.2"});
    // Row 48 is the 1997 residual; its -1.5 and 0.4 are the block's extremes.
    setRow(3, 2 * n + 8, 2, {"-1.5", "N/A", "0.4"});
    // Survey 2: observed rows 81..100, predicted 101..120, residuals
    // 121..140, standardized 141..160, ages from column 3.
    for (int y = 1; y <= n; ++y) {
      // Survey 2 reads table 4 from column 3, with one row per year in each block of 20.
      setRow(4, 80 + y, 3, {"0.1", "0.2", "0.7"});
      setRow(4, 100 + y, 3, {"0.15", "0.25", "0.6"});
      setRow(4, 120 + y, 3, {"-0.05", "-0.05", "0.1"});
      setRow(4, 140 + y, 3, {"-0.5", "-0.5", "1"});
    }
    // 1993 (row 84) differs from the other survey 2 years, and so does its standardized row 144.
    setRow(4, 80 + 4, 3, {"0.9", "0.05", "0.05"});
    setRow(4, 140 + 4, 3, {"-2", "0.5", "2.5"});
  }
  FrmOutput& w() { return charts(); }
  const ChartModel& fishery() { return w().Chart4->model(); }
  const ChartModel& survey() { return w().Chart5->model(); }
};

TEST_F(AgeCompositionTest, TheFisheryYearsWithObservationsAreCounted) {
  // A year counts when at least one observed cell is positive: 1990, 1992 (0.1), 1997 (0.3) and
  // 2000 give 4, while 1995 holds only "N/A" and zeros.
  EXPECT_EQ(CountFisheryAgeCompYears(app), 4);
  // With every observed row "N/A", 0, 0 no year counts, and the result is 0 rather than an error.
  for (int y = 1; y <= 20; ++y) setRow(3, y, 2, {"N/A", "0", "0"});
  EXPECT_EQ(CountFisheryAgeCompYears(app), 0);
}

TEST_F(AgeCompositionTest, TheFitViewLeavesGapsAndKeepsOneAxisForEveryYear) {
  ResetFisheryAgeCompPlot(app);
  const ChartModel& chart = fishery();
  EXPECT_EQ(chart.title(0).text, "Fishery Proportion at Age for Year 1990");
  EXPECT_EQ(yValues(chart, 0), (Values{0.25, 0.25, 0.5}));
  EXPECT_EQ(xValues(chart, 0), (std::vector<double>{1, 2, 3}));
  // The top is 1.05 times the largest observation over all years, not the year shown, so it stays
  // at 0.63 when 1992 is chosen.
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 0.63);  // 1.05 x the 0.6 of 2000
  EXPECT_EQ(*chart.axis(Axis::Value).min, 0);

  w().cboPlot4->setText(QStringLiteral("1992"));
  EXPECT_EQ(chart.title(0).text, "Fishery Proportion at Age for Year 1992");
  // Both "N/A" and a negative proportion leave gaps, while the predicted series of the same year
  // is drawn in full.
  EXPECT_EQ(yValues(chart, 0), (Values{0.1, Gap, Gap}));  // "N/A" and -0.1 leave gaps
  EXPECT_EQ(yValues(chart, 1), (Values{0.2, 0.3, 0.5}));
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 0.63);
  w().cboPlot4->setText(QStringLiteral("1997"));
  EXPECT_EQ(yValues(chart, 0), (Values{0, 0.3, Gap}));  // a 0 is drawn
  EXPECT_EQ(chart.axis(Axis::Category).title, "Age");
  EXPECT_EQ(chart.axis(Axis::Category).max, 3);
  EXPECT_EQ(legends(chart), (QStringList{"Observed", "Predicted"}));
}

TEST_F(AgeCompositionTest, AResidualViewListsTheQualifyingYearsAndRangesOverItsBlock) {
  ResetFisheryAgeCompPlot(app);
  w().cboPlot4->setText(QStringLiteral("1997"));
  // Choosing a residual view ticks and locks Check4, so the list shrinks to the four years that
  // qualify.
  w().Option4(1).setValue(true);
  EXPECT_EQ(w().Check4->Value(), 1);
  EXPECT_FALSE(platform::enabled(*w().Check4));
  EXPECT_EQ(items(*w().cboPlot4), (QStringList{"1990", "1992", "1997", "2000"}));
  EXPECT_EQ(w().cboPlot4->ListIndex(), 2);  // 1997 kept, at its place in the shorter list
  const ChartModel& chart = fishery();
  EXPECT_EQ(chart.title(0).text, "Fishery Proportion Residuals at Age for Year 1997");
  EXPECT_EQ(yValues(chart, 0), (Values{-1.5, Gap, 0.4}));
  // Bar heights range over the residual block: 1.05 x -1.5 = -1.575 and 1.05 x 0.4 = 0.42.
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).min, -1.575);
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 0.42);
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  EXPECT_FALSE(chart.legendVisible());

  w().Option4(2).setValue(true);
  EXPECT_EQ(chart.title(0).text, "Standardized Fishery Proportion Residuals at Age for Year 1997");
  // The standardized view reads row 68 (1997), so every year shows 0.1, -0.2, 0.3.
  EXPECT_EQ(yValues(chart, 0), (Values{0.1, -0.2, 0.3}));

  w().Option4(0).setValue(true);
  // Going back to the fit view unlocks Check4 but leaves it ticked, so the shorter list stays.
  EXPECT_TRUE(platform::enabled(*w().Check4));
  EXPECT_EQ(w().Check4->Value(), 1);
  EXPECT_EQ(w().cboPlot4->ListCount(), 4);
  EXPECT_EQ(chart.title(0).text, "Fishery Proportion at Age for Year 1997");
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(AgeCompositionTest, LimitingTheListWhileAYearWithoutObservationsIsShownResetsToTheFirst) {
  ResetFisheryAgeCompPlot(app);
  w().cboPlot4->setText(QStringLiteral("1995"));
  // Queues the OK answer for the information notice that ticking the box raises while 1995 is
  // shown.
  services.answerNext("Current Year Selected Contains Predicted Values Only", platform::answer::OK);
  w().Check4->setValue(1);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text,
            "Current Year Selected Contains Predicted Values Only\r\nPlot Will Reset to First Year With Both Observed "
            "and Predicted Values");
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Information);
  // 1995 is not in the limited list, so the choice goes back to its first year.
  EXPECT_EQ(w().cboPlot4->Text(), "1990");
  EXPECT_EQ(fishery().title(0).text, "Fishery Proportion at Age for Year 1990");

  // Unticked, every year again, the year kept.
  w().cboPlot4->setText(QStringLiteral("2000"));
  w().Check4->setValue(0);
  EXPECT_EQ(w().cboPlot4->ListCount(), 20);
  EXPECT_EQ(w().cboPlot4->Text(), "2000");
  EXPECT_EQ(fishery().title(0).text, "Fishery Proportion at Age for Year 2000");
}

// While the plot collection dialog is shown it steps through the years
// itself: the notice stays away.
TEST_F(AgeCompositionTest, TheNoticeStaysAwayWhileThePlotCollectionDialogIsShown) {
  // Row 86 is survey 2's 1995, which leaves survey 2 with one year that does not qualify.
  setRow(4, 80 + 6, 3, {"N/A", "0", "0"});  // survey 2 has no observations in 1995
  ResetFisheryAgeCompPlot(app);
  ResetSurveyAgeCompPlot(app);
  w().cboPlot4->setText(QStringLiteral("1995"));
  w().cboPlot5a->setListIndex(1);
  w().cboPlot5b->setText(QStringLiteral("1995"));
  // The callback runs while the plot collection dialog is shown modally: both boxes are ticked
  // from inside it, and then the dialog closes.
  inModal<FrmPlotCollect>([this](FrmPlotCollect& dialog) {
    w().Check4->setValue(1);
    w().Check5->setValue(1);
    dialog.close();
  });
  // Shows the dialog so the queued callback runs; no answers are queued, so any message box would
  // end up in boxes().
  services.showModal(app.get<FrmPlotCollect>());
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_EQ(w().cboPlot4->Text(), "1990");
  EXPECT_EQ(fishery().title(0).text, "Fishery Proportion at Age for Year 1990");
  EXPECT_EQ(w().cboPlot5b->Text(), "1990");
  // 19 is survey 2's 20 years without 1995.
  EXPECT_EQ(w().cboPlot5b->ListCount(), 19);
  EXPECT_EQ(survey().title(0).text, "Proportion at Age for Year 1990 for Survey 2");
  // After a plot collection left the box ticked, the next set-up lists
  // every year again and draws the first.
  ResetFisheryAgeCompPlot(app);
  // A new set-up unticks Check4 even though the dialog left it ticked.
  EXPECT_EQ(w().Check4->Value(), 0);
  EXPECT_EQ(w().cboPlot4->ListCount(), 20);
  EXPECT_EQ(fishery().title(0).text, "Fishery Proportion at Age for Year 1990");
}

TEST_F(AgeCompositionTest, SurveyTwoReadsItsOwnBlocks) {
  ResetSurveyAgeCompPlot(app);
  w().cboPlot5a->setListIndex(1);
  w().cboPlot5b->setText(QStringLiteral("1993"));
  const ChartModel& chart = survey();
  EXPECT_EQ(chart.title(0).text, "Proportion at Age for Year 1993 for Survey 2");
  // 1993 is survey 2's row 84 for the observed values and row 104 for the predicted ones.
  EXPECT_EQ(yValues(chart, 0), (Values{0.9, 0.05, 0.05}));
  EXPECT_EQ(yValues(chart, 1), (Values{0.15, 0.25, 0.6}));
  // 0.945 is 1.05 x 0.9, survey 2's largest observation.
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 0.945);
  w().Option5(2).setValue(true);
  EXPECT_EQ(chart.title(0).text, "Standardized Proportion Residuals at Age for Year 1993 for Survey 2");
  EXPECT_EQ(yValues(chart, 0), (Values{-2, 0.5, 2.5}));
  // Row 144 gives -2 and 2.5, so the axis runs from 1.05 x -2 = -2.1 to 1.05 x 2.5 = 2.625.
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).min, -2.1);
  EXPECT_DOUBLE_EQ(*chart.axis(Axis::Value).max, 2.625);
  EXPECT_EQ(app.state.PlotSelection, 0);
  EXPECT_EQ(app.state.PlotChoices, (std::array<int, 5>{}));
}

// No year with observations: the notice, an empty chart, nothing chosen;
// for the survey (survey 1 has none here) and for the fishery alike.
TEST_F(AgeCompositionTest, AYearListWithNoQualifyingYearTellsSoAndLeavesTheChartEmpty) {
  ResetSurveyAgeCompPlot(app);
  // Survey 1 has no observed rows here, so ticking raises the notice and then an error box; both
  // answers are queued in that order.
  services.answerNext("Current Year Selected Contains Predicted Values Only", platform::answer::OK);
  services.answerNext("Error Plotting Survey Proportion at Age Output Data", platform::answer::OK);
  w().Check5->setValue(1);
  ASSERT_EQ(services.boxes().size(), 2);
  // The second box shown also carries the information icon.
  EXPECT_EQ(services.boxes()[1].icon(), platform::mb::Information);
  EXPECT_EQ(w().cboPlot5b->ListCount(), 0);
  EXPECT_EQ(w().cboPlot5b->ListIndex(), -1);
  EXPECT_EQ(survey().seriesCount(), 0);
  // Another survey with observations draws again.
  w().cboPlot5a->setListIndex(1);
  EXPECT_EQ(survey().title(0).text, "Proportion at Age for Year 1990 for Survey 2");

  ResetFisheryAgeCompPlot(app);
  // After the set-up every fishery year loses its observations, so ticking leaves nothing to list.
  for (int y = 1; y <= 20; ++y) setRow(3, y, 2, {"N/A", "0", "0"});
  services.answerNext("Current Year Selected Contains Predicted Values Only", platform::answer::OK);
  services.answerNext("Error Plotting Fishery Proportion at Age Output Data", platform::answer::OK);
  w().Check4->setValue(1);
  // Two more boxes, a notice and an error, on top of the survey's two.
  EXPECT_EQ(services.boxes().size(), 4);
  EXPECT_EQ(w().cboPlot4->ListIndex(), -1);
  EXPECT_EQ(fishery().seriesCount(), 0);
  // Unticked, every year is listed again from the first.
  w().Check4->setValue(0);
  EXPECT_EQ(w().cboPlot4->Text(), "1990");
  EXPECT_EQ(fishery().title(0).text, "Fishery Proportion at Age for Year 1990");
}

}  // namespace
}  // namespace resultcharts
