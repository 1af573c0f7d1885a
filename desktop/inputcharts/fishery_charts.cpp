/*
 * Draws three fishery charts from grids of the input-data window: catch biomass by case year, the
 * proportions at age of one chosen year, and observed CPUE at the years held in the grid's own
 * column 0. Each body runs under drawTrapped, empties its chart and reads its cells once through
 * readCell. It then counts blank or missing cells to show or hide the no-data label, writes the
 * points between openXAndValues and closeXAndValues, and sets axes and title. The age-composition
 * and CPUE paths first condense their year grid on the input-data window when its Condense button
 * is enabled, so list rows and axes follow the condensed grid.
 */
#include "desktop/inputcharts/fishery_charts.h"

#include <vector>

#include "desktop/app/app.h"
#include "desktop/charts/chart_rules.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/input_chart_rules.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/year_grids.h"
#include "platform/chart/chart_view.h"

namespace inputcharts {

namespace {

using platform::Axis;
using platform::ChartModel;
using platform::ChartType;
using charts::ValueRange;
using platform::XAxisMode;

using inputeditor::InputGrid;

// The codes of the two year grids for condensing (and their Condense buttons).
constexpr int CpueYears = 0;
constexpr int FisheryAgeYears = 1;

// An expanded year grid holds a row for every case year: the charts draw it
// condensed, and it stays so on the input-data window.
void condenseWhenExpanded(shell::App& app, int code) {
  // An enabled Condense button is taken as the sign the grid is expanded; the condensing changes
  // the grid on the input-data window itself, not only what the chart shows.
  if (platform::enabled(app.get<inputeditor::FrmInput>().cmdCondenseGrd(code))) inputeditor::CondenseYearGrids(app, code);
}

}  // namespace

void PlotInputCatchBiomass(shell::App& app) {
  drawTrapped(app, [&] {
    const shell::CaseState& s = app.state;
    FrmPlotInput& w = app.get<FrmPlotInput>();
    const cellworks::CellSheet& grid = app.get<inputeditor::FrmInput>().CellSheet(InputGrid::CatchBiomass);
    ChartModel& chart = w.Chart1->model();
    chart.ChartClearData(platform::ClearAllData);
    // Row 0 is the header; rows 1 to n of column 1 are plotted at CaseFirstYear + i - 1, so in a
    // case starting in 1995, row 1 is drawn at 1995 and row 3 at 1997.
    const int n = grid.Rows() - 1;
    std::vector<InputCell> cells;
    ValueRange range;
    int blanks = 0;
    for (int i = 1; i <= n; ++i) {
      cells.push_back(readCell(grid.TextMatrix(i, 1)));
      // take lowers as well as raises, so a negative catch extends the axis below 0.
      range.take(cells.back().value);
      blanks += cells.back().blank;
    }
    showNoData(*w.lblNoData1, blanks == n);
    chart.ChartSetChartType(ChartType::Line);
    platform::openXAndValues(chart, 1, n);
    for (int i = 1; i <= n; ++i) {
      const InputCell& cell = cells[static_cast<std::size_t>(i - 1)];
      setPoint(chart, i - 1, s.CaseFirstYear + i - 1, cell.value, cell.blank);
    }
    platform::closeXAndValues(chart);
    range.setAxis(chart);
    chart.ChartSetAxisLabelFormat(Axis::Value, platform::LabelFormat::General);
    charts::setTitle(chart, QStringLiteral("Input Data: Catch Biomass"));
    chart.ChartSetAxisTitle(Axis::Value, QStringLiteral("Catch Biomass (metric tons)"));
    charts::setCategoryAxis(chart, s.CaseFirstYear, s.CaseLastYear, QStringLiteral("Year"));
    finishOneSeries(chart, XAxisMode::Values, ChartType::Line);
  });
}

void FillFisheryAgeYearCombo(shell::App& app) {
  shell::CaseState& s = app.state;
  // The grid is condensed before the list is filled, so the listed rows are the rows
  // PlotInputFisheryAgeComp later reads by PlotSelection.
  condenseWhenExpanded(app, FisheryAgeYears);
  FrmPlotInput& w = app.get<FrmPlotInput>();
  const cellworks::CellSheet& grid = app.get<inputeditor::FrmInput>().CellSheet(InputGrid::FisheryAgeComposition);
  w.cboPlot2->Clear();
  for (int r = 1; r < grid.Rows(); ++r) w.cboPlot2->AddItem(grid.TextMatrix(r, 0));
  charts::clearPlotChoices(s);
  if (!selectFirstEntry(*w.cboPlot2, w.Chart2->model(), *w.lblFishNoData, s)) return;
  s.PlotSelection = 1;
  PlotInputFisheryAgeComp(app);
}

void PlotInputFisheryAgeComp(shell::App& app) {
  drawTrapped(app, [&] {
    shell::CaseState& s = app.state;
    FrmPlotInput& w = app.get<FrmPlotInput>();
    const cellworks::CellSheet& grid = app.get<inputeditor::FrmInput>().CellSheet(InputGrid::FisheryAgeComposition);
    ChartModel& chart = w.Chart2->model();
    chart.ChartClearData(platform::ClearAllData);
    // The chart is emptied even when no row was handed over, so a selection of 0 leaves it blank.
    if (s.PlotSelection == 0) return;
    const int row = s.PlotSelection;
    // Age a is read from column a + 2, so the first three columns are not ages: a grid of 13
    // columns gives ages 1 to 10.
    const int ages = grid.Cols() - 3;
    std::vector<InputCell> cells;
    int missing = 0;
    for (int a = 1; a <= ages; ++a) {
      cells.push_back(readCell(grid.TextMatrix(row, a + 2)));
      missing += missingOrNegative(cells.back());
    }
    showNoData(*w.lblFishNoData, missing == ages);
    // Every year of the grid: the axis stays when another year is picked.
    ValueRange range;
    // raiseTo alone is used, so low stays 0; setFitAxis starts the axis at 0 and never reads it.
    for (int r = 1; r < grid.Rows(); ++r) {
      for (int a = 1; a <= ages; ++a) range.raiseTo(readCell(grid.TextMatrix(r, a + 2)).value);
    }
    platform::openXAndValues(chart, 1, ages);
    for (int a = 1; a <= ages; ++a) {
      const InputCell& cell = cells[static_cast<std::size_t>(a - 1)];
      // A missing or negative proportion is passed as a gap rather than drawn.
      setPoint(chart, a - 1, a, cell.value, missingOrNegative(cell));
    }
    platform::closeXAndValues(chart);
    range.setFitAxis(chart);
    charts::setTitle(chart, QStringLiteral("Input Data: Fishery Proportion at Age for Year ") +
                                      w.cboPlot2->List(s.PlotSelection - 1));
    charts::setCategoryAxis(chart, 1, ages, QStringLiteral("Age"));
    finishOneSeries(chart, XAxisMode::Categories, ChartType::Bar);
    // Skipped both by the early return on 0 and by a trapped error.
    s.PlotSelection = 0;
  });
}

void PlotInputFisheryCpue(shell::App& app) {
  drawTrapped(app, [&] {
    condenseWhenExpanded(app, CpueYears);
    FrmPlotInput& w = app.get<FrmPlotInput>();
    const cellworks::CellSheet& grid = app.get<inputeditor::FrmInput>().CellSheet(InputGrid::FisheryCpue);
    ChartModel& chart = w.Chart3->model();
    chart.ChartClearData(platform::ClearAllData);
    const int n = grid.Rows() - 1;
    std::vector<InputCell> cells;
    ValueRange range;
    int missing = 0;
    for (int i = 1; i <= n; ++i) {
      cells.push_back(readCell(grid.TextMatrix(i, 1)));
      // Only the top is tracked, since this axis always starts at 0.
      range.raiseTo(cells.back().value);
      missing += missingOrNegative(cells.back());
    }
    showNoData(*w.lblCPUENoData, missing == n);
    platform::openXAndValues(chart, 1, n);
    for (int i = 1; i <= n; ++i) {
      const InputCell& cell = cells[static_cast<std::size_t>(i - 1)];
      // The x value is the year parsed from column 0, not an offset from CaseFirstYear, so a
      // condensed grid plots each row at its own year.
      setPoint(chart, i - 1, readCell(grid.TextMatrix(i, 0)).value, cell.value, missingOrNegative(cell));
    }
    platform::closeXAndValues(chart);
    const double top = charts::widened(range.high());
    chart.ChartSetAxisMin(Axis::Value, 0);
    // When no value is above 0, widened gives 0, and the top becomes 0.1 so that the two axis ends
    // differ.
    chart.ChartSetAxisMax(Axis::Value, top == 0 ? 0.1 : top);
    charts::setTitle(chart, QStringLiteral("Input Data: Observed Fishery CPUE"));
    // The year axis runs from the first row's year to the last row's, so it follows row order
    // rather than the smallest and largest year.
    charts::setCategoryAxis(chart, readCell(grid.TextMatrix(1, 0)).value, readCell(grid.TextMatrix(n, 0)).value,
                                  QStringLiteral("Year"));
    finishOneSeries(chart, XAxisMode::Values, ChartType::Line);
  });
}

}  // namespace inputcharts
