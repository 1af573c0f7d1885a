// The input-data window's model choices, estimate boxes and options, its
// "Fill 'No Data'" buttons, what follows when a grid or the annual ages box
// loses the focus, and the survey title editor's opening.
#include <QLatin1String>

#include "desktop/app/app.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_edit_text_box.h"
#include "desktop/inputeditor/frm_fill_no_data.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/update_input_grids.h"
#include "desktop/inputeditor/validation.h"
#include "platform/handler_guard.h"
#include "platform/services.h"

namespace inputeditor {

namespace {

using platform::CheckBox;
using platform::Label;
using platform::TextBox;

// A phase field and its "Start at Phase:" label follow their estimate box:
// unticked, the label is disabled and the field hidden; ticked, both come
// on where the box applies to the chosen model and are left as they are
// where it does not.
void followEstimateBox(const CheckBox& box, Label& label, TextBox& field, bool applies = true) {
  const bool ticked = box.Value() == 1;
  if (ticked && !applies) return;
  label.setEnabled(ticked);
  field.setVisible(ticked);
}

// Row 1 of a parametric selectivity grid of the parameter window holds log
// gamma, which the flat-topped curve does not have.
int logGammaRowHeight(bool flatTopped) { return flatTopped ? 0 : 300; }

}  // namespace

void FrmInput::connectOptionHandlers() {
  using platform::connectGuarded;
  opFSelModel.onEach(&platform::OptionButton::Click, this, [this](int i) { opFSelModel_Click(i); });
  opFishSelParametric.onEach(&platform::OptionButton::Click, this, [this](int i) { opFishSelParametric_Click(i); });
  opFishSelNonPar.onEach(&platform::OptionButton::Click, this, [this](int i) { opFishSelNonPar_Click(i); });
  opSurvSelModel.onEach(&platform::OptionButton::Click, this, [this](int i) { opSurvSelModel_Click(i); });
  opSurvSelParametric.onEach(&platform::OptionButton::Click, this, [this](int i) { opSurvSelParametric_Click(i); });
  chkEstimate.onEach(&CheckBox::Click, this, [this](int i) { chkEstimate_Click(i); });
  connectGuarded(chkEstimateLogRec, &CheckBox::Click, this, &FrmInput::chkEstimateLogRec_Click);
  connectGuarded(chkEstimateRecDev, &CheckBox::Click, this, &FrmInput::chkEstimateRecDev_Click);
  connectGuarded(chkEstimateFMort, &CheckBox::Click, this, &FrmInput::chkEstimateFMort_Click);
  connectGuarded(chkEstimateFMortDev, &CheckBox::Click, this, &FrmInput::chkEstimateFMortDev_Click);
  connectGuarded(chkEstimateFishGamma, &CheckBox::Click, this, &FrmInput::chkEstimateFishGamma_Click);
  connectGuarded(chkEstimateFishBeta, &CheckBox::Click, this, &FrmInput::chkEstimateFishBeta_Click);
  connectGuarded(chkEstimateFishA50, &CheckBox::Click, this, &FrmInput::chkEstimateFishA50_Click);
  connectGuarded(chkFishSelNonParEst, &CheckBox::Click, this, &FrmInput::chkFishSelNonParEst_Click);
  chkSurvSelParEst.onEach(&CheckBox::Click, this, [this](int i) { chkSurvSelParEst_Click(i); });
  connectGuarded(chkSurvSelNonParEst, &CheckBox::Click, this, &FrmInput::chkSurvSelNonParEst_Click);
  connectGuarded(listSurvSample, &platform::ListBox::Click, this, &FrmInput::listSurvSample_Click);
  connectGuarded(chkShrink, &CheckBox::Click, this, &FrmInput::chkShrink_Click);
  opBoot.onEach(&platform::OptionButton::Click, this, [this](int i) { opBoot_Click(i); });
  connectGuarded(chkFitFishCPUE, &CheckBox::Click, this, &FrmInput::chkFitFishCPUE_Click);
  cmdFillBlanks.onEach(&platform::CommandButton::Click, this, [this](int i) { cmdFillBlanks_Click(i); });
  CellSheet.onEach(&cellworks::CellSheet::Click, this, [this](int i) { showPeriodStartHint(i); });
  CellSheet.onEach(&cellworks::CellSheet::LostFocus, this, [this](int i) { CellSheet_LostFocus(i); });
  connectGuarded(txtFishSelAge, &TextBox::LostFocus, this, &FrmInput::txtFishSelAge_LostFocus);
  connectGuarded(lblSurvTitle, &Label::Click, this, &FrmInput::lblSurvTitle_Click);
}

// --- Controls to the case

// The fishery model: the parametric one offers its two curves and its three
// parameters (log gamma only for the 3-parameter curve), the nonparametric
// one by period or annual and its selectivity phase; what does not apply is
// unticked and disabled. The parameter window shows the model's frame.
void FrmInput::opFSelModel_Click(int /*index*/) {
  const bool parametric = opFSelModel(0).Value();
  for (int i : {0, 1}) opFishSelParametric(i).setEnabled(parametric);
  if (parametric) {
    chkEstimateFishGamma->setEnabled(!opFishSelParametric(0).Value());
    chkEstimateFishBeta->setEnabled(true);
    chkEstimateFishA50->setEnabled(true);
    chkFishSelNonParEst->setEnabled(false);
    chkFishSelNonParEst->setValue(0);
  } else {
    for (CheckBox* parameter : {chkEstimateFishGamma, chkEstimateFishBeta, chkEstimateFishA50}) {
      parameter->setValue(0);
      parameter->setEnabled(false);
    }
    chkFishSelNonParEst->setEnabled(true);
  }
  for (int i : {0, 1}) opFishSelNonPar(i).setEnabled(!parametric);
  ShowFisherySelectivityModel(app);
}

// The flat-topped curve has no log gamma: its box is unticked and disabled
// under the parametric model, and the parameter window hides its row.
void FrmInput::opFishSelParametric_Click(int /*index*/) {
  const bool flatTopped = opFishSelParametric(0).Value();
  if (opFSelModel(0).Value()) {
    if (flatTopped) chkEstimateFishGamma->setValue(0);
    chkEstimateFishGamma->setEnabled(!flatTopped);
  }
  gridOf(app, ParameterGrid::ParametricFisherySelectivity).setRowHeight(1, logGammaRowHeight(flatTopped));
}

void FrmInput::opFishSelNonPar_Click(int /*index*/) { ShowFisherySelectivityModel(app); }

// The survey model, as the fishery's: the parametric one offers its curves
// and parameters, the nonparametric one its selectivity phase.
void FrmInput::opSurvSelModel_Click(int /*index*/) {
  const bool parametric = opSurvSelModel(0).Value();
  for (int i : {0, 1}) opSurvSelParametric(i).setEnabled(parametric);
  if (parametric) {
    chkSurvSelParEst(0).setEnabled(!opSurvSelParametric(0).Value());
    chkSurvSelParEst(1).setEnabled(true);
    chkSurvSelParEst(2).setEnabled(true);
    chkSurvSelNonParEst->setValue(0);
    chkSurvSelNonParEst->setEnabled(false);
    lblSurvSelNonParEst->setEnabled(false);
    txtSurvSelNonParEst->hide();
  } else {
    for (int i : {0, 1, 2}) chkSurvSelParEst(i).setValue(0);
    for (int i : {0, 1, 2}) chkSurvSelParEst(i).setEnabled(false);
    chkSurvSelNonParEst->setEnabled(true);
  }
  ShowSurveySelectivityModel(app);
}

void FrmInput::opSurvSelParametric_Click(int /*index*/) {
  const bool flatTopped = opSurvSelParametric(0).Value();
  if (opSurvSelModel(0).Value()) {
    if (flatTopped) chkSurvSelParEst(0).setValue(0);
    chkSurvSelParEst(0).setEnabled(!flatTopped);
  }
  gridOf(app, ParameterGrid::ParametricSurveySelectivity).setRowHeight(1, logGammaRowHeight(flatTopped));
}

// The estimate boxes of the fishery, survey and fitting options with the
// fields that belong to them: M with its prior and CV, the initial
// equilibrium F with its catch, the status criteria with their four values.
void FrmInput::chkEstimate_Click(int index) {
  const bool ticked = chkEstimate(index).Value() == 1;
  const auto follow = [&](int field) {
    lblEstimate(field).setEnabled(ticked);
    txtEstimate(field).setVisible(ticked);
  };
  switch (index) {
    case 1:
      cmbMType->setVisible(ticked);
      follow(0);
      follow(1);
      break;
    case 5: {
      follow(5);
      // The initial equilibrium F moves the first recruitment deviation
      // year, ticked or not.
      const int firstRecDevYear = app.state.CaseFirstRecDevYear;
      ResizeRecruitmentDevGrid(app);
      if (!app.state.InputLoading && app.state.CaseFirstRecDevYear != firstRecDevYear) closeResultsOfOldShape(app);
      break;
    }
    case 6:
      for (int field = 12; field <= 15; ++field) follow(field);
      break;
    default: follow(index); break;
  }
}

void FrmInput::chkEstimateLogRec_Click() { followEstimateBox(*chkEstimateLogRec, *lblPhaseLogRec, *txtPhaseLogRec); }

void FrmInput::chkEstimateRecDev_Click() { followEstimateBox(*chkEstimateRecDev, *lblPhaseRecDev, *txtPhaseRecDev); }

void FrmInput::chkEstimateFMort_Click() { followEstimateBox(*chkEstimateFMort, *lblPhaseFMort, *txtPhaseFMort); }

void FrmInput::chkEstimateFMortDev_Click() {
  followEstimateBox(*chkEstimateFMortDev, *lblPhaseFMortDev, *txtPhaseFMortDev);
}

void FrmInput::chkEstimateFishGamma_Click() {
  followEstimateBox(*chkEstimateFishGamma, *lblPhaseFishGamma, *txtPhaseFishGamma, opFSelModel(0).Value());
}

void FrmInput::chkEstimateFishBeta_Click() {
  followEstimateBox(*chkEstimateFishBeta, *lblPhaseFishBeta, *txtPhaseFishBeta, opFSelModel(0).Value());
}

void FrmInput::chkEstimateFishA50_Click() {
  followEstimateBox(*chkEstimateFishA50, *lblPhaseFishA50, *txtPhaseFishA50, opFSelModel(0).Value());
}

void FrmInput::chkFishSelNonParEst_Click() {
  followEstimateBox(*chkFishSelNonParEst, *lblPhaseFSelNonPar, *txtPhaseFSelNonPar, opFSelModel(1).Value());
}

void FrmInput::chkSurvSelParEst_Click(int index) {
  const bool applies = opSurvSelModel(0).Value() && !(index == 0 && opSurvSelParametric(0).Value());
  followEstimateBox(chkSurvSelParEst(index), lblSurvSelParEst(index), txtSurvSelParEst(index), applies);
}

void FrmInput::chkSurvSelNonParEst_Click() {
  followEstimateBox(*chkSurvSelNonParEst, *lblSurvSelNonParEst, *txtSurvSelNonParEst, opSurvSelModel(1).Value());
}

// One phase serves every survey whose sample sizes are estimated.
void FrmInput::listSurvSample_Click() {
  const bool any = listSurvSample->SelCount() > 0;
  lblEstSurvSample->setEnabled(any);
  txtEstSurvSample->setVisible(any);
}

void FrmInput::chkShrink_Click() {
  const bool ticked = chkShrink->Value() == 1;
  for (Label* label : {lblShrink, lblShrinkFactor}) label->setEnabled(ticked);
  for (TextBox* field : {txtShrink, txtShrinkFactor}) field->setVisible(ticked);
}

void FrmInput::opBoot_Click(int /*index*/) {
  const bool bootstrapping = opBoot(1).Value();
  for (Label* label : {lblNBoot, lblBootSeed}) label->setEnabled(bootstrapping);
  for (TextBox* field : {txtNBoot, txtBootSeed}) field->setVisible(bootstrapping);
}

// The CPUE grid's "Fit CPUE? (y=yes, n=no)" column shows only while the
// CPUE is fitted.
void FrmInput::chkFitFishCPUE_Click() {
  CellSheet(InputGrid::FisheryCpue).setColWidth(2, chkFitFishCPUE->Value() == 1 ? 1300 : 0);
}

// "Fill 'No Data'": the fill-blanks dialog for the button's grid, beside
// this window, with the value preset every time it opens.
void FrmInput::cmdFillBlanks_Click(int index) {
  QString grid;
  QString explanation;
  const QString condensed = QStringLiteral("The current grid will be condensed and ");
  switch (index) {
    case 0:
      grid = QStringLiteral("Observed Fishery CPUE Data");
      explanation = condensed + QStringLiteral("blank grid cells for Fishery CPUE will be filled with this value.");
      break;
    case 1:
      grid = QStringLiteral("Fishery Age Composition Data");
      explanation =
          condensed + QStringLiteral("blank grid cells for Fishery Proportion at Age will be filled with this value.");
      break;
    default: {
      const QString survey = QStringLiteral("Survey ") + QString::number(cmbiSurv->ListIndex() + 1);
      grid = survey + QStringLiteral(" Age Composition Data");
      explanation = QStringLiteral("Blank grid cells for ") + survey +
                    QStringLiteral(" Proportion at Age will be filled with this value.");
      break;
    }
  }
  FrmFillNoData& fill = app.get<FrmFillNoData>();
  fill.txtWhichGrid->setText(grid);
  fill.Label2->setCaption(explanation);
  fill.txtDataVal->setText(QStringLiteral("-99"));
  app.showWindow(fill);
}

// A click on a start year below the first period: editing it moves the end
// of the period before, which the user is told once per run of the program.
void FrmInput::showPeriodStartHint(int index) {
  if (index != static_cast<int>(InputGrid::FisherySelectivityPeriods) || app.state.PeriodStartHintShown) return;
  const cellworks::CellSheet& periods = CellSheet(InputGrid::FisherySelectivityPeriods);
  if (periods.Col() != 1 || periods.Row() <= 1) return;
  app.state.PeriodStartHintShown = true;
  app.services().msgBox(platform::joinLines({QStringLiteral("Editing the Selectivity Period Start Year Will Automatically"),
                                             QStringLiteral("Adjust the End Year of the Previous Selectivity Period")}),
                        platform::mb::Information);
}

// What was typed into a grid reaches what depends on it once the user
// leaves the grid: the period labels, the estimated fishery ages of the
// parameter window, the shown survey's store.
void FrmInput::CellSheet_LostFocus(int index) { InputGridLostFocus(app, index); }

void FrmInput::txtFishSelAge_LostFocus() {
  ApplyFisherySelectivityAges(app);
  ApplyAnnualFisherySelectivityAges(app);
}

// The title editor, laid over the title label; it stores the title itself.
void FrmInput::lblSurvTitle_Click() {
  FrmEditTextBox& editor = app.get<FrmEditTextBox>();
  editor.setWindowTitle(QStringLiteral("Edit Survey Title"));
  editor.lblWhichBox->setCaption(lblSurvTitle->objectName());
  editor.Text1->setText(lblSurvTitle->Caption());
  editor.placeOver(*lblSurvTitle);
  app.services().showModal(editor);
}

}  // namespace inputeditor
