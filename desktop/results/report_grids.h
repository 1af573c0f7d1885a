// What the set-ups of the result tables share: sizes, header texts, the
// year and age labels and the "N/A" of a missing value.
#pragma once

#include <QString>

namespace platform {
class FlexGrid;
}

namespace shell {
struct CaseState;
}

namespace results::report {

// The text of a cell the report gave no value for.
inline const QString Missing = QStringLiteral("N/A");

// Rows and columns of a table; counts beyond 16 bits are an overflow.
void shape(platform::FlexGrid& grid, long rows, long cols);

// Row 0: the header texts from column 0 on.
void headers(platform::FlexGrid& grid, const QStringList& texts);

// Column 0 of rows firstRow.. : count years from firstYear.
void yearsDown(platform::FlexGrid& grid, int firstRow, int count, int firstYear);

// Row 0 after column `before`: "Age 1" .. "Age n", each column `width`
// twips wide.
void agesAcross(platform::FlexGrid& grid, int before, int ages, int width);

// Column 0 of rows 1..n: "Age 1" .. "Age n".
void agesDown(platform::FlexGrid& grid, int ages);

// A table of values at age by year: "Year", then "Age 1" .. across (1300
// twips each), one row per year of the case.
void atAgeByYear(platform::FlexGrid& grid, const shell::CaseState& state);

// "N/A" in every cell below the header row from column `firstColumn` on.
void fillMissing(platform::FlexGrid& grid, int firstColumn);

}  // namespace results::report
