// The biomass, recruitment, catch-biomass, surplus-production, average-F
// and selectivity charts: their models after the set-ups of a redraw and
// after each choice, on the tables of a scanned fixture or of a case whose
// cells the test sets.
#include <QFile>

#include "desktop/resultcharts/biomass_charts.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/plot_all_results.h"
#include "desktop/resultcharts/recruitment_catch_charts.h"
#include "desktop/resultcharts/selectivity_charts.h"
#include "desktop/resultcharts/tests/result_charts_test.h"
#include "desktop/inputeditor/survey_store.h"

namespace resultcharts {
namespace {

// Marks a point the chart leaves empty, such as a missing observation or a band point without a
// standard deviation.
constexpr std::nullopt_t Gap = std::nullopt;
using testing::Values;

// Builds the x values first..last inclusive, as doubles to match chart x values; the result is
// empty when first is after last.
std::vector<double> years(int first, int last) {
  std::vector<double> all;
  for (int y = first; y <= last; ++y) all.push_back(y);
  return all;
}

class StockChartsTest : public testing::ResultChartsTest {
 protected:
  // Table `table` of rows x cols, every data cell "N/A".
  void shapeTable(int table, int rows, int cols) {
    // Rows and columns from 1 on are filled; row 0 and column 0 stay as they were, so header text
    // set later (as in the selectivity test) is not overwritten.
    platform::FlexGrid& grid = data().MSFlexGrid(table);
    grid.setRows(rows);
    grid.setCols(cols);
    for (int r = 1; r < rows; ++r) {
      for (int c = 1; c < cols; ++c) grid.setTextMatrix(r, c, QStringLiteral("N/A"));
    }
  }
  // Sets the upper and lower standard-deviation levels of text box pair `box`; an empty string
  // leaves that band undrawn in the band tests.
  void setLevels(int box, const QString& plus, const QString& minus) {
    charts().txtSTDplus(box).setText(plus);
    charts().txtSTDminus(box).setText(minus);
  }
  // A scan of fixture `name` whose standard-deviation file holds no data
  // (the estimator found no positive definite Hessian): the estimates of the
  // output parameter file, "N/A" in the standard deviations' places.
  void scanWithoutStdDevs(const QString& name) {
    // The scan needs the main window; the fixture is stored and opened before its std file is
    // overwritten.
    shell::FrmMain& main = start();
    const QString root =
        results::testing::OpenStoredCase(app, results::testing::FixtureFolder(name), name, path(name));
    // Overwrites the fixture's standard-deviation file with only the estimator's message, so the
    // scan finds no data in it.
    QFile stdDevs(root + QStringLiteral("std"));
    ASSERT_TRUE(stdDevs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stdDevs.write("Hessian matrix does not appear to be positive definite\r\n");
    stdDevs.close();
    // Queued before the scan so the warning box it raises is answered at once; it stays the one
    // box counted at the end of the par-only test.
    services.answerNext(QStringLiteral("WARNING -- Standard Deviation File Contains No Data"), platform::answer::OK);
    main.mnuModelScan->setEnabled(true);
    main.mnuModelScan->trigger();
    ASSERT_TRUE(app.state.ResultsLoaded);
    ASSERT_FALSE(app.state.StdDevAvailable);
  }
};

// A missing expected end means the chart must leave that end of the value axis unset. Presence is
// asserted first so a mismatch stops before dereferencing.
void expectAxis(const ChartModel& chart, std::optional<double> min, std::optional<double> max) {
  const platform::AxisSettings& a = chart.axis(Axis::Value);
  ASSERT_EQ(a.min.has_value(), min.has_value());
  ASSERT_EQ(a.max.has_value(), max.has_value());
  if (min) EXPECT_DOUBLE_EQ(*a.min, *min);
  if (max) EXPECT_DOUBLE_EQ(*a.max, *max);
}
// Collects the y values of every series in series order, so a whole chart can be compared with one
// vector, bands first and estimate last.
std::vector<Values> allSeries(const ChartModel& chart) {
  std::vector<Values> all;
  for (int s = 0; s < chart.seriesCount(); ++s) all.push_back(testing::ResultChartsTest::yValues(chart, s));
  return all;
}

// --- The redraw of every chart

TEST_F(StockChartsTest, PlotAllResultsDrawsEveryStockChartAfterAScan) {
  // The fixture covers 1990-1995 with 4 ages, recruitment deviations from 1987, 3 selectivity
  // periods and 2 surveys, which the list counts below follow from.
  scanFixture(QStringLiteral("biomass"));  // 1990-1995, 4 ages, deviations from 1987, 3 periods, 2 surveys
  FrmOutput& w = charts();
  const shell::CaseState& s = app.state;
  // A redraw after a scan leaves the selection and choices at their zero start and raises no
  // message box.
  EXPECT_EQ(s.PlotSelection, 0);
  EXPECT_EQ(s.PlotChoices, (std::array<int, 5>{}));
  EXPECT_TRUE(services.boxes().isEmpty());
  const std::vector<std::pair<ChartView*, QString>> titles = {
      {w.Chart6, "Population Biomass (mt)"},
      {w.Chart7, "Catch Biomass for Year 1990"},
      {w.Chart8, "Unfished Mean Spawning Weight"},
      {w.Chart9, "Recruitment (thousands of age-1 recruits)"},
      {w.Chart10, "Catch Biomass (mt)"},
      {w.Chart11, "Annual Surplus Production (mt)"},
      {w.Chart12, "Estimated Average Annual Fishing Mortality"},
      {w.Chart13, "Fishery Selectivity for " + w.cboPlot13(0).List(0)},
      {w.Chart14, "Selectivity for " + inputeditor::SurveyLabel(s, 1)},
  };
  // Each chart title is checked against what the redraw's set-ups produce, including the first
  // list entries for the period and survey titles.
  for (const auto& [chart, title] : titles) EXPECT_EQ(chart->model().title(0).text, title);
  EXPECT_EQ(items(w.Combo7(0)), (QStringList{"1990", "1991", "1992", "1993", "1994", "1995"}));
  EXPECT_EQ(items(w.Combo7(1)), (QStringList{"Age 1", "Age 2", "Age 3", "Age 4"}));
  EXPECT_EQ(w.cboPlot13(0).ListCount(), 3);
  EXPECT_EQ(w.cboPlot13(1).ListIndex(), 0);
  EXPECT_EQ(w.cboPlot14->ListCount(), 2);
  EXPECT_TRUE(w.Option9(0).Value());
  EXPECT_TRUE(w.Option10(0).Value());
  EXPECT_TRUE(w.Option12(0).Value());
  // Recruitment starts at the first deviation year, 1987, not at the first model year, 1990.
  EXPECT_EQ(w.Chart9->model().xValue(0, 0), 1987);
  // Six years 1990-1995 give five surplus-production points.
  EXPECT_EQ(w.Chart11->model().pointCount(), 5);

  // Option13 keeps its choice across redraws; the lists start again.
  w.Option13(1).setValue(true);
  // Picks a year entry so the redraw can be seen to reset it to index 0, while the option button
  // keeps its state.
  w.cboPlot13(1).setListIndex(3);
  PlotAllResults(app);
  EXPECT_TRUE(w.Option13(1).Value());
  EXPECT_EQ(w.cboPlot13(1).ListIndex(), 0);
  // After the reset the year view titles itself with the first year, 1990.
  EXPECT_EQ(w.Chart13->model().title(0).text, "Fishery Selectivity for Year 1990");
  EXPECT_TRUE(services.boxes().isEmpty());
}

// --- The band charts: biomass totals, surplus production, average F

struct BandRow {
  // Row label used in the failure trace.
  const char* name;
  // Texts for the upper and lower level boxes.
  QString plus, minus;
  // Expected legends, with {name} replaced by each chart's estimate name.
  QStringList legends;
  // Expected y values of every series, bands first, the estimate last.
  std::vector<Values> series;
  // Expected value-axis ends. In these rows each end is 0 or 1.05 times the extreme of the plotted
  // series: 30 × 1.05 = 31.5, 33 × 1.05 = 34.65, -10 × 1.05 = -10.5.
  double low, high;
};

// Estimates 10, 20, 30 with standard deviations 1, "N/A", 2.
const std::vector<BandRow> BandRows = {
    {"levels empty", "", "", {"{name}"}, {{10, 20, 30}}, 0, 31.5},
    {"levels 0", "0", "0", {"{name}"}, {{10, 20, 30}}, 0, 31.5},
    {"lower band alone comes first", "0", "2", {"Value - 2 Std Deviations", "{name}"}, {{8, 20, 26}, {10, 20, 30}}, 0,
     31.5},
    {"both bands",
     "1.5",
     "3",
     {"Value + 1.5 Std Deviations", "Value - 3 Std Deviations", "{name}"},
     {{11.5, 20, 33}, {7, 20, 24}, {10, 20, 30}},
     0,
     34.65},
    {"a lower band below 0 pulls the axis down", "", "20", {"Value - 20 Std Deviations", "{name}"},
     {{-10, 20, -10}, {10, 20, 30}}, -10.5, 31.5},
    {"a negative level only lowers with the lower band", "-1", "", {"Value + -1 Std Deviations", "{name}"},
     {{9, 20, 28}, {10, 20, 30}}, 0, 29.4},
};

struct BandChart {
  const char* name;
  // Index of the level text boxes passed to setLevels.
  int levels;
  // Data grid number holding the estimate and its standard deviation.
  int table;
  // Worked case: the "both bands" row with plus 1.5 and minus 3 gives 10+1.5, 20+0, 30+3 = 11.5,
  // 20, 33 and 10-3, 20-0, 30-6 = 7, 20, 24, the "N/A" counted as a zero deviation.
  int firstCol;  // estimate; its standard deviation next (average F: 1, 2)
  QString estimate;
  QString title;
  std::function<ChartView*(FrmOutput&)> chart;
  std::function<void(shell::App&)> draw;
};

TEST_F(StockChartsTest, BandChartsFollowTheirLevelsAndCountNaAsZero) {
  const std::vector<BandChart> charts_ = {
      {"biomass totals", 0, 5, 3, "Spawning Biomass", "Spawning Biomass (mt)",
       [](FrmOutput& w) { return w.Chart6; },
       [](shell::App& a) {
         // Choosing Option6(1) is what makes the totals chart draw the spawning biomass column,
         // column 3 of table 5.
         a.get<FrmOutput>().Option6(1).setValue(true);
         PlotBiomassTotals(a);
       }},
      {"surplus production", 4, 8, 1, "Annual Surplus Production", "Annual Surplus Production (mt)",
       [](FrmOutput& w) { return w.Chart11; }, PlotSurplusProduction},
      {"average F", 5, 9, 1, "Full F", "Estimated Average Annual Fishing Mortality",
       [](FrmOutput& w) { return w.Chart12; },
       [](shell::App& a) {
         // Option12(0) selects the estimate view, whose bands are under test here.
         a.get<FrmOutput>().Option12(0).setValue(true);
         PlotAverageF(a);
       }},
  };
  for (const BandChart& bc : charts_) {
    for (const BandRow& row : BandRows) {
      SCOPED_TRACE(std::string(bc.name) + ": " + row.name);
      // Surplus production has a point fewer than the years.
      const int last = bc.table == 8 ? 2003 : 2002;
      sizeCase(2000, last, 3, 1);
      shapeTable(bc.table, 5, 7);
      const QStringList estimates = {"10", "20", "30"}, sds = {"1", "N/A", "2"};
      // Writes the estimate and its standard deviation into adjacent columns of rows 1-3.
      for (int r = 1; r <= 3; ++r) setRow(bc.table, r, bc.firstCol, {estimates[r - 1], sds[r - 1]});
      setLevels(bc.levels, row.plus, row.minus);
      bc.draw(app);
      const ChartModel& chart = bc.chart(charts())->model();
      QStringList expected = row.legends;
      expected.replaceInStrings("{name}", bc.estimate);
      EXPECT_EQ(legends(chart), expected);
      // For the "-1" row the upper end expected is 28 × 1.05 = 29.4, taken from the band even
      // though the estimate reaches 30.
      EXPECT_EQ(allSeries(chart), row.series);
      for (int s = 0; s < chart.seriesCount(); ++s) EXPECT_EQ(xValues(chart, s), years(2000, 2002));
      expectAxis(chart, row.low, row.high);
      EXPECT_EQ(chart.title(0).text, bc.title);
      // The category axis ends at 2002 for every band chart, including surplus production with its
      // 2003 case.
      EXPECT_EQ(chart.axis(Axis::Category).max, 2002);
      EXPECT_TRUE(chart.legendVisible());
      EXPECT_EQ(chart.xAxisMode(), XAxisMode::Values);
      // Redrawing a band chart leaves the plot selection at 0.
      EXPECT_EQ(app.state.PlotSelection, 0);
      EXPECT_TRUE(services.boxes().isEmpty());
    }
  }
}

TEST_F(StockChartsTest, AverageFResidualsHideNothingAndSetTheBarType) {
  sizeCase(2000, 2003, 3, 1);
  shapeTable(9, 5, 4);
  // Only column 3 of table 9 is filled: -1.5, 2, "N/A", 0.5.
  for (int r = 1; r <= 4; ++r) data().MSFlexGrid(9).setTextMatrix(r, 3, QStringList{"-1.5", "2", "N/A", "0.5"}[r - 1]);
  // Choosing the residual view is enough to redraw; no draw call is made.
  charts().Option12(1).setValue(true);
  const ChartModel& chart = charts().Chart12->model();
  // The "N/A" residual is drawn as 0, and the axis is 1.05 times each extreme: -1.5 × 1.05 =
  // -1.575 and 2 × 1.05 = 2.1.
  EXPECT_EQ(allSeries(chart), (std::vector<Values>{{-1.5, 2, 0, 0.5}}));
  expectAxis(chart, -1.575, 2.1);
  EXPECT_EQ(chart.title(0).text, "Standardized Log-Scale Residuals for Fishing Mortality");
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  EXPECT_FALSE(chart.legendVisible());
  // Back to the estimate: no type of its own, its series kind draws lines.
  charts().Option12(0).setValue(true);
  // The estimate view sets no chart type of its own, so the Bar type from the residual view stays;
  // its last series still draws as a line.
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  EXPECT_EQ(chart.seriesDrawing(chart.seriesCount() - 1), platform::SeriesDrawing::Line);
}

// --- Biomass at age and unfished biomass

TEST_F(StockChartsTest, BiomassAtAgeSpansItsWholeTableAndTitlesItsView) {
  // Three years and three ages keep the year rows and age columns of the square tables aligned.
  sizeCase(1995, 1997, 3, 1);  // as many years as ages
  for (int t = 23; t <= 26; ++t) shapeTable(t, 4, 4);
  for (int r = 1; r <= 3; ++r) {
    // Table 23 rows hold r, 10r and -4, so the whole table spans -4 to 30.
    setRow(23, r, 1, {QString::number(r), QString::number(10 * r), "-4"});
    setRow(25, r, 1, {"1", "2", QString::number(100 + r)});
  }
  FrmOutput& w = charts();
  FillBiomassAtAgeCombos(app);
  const ChartModel& chart = w.Chart7->model();
  EXPECT_EQ(chart.title(0).text, "Catch Biomass for Year 1995");
  // Year 1995 draws row 1 across the ages: 1, 10, -4 at ages 1-3.
  EXPECT_EQ(allSeries(chart), (std::vector<Values>{{1, 10, -4}}));
  EXPECT_EQ(xValues(chart, 0), years(1, 3));
  // The axis keeps the table's raw extremes, -4 and 30, with no 1.05 widening, and it stays so for
  // other years and ages.
  expectAxis(chart, -4, 30);  // the whole table, not widened
  EXPECT_EQ(chart.axis(Axis::Value).title, "Biomass (mt)");
  EXPECT_EQ(chart.axis(Axis::Category).title, "Age");
  EXPECT_EQ(chart.xAxisMode(), XAxisMode::Values);
  EXPECT_FALSE(chart.legendVisible());

  w.Combo7(0).setListIndex(2);
  EXPECT_EQ(chart.title(0).text, "Catch Biomass for Year 1997");
  expectAxis(chart, -4, 30);
  w.Option7(1).setValue(true);
  w.Combo7(1).setListIndex(1);
  EXPECT_EQ(chart.title(0).text, "Catch Biomass for Age 2");
  expectAxis(chart, -4, 30);

  // Option7(5) switches to spawning biomass, table 25; age 3 reads its column 3 down the years.
  w.Option7(5).setValue(true);
  w.Combo7(1).setListIndex(2);
  EXPECT_EQ(chart.title(0).text, "Spawning Biomass for Age 3");
  EXPECT_EQ(allSeries(chart), (std::vector<Values>{{101, 102, 103}}));
  EXPECT_EQ(xValues(chart, 0), years(1995, 1997));
  EXPECT_EQ(chart.axis(Axis::Category).title, "Year");
  // This view keeps 0 as the lower end and 103 as the upper, again without widening.
  expectAxis(chart, 0, 103);

  // A list without an entry draws nothing and leaves the chart.
  app.state.PlotSelection = 7;
  // Index -1 means no entry is chosen; the title stays from the age-3 draw.
  w.Combo7(1).setListIndex(-1);
  EXPECT_EQ(chart.title(0).text, "Spawning Biomass for Age 3");
  EXPECT_EQ(app.state.PlotSelection, 7);  // this chart never resets it
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(StockChartsTest, UnfishedBiomassViews) {
  struct Row {
    int option;
    QString title, categoryTitle;
    std::vector<double> x;
    Values y;
    double high;
  };
  // Each view's upper end equals its largest value, 2.5, 8, 0.75, unwidened; the "N/A" in table 21
  // is drawn as 0.
  const std::vector<Row> rows = {
      {0, "Unfished Mean Spawning Weight", "Ages", {1, 2, 3}, {0.5, 1.5, 2.5}, 2.5},
      {1, "Unfished Expected Spawnings", "Age", {1, 2, 3}, {4, 0, 8}, 8},
      {2, "Fraction of Unfished Spawning Biomass", "Year", {2010, 2011, 2012}, {0.25, 0.5, 0.75}, 0.75},
  };
  sizeCase(2010, 2012, 3, 1);  // as many years as ages
  shapeTable(20, 4, 2);
  shapeTable(21, 4, 2);
  shapeTable(22, 4, 2);
  for (int r = 1; r <= 3; ++r) {
    // Table 20 gets 0.5, 1.5, 2.5 and table 22 gets 0.25, 0.5, 0.75.
    data().MSFlexGrid(20).setTextMatrix(r, 1, QString::number(r - 0.5));
    data().MSFlexGrid(21).setTextMatrix(r, 1, QStringList{"4", "N/A", "8"}[r - 1]);
    data().MSFlexGrid(22).setTextMatrix(r, 1, QString::number(0.25 * r));
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title.toStdString());
    charts().Option8(row.option).setValue(true);
    // Only the first view calls the plot directly; the later option choices redraw by themselves.
    if (row.option == 0) PlotUnfishedBiomass(app);
    const ChartModel& chart = charts().Chart8->model();
    EXPECT_EQ(chart.title(0).text, row.title);
    EXPECT_EQ(chart.axis(Axis::Category).title, row.categoryTitle);
    EXPECT_EQ(xValues(chart, 0), row.x);
    EXPECT_EQ(allSeries(chart), (std::vector<Values>{row.y}));
    expectAxis(chart, 0, row.high);
    EXPECT_EQ(chart.axis(Axis::Category).min, row.x.front());
    EXPECT_EQ(chart.axis(Axis::Category).max, row.x.back());
    EXPECT_EQ(chart.axis(Axis::Value).labelFormat, LabelFormat::FourDecimals);
  }
  // More rows than the view has points: the trap's message, what was drawn stays.
  shapeTable(22, 5, 2);
  services.answerNext(QStringLiteral("Error Plotting Output Data"), platform::answer::OK);
  // Moving to view 1 and back to view 2 draws the fraction view again from the enlarged table.
  charts().Option8(1).setValue(true);
  charts().Option8(2).setValue(true);
  ASSERT_EQ(services.boxes().size(), 1);
  // The box text starts with the heading followed by a CRLF line break.
  EXPECT_TRUE(services.boxes()[0].text.startsWith("Error Plotting Output Data\r\n"));
}

// --- Recruitment

TEST_F(StockChartsTest, RecruitmentStartsAtTheFirstDeviationYearAndHidesBandsWithoutStdDev) {
  sizeCase(1980, 1982, 3, 1);
  // The deviation year 1975 comes before the case's first year, so the recruitment chart spans
  // 1975-1982, eight rows of table 6.
  app.state.CaseFirstRecDevYear = 1975;
  shapeTable(6, 9, 4);
  // Row 3 (1977) has no standard deviation; column 3 holds 0.5 on every row.
  for (int r = 1; r <= 8; ++r) setRow(6, r, 1, {QString::number(100 * r), r == 3 ? "N/A" : "10", "0.5"});
  FrmOutput& w = charts();
  ResetRecruitmentPlot(app);
  const ChartModel& chart = w.Chart9->model();
  ASSERT_EQ(chart.seriesCount(), 3);
  EXPECT_EQ(xValues(chart, 2), years(1975, 1982));
  EXPECT_EQ(chart.axis(Axis::Category).min, 1975);
  EXPECT_EQ(chart.axis(Axis::Category).max, 1982);
  // Unlike the band charts, where "N/A" counts as zero, a missing deviation here leaves both band
  // points empty.
  EXPECT_EQ(yValues(chart, 0)[2], Gap);  // 1977: no band points
  EXPECT_EQ(yValues(chart, 1)[2], Gap);
  EXPECT_EQ(yValues(chart, 2)[2], 300);
  // The upper band point of 1976 is 200 + 2 × 10 = 220, so the level in box 3 is 2 before any
  // setLevels call; the axis top follows as 1.05 × (800 + 20).
  EXPECT_EQ(yValues(chart, 0)[1], 220);
  expectAxis(chart, 0, 1.05 * 820);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(chart.series(s).kind, SeriesKind::Line);

  w.Option9(1).setValue(true);
  // The deviation view draws the 0.5 column as bars, one per year from 1975.
  EXPECT_EQ(allSeries(chart), (std::vector<Values>{Values(8, 0.5)}));
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  EXPECT_EQ(chart.xValue(0, 0), 1975);

  // Back to the recruits with the levels empty: one series, type kept.
  setLevels(3, "", "");
  w.Option9(0).setValue(true);
  EXPECT_EQ(legends(chart), QStringList{"Recruitment"});
  EXPECT_EQ(chart.series(0).kind, SeriesKind::Line);
  // The recruit view sets no type of its own, so Bar stays and the series kind draws a line.
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  EXPECT_EQ(chart.seriesDrawing(0), platform::SeriesDrawing::Line);
  EXPECT_EQ(app.state.PlotSelection, 0);
  EXPECT_TRUE(services.boxes().isEmpty());
}

// --- Catch biomass

TEST_F(StockChartsTest, CatchBiomassLeavesAGapForAMissingObservationInEveryView) {
  sizeCase(2000, 2003, 3, 1);
  shapeTable(7, 5, 5);
  setRow(7, 1, 1, {"100", "90", "10", "1.5"});
  // -99999 marks a missing observation; both it and "N/A" appear on this row.
  setRow(7, 2, 1, {"-99999", "80", "-99999", "N/A"});
  setRow(7, 3, 1, {"-5", "120", "-20", "-1"});
  setRow(7, 4, 1, {"N/A", "", "5", "0.5"});
  FrmOutput& w = charts();
  ResetCatchBiomassPlot(app);
  const ChartModel& chart = w.Chart10->model();
  EXPECT_EQ(legends(chart), (QStringList{"Observed", "Predicted"}));
  // -99999 leaves a gap while "N/A" and the empty cell draw 0; the top is 120 × 1.05 = 126.
  EXPECT_EQ(allSeries(chart), (std::vector<Values>{{100, Gap, -5, 0}, {90, 80, 120, 0}}));
  expectAxis(chart, 0, 126);
  EXPECT_EQ(chart.series(0).kind, SeriesKind::Markers);

  w.Option10(1).setValue(true);
  EXPECT_EQ(allSeries(chart), (std::vector<Values>{{10, Gap, -20, 5}}));
  // The residual gap at -99999 still sets the lower end, 1.05 × -99999, and the top is 10 × 1.05 =
  // 10.5.
  expectAxis(chart, 1.05 * -99999, 10.5);  // the mark itself widens the range
  EXPECT_EQ(chart.title(0).text, "Residuals for Catch Biomass");
  w.Option10(2).setValue(true);
  // Standardized residuals draw the "N/A" as 0 and switch the chart to bars.
  EXPECT_EQ(allSeries(chart), (std::vector<Values>{{1.5, 0, -1, 0.5}}));
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  // Back to the fit: no type of its own; the series kinds decide.
  w.Option10(0).setValue(true);
  EXPECT_EQ(chart.chartType(), ChartType::Bar);
  EXPECT_EQ(chart.seriesDrawing(0), platform::SeriesDrawing::Markers);
  EXPECT_EQ(chart.seriesDrawing(1), platform::SeriesDrawing::Line);
  EXPECT_TRUE(services.boxes().isEmpty());
}

// --- Surplus production

TEST_F(StockChartsTest, SurplusProductionEndsAYearBeforeTheLast) {
  scanFixture(QStringLiteral("biomass"));  // 1990-1995
  const ChartModel& chart = charts().Chart11->model();
  // Six years 1990-1995 give five points, ending at 1994 on both the last series and the axis.
  EXPECT_EQ(chart.pointCount(), 5);
  EXPECT_EQ(chart.xValue(chart.seriesCount() - 1, 4), 1994);
  EXPECT_EQ(chart.axis(Axis::Category).max, 1994);
}

// --- Selectivity

TEST_F(StockChartsTest, SelectivitySetsOnlyTheUpperEndAndTitlesByPeriodYearAndSurvey) {
  // Two surveys and, set next, two selectivity periods, labeled by table 14's header cells.
  sizeCase(2000, 2002, 3, 2);
  app.state.CaseNumSelPeriods = 2;
  shapeTable(14, 4, 3);
  shapeTable(19, 4, 4);
  shapeTable(15, 4, 3);
  data().MSFlexGrid(14).setTextMatrix(0, 1, "2000-2001");
  data().MSFlexGrid(14).setTextMatrix(0, 2, "2002");
  for (int a = 1; a <= 3; ++a) {
    // Period 1 holds 1/3, 2/3, 1 and period 2 holds 0.5 throughout; survey 2 in table 15 holds
    // 0.2, 0.4, 0.6.
    setRow(14, a, 1, {QString::number(a / 3.0), "0.5"});
    setRow(15, a, 1, {"1", QString::number(0.2 * a)});
  }
  setRow(19, 3, 1, {"0.1", "0.4", "0.8"});
  FrmOutput& w = charts();
  FillFisherySelectivityResultCombo(app);
  const ChartModel& fishery = w.Chart13->model();
  EXPECT_EQ(items(w.cboPlot13(0)), (QStringList{"2000-2001", "2002"}));
  EXPECT_EQ(fishery.title(0).text, "Fishery Selectivity for 2000-2001");
  // Only the upper end is set, 1 × 1.05; the lower end stays unset.
  expectAxis(fishery, std::nullopt, 1.05);
  EXPECT_EQ(fishery.xAxisMode(), XAxisMode::Categories);
  EXPECT_EQ(fishery.chartType(), ChartType::Bar);
  w.cboPlot13(0).setListIndex(1);
  EXPECT_EQ(allSeries(fishery), (std::vector<Values>{{0.5, 0.5, 0.5}}));
  w.Option13(1).setValue(true);
  // Year index 2 is 2002, drawn from row 3 of table 19: 0.1, 0.4, 0.8, so the top is 0.84.
  w.cboPlot13(1).setListIndex(2);
  EXPECT_EQ(fishery.title(0).text, "Fishery Selectivity for Year 2002");
  EXPECT_EQ(allSeries(fishery), (std::vector<Values>{{0.1, 0.4, 0.8}}));
  expectAxis(fishery, std::nullopt, 0.84);

  ResetSurveySelectivityPlot(app);
  const ChartModel& survey = w.Chart14->model();
  for (int k = 1; k <= 2; ++k) {
    w.cboPlot14->setListIndex(k - 1);
    EXPECT_EQ(survey.title(0).text, "Selectivity for " + w.cboPlot14->List(k - 1));
    EXPECT_EQ(w.cboPlot14->List(k - 1), inputeditor::SurveyLabel(app.state, k));
  }
  EXPECT_EQ(allSeries(survey), (std::vector<Values>{{0.2, 0.4, 0.6}}));
  // Survey 2 was chosen last, so the top is 0.6 × 1.05 = 0.63.
  expectAxis(survey, std::nullopt, 0.63);
  EXPECT_EQ(survey.axis(Axis::Category).title, "Age");
  EXPECT_TRUE(services.boxes().isEmpty());
}

// --- Without standard deviations

TEST_F(StockChartsTest, AfterAParOnlyScanTheBandChartsDrawTheEstimateAloneAndTheLevelsStayOff) {
  scanWithoutStdDevs(QStringLiteral("biomass"));
  FrmOutput& w = charts();
  // The standard-deviation column of table 5 is "N/A" after this scan.
  EXPECT_EQ(data().MSFlexGrid(5).TextMatrix(1, 2), "N/A");
  for (ChartView* chart : {w.Chart6, w.Chart9, w.Chart11, w.Chart12}) {
    EXPECT_EQ(chart->model().seriesCount(), 1) << chart->model().title(0).text.toStdString();
  }
  // With levels typed in before the loader emptied them, the bands lie on the estimate.
  setLevels(0, "2", "2");
  PlotBiomassTotals(app);
  const ChartModel& totals = w.Chart6->model();
  // With every deviation "N/A", both bands equal the estimate, series 2.
  EXPECT_EQ(yValues(totals, 0), yValues(totals, 2));
  EXPECT_EQ(yValues(totals, 1), yValues(totals, 2));
  // Both views of the recruitment and average-F charts are visited; the level boxes and plot
  // buttons stay disabled in each.
  for (int view : {1, 0}) {
    w.Option9(view).setValue(true);
    w.Option12(view).setValue(true);
    for (int i : {3, 5}) EXPECT_FALSE(platform::enabled(w.txtSTDplus(i)));
    EXPECT_FALSE(platform::enabled(*w.cmdPlot9));
    EXPECT_FALSE(platform::enabled(*w.cmdPlot12));
  }
  EXPECT_EQ(services.boxes().size(), 1);  // the loader's warning alone
}

}  // namespace
}  // namespace resultcharts
