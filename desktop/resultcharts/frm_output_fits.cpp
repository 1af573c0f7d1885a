// The handlers of the numbers-at-age, F-at-age, survey index and
// age-composition charts: each hands the choice over through PlotSelection
// and PlotChoices and calls the chart's drawing.
#include "desktop/app/app.h"
#include "desktop/resultcharts/age_composition_fits.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/resultcharts/numbers_and_f_at_age.h"
#include "desktop/resultcharts/survey_index_fit.h"
#include "platform/chart/chart_view.h"
#include "platform/handler_guard.h"
#include "platform/services.h"

namespace resultcharts {

namespace {

// The view's index, or `kept` when no button of the group is selected.
int viewOr(const platform::ControlArray<platform::OptionButton>& group, int kept) {
  return selectedOption(group).value_or(kept);
}

// A residual view lists only the years with observations: choosing one
// ticks the year list's check box when it is clear (its handler limits the
// list at once) and locks it; the observed-and-predicted view unlocks it.
void limitYearsForView(platform::CheckBox& check, int view) {
  if (view == 0) {
    check.setEnabled(true);
    return;
  }
  if (check.Value() == 0) check.setValue(1);
  check.setEnabled(false);
}

// The survey proportions' hand-over: the view, the survey's and the year's
// list positions.
void handOverSurveyChoice(shell::CaseState& s, const FrmOutput& window) {
  plotChoice(s, 0) = viewOr(window.Option5, plotChoice(s, 0));
  plotChoice(s, 1) = window.cboPlot5a->ListIndex();
  s.PlotSelection = window.cboPlot5b->ListIndex();
}

}  // namespace

void FrmOutput::connectFitHandlers() {
  using platform::CheckBox;
  using platform::ComboBox;
  using platform::CommandButton;
  using platform::OptionButton;
  using platform::connectGuarded;
  connectGuarded(cboPlot1, &ComboBox::Click, this, &FrmOutput::cboPlot1_Click);
  connectGuarded(cmdPlot1, &CommandButton::Click, this, &FrmOutput::cmdPlot1_Click);
  connectGuarded(cmdClearPlot1, &CommandButton::Click, this, &FrmOutput::cmdClearPlot1_Click);
  connectGuarded(cboPlot2, &ComboBox::Click, this, &FrmOutput::cboPlot2_Click);
  Option3a.onEach(&OptionButton::Click, this, [this](int index) { Option3a_Click(index); });
  connectGuarded(cboPlot3, &ComboBox::Click, this, &FrmOutput::cboPlot3_Click);
  Option4.onEach(&OptionButton::Click, this, [this](int index) { Option4_Click(index); });
  connectGuarded(cboPlot4, &ComboBox::Click, this, &FrmOutput::cboPlot4_Click);
  connectGuarded(Check4, &CheckBox::Click, this, &FrmOutput::Check4_Click);
  Option5.onEach(&OptionButton::Click, this, [this](int index) { Option5_Click(index); });
  connectGuarded(cboPlot5a, &ComboBox::Click, this, &FrmOutput::cboPlot5a_Click);
  connectGuarded(cboPlot5b, &ComboBox::Click, this, &FrmOutput::cboPlot5b_Click);
  connectGuarded(Check5, &CheckBox::Click, this, &FrmOutput::Check5_Click);
}

// --- Controls to the case

// A year picked for the numbers at age joins the chosen years (five at
// most); "Show Plot" draws them.
void FrmOutput::cboPlot1_Click() {
  shell::CaseState& s = app.state;
  if (s.PlotSelection >= 5) {
    app.services().msgBox(QStringLiteral("Maximum of 5 Series May Be Plotted Simulatneously"),
                          platform::mb::Information);
    return;
  }
  s.PlotSelection += 1;
  plotChoice(s, s.PlotSelection - 1) = cboPlot1->ListIndex() + 1;
  lblPlot1(s.PlotSelection - 1).setCaption(cboPlot1->Text());
}

void FrmOutput::cmdPlot1_Click() {
  if (app.state.PlotSelection != 0) PlotNumbersAtAge(app);
}

void FrmOutput::cmdClearPlot1_Click() {
  shell::CaseState& s = app.state;
  s.PlotSelection = 0;
  clearPlotChoices(s);
  for (int k : lblPlot1.indexes()) lblPlot1(k).setCaption(QString());
  ChartModel& chart = Chart1->model();
  chart.ChartSetLegendVisible(false);
  chart.ChartClearData(ClearAllData);
}

void FrmOutput::cboPlot2_Click() {
  app.state.PlotSelection = cboPlot2->ListIndex() + 1;
  Chart2->model().ChartClearData(ClearAllData);
  PlotFishingMortalityAtAge(app);
}

void FrmOutput::Option3a_Click(int index) {
  shell::CaseState& s = app.state;
  plotChoice(s, 0) = index;
  plotChoice(s, 1) = cboPlot3->ListIndex();
  clearChart(Chart3->model());
  PlotSurveyIndexFit(app);
}

void FrmOutput::cboPlot3_Click() {
  shell::CaseState& s = app.state;
  plotChoice(s, 0) = viewOr(Option3a, plotChoice(s, 0));
  plotChoice(s, 1) = cboPlot3->ListIndex();
  clearChart(Chart3->model());
  PlotSurveyIndexFit(app);
}

// The check box follows the view first: its year filter draws on its own
// and resets the hand-over, which is then written for this drawing.
void FrmOutput::Option4_Click(int index) {
  shell::CaseState& s = app.state;
  clearChart(Chart4->model());
  limitYearsForView(*Check4, index);
  plotChoice(s, 0) = index;
  s.PlotSelection = cboPlot4->ListIndex() + 1;
  PlotFisheryAgeCompFit(app);
}

void FrmOutput::cboPlot4_Click() {
  shell::CaseState& s = app.state;
  s.PlotSelection = cboPlot4->ListIndex() + 1;
  plotChoice(s, 0) = viewOr(Option4, plotChoice(s, 0));
  clearChart(Chart4->model());
  PlotFisheryAgeCompFit(app);
}

void FrmOutput::Check4_Click() {
  clearChart(Chart4->model());
  FilterFisheryAgeCompYears(app);
}

void FrmOutput::Option5_Click(int index) {
  shell::CaseState& s = app.state;
  clearChart(Chart5->model());
  limitYearsForView(*Check5, index);
  plotChoice(s, 0) = index;
  plotChoice(s, 1) = cboPlot5a->ListIndex();
  s.PlotSelection = cboPlot5b->ListIndex();
  PlotSurveyAgeCompFit(app);
}

// Another survey: its own years when the list is limited.
void FrmOutput::cboPlot5a_Click() {
  handOverSurveyChoice(app.state, *this);
  clearChart(Chart5->model());
  if (Check5->Value() == 1) {
    FilterSurveyAgeCompYears(app);
  } else {
    PlotSurveyAgeCompFit(app);
  }
}

void FrmOutput::cboPlot5b_Click() {
  handOverSurveyChoice(app.state, *this);
  clearChart(Chart5->model());
  PlotSurveyAgeCompFit(app);
}

void FrmOutput::Check5_Click() {
  handOverSurveyChoice(app.state, *this);
  clearChart(Chart5->model());
  FilterSurveyAgeCompYears(app);
}

}  // namespace resultcharts
