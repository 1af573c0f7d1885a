// The input-data window's dimension lists, the shown survey's span and the
// two year grids' Expand and Condense buttons. A new first or last year,
// number of ages, surveys or selectivity periods, or recruitment year
// re-shapes both input windows and the per-survey store at once, keeping
// what was entered; the sized dimensions (CaseFirstYear ...) follow the
// chosen ones once the grids have their new shape. Every dimension and
// survey-year handler stays quiet while a case loads (InputLoading).
#include "desktop/app/app.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/update_input_grids.h"
#include "desktop/inputeditor/year_grids.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace inputeditor {

namespace {

// A dimension list's number: the leading number of its text, whole.
int listNumber(const platform::ComboBox& list) { return platform::wholeNumber(list.Text()); }

// Whether a handler of a dimension list has something to apply: not while
// a case loads, nor when its list was left without a choice.
bool applies(const shell::CaseState& s, const platform::ComboBox& list) {
  return !s.InputLoading && list.ListIndex() >= 0;
}

// A choice that would give the case more than the per-survey store or the
// grids hold (the lists widened through the general parameters) is refused
// as a case file asking for it is, before anything is re-shaped: the chosen
// dimensions and their lists go back to the sized case, quietly, and the
// error (checkCaseFits) is raised again for the handler's guard to show.
void refuseCaseBeyondLimits(FrmInput& input, shell::CaseState& s) {
  try {
    checkCaseFits(s.NumYears, s.NumAges, s.NumSurveys);
  } catch (const platform::RuntimeError&) {
    const InputLoadingScope quiet(s);
    s.FirstYear = s.CaseFirstYear;
    s.LastYear = s.CaseLastYear;
    s.NumYears = s.CaseNumYears;
    s.NumAges = s.CaseNumAges;
    s.NumSurveys = s.CaseNumSurveys;
    input.cmbNXYear->setText(QString::number(s.CaseLastYear));
    input.cmbNFYear->setText(QString::number(s.CaseFirstYear));
    input.cmbNAges->setText(QString::number(s.CaseNumAges));
    input.cmbNIndex->setText(QString::number(s.CaseNumSurveys));
    throw;
  }
}

}  // namespace

void FrmInput::connectDimensionHandlers() {
  using platform::ComboBox;
  const auto onClick = [this](ComboBox* list, void (FrmInput::*handler)()) {
    platform::connectGuarded(list, &ComboBox::Click, this, handler);
  };
  onClick(cmbNFYear, &FrmInput::cmbNFYear_Click);
  onClick(cmbNXYear, &FrmInput::cmbNXYear_Click);
  onClick(cmbNAges, &FrmInput::cmbNAges_Click);
  onClick(cmbNIndex, &FrmInput::cmbNIndex_Click);
  onClick(cmbSelPer, &FrmInput::cmbSelPer_Click);
  onClick(cmbRecYr, &FrmInput::cmbRecYr_Click);
  onClick(cmbSurvFYear, &FrmInput::cmbSurvFYear_Click);
  onClick(cmbSurvXYear, &FrmInput::cmbSurvXYear_Click);
  cmdExpandGrd.onEach(&platform::CommandButton::Click, this, [this](int index) { cmdExpandGrd_Click(index); });
  cmdCondenseGrd.onEach(&platform::CommandButton::Click, this, [this](int index) { cmdCondenseGrd_Click(index); });
  CellSheet.onEach(&cellworks::CellSheet::Click, this, [this](int index) { yearGrid_Click(index); });
}

// --- Controls to the case

