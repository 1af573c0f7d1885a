#include "desktop/inputeditor/survey_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "platform/flexgrid/flexgrid_model.h"
#include "platform/runtime_error.h"

namespace inputeditor {

using shell::SurveyTable;
using shell::surveyEntry;

namespace {

// The first year of the survey store's rows, which the survey-year lists
// start at: the sized case's, and inside a change of the year range the
// newly chosen one the store has already moved to. The chosen first year
// alone is no guide: a file rejected after its years were read leaves it
// off the case the window still shows.
int storeFirstYear(const shell::CaseState& s, FrmInput& input) {
  const platform::ComboBox& years = *input.cmbSurvFYear;
  return years.ListCount() > 0 ? years.List(0).toInt() : s.CaseFirstYear;
}

// The survey chosen in cmbiSurv (0 when none is).
int shownSurvey(shell::App& app) { return app.get<FrmInput>().cmbiSurv->ListIndex() + 1; }

// A label per survey into a list, or into a grid's header row (`header`)
// or label column at `offset` + survey.
void labelGridSurveys(shell::App& app, cellworks::CellSheet& grid, bool header, int offset) {
  for (int survey = 1; survey <= app.state.CaseNumSurveys; ++survey) {
    const QString label = SurveyLabel(app.state, survey);
    if (header) {
      grid.setTextMatrix(0, survey + offset, label);
    } else {
      grid.setTextMatrix(survey + offset, 0, label);
    }
  }
}

void labelListSurveys(shell::App& app, platform::ListBox& list) {
  list.Clear();
  for (int survey = 1; survey <= app.state.CaseNumSurveys; ++survey) list.AddItem(SurveyLabel(app.state, survey));
}

platform::ListBox* surveyList(shell::App& app, int code) {
  FrmInput& input = app.get<FrmInput>();
  if (code == 3) return input.listSurvSample;
  if (code == 4) return input.listSurvFit;
  return nullptr;
}

// The per-survey lists for surveys 1 .. `surveys`, keeping the entries of
// the surveys that remain.
void resizeSurveyLists(shell::CaseState& s, int surveys) {
  for (QVector<int>* list : {&s.SurveyFirstYear, &s.SurveyLastYear, &s.SurveyNumYears}) list->resize(surveys + 1);
  s.SurveyFitIndex.resize(surveys + 1);
  s.SurveyTitle.resize(surveys + 1);
}

// A survey as a new one starts: over the whole case, titled "Survey " and
// its number, not fitted, its store rows holding only their years.
void startSurvey(shell::CaseState& s, int survey) {
  s.SurveyFirstYear[survey] = s.CaseFirstYear;
  s.SurveyLastYear[survey] = s.CaseLastYear;
  s.SurveyNumYears[survey] = s.CaseNumYears;
  s.SurveyFitIndex[survey] = false;
  s.SurveyTitle[survey] = QStringLiteral("Survey ") + QString::number(survey);
  for (int row = 1; row <= s.SurveyIndexData.rowCount(); ++row) {
    const QString year = QString::number(s.CaseFirstYear + row - 1);
    s.SurveyIndexData(row, 0, survey) = year;
    s.SurveyAgeCompData(row, 0, survey) = year;
  }
}

// A store table carried over to rows from `newFirst` (`rows` of them),
// `slotCount` slots and `surveys` surveys: every cell keeps its year, slot and
// survey where the new table has them; the other cells are empty.
SurveyTable carriedOver(const SurveyTable& table, int oldFirst, int newFirst, int rows, int slotCount, int surveys) {
  SurveyTable moved(rows, slotCount, surveys);
  const int shift = oldFirst - newFirst;
  for (int survey = 1; survey <= std::min(surveys, table.surveyCount()); ++survey) {
    for (int row = std::max(1, 1 - shift); row <= std::min(table.rowCount(), rows - shift); ++row) {
      for (int slot = 0; slot < std::min(slotCount, table.slotCount()); ++slot) {
        moved(row + shift, slot, survey) = table(row, slot, survey);
      }
    }
  }
  return moved;
}

bool chosen(const platform::ComboBox& list) { return list.ListIndex() >= 0; }

}  // namespace

QString SurveyLabel(const shell::CaseState& state, int survey, bool titled) {
  const QString number = QStringLiteral("Survey ") + QString::number(survey);
  if (!titled || survey < 1 || survey >= state.SurveyTitle.size()) return number;
  const QString& title = state.SurveyTitle[survey];
  return title == number ? title : number + QStringLiteral(": ") + title;
}

bool surveyStoreFits(int years, int ages, int surveys) {
  const double cells = double(std::max(years, 0)) * std::max(ages + 3, 0) * std::max(surveys, 0);
  return cells <= double(platform::FlexGridModel::MaxCells);
}

void checkCaseFits(int years, int ages, int surveys) {
  if (ages + 3 > std::numeric_limits<std::int16_t>::max()) platform::raiseError(platform::err::Overflow);
  if (!surveyStoreFits(years, ages, surveys) || !platform::FlexGridModel::shapeFits(years + 1, ages + 3)) {
    platform::raiseError(platform::err::OutOfMemory);
  }
}

void resetSurveyStore(shell::CaseState& s) {
  const int surveys = s.CaseNumSurveys;
  // A case file with thousands of ages and surveys: the store stays as it was.
  if (!surveyStoreFits(s.CaseNumYears, s.CaseNumAges, surveys)) platform::raiseError(platform::err::OutOfMemory);
  SurveyTable index(s.CaseNumYears, 3, surveys);
  SurveyTable ageComp(s.CaseNumYears, s.CaseNumAges + 3, surveys);
  s.SurveyFirstYear = QVector<int>(surveys + 1, s.CaseFirstYear);
  s.SurveyLastYear = QVector<int>(surveys + 1, s.CaseLastYear);
  s.SurveyNumYears = QVector<int>(surveys + 1, s.CaseNumYears);
  s.SurveyFitIndex = QVector<bool>(surveys + 1, false);
  s.SurveyTitle = QVector<QString>(surveys + 1);
  s.SurveyIndexData = std::move(index);
  s.SurveyAgeCompData = std::move(ageComp);
  for (int survey = 1; survey <= surveys; ++survey) startSurvey(s, survey);
}

void StoreSurveyGrid(shell::App& app, int grid) { StoreSurveyGrid(app, static_cast<InputGrid>(grid)); }

void StoreSurveyGrid(shell::App& app, InputGrid grid) {
  shell::CaseState& s = app.state;
  if (grid != InputGrid::SurveyAgeComposition && grid != InputGrid::SurveyIndex) return;
  const int survey = shownSurvey(app);
  if (survey < 1) return;
  const int base = surveyEntry(s.SurveyFirstYear, survey) - s.CaseFirstYear;
  cellworks::CellSheet& sheet = app.get<FrmInput>().CellSheet(grid);
  for (int k = 1; k < sheet.Rows(); ++k) {
    if (grid == InputGrid::SurveyAgeComposition) {
      for (int c = 1; c < sheet.Cols(); ++c) s.SurveyAgeCompData(base + k, c, survey) = sheet.TextMatrix(k, c);
    } else {
      for (int c = 1; c <= 2; ++c) s.SurveyIndexData(base + k, c, survey) = sheet.TextMatrix(k, c);
    }
  }
}

void LoadSurveyGrids(shell::App& app, int survey) {
  const shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  const int base = surveyEntry(s.SurveyFirstYear, survey) - storeFirstYear(s, input);
  const int years = surveyEntry(s.SurveyNumYears, survey);

  cellworks::CellSheet& ages = input.CellSheet(InputGrid::SurveyAgeComposition);
  ages.Clear();
  FormatInputGrid(app, GridCode::SurveyAgeComposition);
  for (int k = 1; k <= years; ++k) {
    for (int c = 1; c < ages.Cols(); ++c) ages.setTextMatrix(k, c, s.SurveyAgeCompData(base + k, c, survey));
  }

  cellworks::CellSheet& index = input.CellSheet(InputGrid::SurveyIndex);
  index.Clear();
  FormatInputGrid(app, GridCode::SurveyIndex);
  for (int k = 1; k <= years; ++k) {
    for (int c = 1; c <= 2; ++c) index.setTextMatrix(k, c, s.SurveyIndexData(base + k, c, survey));
  }
}

void ShowSelectedSurvey(shell::App& app) {
  const shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  const int survey = shownSurvey(app);
  if (survey < 1) return;
  // Both year lists offer the store's years; the handlers these choices run
  // find the survey's span unchanged.
  const int base = storeFirstYear(s, input);
  input.cmbSurvFYear->setListIndex(surveyEntry(s.SurveyFirstYear, survey) - base);
  input.cmbSurvXYear->setListIndex(surveyEntry(s.SurveyLastYear, survey) - base);
  input.lblSurvTitle->setCaption(surveyEntry(s.SurveyTitle, survey));
  LoadSurveyGrids(app, survey);
  input.chkSurvFit->setValue(surveyEntry(s.SurveyFitIndex, survey) ? 1 : 0);
}

void RefreshSurveyDisplay(shell::App& app) {
  for (int code : {1, 2}) RefreshSurveyLabels(app, code);
  for (int code : {3, 4}) RefreshSurveyListBoxes(app, code);
  for (int code : {5, 6, 11, 12, 13}) RefreshSurveyLabels(app, code);
  app.get<FrmInput>().lblSurvTitle->setCaption(surveyEntry(app.state.SurveyTitle, shownSurvey(app)));
}

void RefreshSurveyLabels(shell::App& app, int code) {
  switch (code) {
    case 1: return labelGridSurveys(app, gridOf(app, InputGrid::SurveyMortalityFraction), true, -1);
    case 2: return labelGridSurveys(app, gridOf(app, InputGrid::SurveyEmphases), false, 0);
    case 3:
    case 4: return labelListSurveys(app, *surveyList(app, code));
    case 5: return labelGridSurveys(app, gridOf(app, InputGrid::AgesInSurveyIndex), true, 0);
    case 6: return labelGridSurveys(app, gridOf(app, InputGrid::SurveySelectivityAges), false, 0);
    case 11: return labelGridSurveys(app, gridOf(app, ParameterGrid::SurveyIndexParameters), true, 0);
    case 12: return labelGridSurveys(app, gridOf(app, ParameterGrid::ParametricSurveySelectivity), true, 0);
    case 13: return labelGridSurveys(app, gridOf(app, ParameterGrid::NonparametricSurveySelectivity), false, 0);
    default: return;
  }
}

void RefreshSurveyListBoxes(shell::App& app, int code) {
  platform::ListBox* list = surveyList(app, code);
  if (!list) return;
  const int surveys = app.state.CaseNumSurveys;
  const int items = list->ListCount();
  if (items == surveys) {
    for (int survey = 1; survey <= surveys; ++survey) list->setList(survey - 1, SurveyLabel(app.state, survey));
  } else if (items > surveys) {
    while (list->ListCount() > surveys) list->RemoveItem(list->ListCount() - 1);
  } else {
    for (int survey = items + 1; survey <= surveys; ++survey) list->AddItem(SurveyLabel(app.state, survey));
  }
  list->setListIndex(-1);
}

void ChangeYearRange(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  if (!chosen(*input.cmbNFYear) || !chosen(*input.cmbNXYear) || !chosen(*input.cmbNIndex)) return;
  shell::CaseState& s = app.state;
  const int rows = std::max(s.NumYears, 0);
  s.SurveyIndexData = carriedOver(s.SurveyIndexData, s.CaseFirstYear, s.FirstYear, rows, 3, s.NumSurveys);
  s.SurveyAgeCompData =
      carriedOver(s.SurveyAgeCompData, s.CaseFirstYear, s.FirstYear, rows, s.NumAges + 3, s.NumSurveys);
  for (int survey = 1; survey < s.SurveyFirstYear.size(); ++survey) {
    int& first = s.SurveyFirstYear[survey];
    int& last = s.SurveyLastYear[survey];
    if (last < s.FirstYear || first > s.LastYear) {
      // Clipping each end alone would leave the survey ending before it
      // starts: it spans the new range instead.
      first = s.FirstYear;
      last = s.LastYear;
    } else {
      first = std::max(first, s.FirstYear);
      last = std::min(last, s.LastYear);
    }
    s.SurveyNumYears[survey] = last - first + 1;
  }
  for (platform::ComboBox* years : {input.cmbSurvFYear, input.cmbSurvXYear}) {
    years->Clear();
    for (int row = 0; row < rows; ++row) years->AddItem(QString::number(s.FirstYear + row));
  }
  ShowSelectedSurvey(app);
}

void ChangeNumberOfSurveys(shell::App& app) {
  shell::CaseState& s = app.state;
  const int before = s.CaseNumSurveys;
  if (s.InputLoading || s.NumSurveys == before) return;
  const int surveys = s.NumSurveys;
  s.CaseNumSurveys = surveys;
  for (SurveyTable* table : {&s.SurveyIndexData, &s.SurveyAgeCompData}) {
    table->resize(table->rowCount(), table->slotCount(), surveys);
  }
  resizeSurveyLists(s, surveys);
  for (int survey = before + 1; survey <= surveys; ++survey) startSurvey(s, survey);

  for (GridCode code : {GridCode::AgesInSurveyIndex, GridCode::SurveyMortalityFraction, GridCode::SurveyEmphases,
                        GridCode::SurveySelectivityAges})
    FormatInputGrid(app, code);
  RefreshSurveyListBoxes(app, 4);
  RefreshSurveyListBoxes(app, 3);
  for (GridCode code : {GridCode::SurveyIndexParameters, GridCode::ParametricSurveySelectivity,
                        GridCode::NonparametricSurveySelectivity})
    FormatInputGrid(app, code);

  platform::ComboBox& chooser = *app.get<FrmInput>().cmbiSurv;
  chooser.Clear();
  for (int survey = 1; survey <= surveys; ++survey) chooser.AddItem(QStringLiteral("Survey ") + QString::number(survey));
  chooser.setListIndex(0);  // its handler shows survey 1
}

}  // namespace inputeditor
