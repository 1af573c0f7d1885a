/*
 * Sizes the parameter tables from the case's counts and places each value a reader hands over. The
 * SetUp functions shape a grid and write its headers and row names. put then takes a Target and a
 * 1-based element index and writes the text into a label caption or into a grid cell, so the grid
 * should be set up first for the cell to exist.
 */
#include "desktop/results/parameter_tables.h"

#include <QStringList>

#include "desktop/app/app.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/report_blocks.h"
#include "desktop/results/report_grids.h"
#include "platform/flexgrid/flexgrid.h"

namespace results::report {

namespace {

// A deviation grid: a row per year from `firstYear`, the deviation and its
// standard deviation beside it.
void deviationGrid(platform::FlexGrid& grid, int years, int firstYear, const QString& deviation) {
  // One header row plus a row per year: 30 years give 31 rows.
  shape(grid, years + 1L, 3);
  grid.setColWidth(0, 600);
  grid.setColWidth(1, 1300);
  grid.setColWidth(2, 1300);
  headers(grid, {QStringLiteral("Year"), deviation, QStringLiteral("Std. Dev.")});
  yearsDown(grid, 1, years, firstYear);
}

// A grid of parameters by row with a value and standard-deviation column
// pair for each of `pairs` periods or surveys, named "<owner> n Value" and
// "<owner> n Std. Dev.".
void pairedColumns(platform::FlexGrid& grid, long rows, int pairs, int firstWidth, const QString& owner) {
  // Column 0 holds the row names, so n pairs need 2n+1 columns: 3 selectivity periods give 7.
  shape(grid, rows, 2L * pairs + 1);
  grid.setColWidth(0, firstWidth);
  for (int c = 1; c <= 2 * pairs; ++c) grid.setColWidth(c, 1300);
  grid.setRowHeight(0, 500);
  for (int n = 1; n <= pairs; ++n) {
    // Period or survey n takes columns 2n-1 and 2n, the layout that put's Across case relies on.
    grid.setTextMatrix(0, 2 * n - 1, QStringLiteral("%1 %2 Value").arg(owner).arg(n));
    grid.setTextMatrix(0, 2 * n, QStringLiteral("%1 %2 Std. Dev.").arg(owner).arg(n));
  }
}

void rowNames(platform::FlexGrid& grid, const QStringList& names) {
  for (int r = 1; r <= names.size(); ++r) grid.setTextMatrix(r, 0, names[r - 1]);
}

}  // namespace

void SetUpRecruitmentDevGrid(platform::FlexGrid& grid, const shell::CaseState& s) {
  // The rows are counted by countOf and start at CaseFirstRecDevYear, so they need not match the
  // case's years.
  deviationGrid(grid, countOf(s, Count::RecruitmentYears), s.CaseFirstRecDevYear, QStringLiteral("Rec. Dev."));
}

void SetUpFDevGrid(platform::FlexGrid& grid, const shell::CaseState& s) {
  deviationGrid(grid, s.CaseNumYears, s.CaseFirstYear, QStringLiteral("F Mort. Dev."));
}

void SetUpFisherySelectivityGrid(platform::FlexGrid& grid, const shell::CaseState& s) {
  // A header, three named rows, then a row per age: age a sits on row a+3, so 5 ages give 9 rows.
  pairedColumns(grid, s.CaseNumAges + 4L, s.CaseNumSelPeriods, 2300, QStringLiteral("Sel. Period"));
  rowNames(grid, {QStringLiteral("Log gamma"), QStringLiteral("Log beta"), QStringLiteral("Log a50")});
  for (int a = 1; a <= s.CaseNumAges; ++a) grid.setTextMatrix(a + 3, 0, QStringLiteral("Log Sel. Par. - Age %1").arg(a));
}

void SetUpSurveyParameterGrid(platform::FlexGrid& grid, const shell::CaseState& s) {
  // Six rows: the header and the five names below it.
  pairedColumns(grid, 6, s.CaseNumSurveys, 1300, QStringLiteral("Survey"));
  rowNames(grid, {QStringLiteral("Survey q"), QStringLiteral("Survey exp"), QStringLiteral("Log gamma"),
                  QStringLiteral("Log beta"), QStringLiteral("Log a50")});
}

void put(shell::App& app, const Target& t, int i, const QString& text) {
  switch (t.place) {
    // A Dropped target takes the value and shows it nowhere.
    case Place::Dropped:
      return;
    case Place::Estimate:
      app.get<FrmSTD>().lblEst(t.at).setCaption(text);
      return;
    case Place::StdDev:
      app.get<FrmSTD>().lblStd(t.at).setCaption(text);
      return;
    case Place::RatioStdDev:
      app.get<FrmOutputData>().lblRatioStdDev(t.at).setCaption(text);
      return;
    case Place::Down:
      gridOf(app, t.grid).setTextMatrix(i, t.at, text);
      return;
    case Place::Across:
      // With offset 0, element i lands in the value column of period or survey i: i=2 gives column
      // 3. An offset of 1 gives that pair's Std. Dev. column.
      gridOf(app, t.grid).setTextMatrix(t.at, 2 * i - 1 + t.offset, text);
      return;
    case Place::FromEnd: {
      platform::FlexGrid& grid = gridOf(app, t.grid);
      // Counts rows up from the bottom, so at=1 is the last row, and i picks the column.
      grid.setTextMatrix(grid.Rows() - t.at, i, text);
      return;
    }
  }
}

}  // namespace results::report
