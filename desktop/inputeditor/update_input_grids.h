#pragma once

#include <map>
#include <optional>

#include <QString>
#include <QStringList>

#include "desktop/inputeditor/grid_names.h"

namespace cellworks {
class CellSheet;
}
namespace shell {
class App;
}

// Re-shaping of the dimension-dependent grids after a case dimension
// changed, keeping what was entered wherever the new shape has a place for
// it: year grids keep their rows by year, period, survey and age grids
// their cells by number. The procedures shape for the chosen dimensions
// (FirstYear ... NumSurveys); the handlers that call them bring the sized
// ones (CaseFirstYear ...) up to date afterwards. The parameter window's
// grids are re-shaped only while that window is loaded (reshapedGridOf): a
// window the user has closed is not built again half-way through a change,
// while the sized dimensions are still the old ones; opened later, its load
// shapes it for the sized case.
namespace inputeditor {

// One year-indexed grid of either window (the input-data window's grids 1,
// 5, 0, 6, 4, 14 and 7, the parameter window's grid 7). Its columns stay;
// it gets one row per year FirstYear .. LastYear, each holding the whole
// row (year cell included) the grid had for that year, or only its year. A
// later row of one year wins over an earlier one; rows of other years, or
// without a year, are dropped. The header row stays.
void ResizeYearGrid(shell::App& app, EditorGrid grid);

// Grid 8, the selectivity periods, for NumSelPeriods periods of FirstYear
// .. LastYear: start years kept by period, period 1 starting in FirstYear,
// the end years derived again. Nothing while the first-year, last-year or
// periods list has no choice.
void ResizeSelectivityPeriodGrid(shell::App& app);

// Grid 11, the fishery ages to estimate, one row per period (NumSelPeriods)
// labelled with the period: an empty value becomes NumAges, a larger one is
// reset to it, with one message per call and only while the grid (or the
// box, below) is shown. txtFishSelAge follows: while it is shown it holds
// period 1's count, checked the same way (empty: row 1's value) and copied
// into row 1; while hidden it takes row 1's value (or NumAges when it held
// more). Nothing while the periods or ages list has no choice.
void ResizeFisherySelAgesGrid(shell::App& app);

// Grid 12, the survey ages to estimate, one row per survey (NumSurveys)
// labelled with the survey, checked as grid 11 (its message shown whether
// the grid is shown or not). Nothing while the surveys or ages list has no
// choice.
void ResizeSurveySelAgesGrid(shell::App& app);

// Parameter grid 0, the recruitment deviations ("Year", "Dev."): one row
// per year from GetFirstRecDevYear (which FirstRecDevYear takes) to the
// last year of cmbNXYear, deviations kept by year. A grid whose first and
// last year already are the span's is left alone; an empty one is rebuilt
// with its years. CaseFirstRecDevYear follows, the parameter window loaded
// or not. Nothing at all while the first-year, last-year, recruitment-year
// or ages list has no choice.
void ResizeRecruitmentDevGrid(shell::App& app);

// Parameter grid 1, the F deviations, the same way over the years of
// cmbNFYear to cmbNXYear. Nothing while either has no choice.
void ResizeFDevGrid(shell::App& app);

// Parameter grid 2, log gamma / log beta / log a50 by period: one column per
// period (NumSelPeriods) headed with the period, values kept by period; the
// log gamma row hidden under the flat-topped curve. Nothing while the
// periods list has no choice.
void ResizeParametricFisherySelGrid(shell::App& app);

// Parameter grid 4, nonparametric fishery selectivity: a row per period, a
// column per age (NumAges), cells kept by period and age; then
// ApplyFisherySelectivityAges marks the estimated ages. Nothing while the
// periods or ages list has no choice.
void ResizeNonparametricFisherySelGrid(shell::App& app);

// Parameter grid 6, nonparametric survey selectivity: a row per survey
// (NumSurveys), a column per age, cells kept by survey and age; then
// ApplySurveySelectivityAges. Nothing while the surveys or ages list has no
// choice.
void ResizeNonparametricSurveySelGrid(shell::App& app);

// Every grid of the parameter window shaped for the sized case: the two
// deviation grids, then the layouts of codes 32 to 37.
void shapeParameterGrids(shell::App& app);

// --- Rows by year, shared with the fishery year grids (year_grids.h).

// A year cell's year: the cell's number rounded to a whole year; nothing
// for an empty cell, a text that is not a number, or a year beyond 16 bits
// (its row goes the way of a row of a year outside the span).
std::optional<int> cellYear(const QString& text);

// The texts of columns 0 .. lastCol of one row (empty beyond the grid's
// columns).
QStringList rowCells(const cellworks::CellSheet& grid, int row, int lastCol);

// The rows of a grid keyed by the year of column 0, each with the texts of
// its columns 0 .. lastCol (empty beyond the grid's columns); a later row of
// one year replaces an earlier one; rows without a year are left out.
using RowsByYear = std::map<int, QStringList>;
RowsByYear rowsByYear(const cellworks::CellSheet& grid, int lastCol);

// Rows 1 .. count labelled with the years from `first`; a year with a row
// in `kept` gets that row's cells from column `fromCol` on (0: its year
// cell too). The grid must already have the rows and columns.
void placeRowsByYear(cellworks::CellSheet& grid, int first, int count, const RowsByYear& kept, int fromCol);

}  // namespace inputeditor
