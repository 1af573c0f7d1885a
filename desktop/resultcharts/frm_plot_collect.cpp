#include "desktop/resultcharts/frm_plot_collect.h"

#include "desktop/app/app.h"
#include "desktop/resultcharts/age_composition_fits.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/resultcharts/plot_collection.h"
#include "desktop/results/frm_output_data.h"
#include "platform/handler_guard.h"
#include "platform/services.h"

namespace resultcharts {

namespace {

// The result-chart window's tabs that the ratio boxes follow: the F ratios'
// and the spawning-biomass ratios' charts enable them only while their
// table holds a value.
constexpr int FRatioTab = 17;
constexpr int BiomassRatioTab = 13;

}  // namespace

FrmPlotCollect::FrmPlotCollect(platform::WindowRegistry& registry)
    : Form(Kind::Dialog), app(shell::App::of(registry)) {
  buildLayout();
  using platform::CommandButton;
  using platform::connectGuarded;
  connectGuarded(cmdAll, &CommandButton::Click, this, &FrmPlotCollect::cmdAll_Click);
  connectGuarded(cmdNone, &CommandButton::Click, this, &FrmPlotCollect::cmdNone_Click);
  connectGuarded(cmdDefault, &CommandButton::Click, this, &FrmPlotCollect::cmdDefault_Click);
  connectGuarded(cmdGenerate, &CommandButton::Click, this, &FrmPlotCollect::cmdGenerate_Click);
  connectGuarded(cmdCancel, &CommandButton::Click, this, &FrmPlotCollect::cmdCancel_Click);
}

// --- Case state to controls

// The counts are labels only: they tell the user roughly how many figures a
// kind makes, while the writer makes as many as the chart window's lists
// hold (the numbers at age list the year after the last too; the survey
// residual boxes show the fishery's count).
void FrmPlotCollect::Form_Load() {
  const shell::CaseState& s = app.state;
  const int fisheryYears = app.isLoaded<results::FrmOutputData>() ? CountFisheryAgeCompYears(app) : 0;
  const std::pair<int, int> counts[] = {
      {0, s.CaseNumYears},
      {1, s.CaseNumAges},
      {2, 4 * s.CaseNumSurveys},
      {3, s.CaseNumYears},
      {4, s.NumFisheryAgeYears},
      {5, s.NumFisheryAgeYears},
      {6, s.CaseNumSurveys * s.CaseNumYears},
      {7, fisheryYears},
      {8, fisheryYears},
      {16, s.CaseNumSelPeriods},
      {17, s.CaseNumSurveys},
      {23, s.CaseNumSurveys},
      {28, s.CaseNumYears},
  };
  for (const auto& [box, count] : counts) {
    platform::CheckBox& check = chkPlots(box);
    check.setText(check.text().trimmed() + QStringLiteral("  (") + QString::number(count) + QStringLiteral(" Plots)"));
  }

  if (chartTabEnabled(FrmOutput::CpueTab)) {
    chkPlots(CpueBox).setEnabled(true);
  } else {
    chkPlots(CpueBox).setValue(0);
    chkPlots(CpueBox).setEnabled(false);
  }
  followTab(FRatioBox, FRatioTab);
  followTab(BiomassRatioBox, BiomassRatioTab);
  SSTab1->setTab(0);
}

void FrmPlotCollect::followTab(int box, int tab) {
  const bool enabled = chartTabEnabled(tab);
  chkPlots(box).setValue(enabled ? 1 : 0);
  chkPlots(box).setEnabled(enabled);
}

// The dialog opens only over loaded results, when the chart window is
// open; without it nothing of its tabs can be drawn.
bool FrmPlotCollect::chartTabEnabled(int tab) const {
  const FrmOutput* charts = app.find<FrmOutput>();
  return charts && charts->SSTab1->TabEnabled(tab);
}

// --- Controls to the case

void FrmPlotCollect::cmdAll_Click() {
  for (int box = 0; box < ButtonBoxes; ++box) {
    if (box == CpueBox && !chartTabEnabled(FrmOutput::CpueTab)) continue;
    if (box == FRatioBox && !chartTabEnabled(FRatioTab)) continue;
    if (box == BiomassRatioBox && !chartTabEnabled(BiomassRatioTab)) continue;
    chkPlots(box).setValue(1);
  }
}

void FrmPlotCollect::cmdNone_Click() {
  for (int box = 0; box < ButtonBoxes; ++box) chkPlots(box).setValue(0);
}

// The usual set; the CPUE box keeps its enabled state.
void FrmPlotCollect::cmdDefault_Click() {
  for (int box = 0; box < ButtonBoxes; ++box) {
    if (box == FRatioBox || box == BiomassRatioBox) continue;
    chkPlots(box).setValue(box != CpueBox && chosenByDefault(box) ? 1 : 0);
  }
  followTab(FRatioBox, FRatioTab);
  followTab(BiomassRatioBox, BiomassRatioTab);
}

void FrmPlotCollect::cmdGenerate_Click() {
  const shell::CaseState& s = app.state;
  platform::Services& services = app.services();
  if (!s.ResultsLoaded || !(s.StdDevAvailable || s.ParEstimatesAvailable)) {
    services.msgBox(QStringLiteral("Please Scan In Model Results Before Proceding"), platform::mb::Information);
    return;
  }
  int chosen = 0;
  for (int box = 0; box < KindCount; ++box) chosen += chkPlots(box).Value() == 1 ? 1 : 0;
  if (chosen == 0) {
    services.msgBox(QStringLiteral("No Plots Selected"), platform::mb::Exclamation);
    return;
  }
  WritePlotCollection(app);  // unloads this dialog when it ends
}

void FrmPlotCollect::cmdCancel_Click() { app.unload(*this); }

}  // namespace resultcharts
