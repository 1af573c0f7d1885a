// The handlers of the end-year numbers, CPUE, survey sample-size and
// status-ratio charts. The survey list and the CPUE views empty their chart
// (and hand the survey over) before the drawing; the option buttons and
// Update Plot buttons of the band charts only draw, the drawing reading
// them itself.
#include "desktop/app/app.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/cpue_index_fit.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/resultcharts/sample_size_and_deviations.h"
#include "desktop/resultcharts/status_charts.h"
#include "platform/chart/chart_view.h"
#include "platform/handler_guard.h"

namespace resultcharts {

void FrmOutput::connectStatusHandlers() {
  using platform::ComboBox;
  using platform::CommandButton;
  using platform::OptionButton;
  platform::connectGuarded(cboPlot18, &ComboBox::Click, this, &FrmOutput::cboPlot18_Click);
  Option27.onEach(&OptionButton::Click, this, [this](int index) { Option27_Click(index); });
  Option23.onEach(&OptionButton::Click, this, [this](int) { PlotEndYearNumbers(app); });
  Option25.onEach(&OptionButton::Click, this, [this](int) { PlotFRatios(app); });
  Option26.onEach(&OptionButton::Click, this, [this](int) { PlotSpawningBiomassRatios(app); });
  platform::connectGuarded(cmdPlot23, &CommandButton::Click, this, &FrmOutput::cmdPlot23_Click);
  platform::connectGuarded(cmdPlot25, &CommandButton::Click, this, &FrmOutput::cmdPlot25_Click);
  platform::connectGuarded(cmdPlot26, &CommandButton::Click, this, &FrmOutput::cmdPlot26_Click);
}

// --- Controls to the case

void FrmOutput::cboPlot18_Click() {
  app.state.PlotSelection = cboPlot18->ListIndex() + 1;
  clearChart(Chart18->model());
  PlotSurveySampleSize(app);
}

void FrmOutput::Option27_Click(int) {
  clearChart(Chart27->model());
  PlotCpueIndexFit(app);
}

void FrmOutput::cmdPlot23_Click() { PlotEndYearNumbers(app); }
void FrmOutput::cmdPlot25_Click() { PlotFRatios(app); }
void FrmOutput::cmdPlot26_Click() { PlotSpawningBiomassRatios(app); }

}  // namespace resultcharts
