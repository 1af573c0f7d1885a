/*
 * Draws three biomass charts from result tables: totals by year with standard-deviation bands,
 * biomass at age by year or by age, and the unfished quantities. Each drawing runs inside
 * drawTrapped, so a run-time error ends it with the chart holding what it got so far. Option
 * buttons pick the view, and the two lists pick the year or age. The bands come from level boxes
 * 0. FillBiomassAtAgeCombos has to fill both lists before PlotBiomassAtAge can draw anything,
 * because that function returns while either list has no entry chosen.
 */
#include "desktop/resultcharts/biomass_charts.h"

#include <array>

#include "desktop/app/app.h"
#include "desktop/resultcharts/band_rows.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "platform/chart/chart_view.h"

namespace resultcharts {

namespace {

using results::OutputDataGrid;

// Indexed by k / 2 of Option7. For example, k = 4 or 5 picks SpawningBiomassAtAge.
constexpr std::array<OutputDataGrid, 4> BiomassAtAgeTables = {
    OutputDataGrid::CatchBiomassAtAge, OutputDataGrid::PopulationBiomassAtAge, OutputDataGrid::SpawningBiomassAtAge,
    OutputDataGrid::ExploitableBiomassAtAge};
constexpr std::array<OutputDataGrid, 3> UnfishedTables = {
    OutputDataGrid::UnfishedSpawningWeight, OutputDataGrid::UnfishedSpawnings, OutputDataGrid::FractionOfUnfished};

// Shared by both biomass charts. The at-age chart indexes it by k / 2, which lines it up with
// BiomassAtAgeTables. The totals chart indexes it by j + 1, so it never shows "Catch Biomass".
const std::array<QString, 4> BiomassNames = {QStringLiteral("Catch Biomass"), QStringLiteral("Population Biomass"),
                                             QStringLiteral("Spawning Biomass"),
                                             QStringLiteral("Exploitable Biomass")};

// One series of n points, X from `x(p)`, Y the values, nothing hidden.
template <typename X, typename Y>
void drawOneSeries(ChartModel& chart, int n, X x, Y y) {
  // Opens one series of n points. Every point must be written before closeXAndValues.
  openXAndValues(chart, 1, n);
  for (int p = 0; p < n; ++p) {
    chart.ChartSetXValue(0, p, x(p));
    chart.ChartSetYValue(0, p, y(p));
  }
  closeXAndValues(chart);
}

// An axis from low to high as taken, not widened: these charts show the
// table's own extent.
void setPlainAxis(ChartModel& chart, const ValueRange& range) {
  chart.ChartSetAxisMin(Axis::Value, range.low());
  chart.ChartSetAxisMax(Axis::Value, range.high());
}

}  // namespace

void PlotBiomassTotals(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& w = app.get<FrmOutput>();
    const platform::FlexGrid& table = app.get<results::FrmOutputData>().MSFlexGrid(OutputDataGrid::BiomassTotals);
    ChartModel& chart = w.Chart6->model();
    chart.ChartClearData(ClearAllData);
    const Bands bands(w.txtSTDplus(0), w.txtSTDminus(0));
    // With no button selected, j falls back to 0.
    const int j = selectedOption(w.Option6).value_or(0);
    // Option j pairs name j + 1 with the value 2 * j + 1 passed to drawBandRows. For example, j =
    // 1 gives "Spawning Biomass" and 3, the column that PlotFVersusSsb also reads as spawning
    // biomass.
    const QString name = BiomassNames[static_cast<std::size_t>(j + 1)];
    drawBandRows(chart, bands, table, {s.CaseNumYears, s.CaseFirstYear, 2 * j + 1}, name);
    setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
    setTitle(chart, name + QStringLiteral(" (mt)"));
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartFinishDrawing(true);
    // Reset only after a successful drawing. If the trap fires, PlotSelection keeps its old value.
    s.PlotSelection = 0;
  });
}

void FillBiomassAtAgeCombos(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& w = app.get<FrmOutput>();
  // The year list runs from CaseFirstYear to CaseFirstYear + CaseNumYears - 1. For example, a
  // first year of 2000 and 5 years give 2000..2004.
  fillYearList(w.Combo7(0), s.CaseFirstYear, s.CaseFirstYear + s.CaseNumYears - 1);
  fillAgeList(w.Combo7(1), s.CaseNumAges);
  clearPlotChoices(s);
  s.PlotSelection = 0;
  w.Combo7(0).setListIndex(0);  // the age list has no entry yet: nothing drawn
  w.Combo7(1).setListIndex(0);  // draws the first year or age
}

