#pragma once

namespace shell {
class App;
}

namespace inputeditor {

// Gives one grid of the input windows its shape for the sized case
// (CaseFirstYear, CaseNumYears, CaseNumAges, CaseNumSelPeriods,
// CaseNumSurveys; NumFisheryAgeYears and NumCpueYears for grids 1 and 5;
// the survey chosen in cmbiSurv for grids 15 and 16): rows, columns, the
// format string, widths, the header row's height, headers and labels, and
// the cells that follow from others (period end years, ages to estimate,
// the oldest age's multiplier, the hidden fit columns).
//
// Codes 1 to 16 name the input-data window's grids 0, 1, 15, 3, 6, 4, 7, 8,
// 9, 5, 10, 11, 12, 14, 13, 16; codes 32 to 37 the parameter window's grids
// 2, 4, 3, 5, 6, 7. Any other code does nothing. Cells that stay inside the
// new shape keep their texts; an error of a grid ends the call.
void FormatInputGrid(shell::App& app, int code);

}  // namespace inputeditor
