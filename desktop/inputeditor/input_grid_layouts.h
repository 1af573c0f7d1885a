#pragma once

#include <initializer_list>

#include "desktop/inputeditor/grid_names.h"

namespace cellworks {
class CellSheet;
}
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
// 2, 4, 3, 5, 6, 7 (GridCode, grid_names.h); those do nothing while the
// parameter window is closed (reshapedGridOf). Cells that stay inside the
// new shape keep their texts; an error of a grid ends the call.
void FormatInputGrid(shell::App& app, GridCode code);
// The same by the code's number; a number that is no code does nothing.
void FormatInputGrid(shell::App& app, int code);

// A grid to `rows` by `cols`, the count that shrinks changed first, so that
// no step in between is larger than both shapes (a grid refuses a shape of
// more cells than it holds with "Out of memory").
void shapeGrid(cellworks::CellSheet& grid, int rows, int cols);

struct AgesResetWarning;

// --- Shapes the layouts share with the re-dimensioning procedures
// (update_input_grids.h), which shape a grid for the chosen dimensions
// before the sized ones follow them.

// The periods grid (grid 8) for `periods` periods of first .. last: its
// rows, headers and period numbers; the first period starts in `first`;
// each period ends the year before the next one starts (blank when that
// start is missing or before `first`), the last in `last`. End years are
// painted like the headers; the last period's end year is the current
// cell afterwards. Start years typed for later periods stay.
void shapeSelectivityPeriods(cellworks::CellSheet& grid, int first, int last, int periods);
// The end years of the periods grid from its start years, by the rule
// above, for the periods it has; the start years and colours stay.
void setPeriodEndYears(cellworks::CellSheet& grid, int first, int last);

// An ages-to-estimate grid (grid 11 or 12) with `rows` rows and column 1
// "# Ages": an empty value becomes `ages`, a larger one is reset to it
// after `warning` (shown only while `shown`). Values up to it, and below
// 1, stay for the field checks.
void shapeAgesToEstimate(shell::App& app, cellworks::CellSheet& grid, int rows, int ages,
                         AgesResetWarning& warning, bool shown);

// One parameter per row (labels in column 0), one column per period or
// survey: `columns` columns 1100 twips wide, the header row `headerHeight`.
void shapeParameterRows(cellworks::CellSheet& grid, int columns, int headerHeight,
                        std::initializer_list<const char*> parameters);

// Rows per period or survey, a column per age headed "Age a".
void shapeSelectivityByAge(cellworks::CellSheet& grid, int rows, int ages);

}  // namespace inputeditor
