/*
 * Draws the average fishing mortality chart and the fishery and survey selectivity charts from
 * FrmOutputData's result tables into FrmOutput's charts. The Reset and Fill functions refill lists
 * and choices, clear the chart, and then either call the matching Plot function or leave the
 * drawing to a list's handler. Each Plot function runs inside drawTrapped, clears its chart and
 * reads its view from option buttons, list positions or app.state.PlotSelection. PlotSelection
 * goes back to 0 only after a drawing completes, so a trapped error leaves it as it was. Both
 * selectivity charts go through drawSelectivity, which is given a lambda that maps an age to its
 * table cell.
 */
#include "desktop/resultcharts/selectivity_charts.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/resultcharts/band_rows.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "platform/chart/chart_view.h"

namespace resultcharts {

namespace {

using results::OutputDataGrid;

// A selectivity curve over the ages: one series, the axis's upper end only
// (the curves are scaled to at most 1), bars by category.
template <typename Value>
void drawSelectivity(ChartModel& chart, int ages, const QString& title, Value value) {
  ValueRange range;
  openXAndValues(chart, 1, ages);
  for (int a = 1; a <= ages; ++a) {
    const double v = value(a);
    // Only the axis top is wanted: setAxisTop sets the maximum to 1.05 times the largest value and
    // leaves the minimum unset, so a curve peaking at 1 gets a top of 1.05.
    range.raiseTo(v);
    // Point indices start at 0 and ages start at 1, so age a is point a - 1 and its X is a.
    chart.ChartSetXValue(0, a - 1, a);
    chart.ChartSetYValue(0, a - 1, v);
  }
  closeXAndValues(chart);
  range.setAxisTop(chart);
  setCategoryAxis(chart, 1, ages, QStringLiteral("Age"));
  setTitle(chart, title);
  chart.ChartSetXAxisMode(XAxisMode::Categories);
  chart.ChartSetChartType(ChartType::Bar);
  chart.ChartSetLegendVisible(false);
  chart.ChartFinishDrawing(true);
}

}  // namespace

void ResetAverageFPlot(shell::App& app) {
  FrmOutput& w = app.get<FrmOutput>();
  clearPlotChoices(app.state);
  w.Chart12->model().ChartClearData(ClearAllData);
  // PlotAverageF takes its view from Option12 rather than from PlotSelection, so this button
  // decides what is drawn.
  w.Option12(0).setValue(true);
  app.state.PlotSelection = 1;
  PlotAverageF(app);
}

void PlotAverageF(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& w = app.get<FrmOutput>();
    const platform::FlexGrid& table = app.get<results::FrmOutputData>().MSFlexGrid(OutputDataGrid::AverageF);
    ChartModel& chart = w.Chart12->model();
    chart.ChartClearData(ClearAllData);
    // 1 is the estimate with bands and 2 is the residuals; every other branch below depends on
    // this value.
    s.PlotSelection = w.Option12(0).Value() ? 1 : 2;
    const int n = s.CaseNumYears;
    if (s.PlotSelection == 1) {
      const Bands bands(w.txtSTDplus(5), w.txtSTDminus(5));
      drawBandRows(chart, bands, table, {n, s.CaseFirstYear, 1}, QStringLiteral("Full F"));
      setTitle(chart, QStringLiteral("Estimated Average Annual Fishing Mortality"));
      chart.ChartSetXAxisMode(XAxisMode::Values);
      // No chart type: the series kinds decide how the series look.
      for (int series = 0; series < bands.seriesCount(); ++series) chart.ChartSetSeriesKind(series, SeriesKind::Line);
    } else {
      ValueRange range;
      openXAndValues(chart, 1, n);
      for (int i = 1; i <= n; ++i) {
        // Column 3 holds the residual, and row i is year CaseFirstYear + i - 1. With a first year
        // of 1990, row 3 is 1992.
        const double r = cellValue(table, i, 3);
        // take keeps negatives, so setAxis spans 1.05 times both ends with zero inside: residuals
        // from -2 to 3 give an axis of -2.1 to 3.15.
        range.take(r);
        chart.ChartSetXValue(0, i - 1, s.CaseFirstYear + i - 1);
        chart.ChartSetYValue(0, i - 1, r);
      }
      closeXAndValues(chart);
      setTitle(chart, QStringLiteral("Standardized Log-Scale Residuals for Fishing Mortality"));
      chart.ChartSetChartType(ChartType::Bar);
      chart.ChartSetLegendVisible(false);
      range.setAxis(chart);
    }
    setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    chart.ChartFinishDrawing(true);
    // This is reached only when the drawing completes; after a trapped error PlotSelection keeps
    // its value.
    s.PlotSelection = 0;
  });
}