// The first (`start`) or last year of the case chosen in its list. A start
// after the end moves the end to it, an end before the start the start
// (the other list's handler runs first, within this one), so that the case
// is never shorter than a year. While the other list has no choice (both
// being refilled for new year ranges, the end first) the year is only
// noted: the start's handler then re-shapes for both ends, which is why
// either end differing from the sized range re-shapes.
void FrmInput::chooseCaseYear(bool start) {
  shell::CaseState& s = app.state;
  platform::ComboBox& list = start ? *cmbNFYear : *cmbNXYear;
  platform::ComboBox& other = start ? *cmbNXYear : *cmbNFYear;
  if (!applies(s, list)) return;
  const int year = listNumber(list);
  int& chosen = start ? s.FirstYear : s.LastYear;
  int& otherChosen = start ? s.LastYear : s.FirstYear;
  if (other.ListIndex() < 0) {
    chosen = year;
    return;
  }
  if (start ? year > listNumber(other) : year < listNumber(other)) {
    app.services().msgBox(start ? QStringLiteral("Resetting End Year to Next Available Year")
                                : QStringLiteral("Resetting First Year to First Available Year"),
                          platform::mb::Information);
    other.setListIndex(list.ListIndex());
    otherChosen = year;
  }
  chosen = year;
  if (s.FirstYear == s.CaseFirstYear && s.LastYear == s.CaseLastYear) return;
  if (otherChosen > 0) s.NumYears = s.LastYear - s.FirstYear + 1;
  refuseCaseBeyondLimits(*this, s);
  FillRecRefPeriodCombos(app);
  RefreshYearDependentGrids();
}

void FrmInput::cmbNFYear_Click() { chooseCaseYear(true); }

void FrmInput::cmbNXYear_Click() { chooseCaseYear(false); }

void FrmInput::RefreshYearDependentGrids() {
  shell::CaseState& s = app.state;
  // The two fishery grids are expanded over the old range first, so that
  // every year they hold has its row to keep; they stay expanded over the
  // new one.
  ExpandYearGrids(app, 1);
  ResizeYearGrid(app, InputGrid::FisheryAgeComposition);
  s.NumFisheryAgeYears = s.NumYears;
  ExpandYearGrids(app, 0);
  ResizeYearGrid(app, InputGrid::FisheryCpue);
  s.NumCpueYears = s.NumYears;
  ResizeSelectivityPeriodGrid(app);
  ChangeYearRange(app);
  for (InputGrid grid : {InputGrid::CatchBiomass, InputGrid::CatchWeight, InputGrid::StockWeight,
                         InputGrid::SpawningWeight, InputGrid::Maturity})
    ResizeYearGrid(app, grid);
  ResizeRecruitmentDevGrid(app);
  ResizeFDevGrid(app);
  ResizeYearGrid(app, ParameterGrid::AnnualFisherySelectivity);
  s.CaseFirstYear = s.FirstYear;
  s.CaseLastYear = s.LastYear;
  s.CaseNumYears = s.NumYears;
  for (int code : {3, 2, 4}) RefreshSelectivityPeriodLabels(app, code);
  closeResultsOfOldShape(app);
}

void FrmInput::cmbNAges_Click() {
  shell::CaseState& s = app.state;
  if (!applies(s, *cmbNAges)) return;
  s.NumAges = listNumber(*cmbNAges);
  if (s.NumAges == s.CaseNumAges) return;
  refuseCaseBeyondLimits(*this, s);
  ResizeFisherySelAgesGrid(app);
  // The store keeps the cells of every age both shapes hold.
  s.SurveyAgeCompData.resize(s.NumYears, s.NumAges + 3, s.NumSurveys);
  ResizeSurveySelAgesGrid(app);
  ResizeRecruitmentDevGrid(app);
  ResizeNonparametricFisherySelGrid(app);
  ResizeNonparametricSurveySelGrid(app);
  s.CaseNumAges = s.NumAges;
  for (GridCode code : {GridCode::FisheryAgeComposition, GridCode::SurveyAgeComposition, GridCode::CatchWeight,
                        GridCode::StockWeight, GridCode::Maturity, GridCode::SpawningWeight,
                        GridCode::MortalityMultiplier})
    FormatInputGrid(app, code);
  // The annual selectivity of the parameter window has a column per age
  // too; its shown columns follow period 1's ages to estimate. A closed
  // parameter window takes the new ages when it is opened again.
  if (app.isLoaded<FrmPin>()) {
    FormatInputGrid(app, GridCode::AnnualFisherySelectivity);
    ApplyAnnualFisherySelectivityAges(app);
  }
  ChangeNumberOfAges(app, 1);
  ChangeNumberOfAges(app, 2);
  closeResultsOfOldShape(app);
}

