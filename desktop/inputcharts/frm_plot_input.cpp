/*
 * Implements the input-data chart window. The constructor builds the layout and connects each year
 * or survey list's Click through connectGuarded to a handler. Each handler empties its list's
 * chart and stores the list's index plus one in app.state.PlotSelection; for the survey
 * age-composition pair it also stores the survey in PlotChoices position 0. The handler then calls
 * the matching plot function, which reads PlotSelection. Load and unload keep InputPlotsOpen in
 * step with the window, and activation redraws every chart when both the data and the parameter
 * file are loaded.
 */
#include "desktop/inputcharts/frm_plot_input.h"

#include "desktop/app/app.h"
#include "desktop/charts/chart_rules.h"
#include "desktop/inputcharts/at_age_charts.h"
#include "desktop/inputcharts/fishery_charts.h"
#include "desktop/inputcharts/input_chart_rules.h"
#include "desktop/inputcharts/parameter_charts.h"
#include "desktop/inputcharts/plot_all_input_data.h"
#include "desktop/inputcharts/survey_charts.h"
#include "platform/chart/chart_view.h"
#include "platform/handler_guard.h"

namespace inputcharts {

FrmPlotInput::FrmPlotInput(platform::WindowRegistry& registry)
    : Form(Kind::MdiChild), CaseDocument(shell::DocumentWindow::InputCharts), app(shell::App::of(registry)) {
  // The layout is built before the connections below, which use the list controls.
  buildLayout();
  using platform::ComboBox;
  using platform::connectGuarded;
  connectGuarded(cboPlot2, &ComboBox::Click, this, &FrmPlotInput::cboPlot2_Click);
  connectGuarded(cboPlot4a, &ComboBox::Click, this, &FrmPlotInput::cboPlot4a_Click);
  connectGuarded(cboPlot4b, &ComboBox::Click, this, &FrmPlotInput::cboPlot4b_Click);
  connectGuarded(cboPlot5, &ComboBox::Click, this, &FrmPlotInput::cboPlot5_Click);
  connectGuarded(cboPlot6, &ComboBox::Click, this, &FrmPlotInput::cboPlot6_Click);
  connectGuarded(cboPlot7, &ComboBox::Click, this, &FrmPlotInput::cboPlot7_Click);
  connectGuarded(cboPlot8, &ComboBox::Click, this, &FrmPlotInput::cboPlot8_Click);
  connectGuarded(cboPlot11, &ComboBox::Click, this, &FrmPlotInput::cboPlot11_Click);
  connectGuarded(cboPlot12, &ComboBox::Click, this, &FrmPlotInput::cboPlot12_Click);
  connectGuarded(cboPlot13, &ComboBox::Click, this, &FrmPlotInput::cboPlot13_Click);
}

// --- Case state to controls

void FrmPlotInput::Form_Load() {
  // InputPlotsOpen is set while the window is loaded; Form_Unload sets it back to false.
  app.state.InputPlotsOpen = true;
  SSTab1->setTab(0);
}

// Returning to the window shows what the input windows hold now.
void FrmPlotInput::Form_Activate() {
  // Both files must be loaded before redrawing; with either one missing, the charts keep what they
  // last showed.
  if (app.state.DataFileLoaded && app.state.ParamFileLoaded) PlotAllInputData(app);
}

void FrmPlotInput::Form_Unload() { app.state.InputPlotsOpen = false; }

// --- Controls to the case: each list's pick empties its chart, hands the
// chosen position (from 1) over and draws.

void FrmPlotInput::cboPlot2_Click() {
  Chart2->model().ChartClearData(platform::ClearAllData);
  // ListIndex counts from 0 and PlotSelection from 1, where 0 means nothing is chosen: the first
  // entry gives 1, which is grid row 1.
  app.state.PlotSelection = cboPlot2->ListIndex() + 1;
  PlotInputFisheryAgeComp(app);
}

void FrmPlotInput::cboPlot4a_Click() {
  Chart4->model().ChartClearData(platform::ClearAllData);
  // The survey is stored before the year list is refilled, so it is in place for the refill and
  // for the drawing.
  charts::plotChoice(app.state, 0) = cboPlot4a->ListIndex() + 1;
  // The year list of another survey; a failure here is reported as a
  // drawing's is, and the window stays open.
  bool filled = false;
  drawTrapped(app, [&] {
    FillSurveyAgeCompYearCombo(app);
    filled = true;
  });
  // If the refill failed, cboPlot4b may still hold the previous survey's years, so nothing is
  // drawn.
  if (!filled) return;
  // The year index is read after the refill, so it belongs to the survey just chosen.
  app.state.PlotSelection = cboPlot4b->ListIndex() + 1;
  PlotInputSurveyAgeComp(app);
}

void FrmPlotInput::cboPlot4b_Click() {
  Chart4->model().ChartClearData(platform::ClearAllData);
  // The survey is stored again because the Fill functions clear PlotChoices; a year pick then
  // draws with the survey cboPlot4a shows now.
  charts::plotChoice(app.state, 0) = cboPlot4a->ListIndex() + 1;
  app.state.PlotSelection = cboPlot4b->ListIndex() + 1;
  PlotInputSurveyAgeComp(app);
}

void FrmPlotInput::cboPlot5_Click() {
  Chart5->model().ChartClearData(platform::ClearAllData);
  app.state.PlotSelection = cboPlot5->ListIndex() + 1;
  PlotInputSurveyIndex(app);
}

void FrmPlotInput::cboPlot6_Click() {
  Chart6->model().ChartClearData(platform::ClearAllData);
  app.state.PlotSelection = cboPlot6->ListIndex() + 1;
  PlotInputCatchWeightAtAge(app);
}

void FrmPlotInput::cboPlot7_Click() {
  Chart7->model().ChartClearData(platform::ClearAllData);
  app.state.PlotSelection = cboPlot7->ListIndex() + 1;
  PlotInputStockWeightAtAge(app);
}

void FrmPlotInput::cboPlot8_Click() {
  Chart8->model().ChartClearData(platform::ClearAllData);
  app.state.PlotSelection = cboPlot8->ListIndex() + 1;
  PlotInputMaturityAtAge(app);
}

void FrmPlotInput::cboPlot11_Click() {
  Chart11->model().ChartClearData(platform::ClearAllData);
  app.state.PlotSelection = cboPlot11->ListIndex() + 1;
  PlotInputSpawningWeightAtAge(app);
}

void FrmPlotInput::cboPlot12_Click() {
  Chart12->model().ChartClearData(platform::ClearAllData);
  app.state.PlotSelection = cboPlot12->ListIndex() + 1;
  PlotInputFisherySelectivity(app);
}

void FrmPlotInput::cboPlot13_Click() {
  Chart13->model().ChartClearData(platform::ClearAllData);
  app.state.PlotSelection = cboPlot13->ListIndex() + 1;
  // Like every other list handler here, this one clears the chart, hands over the index and draws,
  // in that order.
  PlotInputSurveySelectivity(app);
}

}  // namespace inputcharts
