/*
 * Runs every input chart and list filler in one guarded pass. A scope object raises the case
 * state's drawing flag for the whole call, and the charts and fillers run in a fixed order. The
 * two selectivity tabs and the M tab are then enabled or disabled from the parameter and
 * input-data windows. A RuntimeError escaping any step is reported once and unloads the chart
 * window.
 */
#include "desktop/inputcharts/plot_all_input_data.h"

#include "desktop/app/app.h"
#include "desktop/inputcharts/at_age_charts.h"
#include "desktop/inputcharts/fishery_charts.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/natural_mortality_prior.h"
#include "desktop/inputcharts/parameter_charts.h"
#include "desktop/inputcharts/survey_charts.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "platform/handler_guard.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace inputcharts {

namespace {

// The redraw's mark in the case state, set for as long as it runs.
class DrawingScope {
 public:
  // The flag is set here and cleared in the destructor, so it drops both on a normal return and
  // after the catch below has run.
  explicit DrawingScope(bool& drawing) : drawing_(drawing) { drawing_ = true; }
  ~DrawingScope() { drawing_ = false; }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;

 private:
  bool& drawing_;
};

// A tab shown by a frame of the parameter window: disabled while the
// parametric model's frame shows, else enabled and drawn.
void selectivityTab(FrmPlotInput& w, int tab, const platform::Frame& parametric, void (*fill)(shell::App&),
                    shell::App& app) {
  // The tab is disabled rather than drawn while the parametric frame shows, and its filler is not
  // called at all.
  if (platform::visible(parametric)) {
    w.SSTab1->setTabEnabled(tab, false);
    return;
  }
  w.SSTab1->setTabEnabled(tab, true);
  fill(app);
}

}  // namespace

void PlotAllInputData(shell::App& app) {
  shell::CaseState& s = app.state;
  // The doEvents yield below, or the window's activation as it opens, can ask for another redraw;
  // this return refuses it.
  if (s.InputPlotsDrawing) return;
  if (!s.DataFileLoaded || !s.ParamFileLoaded) return;
  // Declared outside the try, so the flag is still set while the error is reported and the window
  // unloaded. A redraw asked for then is refused too.
  const DrawingScope drawing(s.InputPlotsDrawing);
  try {
    app.services().doEvents();
    PlotInputCatchBiomass(app);
    FillFisheryAgeYearCombo(app);
    PlotInputFisheryCpue(app);
    FillSurveyAgeCompCombos(app);
    FillSurveyIndexCombo(app);
    FillCatchWeightYearCombo(app);
    FillStockWeightYearCombo(app);
    FillMaturityYearCombo(app);
    PlotInputRecruitmentDeviations(app);
    PlotInputFDeviations(app);
    FillSpawningWeightYearCombo(app);

    FrmPlotInput& w = app.get<FrmPlotInput>();
    const inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
    selectivityTab(w, FrmPlotInput::FisherySelectivityTab, *pin.frmParFishSel, &FillFisherySelectivityCombo, app);
    selectivityTab(w, FrmPlotInput::SurveySelectivityTab, *pin.frmParSurvSel, &FillSurveySelectivityCombo, app);
    // A value of 1 means the estimate box is checked; only then is the prior of M drawn.
    if (app.get<inputeditor::FrmInput>().chkEstimate(1).Value() == 1) {
      w.SSTab1->setTabEnabled(FrmPlotInput::MTab, true);
      PlotNaturalMortalityPrior(app);
    } else {
      w.SSTab1->setTabEnabled(FrmPlotInput::MTab, false);
    }
  } catch (const platform::RuntimeError&) {
    platform::reportTrappedError(app.services(), {QStringLiteral("Error Plotting Input Data")});
    app.unload<FrmPlotInput>();
  }
}

}  // namespace inputcharts
