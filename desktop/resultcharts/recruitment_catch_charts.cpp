/*
 * Draws three charts by year on the result window from the output data tables: recruitment, catch
 * biomass and surplus production. Each Plot function reads the view to draw from the shared
 * PlotSelection in the case state and empties its chart. It then fills x and y values row by row,
 * with table rows counted from 1 and chart points from 0, and sets the axes and title. It sets
 * PlotSelection back to 0 once drawn. The two Reset functions prepare a chart for its first view
 * and draw it through resetToFirstView. Every drawing runs inside drawTrapped.
 */
#include "desktop/resultcharts/recruitment_catch_charts.h"

#include "desktop/app/app.h"
#include "desktop/resultcharts/band_rows.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "platform/chart/chart_view.h"

namespace resultcharts {

namespace {

using results::OutputDataGrid;

// The report's mark of a year without an observed catch biomass.
constexpr double NoCatchObservation = -99999;

// The reset of the recruitment and catch-biomass charts: the chart emptied,
// the first view chosen (its handler draws it when that changes the
// choice) and drawn.
void resetToFirstView(shell::App& app, ChartModel& chart, platform::ControlArray<platform::OptionButton>& views,
                      void (*draw)(shell::App&)) {
  clearPlotChoices(app.state);
  clearChart(chart);
  views(0).setValue(true);
  // The Plot functions end by setting PlotSelection to 0. If choosing the option has already drawn
  // through its handler, the value must be set again here so that the call below draws view 1.
  app.state.PlotSelection = 1;
  draw(app);
}

// A cell of -99999 becomes the chart's hidden value and leaves a gap at that year. Every other
// value is drawn as it is.
double catchPoint(double value) { return value == NoCatchObservation ? ChartModel::ChartHiddenValue() : value; }

}  // namespace

void ResetRecruitmentPlot(shell::App& app) {
  FrmOutput& w = app.get<FrmOutput>();
  resetToFirstView(app, w.Chart9->model(), w.Option9, PlotRecruitment);
}

void PlotRecruitment(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& w = app.get<FrmOutput>();
    const platform::FlexGrid& table = app.get<results::FrmOutputData>().MSFlexGrid(OutputDataGrid::Recruitment);
    ChartModel& chart = w.Chart9->model();
    chart.ChartClearData(ClearAllData);
    // Recruitment rows start at the first recruitment-deviation year. With that year 1990 and a
    // last year of 2000, n is 11 and the x values run from 1990 to 2000.
    const int first = s.CaseFirstRecDevYear;
    const int n = s.CaseLastYear - first + 1;
    // Any value other than 1, 0 included, draws the residual view.
    if (s.PlotSelection == 1) {
      const Bands bands(w.txtSTDplus(3), w.txtSTDminus(3));
      drawBandRows(chart, bands, table, {n, first, 1, true}, QStringLiteral("Recruitment"));
      setTitle(chart, QStringLiteral("Recruitment (thousands of age-1 recruits)"));
      chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
      // No chart type: the series kinds decide how the series look.
      for (int series = 0; series < bands.seriesCount(); ++series) chart.ChartSetSeriesKind(series, SeriesKind::Line);
    } else {
      ValueRange range;
      openXAndValues(chart, 1, n);
      for (int r = 1; r <= n; ++r) {
        // Column 3 holds the standardized log-scale residuals. The range collects them to set the
        // value axis after the loop.
        const double v = cellValue(table, r, 3);
        range.take(v);
        chart.ChartSetXValue(0, r - 1, first + r - 1);
        chart.ChartSetYValue(0, r - 1, v);
      }
      closeXAndValues(chart);
      chart.ChartSetLegendVisible(false);
      setTitle(chart, QStringLiteral("Standardized Log-Scale Residuals for Recruitment"));
      chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::TwoDecimals);
      chart.ChartSetChartType(ChartType::Bar);
      range.setAxis(chart);
    }
    setCategoryAxis(chart, first, s.CaseLastYear, QStringLiteral("Year"));
    chart.ChartFinishDrawing(true);
    s.PlotSelection = 0;
  });
}

void ResetCatchBiomassPlot(shell::App& app) {
  FrmOutput& w = app.get<FrmOutput>();
  resetToFirstView(app, w.Chart10->model(), w.Option10, PlotCatchBiomassFit);
}

void PlotCatchBiomassFit(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& w = app.get<FrmOutput>();
    const platform::FlexGrid& table = app.get<results::FrmOutputData>().MSFlexGrid(OutputDataGrid::CatchBiomass);
    ChartModel& chart = w.Chart10->model();
    chart.ChartClearData(ClearAllData);
    // View 1 draws columns 1 and 2 as two series. Another view draws column view+1, so view 2
    // takes column 3 and view 3 takes column 4.
    const int view = s.PlotSelection;
    const int n = s.CaseNumYears;
    ValueRange range;
    if (view == 1) {
      openXAndValues(chart, 2, OpenPointCount);
      for (int series : {0, 1}) {
        for (int r = 1; r <= n; ++r) {
          const double v = cellValue(table, r, series + 1);
          // The range takes the raw cell, -99999 included, before catchPoint hides a missing
          // observation.
          range.raiseTo(v);
          chart.ChartSetXValue(series, r - 1, s.CaseFirstYear + r - 1);
          chart.ChartSetYValue(series, r - 1, catchPoint(v));
        }
      }
      setFitSeries(chart);
      closeXAndValues(chart);
      range.setFitAxis(chart);
      setTitle(chart, QStringLiteral("Catch Biomass (mt)"));
      chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
    } else {
      const int column = view + 1;
      openXAndValues(chart, 1, OpenPointCount);
      for (int r = 1; r <= n; ++r) {
        const double v = cellValue(table, r, column);
        range.take(v);  // the mark of a missing observation too
        chart.ChartSetXValue(0, r - 1, s.CaseFirstYear + r - 1);
        chart.ChartSetYValue(0, r - 1, catchPoint(v));
      }
      closeXAndValues(chart);
      range.setAxis(chart);
      setTitle(chart, view == 2 ? QStringLiteral("Residuals for Catch Biomass")
                                : QStringLiteral("Standardized Log-Scale Residuals for Catch Biomass"));
      chart.ChartSetAxisLabelFormat(Axis::Value, view == 2 ? LabelFormat::General : LabelFormat::TwoDecimals);
      chart.ChartSetChartType(ChartType::Bar);
      chart.ChartSetLegendVisible(false);
    }
    setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    chart.ChartFinishDrawing(true);
    s.PlotSelection = 0;
  });
}

void PlotSurplusProduction(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& w = app.get<FrmOutput>();
    const platform::FlexGrid& table = app.get<results::FrmOutputData>().MSFlexGrid(OutputDataGrid::SurplusProduction);
    ChartModel& chart = w.Chart11->model();
    chart.ChartClearData(ClearAllData);
    const Bands bands(w.txtSTDplus(4), w.txtSTDminus(4));
    // This draws one row fewer than the case's years, starting from the first year. With 21 years
    // from 1980 that is 20 rows, and the axis below ends at 1999, leaving out the last year.
    drawBandRows(chart, bands, table, {s.CaseNumYears - 1, s.CaseFirstYear, 1},
                 QStringLiteral("Annual Surplus Production"));
    setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear - 1, QStringLiteral("Year"));
    setTitle(chart, QStringLiteral("Annual Surplus Production (mt)"));
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartFinishDrawing(true);
    s.PlotSelection = 0;
  });
}

}  // namespace resultcharts
