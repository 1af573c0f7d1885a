// What the standard-deviation reader and the output parameter reader share:
// the layout of the four parameter grids of "Output Parameters"
// (frmSTD.MSFlexGrid(0) to (3)), which each lays out before it fills them,
// and the places an element of an estimate or of its standard deviation
// goes to.
#pragma once

#include <QString>

#include "desktop/results/grid_names.h"

namespace platform {
class FlexGrid;
}

namespace shell {
class App;
struct CaseState;
}

namespace results::report {

// --- The parameter grids: shapes, widths and headers, never values.

// 0: the recruitment deviations, one row per year from the first
// recruitment-deviation year to the last year: "Year", "Rec. Dev.", "Std. Dev.".
void SetUpRecruitmentDevGrid(platform::FlexGrid& grid, const shell::CaseState& state);

// 1: the fishing mortality deviations, one row per year of the case:
// "Year", "F Mort. Dev.", "Std. Dev.".
void SetUpFDevGrid(platform::FlexGrid& grid, const shell::CaseState& state);

// 2: the fishery selectivity parameters: rows "Log gamma", "Log beta",
// "Log a50", then "Log Sel. Par. - Age a" for every age; a column pair per
// selectivity period p, its value in column 2p - 1 and its standard
// deviation in column 2p.
void SetUpFisherySelectivityGrid(platform::FlexGrid& grid, const shell::CaseState& state);

// 3: the survey parameters: rows "Survey q", "Survey exp", "Log gamma",
// "Log beta", "Log a50"; a column pair per survey k, value in 2k - 1 and
// standard deviation in 2k.
void SetUpSurveyParameterGrid(platform::FlexGrid& grid, const shell::CaseState& state);

// --- Places. Element i (from 1) of a quantity goes to:
enum class Place {
  Dropped,      // nowhere: the value of a quantity shown by its standard deviation alone
  Estimate,     // frmSTD.lblEst(at)
  StdDev,       // frmSTD.lblStd(at)
  RatioStdDev,  // frmOutputData.lblRatioStdDev(at)
  Down,         // cell (i, at) of the grid: one row per element
  Across,       // cell (at, 2i - 1 + offset): the value (offset 0) or standard-deviation
                // column (offset 1) of period or survey i
  FromEnd,      // cell (Rows - at, i): one column per age in a row counted from the end
};

struct Target {
  Place place = Place::Dropped;
  ResultGrid grid = StdGrid::RecruitmentDeviations;  // Down, Across, FromEnd: the grid
  int at = 0;
  int offset = 0;
};

constexpr Target dropped() { return {}; }
constexpr Target estimate(int label) { return {.place = Place::Estimate, .at = label}; }
constexpr Target stdDev(int label) { return {.place = Place::StdDev, .at = label}; }
constexpr Target ratioStdDev(int label) { return {.place = Place::RatioStdDev, .at = label}; }
constexpr Target down(ResultGrid grid, int column) { return {Place::Down, grid, column}; }
constexpr Target across(ResultGrid grid, int row, int offset) { return {Place::Across, grid, row, offset}; }
constexpr Target fromEnd(ResultGrid grid, int rows) { return {Place::FromEnd, grid, rows}; }

// Element i's text into its place (the window loaded by the reference); a
// place outside its grid or label array is a run-time error.
void put(shell::App& app, const Target& target, int i, const QString& text);

}  // namespace results::report
