// The charts of a fit's diagnostics: F against SSB, the likelihood
// components, the fishery and survey sample sizes, the deviations of
// "Output Parameters", the end-year numbers, the status ratios and the CPUE
// index; their models after a scan of a fixture case or on cells set here.
#include "desktop/resultcharts/cpue_index_fit.h"
#include "desktop/resultcharts/fit_summary_charts.h"
#include "desktop/resultcharts/plot_all_results.h"
#include "desktop/resultcharts/sample_size_and_deviations.h"
#include "desktop/resultcharts/status_charts.h"
#include "desktop/resultcharts/tests/result_charts_test.h"
#include "desktop/results/frm_std.h"

namespace resultcharts {
namespace {

using testing::Values;
// Stands for a hidden point in Values, as yValues reports a hidden point as std::nullopt, so
// expected rows read as the chart draws them.
constexpr std::nullopt_t Gap = std::nullopt;

// Adds table helpers over ResultChartsTest for charts whose tables sizeCase does not shape, or
// that a test reshapes to other sizes.
class DiagnosticChartsTest : public testing::ResultChartsTest {
 protected:
  // A table of `rows` x `cols`, every cell below the header "N/A".
  static void shapeTable(platform::FlexGrid& grid, int rows, int cols) {
    // The grid is resized before any cell is written. Shrinking it to one row, as the sample size
    // test does, leaves only the header, and the fill loop then writes nothing.
    grid.setRows(rows);
    grid.setCols(cols);
    for (int r = 1; r < rows; ++r) {
      // Unlike the base fixture's own shaping, column 0 is filled with "N/A" too, so the year
      // column must be written afterwards with setColumn or setYears.
      for (int c = 0; c < cols; ++c) grid.setTextMatrix(r, c, QStringLiteral("N/A"));
    }
  }
  // Column `col` of rows 1.. of a table.
  static void setColumn(platform::FlexGrid& grid, int col, const QStringList& cells) {
    // Row 0 is the header, so cells[0] lands in row 1; for example, five cells fill rows 1 to 5.
    for (int r = 0; r < cells.size(); ++r) grid.setTextMatrix(r + 1, col, cells[r]);
  }
  // Column 0 of rows 1.. holds the years from `first`.
  static void setYears(platform::FlexGrid& grid, int first) {
    // Row r gets first + r - 1. With first 1980, row 11 holds 1990 and row 6 holds 1985, which is
    // how the survey sample size test places its cells.
    for (int r = 1; r < grid.Rows(); ++r) grid.setTextMatrix(r, 0, QString::number(first + r - 1));
  }
  platform::FlexGrid& table(int index) { return data().MSFlexGrid(index); }
  results::FrmSTD& parameters() { return app.get<results::FrmSTD>(); }
  // An axis end left unset comes back as -999, so it fails the comparison instead of passing as 0.
  static std::pair<double, double> valueAxis(const ChartModel& chart) {
    return {chart.axis(Axis::Value).min.value_or(-999), chart.axis(Axis::Value).max.value_or(-999)};
  }
  static std::pair<double, double> categoryAxis(const ChartModel& chart) {
    return {chart.axis(Axis::Category).min.value_or(-999), chart.axis(Axis::Category).max.value_or(-999)};
  }
  // Gives an empty text when no box was shown, so a startsWith check fails rather than indexing an
  // empty list.
  QString lastBox() const { return services.boxes().isEmpty() ? QString() : services.boxes().back().text; }
};

// Both ends are compared within 1e-9 because expected ends such as 0.5 * 1.05 are not exact in
// binary.
void expectNear(std::pair<double, double> actual, std::pair<double, double> expected) {
  EXPECT_NEAR(actual.first, expected.first, 1e-9);
  EXPECT_NEAR(actual.second, expected.second, 1e-9);
}

// --- F against SSB

TEST_F(DiagnosticChartsTest, FVersusSsbRunsFAlongTheBottom) {
  // F is read from table 9 column 1 and SSB from table 5 column 3. Both axes run from 0 to 1.05
  // times the largest value: 0.5 gives 0.525 and 5000 gives 5250.
  sizeCase(1990, 1994, 3, 1);
  shapeTable(table(9), 6, 3);
  shapeTable(table(5), 6, 4);
  setColumn(table(9), 1, {"0.1", "0.3", "N/A", "0.5", "0.2"});
  setColumn(table(5), 3, {"1000", "2000", "3000", "5000", "4000"});
  // Set to a value other than 0 so the check at the end shows the plot resets the selection.
  app.state.PlotSelection = 4;
  PlotFVersusSsb(app);
  const ChartModel& chart = charts().Chart15->model();
  ASSERT_EQ(chart.seriesCount(), 1);
  EXPECT_EQ(yValues(chart, 0), (Values{1000, 2000, 3000, 5000, 4000}));
  EXPECT_EQ(xValues(chart, 0), (std::vector<double>{0.1, 0.3, 0, 0.5, 0.2}));  // "N/A" at 0
  expectNear(categoryAxis(chart), {0, 0.525});
  expectNear(valueAxis(chart), {0, 5250});
  EXPECT_EQ(chart.axis(Axis::Category).labelFormat, LabelFormat::TwoDecimals);
  EXPECT_EQ(chart.axis(Axis::Category).title, "Estimated Average Annual Fishing Mortality");
  EXPECT_EQ(chart.axis(Axis::Value).title, "Spawning Stock Biomass (mt)");
  EXPECT_EQ(chart.title(0).text, "F vs. SSB");
  EXPECT_EQ(chart.chartType(), ChartType::Markers);
  EXPECT_FALSE(chart.legendVisible());
  EXPECT_EQ(app.state.PlotSelection, 0);
}

// --- Likelihood components

TEST_F(DiagnosticChartsTest, LikelihoodComponentsStandInReverseOrder) {
  struct Case {
    const char* name;
    int surveys;
    QString cpue;
    QStringList labels;  // left to right
    Values values;
  };
  const QString cpueName = QStringLiteral("CPUE Numbers Index");
  // The expected values are the survey index rows (70 + k) from the last survey down, then the age
  // composition rows (60 + k) likewise, then summary captions 5 to 1 with the CPUE value placed
  // between 5 and 4. "N/A" hides the CPUE bar, while lower-case "n/a" is drawn at 0.
  const Case cases[] = {
      {"one survey",
       1,
       "5.5",
       {"Surv.1  Numbers Index", "Survey1 Age Comp.", "Fishing Mortality Dev.", cpueName, "Catch Biomass",
        "Fishery Selectivity", "Fishery Age Comp.", "Recruitment Dev."},
       {71, 61, 5, 5.5, 4, 3, 2, 1}},
      {"CPUE not fitted", 1, "N/A", {}, {71, 61, 5, Gap, 4, 3, 2, 1}},
      {"CPUE read as text", 1, "n/a", {}, {71, 61, 5, 0, 4, 3, 2, 1}},
      {"three surveys",
       3,
       "5.5",
       {"Surv.3  Numbers Index", "Surv.2  Numbers Index", "Surv.1  Numbers Index", "Survey3 Age Comp.",
        "Survey2 Age Comp.", "Survey1 Age Comp.", "Fishing Mortality Dev.", cpueName, "Catch Biomass",
        "Fishery Selectivity", "Fishery Age Comp.", "Recruitment Dev."},
       {73, 72, 71, 63, 62, 61, 5, 5.5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sizeCase(1990, 1994, 3, c.surveys);
    results::FrmOutputData& d = data();
    // Summary captions 1 to 5 carry their own numbers, so their reversed order shows up as 5, 4,
    // 3, 2, 1 in the values.
    for (int k = 1; k <= 5; ++k) d.lblSumm(k).setCaption(QString::number(k));
    d.lblSumm(6).setCaption(c.cpue);
    d.SSTab1->setTabCaption(1, cpueName);
    d.Label8(12).setCaption(QStringLiteral("Survey Numbers Index"));
    // One row per survey below the header: grid 1 holds the age composition terms and grid 2 holds
    // the numbers index terms, as the labels in the cases show.
    shapeTable(*d.MSFlexGrid1, c.surveys + 1, 2);
    shapeTable(*d.MSFlexGrid2, c.surveys + 1, 2);
    for (int k = 1; k <= c.surveys; ++k) {
      d.MSFlexGrid1->setTextMatrix(k, 1, QString::number(60 + k));
      d.MSFlexGrid2->setTextMatrix(k, 1, QString::number(70 + k));
    }
    app.state.PlotSelection = 3;
    PlotLikelihoodComponents(app);
    const ChartModel& chart = charts().Chart16->model();
    ASSERT_EQ(chart.seriesCount(), 1);
    EXPECT_EQ(yValues(chart, 0), c.values);
    if (!c.labels.isEmpty()) {
      QStringList labels;
      for (const auto& [point, label] : chart.pointLabels()) labels << label;
      EXPECT_EQ(labels, c.labels);
    }
    // The CPUE bar sits fifth from the end, so its index is 3 of 8 points with one survey and 7 of
    // 12 with three.
    EXPECT_EQ(chart.pointLabels().at(static_cast<int>(c.values.size()) - 5), cpueName);  // kept when hidden
    EXPECT_EQ(chart.chartType(), ChartType::HorizontalBars);
    EXPECT_EQ(chart.title(0).text, "Likelihood Components");
    // The bars carry no X values of their own.
    EXPECT_FALSE(chart.series(0).points[0].x.has_value());
    // Unlike F vs SSB, this plot leaves the selection as it found it.
    EXPECT_EQ(app.state.PlotSelection, 3);
    EXPECT_TRUE(services.boxes().isEmpty());
  }
}

// --- Fishery sample size

TEST_F(DiagnosticChartsTest, FisherySampleSizeTakesTheTablesYears) {
  // The case runs from 1985 to 2005, but the X values come from the table's column 0, so only the
  // three listed years appear.
  sizeCase(1985, 2005, 3, 1);
  shapeTable(table(16), 4, 3);
  setColumn(table(16), 0, {"1990", "1995", "2001"});
  setColumn(table(16), 1, {"50", "100", "80"});
  setColumn(table(16), 2, {"40", "N/A", "60"});
  PlotFisherySampleSize(app);
  const ChartModel& chart = charts().Chart17->model();
  ASSERT_EQ(chart.seriesCount(), 2);
  EXPECT_EQ(xValues(chart, 1), (std::vector<double>{1990, 1995, 2001}));
  EXPECT_EQ(yValues(chart, 0), (Values{50, 100, 80}));
  EXPECT_EQ(yValues(chart, 1), (Values{40, 0, 60}));
  EXPECT_EQ(legends(chart), (QStringList{"Input", "Estimated"}));
  expectNear(categoryAxis(chart), {1990, 2001});
  // The upper end is 100 * 1.05; the estimated "N/A" is drawn at 0 and does not raise it.
  expectNear(valueAxis(chart), {0, 105});

  // A table with only its header has no year to plot. The error box is answered OK in advance and
  // its text is checked.
  shapeTable(table(16), 1, 3);  // no year with fishery age compositions
  services.answerNext(QStringLiteral("Error Plotting Output Data"), platform::answer::OK);
  PlotFisherySampleSize(app);
  EXPECT_TRUE(lastBox().startsWith("Error Plotting Output Data\r\n"));
}

// --- Survey sample size

TEST_F(DiagnosticChartsTest, SurveySampleSizeRunsFromTheFirstToTheLastInputYear) {
  sizeCase(1980, 1995, 3, 3);
  // Entry 0 is unused. The expected list shows a title equal to "Survey 2" giving just "Survey 2",
  // while the other titles follow "Survey k: ".
  app.state.SurveyTitle = {QString(), QStringLiteral("Autumn"), QStringLiteral("Survey 2"), QStringLiteral("Spring")};
  platform::FlexGrid& sizes = table(17);
  shapeTable(sizes, 17, 7);
  setYears(sizes, 1980);
  // Survey 1: 1990, 1991, 1993; survey 2: from 1985; survey 3: none.
  sizes.setTextMatrix(11, 1, "50"), sizes.setTextMatrix(11, 2, "40");
  sizes.setTextMatrix(12, 1, "60"), sizes.setTextMatrix(12, 2, "N/A");
  sizes.setTextMatrix(14, 1, "70"), sizes.setTextMatrix(14, 2, "80");
  sizes.setTextMatrix(6, 3, "10"), sizes.setTextMatrix(6, 4, "12");
  sizes.setTextMatrix(8, 3, "20"), sizes.setTextMatrix(8, 4, "22");
  ResetSurveySampleSizePlot(app);
  FrmOutput& w = charts();
  EXPECT_EQ(items(*w.cboPlot18), (QStringList{"Survey 1: Autumn", "Survey 2", "Survey 3: Spring"}));
  const ChartModel& chart = w.Chart18->model();
  ASSERT_EQ(chart.seriesCount(), 2);
  // The X values run from the first to the last year with an input (1990 to 1993). 1992, row 13,
  // has no cells set and so shows as gaps.
  EXPECT_EQ(xValues(chart, 0), (std::vector<double>{1990, 1991, 1992, 1993}));
  EXPECT_EQ(yValues(chart, 0), (Values{50, 60, Gap, 70}));
  EXPECT_EQ(yValues(chart, 1), (Values{40, Gap, Gap, 80}));
  expectNear(categoryAxis(chart), {1990, 1993});
  // The upper end is 80 * 1.05.
  expectNear(valueAxis(chart), {0, 84});  // the 1992 estimate does not count
  EXPECT_EQ(chart.title(0).text, "Age Composition Sample Size for Survey 1");
  EXPECT_EQ(app.state.PlotSelection, 0);

  // Choosing survey 2 redraws at once from columns 3 and 4. Rows 6 and 8 are 1985 and 1987, and
  // the 1986 row between them stays a gap.
  w.cboPlot18->setListIndex(1);
  EXPECT_EQ(xValues(chart, 0), (std::vector<double>{1985, 1986, 1987}));
  EXPECT_EQ(yValues(chart, 1), (Values{12, Gap, 22}));
  EXPECT_TRUE(services.boxes().isEmpty());

  // Survey 3 has no input year at all. The result is one error box, an emptied chart and a
  // selection of 3.
  services.answerNext(QStringLiteral("Error Plotting Output Data"), platform::answer::OK);
  w.cboPlot18->setListIndex(2);
  EXPECT_TRUE(lastBox().startsWith("Error Plotting Output Data\r\n"));
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(chart.seriesCount(), 0);
  EXPECT_EQ(app.state.PlotSelection, 3);
}

// --- Deviations of "Output Parameters"

TEST_F(DiagnosticChartsTest, DeviationChartsDrawTheBandsOfTheirLevels) {
  // The bands are the estimate plus or minus level times the column 2 value. For "both levels",
  // 0.4 + 2 * 0.4 = 1.2 and -0.5 - 2 * 0.2 = -0.9. For "upper -1", 0.4 - 0.4 = 0. A level of 0, an
  // empty text or a non-number draws no band.
  struct Case {
    const char* name;
    QString plus, minus;
    QStringList legends;
    std::vector<Values> series;
  };
  const QString est = QStringLiteral("Recruitment Deviations");
  const Case cases[] = {
      {"both levels", "2", "2", {"Value + 2 Std Deviations", "Value - 2 Std Deviations", est},
       {{1.2, -0.1}, {-0.4, -0.9}, {0.4, -0.5}}},
      {"lower only", "0", "1.5", {"Value - 1.5 Std Deviations", est}, {{-0.2, -0.8}, {0.4, -0.5}}},
      {"both 0", "0", "0", {est}, {{0.4, -0.5}}},
      {"empty and text", "", "two", {est}, {{0.4, -0.5}}},
      {"upper -1", "-1", "0", {"Value + -1 Std Deviations", est}, {{0.0, -0.7}, {0.4, -0.5}}},
  };
  // A one-year case with deviations from 1989 gives two points, 1989 and 1990. The category axis
  // runs one year past the last, to 1991.
  sizeCase(1990, 1990, 3, 1);
  app.state.CaseFirstRecDevYear = 1989;
  app.state.StdDevAvailable = true;
  results::FrmSTD& p = parameters();
  shapeTable(p.MSFlexGrid(0), 3, 3);
  setColumn(p.MSFlexGrid(0), 1, {"0.4", "-0.5"});
  setColumn(p.MSFlexGrid(0), 2, {"0.4", "0.2"});
  // The same chart is redrawn for each case, so a band left over from an earlier case would show
  // up in the legends and the series count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.txtSTDplus(6).setText(c.plus);
    p.txtSTDminus(6).setText(c.minus);
    p.cmdPlot19->click();
    const ChartModel& chart = p.Chart19->model();
    EXPECT_EQ(legends(chart), c.legends);
    ASSERT_EQ(chart.seriesCount(), static_cast<int>(c.series.size()));  // no stale series
    for (int s = 0; s < chart.seriesCount(); ++s) {
      const Values y = yValues(chart, s);
      // Every point is expected to be shown, so each value is unwrapped directly.
      for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(*y[i], *c.series[s][i], 1e-12);
    }
    EXPECT_EQ(xValues(chart, 0), (std::vector<double>{1989, 1990}));
    expectNear(categoryAxis(chart), {1989, 1991});
    EXPECT_TRUE(chart.legendVisible());
    EXPECT_EQ(chart.title(0).text, est);
    EXPECT_EQ(chart.axis(Axis::Value).title, "log 1000's of fish");
  }
  // The axis covers the bands whatever the levels: the lower end of the
  // estimate, the upper end 0 below the -1 band.
  expectNear(valueAxis(p.Chart19->model()), {-0.525, 0});
  EXPECT_TRUE(services.boxes().isEmpty());
}

// Recruitment deviations from 1975 through the case's last year 2000 make 26 points. That is why
// table 0 has 27 rows: a header plus 26.
TEST_F(DiagnosticChartsTest, DeviationChartsFollowTheCaseYearsAndFlags) {
  sizeCase(1980, 2000, 3, 1);
  app.state.CaseFirstRecDevYear = 1975;
  app.state.ParEstimatesAvailable = true;
  results::FrmSTD& p = parameters();
  shapeTable(p.MSFlexGrid(0), 27, 3);
  // Table 1 has one row per case year, 1980 to 2000. Only the first is set, so the last stays
  // "N/A".
  shapeTable(p.MSFlexGrid(1), 22, 3);
  for (int r = 1; r <= 26; ++r) p.MSFlexGrid(0).setTextMatrix(r, 1, QString::number(r));
  p.MSFlexGrid(1).setTextMatrix(1, 1, "0.3");
  // With no level in any box, each deviation chart draws the estimate alone.
  for (platform::TextBox* box : {&p.txtSTDplus(6), &p.txtSTDminus(6), &p.txtSTDplus(7), &p.txtSTDminus(7)}) {
    box->setText(QString());  // as the parameter reader leaves them
  }
  app.state.PlotSelection = 2;
  PlotRecruitmentDeviationsStd(app);
  PlotFDeviationsStd(app);
  const ChartModel& rec = p.Chart19->model();
  ASSERT_EQ(rec.seriesCount(), 1);
  EXPECT_EQ(rec.pointCount(), 26);
  EXPECT_EQ(rec.xValue(0, 25), 2000);
  expectNear(categoryAxis(rec), {1975, 2001});
  const ChartModel& f = p.Chart20->model();
  EXPECT_EQ(yValues(f, 0).front(), 0.3);
  EXPECT_EQ(yValues(f, 0).back(), 0);  // "N/A" drawn at 0
  EXPECT_EQ(f.axis(Axis::Value).title, "log F");
  EXPECT_EQ(f.title(0).text, "Fishing Mortality Deviations");
  EXPECT_EQ(app.state.PlotSelection, 2);

  // With no parameter estimates, the F chart is emptied without a box, even though the table still
  // holds values.
  app.state.ParEstimatesAvailable = false;
  p.cmdPlot20->click();
  EXPECT_EQ(f.seriesCount(), 0);
  EXPECT_FALSE(f.legendVisible());
  EXPECT_TRUE(services.boxes().isEmpty());

  // Fewer rows than the case's years: a failure, not values never read.
  app.state.StdDevAvailable = true;
  // Four year rows against the case's 21 years.
  shapeTable(p.MSFlexGrid(1), 5, 3);
  services.answerNext(QStringLiteral("Error Plotting Output Data"), platform::answer::OK);
  p.cmdPlot20->click();
  EXPECT_TRUE(lastBox().startsWith("Error Plotting Output Data\r\n"));
}

// --- End-year numbers

TEST_F(DiagnosticChartsTest, EndYearNumbersReadTheChosenYearsRows) {
  // With 5 years, row 5 holds the last year's numbers and row 6 the year after. Rows 7 and 8 are
  // their standard deviations, as the bands show: age 10 gives 1000 + 1 * 1 = 1001.
  sizeCase(1990, 1994, 10, 1);
  for (int a = 1; a <= 10; ++a) {
    table(0).setTextMatrix(5, a, QString::number(100 * a));
    table(0).setTextMatrix(6, a, QString::number(10 * a));
    table(0).setTextMatrix(7, a, "1");
    table(0).setTextMatrix(8, a, "2");
  }
  FrmOutput& w = charts();
  // A plus level of 1 and a minus level of 0 give one band, listed before the estimate.
  w.txtSTDplus(8).setText("1");
  w.txtSTDminus(8).setText("0");
  w.cmdPlot23->click();
  const ChartModel& chart = w.Chart23->model();
  EXPECT_EQ(chart.title(0).text, "Numbers at Age (Thousands) in Last Year");
  EXPECT_EQ(legends(chart), (QStringList{"Value + 1 Std Deviations", "End N"}));
  EXPECT_EQ(yValues(chart, 1)[9], 1000);
  EXPECT_EQ(yValues(chart, 0)[9], 1001);

  // Choosing the plus-one view redraws from row 6: age 1 gives 10 and its band 10 + 1 * 2 = 12.
  // The axis top is 1.05 * (100 + 2).
  w.Option23(1).setValue(true);
  EXPECT_EQ(chart.title(0).text, "Numbers at Age (Thousands) in Last Year Plus One");
  EXPECT_EQ(legends(chart).back(), "End+1 N");
  EXPECT_EQ(yValues(chart, 1)[0], 10);
  EXPECT_EQ(yValues(chart, 0)[0], 12);
  EXPECT_EQ(xValues(chart, 0), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  expectNear(categoryAxis(chart), {1, 10});
  expectNear(valueAxis(chart), {0, 1.05 * 102});
}

// --- Status ratios

TEST_F(DiagnosticChartsTest, RatioChartsSwitchTheirTabByTheChosenTable) {
  sizeCase(1990, 1994, 3, 1);
  // Tables 11 to 13 stay all "N/A", which the limit and spawning biomass views treat as not
  // estimated.
  for (int t : {10, 11, 12, 13}) shapeTable(table(t), 6, 3);
  setColumn(table(10), 1, {"0.8", "1.6", "N/A", "1.2", "1"});
  FrmOutput& w = charts();
  // Levels of 0 leave the ratio as the only series.
  w.txtSTDplus(6).setText("0");
  w.txtSTDminus(6).setText("0");
  app.state.PlotSelection = 5;
  PlotFRatios(app);
  const ChartModel& chart = w.Chart25->model();
  EXPECT_TRUE(w.SSTab1->TabEnabled(17));
  EXPECT_EQ(legends(chart), (QStringList{"Ratio Annual F/Target F"}));
  EXPECT_EQ(yValues(chart, 0), (Values{0.8, 1.6, 0, 1.2, 1}));
  // The upper end is 1.6 * 1.05. The "N/A" year is drawn at 0.
  expectNear(valueAxis(chart), {0, 1.68});
  expectNear(categoryAxis(chart), {1990, 1994});
  EXPECT_EQ(chart.title(0).text, "Ratio of Annual Fishing Mortality to Target F");
  EXPECT_EQ(app.state.PlotSelection, 0);

  w.Option25(1).setValue(true);  // no limit estimated
  EXPECT_FALSE(w.SSTab1->TabEnabled(17));
  EXPECT_EQ(chart.seriesCount(), 0);
  EXPECT_FALSE(chart.legendVisible());
  // Emptying the chart for a missing limit sets the selection to 2.
  EXPECT_EQ(app.state.PlotSelection, 2);

  PlotSpawningBiomassRatios(app);
  EXPECT_FALSE(w.SSTab1->TabEnabled(13));
  EXPECT_EQ(w.Chart26->model().seriesCount(), 0);
  EXPECT_TRUE(services.boxes().isEmpty());
}

// --- CPUE index

TEST_F(DiagnosticChartsTest, CpueIndexRangesOnTheValuesPresent) {
  struct Case {
    const char* name;
    int option;
    QStringList cells;  // one per year, in the view's columns
    std::pair<double, double> axis;
    QString title;
    Values points;
  };
  // The axis covers only the values present. A positive least value goes down 5% (10 to 9.5, 15 to
  // 14.25) and the greatest goes up 5% (20 to 21). -99 counts as missing, a negative least value
  // goes 5% further down (-0.5 to -0.525), a least value of 0 stays 0, and all missing gives 0 to
  // 0.
  const Case cases[] = {
      {"observed and predicted", 0, {"10", "20", "15"}, {9.5, 21}, "CPUE Numbers Index", {10, 20, 15}},
      {"gaps", 0, {"N/A", "20", "15"}, {14.25, 21}, "CPUE Numbers Index", {Gap, 20, 15}},
      {"a year without an observation (-99)", 0, {"-99", "20", "15"}, {14.25, 21}, "CPUE Numbers Index",
       {Gap, 20, 15}},
      {"residuals", 1, {"-0.5", "0.4", "0"}, {-0.525, 0.42}, "Residuals for CPUE Numbers Index", {-0.5, 0.4, 0}},
      {"least exactly 0", 2, {"0", "3", "2"}, {0, 3.15}, "Log-Scale Residuals for CPUE Numbers Index", {0, 3, 2}},
      {"all missing", 3, {"N/A", "N/A", "N/A"}, {0, 0}, "Standardized Log-Scale Residuals for CPUE Numbers Index",
       {Gap, Gap, Gap}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sizeCase(1990, 1992, 3, 1);
    shapeTable(table(18), 4, 6);
    // Every column holds the same cells, so each view reads the same values whichever columns it
    // uses.
    for (int col = 1; col <= 5; ++col) setColumn(table(18), col, c.cells);
    FrmOutput& w = charts();
    // The expected titles end in this caption's text.
    w.SSTab1->setTabCaption(FrmOutput::CpueTab, QStringLiteral("CPUE Numbers Index"));
    w.Option27(c.option).setValue(true);
    PlotCpueIndexFit(app);  // the view may be chosen already
    const ChartModel& chart = w.Chart27->model();
    // The first view draws two series, observed and predicted; the other views draw one.
    EXPECT_EQ(chart.seriesCount(), c.option == 0 ? 2 : 1);
    EXPECT_EQ(yValues(chart, 0), c.points);
    expectNear(valueAxis(chart), c.axis);
    EXPECT_EQ(chart.title(0).text, c.title);
    EXPECT_EQ(chart.legendVisible(), c.option == 0);
    EXPECT_EQ(xValues(chart, 0), (std::vector<double>{1990, 1991, 1992}));
  }
}

TEST_F(DiagnosticChartsTest, CpueIndexWithoutAChosenViewLeavesTheChartAlone) {
  sizeCase(1990, 1992, 3, 1);
  ChartModel& chart = charts().Chart27->model();
  chart.ChartSetTitle(0, QStringLiteral("kept"));
  // Leaves one series and a title in the chart, so the checks below show the call cleared neither.
  openXAndValues(chart, 1, 3);
  closeXAndValues(chart);
  PlotCpueIndexFit(app);
  EXPECT_EQ(chart.seriesCount(), 1);
  EXPECT_EQ(chart.title(0).text, "kept");
}

// --- After a scan

TEST_F(DiagnosticChartsTest, ScanWithCpueAndStatusCriteriaDrawsEveryChart) {
  // The full case has 10 years and 5 ages. The likelihood chart has 2 * 2 + 6 = 10 bars, and bar
  // 5, the CPUE term, is shown because CPUE was fitted.
  scanFixture(QStringLiteral("full"));  // 1990-1999, 5 ages, 2 surveys
  FrmOutput& w = charts();
  EXPECT_TRUE(w.SSTab1->TabEnabled(17));
  EXPECT_TRUE(w.SSTab1->TabEnabled(13));
  EXPECT_EQ(w.Chart25->model().pointCount(), 10);
  EXPECT_EQ(w.Chart23->model().pointCount(), 5);
  EXPECT_EQ(w.Chart15->model().pointCount(), 10);
  EXPECT_EQ(w.Chart16->model().pointCount(), 10);
  EXPECT_FALSE(w.Chart16->model().isHidden(0, 5));
  EXPECT_EQ(w.Chart17->model().seriesCount(), 2);
  EXPECT_EQ(w.Chart18->model().seriesCount(), 2);
  EXPECT_EQ(w.Chart27->model().seriesCount(), 2);
  EXPECT_TRUE(w.Chart27->model().title(0).text.startsWith("CPUE"));
  results::FrmSTD& p = parameters();
  EXPECT_EQ(p.Chart19->model().seriesCount(), 3);
  EXPECT_EQ(p.Chart20->model().pointCount(), 10);
  EXPECT_EQ(app.state.PlotSelection, 0);
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(DiagnosticChartsTest, ScanWithoutCpueOrStatusCriteriaSwitchesTheirTabsOff) {
  // With one survey the likelihood chart has 8 bars. Bar 3, the CPUE term, is hidden, yet it keeps
  // the case's own label text.
  scanFixture(QStringLiteral("plain"));  // 1990-1995, 4 ages, 1 survey
  FrmOutput& w = charts();
  EXPECT_FALSE(w.SSTab1->TabEnabled(17));
  EXPECT_FALSE(w.SSTab1->TabEnabled(13));
  EXPECT_EQ(w.Chart25->model().seriesCount(), 0);
  EXPECT_EQ(w.Chart26->model().seriesCount(), 0);
  EXPECT_EQ(w.Chart27->model().seriesCount(), 0);
  const ChartModel& likelihood = w.Chart16->model();
  EXPECT_EQ(likelihood.pointCount(), 8);
  EXPECT_TRUE(likelihood.isHidden(0, 3));
  EXPECT_EQ(likelihood.pointLabels().at(3), "CPUE  Biomass  Index ");
  EXPECT_EQ(w.Chart18->model().seriesCount(), 2);
  EXPECT_TRUE(services.boxes().isEmpty());
}

}  // namespace
}  // namespace resultcharts
