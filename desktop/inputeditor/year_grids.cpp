#include "desktop/inputeditor/year_grids.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/update_input_grids.h"

namespace inputeditor {

namespace {

using cellworks::CellSheet;

// One of the two grids with what belongs to it.
struct YearGrid {
  CellSheet& grid;
  int& rowCount;    // NumCpueYears or NumFisheryAgeYears
  GridCode layout;  // its layout's code
  int lastDataCol;  // the fit flag of the CPUE grid; the oldest age of the age grid
};

YearGrid yearGrid(shell::App& app, int code) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  if (code == 0) return {input.CellSheet(InputGrid::FisheryCpue), s.NumCpueYears, GridCode::FisheryCpue, 2};
  return {input.CellSheet(InputGrid::FisheryAgeComposition), s.NumFisheryAgeYears, GridCode::FisheryAgeComposition,
          s.CaseNumAges + 2};
}

bool knownCode(int code) { return code == 0 || code == 1; }

// The grid emptied and laid out again for `rows` data rows: the row count
// is stored first, as the layout sizes the grid from it.
void relayOut(shell::App& app, const YearGrid& year, int rows) {
  year.rowCount = rows;
  year.grid.Clear();
  FormatInputGrid(app, year.layout);
  year.grid.setRows(rows + 1);
}

bool blankRow(const YearGrid& year, int row) {
  for (int col = 1; col <= year.lastDataCol && col < year.grid.Cols(); ++col) {
    if (!year.grid.TextMatrix(row, col).trimmed().isEmpty()) return false;
  }
  return true;
}

void enableButtons(shell::App& app, int code, bool expand) {
  FrmInput& input = app.get<FrmInput>();
  input.cmdExpandGrd(code).setEnabled(expand);
  input.cmdCondenseGrd(code).setEnabled(!expand);
}

}  // namespace

void ExpandYearGrids(shell::App& app, int code) {
  if (!knownCode(code)) return;
  const shell::CaseState& s = app.state;
  const YearGrid year = yearGrid(app, code);
  const RowsByYear kept = rowsByYear(year.grid, year.lastDataCol);
  relayOut(app, year, s.CaseNumYears);
  placeRowsByYear(year.grid, s.CaseFirstYear, s.CaseNumYears, kept, 1);
  enableButtons(app, code, false);
}

void CondenseYearGrids(shell::App& app, int code) {
  if (!knownCode(code)) return;
  const YearGrid year = yearGrid(app, code);
  CellSheet& grid = year.grid;
  int first = 1;
  while (first < grid.Rows() && blankRow(year, first)) ++first;
  if (first == grid.Rows()) {
    relayOut(app, year, 1);
    grid.setTextMatrix(1, 0, QString::number(app.state.CaseFirstYear));
  } else {
    int last = grid.Rows() - 1;
    while (blankRow(year, last)) --last;
    QList<QStringList> kept;
    for (int row = first; row <= last; ++row) kept << rowCells(grid, row, year.lastDataCol);
    relayOut(app, year, static_cast<int>(kept.size()));
    for (int row = 1; row <= kept.size(); ++row) {
      for (int col = 0; col <= year.lastDataCol; ++col) grid.setTextMatrix(row, col, kept[row - 1][col]);
    }
  }
  enableButtons(app, code, true);
}

}  // namespace inputeditor
