#pragma once

namespace shell {
class App;
}

// The two fishery observation grids by year, each either expanded (a row
// for every case year, so that data can be typed for any of them) or
// condensed (the years from the first to the last that holds data): code 0
// the CPUE grid 5 (row count NumCpueYears, buttons cmdExpandGrd(0) and
// cmdCondenseGrd(0)), code 1 the fishery age-composition grid 1
// (NumFisheryAgeYears, cmdExpandGrd(1), cmdCondenseGrd(1)). An enabled
// Condense button says that the grid may hold blank years at its ends.
// Other codes do nothing.
namespace inputeditor {

// One row per case year (CaseFirstYear .. CaseNumYears), each holding the
// data of the grid's row of that year (the later of two); rows of years
// outside the case, or without a year, are dropped. Expand disabled,
// Condense enabled.
void ExpandYearGrids(shell::App& app, int code);

// Only the rows from the first to the last one with a non-blank data cell
// (the year column not counted; blank rows between stay), years copied
// with them; a grid without data keeps one empty row labelled with
// CaseFirstYear. Expand enabled, Condense disabled.
void CondenseYearGrids(shell::App& app, int code);

}  // namespace inputeditor
