/*
 * Draws the charts that carry standard-deviation bands: numbers at age at the end of the series,
 * and the F and spawning biomass ratios to targets and limits. PlotEndYearNumbers reads one row of
 * the numbers-at-age table and takes the standard deviations from the row two below it. Both ratio
 * charts share plotRatios, which is driven by a RatioChart whose member pointers and two-element
 * arrays select the chart, the option buttons, the tab, the level boxes, the table and the texts.
 * Each drawing first passes every point through bands.take to size the axis, then opens the series
 * and sets the points, legends, axes and type inside drawTrapped.
 */
#include "desktop/resultcharts/status_charts.h"

#include "desktop/app/app.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "platform/chart/chart_view.h"

namespace resultcharts {

void PlotEndYearNumbers(shell::App& app) {
  drawTrapped(app, [&] {
    const shell::CaseState& s = app.state;
    FrmOutput& window = app.get<FrmOutput>();
    ChartModel& chart = window.Chart23->model();
    chart.ChartClearData(ClearAllData);
    const Bands bands(window.txtSTDplus(8), window.txtSTDminus(8));
    const bool lastYear = window.Option23(0).Value();
    // With CaseNumYears of 20, the estimates are in row 20 or 21 and their deviations in row 22 or
    // 23.
    const int row = lastYear ? s.CaseNumYears : s.CaseNumYears + 1;
    const platform::FlexGrid& table =
        app.get<results::FrmOutputData>().MSFlexGrid(results::OutputDataGrid::NumbersAtAge);
    ValueRange range;
    // The range pass runs before the series are opened so that the axis covers the bands too. An
    // estimate of 10 with deviation 4 and levels 2 and 2 spans 2 to 18, which gives an axis of 0
    // to 18.9.
    for (int a = 1; a <= s.CaseNumAges; ++a) bands.take(range, cellValue(table, row, a), cellValue(table, row + 2, a));
    // From 1 to 3 series, depending on which level boxes hold a non-zero level; the estimate
    // series comes last.
    openXAndValues(chart, bands.seriesCount(), s.CaseNumAges);
    for (int a = 1; a <= s.CaseNumAges; ++a) {
      bands.setPoint(chart, a - 1, a, cellValue(table, row, a), cellValue(table, row + 2, a));
    }
    bands.setLegends(chart, lastYear ? QStringLiteral("End N") : QStringLiteral("End+1 N"));
    closeXAndValues(chart);
    range.setAxis(chart);
    setCategoryAxis(chart, 1, s.CaseNumAges, QStringLiteral("Age"));
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
    setTitle(chart, lastYear ? QStringLiteral("Numbers at Age (Thousands) in Last Year")
                             : QStringLiteral("Numbers at Age (Thousands) in Last Year Plus One"));
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartFinishDrawing(true);
  });
}

namespace {

// What tells the two ratio charts apart; index 0 of each pair belongs to
// option (0), the ratio to the target, index 1 to the limit.
struct RatioChart {
  // Member pointers are applied to the FrmOutput instance at drawing time, so one descriptor type
  // serves both charts.
  ChartView* FrmOutput::* chart;
  platform::ControlArray<platform::OptionButton> FrmOutput::* options;
  int tab;     // the tab of frmOutput.SSTab1 that holds the chart
  int levels;  // the level boxes
  // Indexed by PlotSelection - 1, like the legends and titles.
  results::OutputDataGrid tables[2];
  QString legends[2];
  QString titles[2];
};

void plotRatios(shell::App& app, const RatioChart& member) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& window = app.get<FrmOutput>();
    ChartModel& chart = (window.*member.chart)->model();
    clearChart(chart);
    s.PlotSelection = (window.*member.options)(0).Value() ? 1 : 2;
    // Option (0) gives view 0, the ratio to the target; any other choice gives 1, the limit.
    const int view = s.PlotSelection - 1;
    const platform::FlexGrid& table = app.get<results::FrmOutputData>().MSFlexGrid(member.tables[view]);
    bool anyValue = false;
    // The scan stops at the first row whose column-1 cell is not missing; a table with only its
    // header row leaves anyValue false.
    for (int i = 1; i < table.Rows() && !anyValue; ++i) anyValue = !isMissing(table, i, 1);
    // No status criteria of this kind were estimated: nothing to open.
    window.SSTab1->setTabEnabled(member.tab, anyValue);
    // The early return skips the reset below, so PlotSelection stays at 1 or 2 and the cleared
    // chart stays empty.
    if (!anyValue) return;

    const Bands bands(window.txtSTDplus(member.levels), window.txtSTDminus(member.levels));
    ValueRange range;
    // Column 1 holds the ratio and column 2 its standard deviation, one row per year.
    for (int i = 1; i <= s.CaseNumYears; ++i) bands.take(range, cellValue(table, i, 1), cellValue(table, i, 2));
    openXAndValues(chart, bands.seriesCount(), s.CaseNumYears);
    for (int i = 1; i <= s.CaseNumYears; ++i) {
      bands.setPoint(chart, i - 1, s.CaseFirstYear + i - 1, cellValue(table, i, 1), cellValue(table, i, 2));
    }
    bands.setLegends(chart, member.legends[view]);
    closeXAndValues(chart);
    range.setAxis(chart);
    setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    setTitle(chart, member.titles[view]);
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartFinishDrawing(true);
    s.PlotSelection = 0;
  });
}

}  // namespace

void PlotFRatios(shell::App& app) {
  // The pairs are listed target first, then limit, to match views 0 and 1.
  plotRatios(app, {&FrmOutput::Chart25,
                   &FrmOutput::Option25,
                   17,
                   6,
                   {results::OutputDataGrid::FToTarget, results::OutputDataGrid::FToLimit},
                   {QStringLiteral("Ratio Annual F/Target F"), QStringLiteral("Ratio Annual F/Limit F")},
                   {QStringLiteral("Ratio of Annual Fishing Mortality to Target F"),
                    QStringLiteral("Ratio of Annual Fishing Mortality to Limit F")}});
}

void PlotSpawningBiomassRatios(shell::App& app) {
  plotRatios(app, {&FrmOutput::Chart26,
                   &FrmOutput::Option26,
                   13,
                   7,
                   {results::OutputDataGrid::SpawningBiomassToTarget, results::OutputDataGrid::SpawningBiomassToLimit},
                   {QStringLiteral("Ratio Annual SB/Target SB"), QStringLiteral("Ratio Annual SB/Limit SB")},
                   {QStringLiteral("Ratio of Annual Spawning Biomass to Target Biomass"),
                    QStringLiteral("Ratio of Annual Spawning Biomass to Limit Biomass")}});
}

}  // namespace resultcharts
