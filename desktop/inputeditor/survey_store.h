#pragma once

#include <QString>

#include "desktop/inputeditor/grid_names.h"

namespace shell {
class App;
struct CaseState;
}  // namespace shell

// The per-survey store (shell::CaseState: SurveyTitle, SurveyFirstYear,
// SurveyLastYear, SurveyNumYears, SurveyFitIndex, SurveyIndexData,
// SurveyAgeCompData) and the survey display of the input-data window: grid
// 15 (age composition) and grid 16 (index) show the survey chosen in
// cmbiSurv, row k of either being the year SurveyFirstYear(s) + k - 1 and
// grid column c the store's slot c.
namespace inputeditor {

// How survey `survey` is named wherever the windows name a survey: its title
// alone when the title is exactly "Survey " and the number, else
// "Survey n: title". "Survey n" alone where `titled` is false (a call that
// shapes more surveys than the store holds) or the store has no such survey.
QString SurveyLabel(const shell::CaseState& state, int survey, bool titled = true);

// Whether a store of `years` rows, `ages` ages and `surveys` surveys fits:
// a store table holds no more cells than a grid may
// (platform::FlexGridModel::MaxCells), as the store's arrays were bounded
// by memory. A case asking for more is "Out of memory" (7), whether a case
// file or the dimension lists ask.
bool surveyStoreFits(int years, int ages, int surveys);

// Raises, for a case of `years`, `ages` and `surveys` that the store or the
// input grids cannot hold, the error they would: "Overflow" (6) for more
// ages than a grid counts columns (a survey's age composition has a column
// per age and three more), "Out of memory" (7) for more cells than the
// store (surveyStoreFits) or a year grid of every age holds. Case files and
// the dimension lists are refused by it before anything is re-shaped.
void checkCaseFits(int years, int ages, int surveys);

// A new store for the sized case (CaseNumSurveys surveys over CaseNumYears
// rows and CaseNumAges ages): every survey spans the whole case, is titled
// "Survey " and its number, is not fitted, and holds only its rows' years.
// A case the store does not fit (surveyStoreFits) raises "Out of memory"
// and the store stays as it was.
void resetSurveyStore(shell::CaseState& state);

// Copies the shown survey's grid 15 (age composition: every column from 1)
// or grid 16 (index: columns 1 and 2) into the store; other grids: nothing.
void StoreSurveyGrid(shell::App& app, InputGrid grid);
// The same by the grid's number, as a grid's event gives it.
void StoreSurveyGrid(shell::App& app, int grid);

// Lays grids 15 and 16 out for survey `survey`, the one chosen in cmbiSurv,
// and fills them from the store.
void LoadSurveyGrids(shell::App& app, int survey);

// Shows the survey chosen in cmbiSurv: its years in the survey-year lists,
// its title, its grids and its fit box. Nothing when none is chosen.
void ShowSelectedSurvey(shell::App& app);

// Carries the store over to the chosen year range (FirstYear .. LastYear,
// NumYears rows) from the sized one, every cell staying at its year; rows
// of years new to the range are empty. Each survey's span is clipped into
// the range; a span wholly outside it becomes the whole range. The
// survey-year lists then offer the new years and the chosen survey is
// shown again. Nothing while the first-year, last-year or surveys list has
// no choice. Runs before the sized range follows the chosen one.
void ChangeYearRange(shell::App& app);

// Brings the store and every survey-indexed grid and list of both windows
// to NumSurveys surveys (CaseNumSurveys follows): surveys that remain keep
// everything, new ones span the case, are titled "Survey " and their
// number, are not fitted and hold only their rows' years; the survey lists
// keep their items' check marks; cmbiSurv lists the surveys by number and
// shows survey 1. Nothing while a case loads or when the number is the
// sized one.
void ChangeNumberOfSurveys(shell::App& app);

// Renews every survey label of both windows from the titles, keeping the
// survey lists' check marks, and the shown survey's title label.
void RefreshSurveyDisplay(shell::App& app);

// Writes the survey labels into one grid or list, by code: 1 grid 3's
// headers, 2 grid 9's rows, 3 listSurvSample and 4 listSurvFit (both
// rebuilt unchecked), 5 grid 10's headers, 6 grid 12's rows, 11 and 12 the
// headers of parameter grids 3 and 5, 13 the rows of parameter grid 6.
// Other codes: nothing.
void RefreshSurveyLabels(shell::App& app, int code);

// Brings listSurvSample (code 3) or listSurvFit (code 4) to one item per
// survey, keeping the remaining items and their check marks; no current
// item afterwards. Other codes: nothing.
void RefreshSurveyListBoxes(shell::App& app, int code);

}  // namespace inputeditor