void PlotBiomassAtAge(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmOutput& w = app.get<FrmOutput>();
  // A list with nothing chosen reads -1. Checking this before the trap means a half-filled pair of
  // lists draws nothing and shows no error.
  if (w.Combo7(0).ListIndex() < 0 || w.Combo7(1).ListIndex() < 0) return;
  drawTrapped(app, [&] {
    ChartModel& chart = w.Chart7->model();
    chart.ChartClearData(ClearAllData);
    // Even k draws biomass across ages for one year, and odd k draws it across years for one age.
    const int k = selectedOption(w.Option7).value_or(0);
    const platform::FlexGrid& table =
        app.get<results::FrmOutputData>().MSFlexGrid(BiomassAtAgeTables[static_cast<std::size_t>(k / 2)]);
    const QString name = BiomassNames[static_cast<std::size_t>(k / 2)];
    ValueRange range;
    // The range covers every data cell, skipping header row 0 and column 0. That keeps the value
    // axis the same for every year or age chosen.
    range.takeCells(table, 1, table.Rows() - 1, 1, table.Cols() - 1);
    if (k % 2 == 0) {
      // List index i is table row i + 1. Rows are years and columns are ages.
      const int y = w.Combo7(0).ListIndex() + 1;
      drawOneSeries(
          chart, s.CaseNumAges, [](int p) { return p + 1; }, [&](int p) { return cellValue(table, y, p + 1); });
      // For example, a first year of 2000 and list index 2 give y = 3 and the title "... for Year
      // 2002".
      setTitle(chart, name + QStringLiteral(" for Year ") + QString::number(s.CaseFirstYear + y - 1));
      setCategoryAxis(chart, 1, s.CaseNumAges, QStringLiteral("Age"));
    } else {
      // List index i is age i + 1, matching fillAgeList's "Age 1" at index 0.
      const int a = w.Combo7(1).ListIndex() + 1;
      drawOneSeries(
          chart, s.CaseNumYears, [&](int p) { return s.CaseFirstYear + p; },
          [&](int p) { return cellValue(table, p + 1, a); });
      setTitle(chart, name + QStringLiteral(" for Age ") + QString::number(a));
      setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    }
    setPlainAxis(chart, range);
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
    chart.ChartSetAxisLabelFormat(Axis::Category, LabelFormat::General);
    chart.ChartSetAxisTitle(Axis::Value, QStringLiteral("Biomass (mt)"));
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartSetLegendVisible(false);
    chart.ChartFinishDrawing(true);
  });
}

void PlotUnfishedBiomass(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmOutput& w = app.get<FrmOutput>();
    ChartModel& chart = w.Chart8->model();
    chart.ChartClearData(ClearAllData);
    // Views 0 and 1 are by age, and view 2 is by year.
    const int view = selectedOption(w.Option8).value_or(0);
    const platform::FlexGrid& table =
        app.get<results::FrmOutputData>().MSFlexGrid(UnfishedTables[static_cast<std::size_t>(view)]);
    const bool byYear = view == 2;
    const int n = byYear ? s.CaseNumYears : s.CaseNumAges;
    // Points are opened for n, but the loop writes one point per table row.
    const int rows = table.Rows() - 1;  // the table holds n rows; more raise "Subscript out of range"
    ValueRange range;
    // Only column 1 holds values, so only column 1 sets the range.
    range.takeCells(table, 1, rows, 1, 1);
    openXAndValues(chart, 1, n);
    for (int r = 1; r <= rows; ++r) {
      // By year, row r sits at CaseFirstYear + r - 1. By age, it sits at age r.
      chart.ChartSetXValue(0, r - 1, byYear ? s.CaseFirstYear + r - 1 : r);
      chart.ChartSetYValue(0, r - 1, cellValue(table, r, 1));
    }
    closeXAndValues(chart);
    setPlainAxis(chart, range);
    if (byYear) {
      setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    } else {
      // View 0 labels its axis "Ages", and view 1 labels it "Age".
      setCategoryAxis(chart, 1, s.CaseNumAges, view == 0 ? QStringLiteral("Ages") : QStringLiteral("Age"));
    }
    chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::FourDecimals);
    chart.ChartSetAxisLabelFormat(Axis::Category, LabelFormat::General);
    // The title is the caption of the chosen option button itself.
    setTitle(chart, w.Option8(view).Caption());
    chart.ChartSetChartType(ChartType::Line);
    chart.ChartSetXAxisMode(XAxisMode::Values);
    chart.ChartSetLegendVisible(false);
    chart.ChartFinishDrawing(true);
  });
}

}  // namespace resultcharts