void FrmInput::cmbNIndex_Click() {
  shell::CaseState& s = app.state;
  if (!applies(s, *cmbNIndex)) return;
  s.NumSurveys = listNumber(*cmbNIndex);
  if (s.NumSurveys == s.CaseNumSurveys) return;
  refuseCaseBeyondLimits(*this, s);
  ChangeNumberOfSurveys(app);
  // Removing surveys removes their ticks without a click of the list: the
  // phase follows the surveys that remain.
  listSurvSample_Click();
  s.CaseNumSurveys = s.NumSurveys;
  closeResultsOfOldShape(app);
}

void FrmInput::cmbSelPer_Click() {
  shell::CaseState& s = app.state;
  if (!applies(s, *cmbSelPer)) return;
  s.NumSelPeriods = listNumber(*cmbSelPer);
  if (s.NumSelPeriods == s.CaseNumSelPeriods) return;
  // The periods grid first: the other grids name the periods from it.
  ResizeSelectivityPeriodGrid(app);
  ResizeFisherySelAgesGrid(app);
  ResizeParametricFisherySelGrid(app);
  ResizeNonparametricFisherySelGrid(app);
  s.CaseNumSelPeriods = s.NumSelPeriods;
  closeResultsOfOldShape(app);
}

void FrmInput::cmbRecYr_Click() {
  shell::CaseState& s = app.state;
  if (!applies(s, *cmbRecYr)) return;
  s.FirstRecDevYear = GetFirstRecDevYear(app);
  if (s.FirstRecDevYear == s.CaseFirstRecDevYear) return;
  ResizeRecruitmentDevGrid(app);
  s.CaseFirstRecDevYear = s.FirstRecDevYear;
  closeResultsOfOldShape(app);
}

namespace {

// The shown survey's first (`start`) or last year, chosen in its list: a
// start after the survey's end, or an end before its start, is refused and
// the list goes back to the stored year; otherwise the survey's grids show
// its new years from the store, which keeps the years left out.
void chooseSurveyYear(shell::App& app, bool start) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  platform::ComboBox& list = start ? *input.cmbSurvFYear : *input.cmbSurvXYear;
  platform::ComboBox& other = start ? *input.cmbSurvXYear : *input.cmbSurvFYear;
  if (s.InputLoading || list.ListIndex() < 0 || other.ListIndex() < 0) return;
  const int survey = input.cmbiSurv->ListIndex() + 1;
  if (survey < 1 || survey >= s.SurveyFirstYear.size()) return;
  const int year = listNumber(list);
  int& stored = start ? s.SurveyFirstYear[survey] : s.SurveyLastYear[survey];
  if (year == stored) return;
  if (start ? listNumber(other) < year : listNumber(other) > year) {
    const QStringList refusal =
        start ? QStringList{QStringLiteral("Please Select a Survey Start Year that Comes BEFORE "),
                            QStringLiteral("the Survey End Year")}
              : QStringList{QStringLiteral("Please Select a Survey End Year that Comes AFTER "),
                            QStringLiteral("the Survey Start Year")};
    app.services().msgBox(platform::joinLines(refusal), platform::mb::Exclamation);
    list.setListIndex(stored - s.CaseFirstYear);
    return;
  }
  stored = year;
  s.SurveyNumYears[survey] = s.SurveyLastYear[survey] - s.SurveyFirstYear[survey] + 1;
  LoadSurveyGrids(app, survey);
}

}  // namespace

void FrmInput::cmbSurvFYear_Click() { chooseSurveyYear(app, true); }

void FrmInput::cmbSurvXYear_Click() { chooseSurveyYear(app, false); }

void FrmInput::cmdExpandGrd_Click(int index) { ExpandYearGrids(app, index); }

void FrmInput::cmdCondenseGrd_Click(int index) { CondenseYearGrids(app, index); }

void FrmInput::yearGrid_Click(int index) {
  if (index == static_cast<int>(InputGrid::FisheryAgeComposition)) cmdCondenseGrd(1).setEnabled(true);
  if (index == static_cast<int>(InputGrid::FisheryCpue)) cmdCondenseGrd(0).setEnabled(true);
}

}  // namespace inputeditor
