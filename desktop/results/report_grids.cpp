/*
 * Lays out result tables before the report's values arrive. shape sizes a grid, refusing counts
 * beyond 32767 with an overflow error, while the other helpers label row 0 and column 0 or mark
 * the data cells "N/A". atAgeByYear joins shape, agesAcross and yearsDown into a years-by-ages
 * table, and every labelling call expects shape to have sized the grid first.
 */
#include "desktop/results/report_grids.h"

#include <QStringList>

#include "desktop/app/case_state.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/runtime_error.h"

namespace results::report {

namespace {
constexpr long Max16 = 32767;
}

void shape(platform::FlexGrid& grid, long rows, long cols) {
  // Both counts are checked before either is set, so an oversized count leaves the grid's shape as
  // it was.
  if (rows > Max16 || cols > Max16) platform::raiseError(platform::err::Overflow);
  grid.setRows(static_cast<int>(rows));
  grid.setCols(static_cast<int>(cols));
}

void headers(platform::FlexGrid& grid, const QStringList& texts) {
  for (int c = 0; c < texts.size(); ++c) grid.setTextMatrix(0, c, texts[c]);
}

void yearsDown(platform::FlexGrid& grid, int firstRow, int count, int firstYear) {
  for (int i = 0; i < count; ++i) grid.setTextMatrix(firstRow + i, 0, QString::number(firstYear + i));
}

void agesAcross(platform::FlexGrid& grid, int before, int ages, int width) {
  for (int a = 1; a <= ages; ++a) {
    grid.setColWidth(before + a, width);
    grid.setTextMatrix(0, before + a, QStringLiteral("Age %1").arg(a));
  }
}

void agesDown(platform::FlexGrid& grid, int ages) {
  for (int a = 1; a <= ages; ++a) grid.setTextMatrix(a, 0, QStringLiteral("Age %1").arg(a));
}

void atAgeByYear(platform::FlexGrid& grid, const shell::CaseState& s) {
  // Row and column 0 hold labels, so 30 years and 10 ages give 31 rows by 11 columns.
  shape(grid, s.CaseNumYears + 1L, s.CaseNumAges + 1L);
  grid.setTextMatrix(0, 0, QStringLiteral("Year"));
  agesAcross(grid, 0, s.CaseNumAges, 1300);
  yearsDown(grid, 1, s.CaseNumYears, s.CaseFirstYear);
}

void fillMissing(platform::FlexGrid& grid, int firstColumn) {
  const int rows = grid.Rows();
  const int cols = grid.Cols();
  for (int r = 1; r < rows; ++r) {
    for (int c = firstColumn; c < cols; ++c) grid.setTextMatrix(r, c, Missing);
  }
}

}  // namespace results::report
