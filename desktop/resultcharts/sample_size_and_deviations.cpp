/*
 * Draws the survey sample-size chart on the result window and the recruitment and
 * fishing-mortality deviation charts on frmSTD. The sample-size chart takes its survey number from
 * PlotSelection. Its reset refills the survey list, chooses the first survey with the list's
 * signals blocked and sets PlotSelection to 1, and drawing sets it back to 0. The two deviation
 * charts share plotDeviations, told apart by a DeviationChart.
 */
#include "desktop/resultcharts/sample_size_and_deviations.h"

#include <QSignalBlocker>

#include "desktop/app/app.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "platform/chart/chart_view.h"
#include "platform/runtime_error.h"

namespace resultcharts {

void ResetSurveySampleSizePlot(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& window = app.get<FrmOutput>();
  fillSurveyList(*window.cboPlot18, s);
  clearPlotChoices(s);
  clearChart(window.Chart18->model());
  {
    // Survey 1 is drawn once, below: a survey without values shows one box.
    const QSignalBlocker quiet(window.cboPlot18);
    window.cboPlot18->setListIndex(0);
  }
  s.PlotSelection = 1;
  PlotSurveySampleSize(app);
}

void PlotSurveySampleSize(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    ChartModel& chart = app.get<FrmOutput>().Chart18->model();
    chart.ChartClearData(ClearAllData);
    const platform::FlexGrid& table =
        app.get<results::FrmOutputData>().MSFlexGrid(results::OutputDataGrid::SurveySampleSizes);
    const int survey = s.PlotSelection;
    // Each survey takes two columns after the year in column 0: survey 2 reads input sizes from
    // column 3 and estimated sizes from column 4.
    const int input = 2 * survey - 1;
    const int estimated = 2 * survey;

    // Leading and trailing years without an input size are dropped. With 10 years and input
    // missing in rows 1, 2 and 10, first is 3, last is 9 and n is 7.
    int first = 1;
    while (first <= s.CaseNumYears && isMissing(table, first, input)) ++first;
    // A survey without any input sample size has no years to draw.
    if (first > s.CaseNumYears) platform::raiseError(platform::err::SubscriptOutOfRange);
    int last = s.CaseNumYears;
    while (isMissing(table, last, input)) --last;
    // The x values run by one from the year in column 0 of the first kept row. Rows with a missing
    // input inside the span still take a point.
    const double firstYear = cellValue(table, first, 0);
    const double lastYear = cellValue(table, last, 0);
    const int n = last - first + 1;

    ValueRange range;
    for (int i = first; i <= last; ++i) {
      // Only rows with an input size count toward the value axis, and both their input and
      // estimated cells count.
      if (!isMissing(table, i, input)) range.takeCells(table, i, i, input, estimated);
    }
    openXAndValues(chart, 2, n);
    for (int series : {0, 1}) {
      for (int j = 1; j <= n; ++j) {
        chart.ChartSetXValue(series, j - 1, firstYear + j - 1);
        chart.ChartSetYValue(series, j - 1, residualPoint(table, first + j - 1, series == 0 ? input : estimated));
      }
      chart.ChartSetSeriesLegend(series, series == 0 ? QStringLiteral("Input") : QStringLiteral("Estimated"));
    }
    closeXAndValues(chart);
    range.setAxis(chart);
    finishSampleSizeChart(chart, firstYear, lastYear,
                          QStringLiteral("Age Composition Sample Size for Survey ") + QString::number(survey));
    s.PlotSelection = 0;
  });
}

namespace {

// What tells the two deviation charts apart.
struct DeviationChart {
  results::StdGrid table;  // the deviations on frmSTD
  int levels;
  // A pointer to a member, so one function can draw either Chart19 or Chart20 on the same frmSTD
  // window.
  ChartView* results::FrmSTD::* chart;
  QString title;  // also the estimate's legend
  QString valueTitle;
};

void plotDeviations(shell::App& app, const DeviationChart& member, int points, int firstYear) {
  drawTrapped(app, [&] {
    const shell::CaseState& s = app.state;
    results::FrmSTD& window = app.get<results::FrmSTD>();
    ChartModel& chart = (window.*member.chart)->model();
    if (!s.StdDevAvailable && !s.ParEstimatesAvailable) {
      clearChart(chart);
      return;
    }
    const Bands bands(window.txtSTDplus(member.levels), window.txtSTDminus(member.levels));
    const platform::FlexGrid& table = window.MSFlexGrid(member.table);
    ValueRange range;
    // The value axis covers every row of the table, not just the points drawn.
    for (int i = 1; i < table.Rows(); ++i) bands.take(range, cellValue(table, i, 1), cellValue(table, i, 2));
    // Not cleared: opening fewer series than the chart holds drops the rest.
    openXAndValues(chart, bands.seriesCount(), points);
    for (int j = 1; j <= points; ++j) {
      bands.setPoint(chart, j - 1, firstYear + j - 1, cellValue(table, j, 1), cellValue(table, j, 2));
    }
    bands.setLegends(chart, member.title);
    closeXAndValues(chart);
    range.setAxis(chart);
    chart.ChartSetAxisTitle(Axis::Value, member.valueTitle);
    setCategoryAxis(chart, firstYear, s.CaseLastYear + 1, QStringLiteral("Year"));
    setTitle(chart, member.title);
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartFinishDrawing(true);
  });
}

}  // namespace

void PlotRecruitmentDeviationsStd(shell::App& app) {
  const shell::CaseState& s = app.state;
  // Points run from the first recruitment-deviation year to the last year, with the bands of level
  // boxes 6: 1990 to 2000 gives 11 points.
  plotDeviations(app,
                 {results::StdGrid::RecruitmentDeviations, 6, &results::FrmSTD::Chart19,
                  QStringLiteral("Recruitment Deviations"), QStringLiteral("log 1000's of fish")},
                 s.CaseLastYear - s.CaseFirstRecDevYear + 1, s.CaseFirstRecDevYear);
}

void PlotFDeviationsStd(shell::App& app) {
  const shell::CaseState& s = app.state;
  // One point a year over all the case's years from the first year, with the bands of level boxes
  // 7.
  plotDeviations(app,
                 {results::StdGrid::FishingMortalityDeviations, 7, &results::FrmSTD::Chart20,
                  QStringLiteral("Fishing Mortality Deviations"), QStringLiteral("log F")},
                 s.CaseNumYears, s.CaseFirstYear);
}

}  // namespace resultcharts
