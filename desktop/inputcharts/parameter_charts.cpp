/*
 * Draws the parameter-window charts: the recruitment and F deviations by year, and the
 * nonparametric fishery and survey selectivity at age. The two deviation charts share
 * drawDeviations, which reads down a grid's rows. The two selectivity charts share
 * drawSelectivity, which reads one row across its age columns. For selectivity, a Fill function
 * fills the list, selects its first entry and sets PlotSelection to 1; the Plot function then
 * draws that row, and drawSelectivity resets PlotSelection to 0. A PlotSelection of 0 makes the
 * Plot functions draw nothing.
 */
#include "desktop/inputcharts/parameter_charts.h"

#include <vector>

#include "desktop/app/app.h"
#include "desktop/charts/chart_rules.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/input_chart_rules.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "platform/chart/chart_view.h"
#include "platform/numbers.h"

namespace inputcharts {

namespace {

using platform::Axis;
using platform::ChartModel;
using platform::ChartType;
using platform::XAxisMode;

using inputeditor::InputGrid;
using inputeditor::ParameterGrid;

// The values of one row, columns 1..count: their range (1.05 x the extremes)
// and the number of blank cells.
struct RowValues {
  std::vector<InputCell> cells;
  double low = 0;
  double high = 0;
  int blanks = 0;
};

// With byRow true, it reads column 1 of rows 1..count (the deviations); with false, columns
// 1..count of row `row` (the selectivity). Blank cells read as 0 and enter the range like any
// other value.
RowValues readValues(const cellworks::CellSheet& grid, int count, int row, bool byRow) {
  RowValues values;
  charts::ValueRange range;
  for (int i = 1; i <= count; ++i) {
    values.cells.push_back(readCell(byRow ? grid.TextMatrix(i, 1) : grid.TextMatrix(row, i)));
    range.take(values.cells.back().value);
    values.blanks += values.cells.back().blank;
  }
  values.low = charts::widened(range.low());
  values.high = charts::widened(range.high());
  return values;
}

void drawDeviations(shell::App& app, ParameterGrid deviations, platform::ChartView* FrmPlotInput::*view,
                    platform::Label* FrmPlotInput::*noData, const QString& title, const QString& valueTitle) {
  drawTrapped(app, [&] {
    FrmPlotInput& w = app.get<FrmPlotInput>();
    const cellworks::CellSheet& grid = app.get<inputeditor::FrmPin>().CellSheet1(deviations);
    ChartModel& chart = (w.*view)->model();
    chart.ChartClearData(platform::ClearAllData);
    // Data rows run from 1 to Rows() - 1, and column 0 of each gives its X, the year.
    const int n = grid.Rows() - 1;
    RowValues values = readValues(grid, n, 0, true);
    // The label shows only when every cell is blank; the chart is still drawn, with all its points
    // hidden.
    showNoData(*(w.*noData), values.blanks == n);
    // A 0..0 range gets a top of 0.1 so the value axis has some height.
    if (values.low == 0 && values.high == 0) values.high = 0.1;
    platform::openXAndValues(chart, 1, n);
    for (int i = 1; i <= n; ++i) {
      const InputCell& cell = values.cells[static_cast<std::size_t>(i - 1)];
      setPoint(chart, i - 1, readCell(grid.TextMatrix(i, 0)).value, cell.value, cell.blank);
    }
    platform::closeXAndValues(chart);
    chart.ChartSetAxisMin(Axis::Value, values.low);
    chart.ChartSetAxisMax(Axis::Value, values.high);
    chart.ChartSetAxisTitle(Axis::Value, valueTitle);
    charts::setTitle(chart, title);
    charts::setCategoryAxis(chart, readCell(grid.TextMatrix(1, 0)).value, readCell(grid.TextMatrix(n, 0)).value,
                                  QStringLiteral("Year"));
    finishOneSeries(chart, XAxisMode::Values, ChartType::Line);
  });
}

// A selectivity curve of the values grid's row PlotSelection over the ages
// that `agesText` says.
void drawSelectivity(shell::App& app, const QString& agesText, const cellworks::CellSheet& values,
                     platform::ChartView& view, platform::Label& noData, const QString& title) {
  shell::CaseState& s = app.state;
  ChartModel& chart = view.model();
  chart.ChartClearData(platform::ClearAllData);
  const QString text = platform::trimBlanks(agesText);
  const double a = platform::leadingNumber(text);
  // The ages text must give a number from 1 to CaseNumAges; otherwise the label shows, nothing is
  // drawn and PlotSelection is reset.
  if (text.isEmpty() || a < 1 || a > s.CaseNumAges) {
    showNoData(noData, true);
    s.PlotSelection = 0;
    return;
  }
  // Half-even rounding turns 7.5 into 8 and 6.5 into 6.
  const int ages = static_cast<int>(platform::roundHalfEven(a));
  // PlotSelection, the list's 1-based entry, picks the values grid's row.
  const RowValues row = readValues(values, ages, s.PlotSelection, false);
  showNoData(noData, row.blanks == ages);
  platform::openXAndValues(chart, 1, ages);
  for (int j = 1; j <= ages; ++j) {
    const InputCell& cell = row.cells[static_cast<std::size_t>(j - 1)];
    setPoint(chart, j - 1, j, cell.value, cell.blank);
  }
  platform::closeXAndValues(chart);
  chart.ChartSetAxisMin(Axis::Value, row.low);
  chart.ChartSetAxisMax(Axis::Value, row.high);
  charts::setTitle(chart, title);
  charts::setCategoryAxis(chart, 1, ages, QStringLiteral("Age"));
  finishOneSeries(chart, XAxisMode::Categories, ChartType::Line);
  // The reset means a later call without a new pick draws nothing.
  s.PlotSelection = 0;
}

}  // namespace

void PlotInputRecruitmentDeviations(shell::App& app) {
  drawDeviations(app, ParameterGrid::RecruitmentDeviations, &FrmPlotInput::Chart9, &FrmPlotInput::lblNoData9,
                 QStringLiteral("Input Data: Recruitment Deviations"), QStringLiteral("Log 1000's of Fish"));
}

void PlotInputFDeviations(shell::App& app) {
  drawDeviations(app, ParameterGrid::FishingMortalityDeviations, &FrmPlotInput::Chart10, &FrmPlotInput::lblNoData10,
                 QStringLiteral("Input Data: Fishing Mortality Deviations"), QStringLiteral("Log F"));
}

void FillFisherySelectivityCombo(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmPlotInput& w = app.get<FrmPlotInput>();
  const inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
  w.cboPlot12->Clear();
  // Which frame is visible on the parameter window decides the list. By period, each period row
  // gives an entry: "Select. Period p: " followed by the row's columns 1 and 2, joined by a dash.
  // By year, each case year gives an entry. With neither frame visible, the list stays empty.
  if (platform::visible(*pin.frmNonParFishSel1)) {
    const cellworks::CellSheet& periods = inputeditor::gridOf(app, InputGrid::FisherySelectivityPeriods);
    for (int p = 1; p < periods.Rows(); ++p) {
      w.cboPlot12->AddItem(QStringLiteral("Select. Period %1: ").arg(p) + periods.TextMatrix(p, 1) + u'-' +
                           periods.TextMatrix(p, 2));
    }
    w.frmPlot12->setCaption(QStringLiteral("Select a Period to Plot"));
  } else if (platform::visible(*pin.frmNonParFishSel2)) {
    charts::fillYearList(*w.cboPlot12, s.CaseFirstYear, s.CaseFirstYear + s.CaseNumYears - 1);
    w.frmPlot12->setCaption(QStringLiteral("Select a Year to Plot"));
  }
  // The choices are cleared before the first entry is selected, because selecting it runs the
  // handler.
  charts::clearPlotChoices(s);
  if (!selectFirstEntry(*w.cboPlot12, w.Chart12->model(), *w.lblNoData12, s)) return;
  // Entry 0 is selected, and it corresponds to PlotSelection 1.
  s.PlotSelection = 1;
  PlotInputFisherySelectivity(app);
}

void FillSurveySelectivityCombo(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmPlotInput& w = app.get<FrmPlotInput>();
  charts::fillSurveyList(*w.cboPlot13, s);
  charts::clearPlotChoices(s);
  if (!selectFirstEntry(*w.cboPlot13, w.Chart13->model(), *w.lblNoData13, s)) return;
  s.PlotSelection = 1;
  PlotInputSurveySelectivity(app);
}

void PlotInputFisherySelectivity(shell::App& app) {
  // Zero means no entry was handed over.
  if (app.state.PlotSelection == 0) return;
  drawTrapped(app, [&] {
    FrmPlotInput& w = app.get<FrmPlotInput>();
    inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
    inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
    const bool byPeriod = platform::visible(*pin.frmNonParFishSel1);
    QString ages;
    // By period, the ages come from the ages grid's row for that period; by year, the one count in
    // txtFishSelAge serves every year. With neither frame visible, ages stays empty and
    // drawSelectivity shows the no-data label.
    if (byPeriod) {
      ages = input.CellSheet(InputGrid::FisherySelectivityAges).TextMatrix(app.state.PlotSelection, 1);
    } else if (platform::visible(*pin.frmNonParFishSel2)) {
      ages = input.txtFishSelAge->Text();
    }
    // List is 0-based, hence PlotSelection - 1.
    const QString title = QStringLiteral("Input Data: Fishery Selectivity for ") +
                          w.cboPlot12->List(app.state.PlotSelection - 1);
    const ParameterGrid values =
        byPeriod ? ParameterGrid::NonparametricFisherySelectivity : ParameterGrid::AnnualFisherySelectivity;
    drawSelectivity(app, ages, pin.CellSheet1(values), *w.Chart12, *w.lblNoData12, title);
  });
}

void PlotInputSurveySelectivity(shell::App& app) {
  if (app.state.PlotSelection == 0) return;
  drawTrapped(app, [&] {
    FrmPlotInput& w = app.get<FrmPlotInput>();
    // PlotSelection picks the same row in the survey ages grid and in the selectivity values
    // below.
    const QString ages =
        inputeditor::gridOf(app, InputGrid::SurveySelectivityAges).TextMatrix(app.state.PlotSelection, 1);
    const QString title = QStringLiteral("Input Data: Survey Selectivity for ") +
                          w.cboPlot13->List(app.state.PlotSelection - 1);
    drawSelectivity(app, ages, inputeditor::gridOf(app, ParameterGrid::NonparametricSurveySelectivity), *w.Chart13,
                    *w.lblNoData13, title);
  });
}

}  // namespace inputcharts
