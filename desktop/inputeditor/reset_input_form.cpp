/*
 * Empties the input-data window and its per-survey store so another data file can be read or a new
 * one created. ResetInputForm clears grid cells and option fields in the window's order. Through
 * resetSurveys it rewrites each survey of the store, driving the survey lists so their handlers
 * follow. It then forgets the data and result files and returns to the first tab.
 */
#include "desktop/inputeditor/reset_input_form.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/survey_store.h"

namespace inputeditor {

namespace {

// Every survey of the store over the whole case: years only, empty values,
// "n" fit flags, not fitted. Each is shown while it is reset, so that the
// survey-year lists' handlers widen its span as the user's choices would.
void resetSurveys(shell::App& app, FrmInput& input) {
  shell::CaseState& s = app.state;
  for (int survey = 1; survey <= s.CaseNumSurveys; ++survey) {
    // Choosing the survey first makes the year lists below act on it rather than on the survey
    // shown before.
    input.cmbiSurv->setListIndex(survey - 1);
    // The first and last items of the year lists are the store's first and last years, so the
    // survey's span becomes the whole store.
    input.cmbSurvFYear->setListIndex(0);
    input.cmbSurvXYear->setListIndex(input.cmbSurvXYear->ListCount() - 1);
    s.SurveyFirstYear[survey] = s.CaseFirstYear;
    s.SurveyLastYear[survey] = s.CaseLastYear;
    s.SurveyNumYears[survey] = s.CaseNumYears;
    // Row k holds year CaseFirstYear + k - 1: with a first year of 1990, row 3 gets "1992".
    for (int row = 1; row <= s.CaseNumYears; ++row) {
      const QString year = QString::number(s.CaseFirstYear + row - 1);
      s.SurveyIndexData(row, 0, survey) = year;
      s.SurveyIndexData(row, 1, survey) = QString();
      s.SurveyIndexData(row, 2, survey) = QStringLiteral("n");
      s.SurveyAgeCompData(row, 0, survey) = year;
      s.SurveyAgeCompData(row, 1, survey) = QString();
      s.SurveyAgeCompData(row, 2, survey) = QStringLiteral("n");
      // Slots 0 to 2 are year, value and flag, so age a sits in slot a + 2: with five ages, slots
      // 3 to 7 are cleared.
      for (int slot = 3; slot <= s.CaseNumAges + 2; ++slot) s.SurveyAgeCompData(row, slot, survey) = QString();
    }
    s.SurveyFitIndex[survey] = false;
  }
  // Survey 1 from the reset store, also when it was shown already: its
  // grids must not keep the old case's cells for the next focus loss to
  // store.
  if (input.cmbiSurv->ListIndex() == 0) {
    ShowSelectedSurvey(app);
  } else {
    input.cmbiSurv->setListIndex(0);
  }
}

void clearGrids(FrmInput& input, std::initializer_list<InputGrid> grids) {
  // CellSheet::Clear empties the cells while the grid keeps its rows and columns.
  for (InputGrid grid : grids) input.CellSheet(grid).Clear();
}

}  // namespace

void ResetInputForm(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  showFileName(input.lblFile(1), QString());
  input.txtModel->setText(QStringLiteral("None Selected"));
  input.opBoot(0).setValue(true);
  clearGrids(input, {InputGrid::FisheryAgeComposition, InputGrid::FisheryCpue});
  input.txtZCpue->setText(QStringLiteral("0.5"));
  // Every CPUE age starts selected; the index of -1 then leaves no current item.
  for (int age = 0; age < input.lstCPUEages->ListCount(); ++age) input.lstCPUEages->setSelected(age, true);
  input.lstCPUEages->setListIndex(-1);
  // Runs after the fishery grids are cleared and before the catch grid, in the window's order.
  resetSurveys(app, input);
  clearGrids(input, {InputGrid::CatchBiomass});
  for (int i : {1, 2, 3}) input.txtVarCoeff(i).setText(QString());
  for (int i : {1, 3, 5}) input.txtLikelihood(i).setText(QString());
  input.chkEstimate(1).setValue(0);
  input.txtEstimate(1).setText(QString());
  input.chkEstimate(5).setValue(0);
  input.txtEstimate(5).setText(QStringLiteral("0.0"));
  input.chkEstimate(6).setValue(0);
  for (int i = 12; i <= 15; ++i) input.txtEstimate(i).setText(QString());
  clearGrids(input, {InputGrid::FisherySelectivityPeriods, InputGrid::FisherySelectivityAges});
  input.chkEstimate(10).setValue(0);
  input.txtEstimate(10).setText(QString());
  input.chkEstimate(11).setValue(0);
  input.txtEstimate(11).setText(QString());
  input.chkEstimate(4).setValue(0);
  for (int i : {0, 2, 4}) input.txtLikelihood(i).setText(QString());
  clearGrids(input, {InputGrid::AgesInSurveyIndex, InputGrid::SurveyMortalityFraction});
  // Both survey lists lose their check marks but keep one item per survey.
  for (int i = 0; i < input.listSurvFit->ListCount(); ++i) input.listSurvFit->setSelected(i, false);
  input.chkEstimate(2).setValue(0);
  input.chkEstimate(3).setValue(0);
  input.txtEstimate(3).setText(QString());
  for (int i = 0; i < input.listSurvSample->ListCount(); ++i) input.listSurvSample->setSelected(i, false);
  clearGrids(input, {InputGrid::SurveyEmphases, InputGrid::CatchWeight, InputGrid::StockWeight, InputGrid::Maturity});
  input.txtFractionZ->setText(QString());
  clearGrids(input, {InputGrid::SpawningWeight, InputGrid::MortalityMultiplier});

  // With no file loaded, the commands that need a case are disabled before the file names are
  // cleared.
  app.commands().enable(shell::CommandGroup::InputData, false);
  s.DataFileName.clear();
  s.DataFileLoaded = false;
  // The report, std and par file names go with the data file, since they belong to its run.
  for (QString* name : {&s.ReportFileName, &s.StdFileName, &s.ParFileName}) name->clear();
  input.SSTab1->setTab(0);
}

}  // namespace inputeditor
