/*
 * Draws one year of an at-age input grid, for four charts that differ only in the grid, list,
 * chart, no-data label and title that each AtAgeChart names. fillAtAge lists the grid's row
 * labels, clears PlotChoices and, when selectFirstEntry succeeds, sets PlotSelection to 1 and
 * draws. drawAtAge reads the grid row from PlotSelection and sets it back to 0 once the body has
 * run to its end, so PlotSelection is the hand-over from a list to a drawing.
 */
#include "desktop/inputcharts/at_age_charts.h"

#include <vector>

#include "desktop/app/app.h"
#include "desktop/charts/chart_rules.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/input_chart_rules.h"
#include "desktop/inputeditor/frm_input.h"
#include "platform/chart/chart_view.h"

namespace inputcharts {

namespace {

using platform::ChartModel;

// One of the four charts: where its year list, chart and label are, which
// grid of the input-data window it shows, and its title.
struct AtAgeChart {
  inputeditor::InputGrid grid;
  // Pointers to members, applied to the FrmPlotInput the app returns on each call, which lets the
  // four descriptions be constexpr.
  platform::ComboBox* FrmPlotInput::*list;
  platform::ChartView* FrmPlotInput::*chart;
  platform::Label* FrmPlotInput::*noData;
  const char* titlePrefix;
};

using inputeditor::InputGrid;

constexpr AtAgeChart CatchWeight{InputGrid::CatchWeight, &FrmPlotInput::cboPlot6, &FrmPlotInput::Chart6,
                                 &FrmPlotInput::lblNoData6, "Input Data: Catch Weight at Age for Year "};
constexpr AtAgeChart StockWeight{InputGrid::StockWeight, &FrmPlotInput::cboPlot7, &FrmPlotInput::Chart7,
                                 &FrmPlotInput::lblNoData7, "Input Data: Stock Weight at Age for Year "};
constexpr AtAgeChart SpawningWeight{InputGrid::SpawningWeight, &FrmPlotInput::cboPlot11, &FrmPlotInput::Chart11,
                                    &FrmPlotInput::lblNoData11, "Input Data: Spawning Weight at Age for Year "};
constexpr AtAgeChart Maturity{InputGrid::Maturity, &FrmPlotInput::cboPlot8, &FrmPlotInput::Chart8,
                              &FrmPlotInput::lblNoData8, "Input Data: Maturity at Age for Year "};

void drawAtAge(shell::App& app, const AtAgeChart& member) {
  shell::CaseState& s = app.state;
  // 0 means no row was handed over; returning before the trap leaves the chart as it is.
  if (s.PlotSelection == 0) return;
  drawTrapped(app, [&] {
    FrmPlotInput& w = app.get<FrmPlotInput>();
    const cellworks::CellSheet& grid = app.get<inputeditor::FrmInput>().CellSheet(member.grid);
    ChartModel& chart = (w.*member.chart)->model();
    const int row = s.PlotSelection;
    chart.ChartClearData(platform::ClearAllData);
    // Column 0 holds the year label, so a grid of 11 columns gives ages 1 to 10.
    const int ages = grid.Cols() - 1;
    std::vector<InputCell> cells;
    charts::ValueRange range;
    int blanks = 0;
    // Each cell is read once into cells, so the blank count, the range and the points all use the
    // same values.
    for (int j = 1; j <= ages; ++j) {
      cells.push_back(readCell(grid.TextMatrix(row, j)));
      range.take(cells.back().value);
      blanks += cells.back().blank;
    }
    // The label shows only when every age cell of the year is blank; with 0 ages, 0 == 0 shows it
    // as well.
    showNoData(*(w.*member.noData), blanks == ages);
    platform::openXAndValues(chart, 1, ages);
    for (int j = 1; j <= ages; ++j) {
      const InputCell& cell = cells[static_cast<std::size_t>(j - 1)];
      // Point j - 1, counted from 0, is placed at category j, the age; the last argument marks a
      // blank cell so it is drawn as a gap.
      setPoint(chart, j - 1, j, cell.value, cell.blank);
    }
    platform::closeXAndValues(chart);
    range.setAxis(chart);
    // List entry row - 1 is the label of grid row `row`, because fillAtAge adds rows 1 onward in
    // order.
    charts::setTitle(chart, QString::fromLatin1(member.titlePrefix) + (w.*member.list)->List(row - 1));
    charts::setCategoryAxis(chart, 1, ages, QStringLiteral("Age"));
    finishOneSeries(chart, platform::XAxisMode::Categories, platform::ChartType::Line);
    // Reached only when nothing above raised an error; a trapped error leaves PlotSelection as the
    // list set it.
    s.PlotSelection = 0;
  });
}

void fillAtAge(shell::App& app, const AtAgeChart& member) {
  shell::CaseState& s = app.state;
  FrmPlotInput& w = app.get<FrmPlotInput>();
  const cellworks::CellSheet& grid = app.get<inputeditor::FrmInput>().CellSheet(member.grid);
  platform::ComboBox& list = *(w.*member.list);
  list.Clear();
  for (int i = 1; i < grid.Rows(); ++i) list.AddItem(grid.TextMatrix(i, 0));
  charts::clearPlotChoices(s);
  // When no first entry can be chosen, nothing is drawn and PlotSelection is not set here.
  if (!selectFirstEntry(list, (w.*member.chart)->model(), *(w.*member.noData), s)) return;
  s.PlotSelection = 1;
  drawAtAge(app, member);
}

}  // namespace

void FillCatchWeightYearCombo(shell::App& app) { fillAtAge(app, CatchWeight); }
void FillStockWeightYearCombo(shell::App& app) { fillAtAge(app, StockWeight); }
void FillSpawningWeightYearCombo(shell::App& app) { fillAtAge(app, SpawningWeight); }
void FillMaturityYearCombo(shell::App& app) { fillAtAge(app, Maturity); }

void PlotInputCatchWeightAtAge(shell::App& app) { drawAtAge(app, CatchWeight); }
void PlotInputStockWeightAtAge(shell::App& app) { drawAtAge(app, StockWeight); }
void PlotInputSpawningWeightAtAge(shell::App& app) { drawAtAge(app, SpawningWeight); }
void PlotInputMaturityAtAge(shell::App& app) { drawAtAge(app, Maturity); }

}  // namespace inputcharts
