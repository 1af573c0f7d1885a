// The handlers of the biomass, recruitment, catch-biomass,
// surplus-production, average-F and selectivity charts. Each empties its
// chart and hands its choice over before the chart's drawing; the selectors
// that depend on a view follow it.
#include "desktop/app/app.h"
#include "desktop/resultcharts/biomass_charts.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/resultcharts/recruitment_catch_charts.h"
#include "desktop/resultcharts/selectivity_charts.h"
#include "platform/chart/chart_view.h"
#include "platform/handler_guard.h"
#include "platform/olecolor.h"

namespace resultcharts {

void FrmOutput::connectStockHandlers() {
  using platform::ComboBox;
  using platform::CommandButton;
  using platform::OptionButton;
  Option6.onEach(&OptionButton::Click, this, [this](int index) { Option6_Click(index); });
  platform::connectGuarded(cmdPlot6, &CommandButton::Click, this, &FrmOutput::cmdPlot6_Click);
  Combo7.onEach(&ComboBox::Click, this, [this](int index) { Combo7_Click(index); });
  Option8.onEach(&OptionButton::Click, this, [this](int index) { Option8_Click(index); });
  platform::connectGuarded(cmdPlot11, &CommandButton::Click, this, &FrmOutput::cmdPlot11_Click);
  platform::connectGuarded(cmdPlot12, &CommandButton::Click, this, &FrmOutput::cmdPlot12_Click);
  Option9.onEach(&OptionButton::Click, this, [this](int index) { Option9_Click(index); });
  platform::connectGuarded(cmdPlot9, &CommandButton::Click, this, &FrmOutput::cmdPlot9_Click);
  Option10.onEach(&OptionButton::Click, this, [this](int index) { Option10_Click(index); });
  Option7.onEach(&OptionButton::Click, this, [this](int index) { Option7_Click(index); });
  Option12.onEach(&OptionButton::Click, this, [this](int index) { Option12_Click(index); });
  Option13.onEach(&OptionButton::Click, this, [this](int index) { Option13_Click(index); });
  cboPlot13.onEach(&ComboBox::Click, this, [this](int index) { cboPlot13_Click(index); });
  platform::connectGuarded(cboPlot14, &ComboBox::Click, this, &FrmOutput::cboPlot14_Click);
}

// With standard deviations loaded, a band chart's level boxes and Update
// Plot button follow its view: open for the estimate with its bands (view
// 0), greyed for the residuals. Without them the loader has switched them
// off for good and they stay so.
void FrmOutput::levelsFollowView(int levels, platform::CommandButton& update, int view) {
  if (!app.state.StdDevAvailable) return;
  const bool estimate = view == 0;
  for (platform::TextBox* box : {&txtSTDplus(levels), &txtSTDminus(levels)}) {
    box->setEnabled(estimate);
    box->setBackColor(estimate ? platform::color::WindowBackground : platform::color::ButtonFace);
  }
  update.setEnabled(estimate);
}

// --- Controls to the case

// The charts that read their choices straight from the window only draw.
void FrmOutput::Option6_Click(int) { PlotBiomassTotals(app); }
void FrmOutput::cmdPlot6_Click() { PlotBiomassTotals(app); }
void FrmOutput::Combo7_Click(int) { PlotBiomassAtAge(app); }
void FrmOutput::Option8_Click(int) { PlotUnfishedBiomass(app); }
void FrmOutput::cmdPlot11_Click() { PlotSurplusProduction(app); }
void FrmOutput::cmdPlot12_Click() { PlotAverageF(app); }

void FrmOutput::Option9_Click(int index) {
  app.state.PlotSelection = index + 1;
  clearChart(Chart9->model());
  levelsFollowView(3, *cmdPlot9, index);
  PlotRecruitment(app);
}

void FrmOutput::cmdPlot9_Click() {
  if (const auto view = selectedOption(Option9)) app.state.PlotSelection = *view + 1;
  clearChart(Chart9->model());
  PlotRecruitment(app);
}

void FrmOutput::Option10_Click(int index) {
  app.state.PlotSelection = index + 1;
  clearChart(Chart10->model());
  PlotCatchBiomassFit(app);
}

// The views by year (even) take a year from Combo7(0), those by age (odd)
// an age from Combo7(1); the other list is switched off.
void FrmOutput::Option7_Click(int index) {
  const int active = index % 2;
  for (int k : {0, 1}) {
    FramePlot7(k).setEnabled(k == active);
    Combo7(k).setEnabled(k == active);
  }
  PlotBiomassAtAge(app);
}

void FrmOutput::Option12_Click(int index) {
  clearChart(Chart12->model());
  levelsFollowView(5, *cmdPlot12, index);
  PlotAverageF(app);
}

// By period (0) the period list, by year (1) the year list.
void FrmOutput::Option13_Click(int index) {
  clearChart(Chart13->model());
  cboPlot13(0).setEnabled(index == 0);
  cboPlot13(1).setEnabled(index == 1);
  PlotFisherySelectivity(app);
}

void FrmOutput::cboPlot13_Click(int) {
  clearChart(Chart13->model());
  PlotFisherySelectivity(app);
}

void FrmOutput::cboPlot14_Click() {
  app.state.PlotSelection = cboPlot14->ListIndex() + 1;
  clearChart(Chart14->model());
  PlotSurveySelectivity(app);
}

}  // namespace resultcharts
