/*
 * Draws three summary charts from the result data window: F against spawning biomass, the
 * likelihood components as horizontal bars, and fishery age-composition sample sizes. Each reads
 * its numbers from that window's grids or label captions. Each one is wrapped in drawTrapped.
 */
#include "desktop/resultcharts/fit_summary_charts.h"

#include "desktop/app/app.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/report_grids.h"
#include "platform/chart/chart_view.h"
#include "platform/numbers.h"

namespace resultcharts {

namespace {

// The result table's CPUE tab, captioned after the kind of index the report
// holds ("CPUE  Biomass  Index " as designed, when no index was fitted).
constexpr int CpueTableTab = 1;

// Reads the leading number of a summary label's caption.
double captionValue(const platform::Label& label) { return platform::leadingNumber(label.Caption()); }

}  // namespace

void PlotFVersusSsb(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    results::FrmOutputData& data = app.get<results::FrmOutputData>();
    ChartModel& chart = app.get<FrmOutput>().Chart15->model();
    chart.ChartClearData(ClearAllData);
    const platform::FlexGrid& averageF = data.MSFlexGrid(results::OutputDataGrid::AverageF);
    const platform::FlexGrid& biomass = data.MSFlexGrid(results::OutputDataGrid::BiomassTotals);
    ValueRange fRange;
    ValueRange ssbRange;
    for (int i = 1; i <= s.CaseNumYears; ++i) {
      fRange.take(cellValue(averageF, i, 1));
      // Column 3 of the totals table is taken as spawning biomass.
      ssbRange.take(cellValue(biomass, i, 3));
    }
    openXAndValues(chart, 1, s.CaseNumYears);
    for (int i = 1; i <= s.CaseNumYears; ++i) {
      chart.ChartSetYValue(0, i - 1, cellValue(biomass, i, 3));
      chart.ChartSetXValue(0, i - 1, cellValue(averageF, i, 1));
    }
    closeXAndValues(chart);
    // The value axis comes from the shared range rule. The category axis is set by hand below,
    // because it carries F.
    ssbRange.setAxis(chart);
    // F, not years, runs along the bottom, ranged like the value axis.
    chart.ChartSetAxisMax(Axis::Category, widened(fRange.high()));
    chart.ChartSetAxisMin(Axis::Category, widened(fRange.low()));
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
    chart.ChartSetAxisLabelFormat(Axis::Category, LabelFormat::TwoDecimals);
    setTitle(chart, QStringLiteral("F vs. SSB"));
    chart.ChartSetAxisTitle(Axis::Value, QStringLiteral("Spawning Stock Biomass (mt)"));
    chart.ChartSetAxisTitle(Axis::Category, QStringLiteral("Estimated Average Annual Fishing Mortality"));
    chart.ChartSetChartType(ChartType::Markers);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartSetLegendVisible(false);
    chart.ChartFinishDrawing(true);
    s.PlotSelection = 0;
  });
}

void PlotLikelihoodComponents(shell::App& app) {
  drawTrapped(app, [&] {
    const int surveys = app.state.CaseNumSurveys;
    // Six fixed components plus two per survey. For example, 2 surveys give n = 10.
    const int n = 2 * surveys + 6;
    results::FrmOutputData& data = app.get<results::FrmOutputData>();
    ChartModel& chart = app.get<FrmOutput>().Chart16->model();
    chart.ChartClearData(ClearAllData);
    // Only the reader's own mark means no CPUE index was fitted.
    const bool cpueMissing = data.lblSumm(6).Caption() == results::report::Missing;

    // Component j (1..n) stands at point n - j.
    auto put = [&](int j, double value, const QString& label) {
      // For example, with n = 10, component 1 goes to point 9 and component 10 to point 0.
      chart.ChartSetYValue(0, n - j, value);
      chart.ChartSetPointLabel(n - j, label);
    };
    chart.ChartSetChartType(ChartType::HorizontalBars);
    chart.ChartOpenData(ValuesChannel, 1, n);
    put(1, captionValue(data.lblSumm(1)), QStringLiteral("Recruitment Dev."));
    put(2, captionValue(data.lblSumm(2)), QStringLiteral("Fishery Age Comp."));
    put(3, captionValue(data.lblSumm(3)), QStringLiteral("Fishery Selectivity"));
    put(4, captionValue(data.lblSumm(4)), QStringLiteral("Catch Biomass"));
    // Component 5 reads lblSumm(6), and component 6 reads lblSumm(5).
    put(5, cpueMissing ? ChartModel::ChartHiddenValue() : captionValue(data.lblSumm(6)),
        data.SSTab1->TabCaption(CpueTableTab));
    put(6, captionValue(data.lblSumm(5)), QStringLiteral("Fishing Mortality Dev."));
    // Drops the first six characters of the caption and keeps the rest as the survey index name.
    const QString indexName = data.Label8(12).Caption().mid(6);
    for (int k = 1; k <= surveys; ++k) {
      const QString number = QString::number(k);
      // Survey k's age composition is component 6 + k, and its index is 6 + surveys + k. Both are
      // row k, column 1 of their grid.
      put(6 + k, cellValue(*data.MSFlexGrid1, k, 1), QStringLiteral("Survey") + number + QStringLiteral(" Age Comp."));
      put(6 + surveys + k, cellValue(*data.MSFlexGrid2, k, 1), QStringLiteral("Surv.") + number + ' ' + indexName);
    }
    chart.ChartCloseData(ValuesChannel);
    chart.ChartSetXAxisMode(XAxisMode::Categories);
    setTitle(chart, QStringLiteral("Likelihood Components"));
    chart.ChartFinishDrawing(true);
  });
}

void PlotFisherySampleSize(shell::App& app) {
  drawTrapped(app, [&] {
    ChartModel& chart = app.get<FrmOutput>().Chart17->model();
    chart.ChartClearData(ClearAllData);
    const platform::FlexGrid& table =
        app.get<results::FrmOutputData>().MSFlexGrid(results::OutputDataGrid::FisherySampleSizes);
    // One point per data row, excluding header row 0.
    const int n = table.Rows() - 1;
    // Column 0 holds each row's year as text.
    auto year = [&](int row) { return platform::wholeNumber(table.TextMatrix(row, 0)); };
    ValueRange range;
    // The range covers both columns: input in column 1 and estimated in column 2.
    range.takeCells(table, 1, n, 1, 2);
    openXAndValues(chart, 2, n);
    for (int series : {0, 1}) {
      for (int i = 1; i <= n; ++i) {
        chart.ChartSetXValue(series, i - 1, year(i));
        chart.ChartSetYValue(series, i - 1, cellValue(table, i, 1 + series));
      }
      chart.ChartSetSeriesLegend(series, series == 0 ? QStringLiteral("Input") : QStringLiteral("Estimated"));
    }
    closeXAndValues(chart);
    range.setAxis(chart);
    // The years the table lists, not the case's: an empty table fails here.
    finishSampleSizeChart(chart, year(1), year(n), QStringLiteral("Fishery Age Composition Sample Size"));
    // Reached only if the drawing finished. A failure in year(n) leaves PlotSelection unchanged.
    app.state.PlotSelection = 0;
  });
}

}  // namespace resultcharts
