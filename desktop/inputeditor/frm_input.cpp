#include "desktop/inputeditor/frm_input.h"

#include <memory>

#include "desktop/app/app.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/frm_fill_no_data.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/update_input_grids.h"
#include "platform/control_geometry.h"

namespace inputeditor {

FrmInput::FrmInput(platform::WindowRegistry& registry)
    : Form(Kind::MdiChild), CaseDocument(shell::DocumentWindow::InputData), app(shell::App::of(registry)) {
  buildLayout();
  connectSurveyHandlers();
  connectDimensionHandlers();
  connectOptionHandlers();
  connectCaseFileHandlers();
}

FrmInput::~FrmInput() = default;

// --- Case state to controls

void FrmInput::Form_Load() {
  shell::CaseState& s = app.state;
  // An open parameter window takes the new window's case shape; its values
  // stay what they were, the user's or their file's.
  const std::unique_ptr<shell::ParametersReshapingScope> reshaped = app.caseFiles().parametersReshaped();
  const InputLoadingScope loading(s);
  s.InputValid = false;
  s.CaseFirstYear = s.CaseLastYear = s.CaseNumYears = s.CaseNumAges = 0;
  s.CaseFirstRecDevYear = s.CaseNumSelPeriods = s.CaseNumSurveys = 0;

  FillYearAndAgeCombos(app);
  for (const char* prior : {"Use Lognormal Prior", "Use Normal Prior", "Use Gamma Prior"}) {
    cmbMType->AddItem(QLatin1String(prior));
  }
  cmbMType->setListIndex(0);
  cmbMType->hide();
  // M's CV and phase, the survey q and exponent phases, the initial
  // equilibrium catch and the status criteria wait for their boxes.
  for (int i : {0, 1, 2, 3, 5, 12, 13, 14, 15}) {
    lblEstimate(i).setEnabled(false);
    txtEstimate(i).hide();
  }
  SSTab1->setTab(0);
  showFileName(*lblCTL, s.ControlFileName);
  showFileName(lblFile(0), s.ParamFileName);
  showFileName(lblFile(1), s.DataFileName);
  cmdBrowse1->setEnabled(true);
  cmdBrowse2->setEnabled(true);
  sizeCaseToChoices();
  app.showWindow(*this);
  // A new case, nothing typed into it yet.
  app.caseFiles().inputDataMatchesFile();
}

void FrmInput::sizeCaseToChoices() {
  shell::CaseState& s = app.state;
  // A store or grids too large to hold are refused before anything changes:
  // the sized case stays the one the store and the grids were made for.
  checkCaseFits(s.LastYear - s.FirstYear + 1, s.NumAges, s.NumSurveys);
  s.CaseFirstYear = s.FirstYear;
  s.CaseLastYear = s.LastYear;
  s.CaseNumYears = s.LastYear - s.FirstYear + 1;
  s.CaseNumAges = s.NumAges;
  s.CaseNumSelPeriods = s.NumSelPeriods;
  s.CaseNumSurveys = s.NumSurveys;
  s.CaseFirstRecDevYear = s.FirstRecDevYear;
  resetSurveyStore(s);

  cmbiSurv->Clear();
  for (int survey = 1; survey <= s.CaseNumSurveys; ++survey) {
    cmbiSurv->AddItem(QStringLiteral("Survey ") + QString::number(survey));
  }
  for (platform::ComboBox* years : {cmbSurvFYear, cmbSurvXYear}) {
    years->Clear();
    for (int row = 0; row < s.CaseNumYears; ++row) years->AddItem(QString::number(s.CaseFirstYear + row));
  }
  cmbiSurv->setListIndex(0);
  cmbSurvXYear->setListIndex(cmbSurvXYear->ListCount() - 1);
  cmbSurvFYear->setListIndex(0);
  formatCaseGrids();
}

void FrmInput::formatCaseGrids() {
  shell::CaseState& s = app.state;
  s.NumFisheryAgeYears = s.NumCpueYears = s.CaseNumYears;
  for (GridCode code : InputDataGridCodes) FormatInputGrid(app, code);
  RefreshSurveyLabels(app, 3);
  RefreshSurveyLabels(app, 4);
  lstCPUEages->Clear();
  for (int age = 1; age <= s.CaseNumAges; ++age) {
    lstCPUEages->AddItem(QStringLiteral("Age ") + QString::number(age));
    lstCPUEages->setSelected(age - 1, true);
  }
  lstCPUEages->setListIndex(-1);

  // The parameter window's grids follow the same case.
  shapeParameterGrids(app);
  ShowFisherySelectivityModel(app);
  platform::setTopTwips(*txtFishSelAge, platform::topTwips(CellSheet(InputGrid::FisherySelectivityAges)));
  platform::setLeftTwips(*txtFishSelAge, platform::leftTwips(CellSheet(InputGrid::FisherySelectivityAges)));
}

// --- Controls to the case

bool FrmInput::Form_QueryUnload(platform::CloseReason reason) {
  // The user's close and the program's end offer to save first; the
  // program's own closes ask nothing.
  if (reason != platform::CloseReason::Code && !app.caseFiles().askSaveInputFiles()) return false;
  // The parameter window's values are shaped by this window's case: after
  // a No here the user's close takes that window too, with its own
  // question, and stops while it stays open. The program's end asks it in
  // turn; with the prompt off it stays open, its values as they are.
  if (reason == platform::CloseReason::User && app.state.PromptSaveOnExit &&
      !app.unload<FrmPin>(platform::CloseReason::User)) {
    return false;
  }
  // The program's end keeps the case state as it is.
  if (reason != platform::CloseReason::ProgramExit) dropCase();
  return true;
}

// The fill-blanks dialog fills this window's grids: it closes with the
// window, as on its Cancel, or its button would bring up an empty window
// and fill that.
void FrmInput::Form_Unload() { app.unload<FrmFillNoData>(); }

void FrmInput::dropCase() {
  shell::CaseState& s = app.state;
  app.unload({shell::DocumentWindow::InputCharts});
  app.commands().enable(shell::CommandGroup::PlotInput, false);
  if (s.ResultsLoaded) {
    app.unload({shell::DocumentWindow::ResultCharts, shell::DocumentWindow::OutputParameters,
                shell::DocumentWindow::ResultTables});
  }
  s.FirstYear = s.LastYear = s.NumAges = s.NumSelPeriods = s.NumSurveys = s.NumYears = s.FirstRecDevYear = 0;
  app.commands().enable(shell::CommandGroup::InputData, false);
  s.DataFileLoaded = false;
  for (QString* name : {&s.DataFileName, &s.ReportFileName, &s.StdFileName, &s.ParFileName}) name->clear();
  s.InputValid = false;
}

}  // namespace inputeditor
