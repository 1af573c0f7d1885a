/*
 * Maps `kind` to a grid, its data columns and its condense button, commits any open edit, then
 * writes `value` into each blank cell of those columns in every row below the header row.
 */
#include "desktop/inputeditor/no_data_cells.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"

namespace inputeditor {

void FillNoDataCells(shell::App& app, int kind, const QString& value) {
  struct Target {
    InputGrid grid;
    int firstCol;
    bool allColsFromFirst;  // every column from firstCol on, else firstCol alone
    int condenseCode;       // -1: not condensed
  };
  Target target{};
  switch (kind) {
    case 1: target = {InputGrid::FisheryAgeComposition, 3, true, 1}; break;
    case 2: target = {InputGrid::SurveyAgeComposition, 3, true, -1}; break;
    case 3: target = {InputGrid::FisheryCpue, 1, false, 0}; break;
    default: return;
  }
  FrmInput& input = app.get<FrmInput>();
  cellworks::CellSheet& grid = input.CellSheet(target.grid);
  grid.CommitOpenEditor();
  // Condensed the way its "Condense Grid" button condenses it.
  if (target.condenseCode >= 0) input.cmdCondenseGrd(target.condenseCode).setValue(true);
  // Kind 3 touches column 1 alone; kinds 1 and 2 run from column 3 to the last column, so a grid
  // of three or fewer columns gets nothing.
  const int lastCol = target.allColsFromFirst ? grid.Cols() - 1 : target.firstCol;
  for (int row = 1; row < grid.Rows(); ++row) {
    for (int col = target.firstCol; col <= lastCol; ++col) {
      if (grid.TextMatrix(row, col).trimmed().isEmpty()) grid.setTextMatrix(row, col, value);
    }
  }
}

}  // namespace inputeditor