void FillFisherySelectivityResultCombo(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& w = app.get<FrmOutput>();
  const platform::FlexGrid& periods = app.get<results::FrmOutputData>().MSFlexGrid(OutputDataGrid::FisherySelectivity);
  platform::ComboBox& periodList = w.cboPlot13(0);
  periodList.Clear();
  // Row 0 of columns 1 through CaseNumSelPeriods holds the period captions that fill the list.
  for (int p = 1; p <= s.CaseNumSelPeriods; ++p) periodList.AddItem(periods.TextMatrix(0, p));
  fillYearList(w.cboPlot13(1), s.CaseFirstYear, s.CaseLastYear);
  clearPlotChoices(s);
  s.PlotSelection = 0;
  w.Chart13->model().ChartClearData(ClearAllData);
  // The lists are set last, after the chart is cleared and PlotSelection is zeroed, because their
  // handlers draw.
  periodList.setListIndex(0);
  w.cboPlot13(1).setListIndex(0);
}

void PlotFisherySelectivity(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& w = app.get<FrmOutput>();
    results::FrmOutputData& data = app.get<results::FrmOutputData>();
    ChartModel& chart = w.Chart13->model();
    chart.ChartClearData(ClearAllData);
    if (w.Option13(0).Value()) {
      const platform::FlexGrid& table = data.MSFlexGrid(OutputDataGrid::FisherySelectivity);
      const int p = w.cboPlot13(0).ListIndex() + 1;
      drawSelectivity(chart, s.CaseNumAges, QStringLiteral("Fishery Selectivity for ") + w.cboPlot13(0).List(w.cboPlot13(0).ListIndex()),
                      [&](int a) { return cellValue(table, a, p); });
    } else {
      const platform::FlexGrid& table = data.MSFlexGrid(OutputDataGrid::FisherySelectivityByYear);
      const int r = w.cboPlot13(1).ListIndex() + 1;
      drawSelectivity(chart, s.CaseNumAges, QStringLiteral("Fishery Selectivity for Year ") + w.cboPlot13(1).List(w.cboPlot13(1).ListIndex()),
                      [&](int a) { return cellValue(table, r, a); });
    }
    s.PlotSelection = 0;
  });
}

void ResetSurveySelectivityPlot(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& w = app.get<FrmOutput>();
  fillSurveyList(*w.cboPlot14, s);
  clearPlotChoices(s);
  clearChart(w.Chart14->model());
  w.cboPlot14->setListIndex(0);  // its handler draws survey 1
  // PlotSurveySelectivity reads the survey number from PlotSelection, so 1 is set again after the
  // list handler has run.
  s.PlotSelection = 1;
  PlotSurveySelectivity(app);
}

void PlotSurveySelectivity(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& w = app.get<FrmOutput>();
    const platform::FlexGrid& table = app.get<results::FrmOutputData>().MSFlexGrid(OutputDataGrid::SurveySelectivity);
    ChartModel& chart = w.Chart14->model();
    chart.ChartClearData(ClearAllData);
    // The survey number k is both the table column, with ages as rows, and the number whose label
    // names the chart.
    const int k = s.PlotSelection;
    drawSelectivity(chart, s.CaseNumAges, QStringLiteral("Selectivity for ") + inputeditor::SurveyLabel(s, k),
                    [&](int a) { return cellValue(table, a, k); });
    s.PlotSelection = 0;
  });
}

}  // namespace resultcharts
