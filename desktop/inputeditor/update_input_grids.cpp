/*
 * Re-shapes the editor's grids after a case dimension changes and carries entered text into the
 * new shape. Year grids go through rowsByYear, which snapshots each row under the year read from
 * column 0, before Clear and shapeGrid rebuild the sheet; placeRowsByYear then writes the new
 * years and restores the snapshot rows that still fall in the span. Period, survey and age grids
 * are shaped by layout helpers and relabelled through labelItems. A grid fetched through
 * reshapedGridOf is skipped when that returns null, and most handlers also return early while one
 * of their dimension lists has no selection.
 */
#include "desktop/inputeditor/update_input_grids.h"

#include <algorithm>

#include "desktop/app/app.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/control_geometry.h"
#include "platform/numbers.h"

namespace inputeditor {

namespace {

using cellworks::CellSheet;

// A negative ListIndex counts as no selection.
bool chosen(const platform::ComboBox& list) { return list.ListIndex() >= 0; }

// Whether a year cell reads exactly `year`.
bool readsYear(const QString& text, int year) {
  // leadingNumber can throw platform::RuntimeError; such text is treated as not reading the year
  // rather than ending the resize.
  try {
    return platform::leadingNumber(text) == year;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

// Gives a deviation grid (year, deviation) one row per year of first ..
// last, keeping the deviations of the years that stay.
void resizeDeviationGrid(CellSheet& grid, int first, int last) {
  // Clamped so a last year before the first leaves only the header row; for example, 1990 .. 1999
  // gives 10 years and 11 rows.
  const int years = std::max(last - first + 1, 0);
  // A sheet with only a header, or a blank first year cell, is treated as empty and none of its
  // rows are read.
  const bool empty = grid.Rows() < 2 || grid.TextMatrix(1, 0).isEmpty();
  // Only the two end years are compared, so a grid running 1990 .. 1999 is returned untouched
  // whatever its middle rows hold.
  if (!empty && readsYear(grid.TextMatrix(1, 0), first) && readsYear(grid.TextMatrix(grid.Rows() - 1, 0), last)) {
    return;
  }
  // The snapshot has to be taken before Clear; lastCol 1 keeps the year and the deviation.
  const RowsByYear kept = empty ? RowsByYear() : rowsByYear(grid, 1);
  grid.Clear();
  shapeGrid(grid, years + 1, 2);
  grid.setTextMatrix(0, 0, QStringLiteral("Year"));
  grid.setTextMatrix(0, 1, QStringLiteral("Dev."));
  // fromCol 1 restores only the deviation; each year cell stays the one computed from `first`.
  placeRowsByYear(grid, first, years, kept, 1);
}

// Labels for `count` periods or surveys in column 0 (`inRows`) or the
// header row, as `label(i)` names them.
template <class Label>
void labelItems(CellSheet& grid, int count, bool inRows, Label label) {
  // Items are numbered from 1, so cell (0,0) is never written.
  for (int i = 1; i <= count; ++i) {
    if (inRows) {
      grid.setTextMatrix(i, 0, label(i));
    } else {
      grid.setTextMatrix(0, i, label(i));
    }
  }
}

// Survey labels for the chosen number of surveys: with their titles only
// while the store holds every survey chosen.
void labelSurveyRows(shell::App& app, CellSheet& grid) {
  const shell::CaseState& s = app.state;
  // For example, raising the surveys from 2 to 3 before the case is sized gives all three rows
  // untitled labels, not just the third.
  const bool titled = s.NumSurveys <= s.CaseNumSurveys;
  labelItems(grid, s.NumSurveys, true, [&](int survey) { return SurveyLabel(s, survey, titled); });
}

void labelPeriods(shell::App& app, CellSheet& grid, bool inRows, int code) {
  labelItems(grid, app.state.NumSelPeriods, inRows, [&](int period) { return SelectivityPeriodLabel(app, period, code); });
}

}  // namespace

void ResizeYearGrid(shell::App& app, EditorGrid name) {
  const shell::CaseState& s = app.state;
  // Null leaves the grid and the state untouched.
  CellSheet* shaped = reshapedGridOf(app, name);
  if (!shaped) return;
  CellSheet& grid = *shaped;
  const int cols = grid.Cols();
  QStringList header;
  // The header texts are copied out here and written back after Clear and shapeGrid.
  for (int col = 0; col < cols; ++col) header << grid.TextMatrix(0, col);
  // lastCol cols-1 keeps every column of each row.
  const RowsByYear kept = rowsByYear(grid, cols - 1);
  // A negative NumYears is clamped so the grid keeps its header only.
  const int years = std::max(s.NumYears, 0);
  grid.Clear();
  shapeGrid(grid, years + 1, cols);
  for (int col = 0; col < cols; ++col) grid.setTextMatrix(0, col, header[col]);
  placeRowsByYear(grid, s.FirstYear, years, kept, 0);
}

void ResizeSelectivityPeriodGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  if (!chosen(*input.cmbNFYear) || !chosen(*input.cmbNXYear) || !chosen(*input.cmbSelPer)) return;
  const shell::CaseState& s = app.state;
  shapeSelectivityPeriods(input.CellSheet(InputGrid::FisherySelectivityPeriods), s.FirstYear, s.LastYear,
                          s.NumSelPeriods);
}

void ResizeFisherySelAgesGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  if (!chosen(*input.cmbSelPer) || !chosen(*input.cmbNAges)) return;
  const int ages = app.state.NumAges;
  CellSheet& grid = input.CellSheet(InputGrid::FisherySelectivityAges);
  // The same warning object is handed to shapeAgesToEstimate and used for the box check below.
  AgesResetWarning warning{FisheryAgesInvalid};
  shapeAgesToEstimate(app, grid, app.state.NumSelPeriods, ages, warning, platform::visible(grid));
  labelPeriods(app, grid, true, 3);

  // While the box is shown it holds period 1's count, which row 1 of the
  // hidden grid only mirrors: the box is checked and the grid follows it.
  platform::TextBox& box = *input.txtFishSelAge;
  const QString allAges = QString::number(ages);
  if (platform::visible(box)) {
    if (box.Text().trimmed().isEmpty()) {
      box.setText(grid.TextMatrix(1, 1));
    } else if (exceedsAges(box.Text(), ages)) {
      warning.show(app, ages);
      box.setText(allAges);
    }
    // Both visible branches end here, so row 1 always equals the box while the box is shown.
    grid.setTextMatrix(1, 1, box.Text());
  } else {
    // While hidden, the box only follows the grid and never feeds it.
    box.setText(exceedsAges(box.Text(), ages) ? allAges : grid.TextMatrix(1, 1));
  }
}

void ResizeSurveySelAgesGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  if (!chosen(*input.cmbNIndex) || !chosen(*input.cmbNAges)) return;
  CellSheet& grid = input.CellSheet(InputGrid::SurveySelectivityAges);
  AgesResetWarning warning{SurveyAgesInvalid};
  shapeAgesToEstimate(app, grid, app.state.NumSurveys, app.state.NumAges, warning, true);
  labelSurveyRows(app, grid);
}

void ResizeRecruitmentDevGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  if (!chosen(*input.cmbNFYear) || !chosen(*input.cmbNXYear) || !chosen(*input.cmbRecYr) ||
      !chosen(*input.cmbNAges)) {
    return;
  }
  shell::CaseState& s = app.state;
  // FirstRecDevYear is set before the grid check, so it and CaseFirstRecDevYear are updated even
  // when the parameter window is not loaded.
  s.FirstRecDevYear = GetFirstRecDevYear(app);
  if (CellSheet* grid = reshapedGridOf(app, ParameterGrid::RecruitmentDeviations)) {
    // The last year comes from cmbNXYear's text, not from the state's LastYear.
    resizeDeviationGrid(*grid, s.FirstRecDevYear, platform::wholeNumber(input.cmbNXYear->Text()));
  }
  s.CaseFirstRecDevYear = s.FirstRecDevYear;
}

void ResizeFDevGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  CellSheet* grid = reshapedGridOf(app, ParameterGrid::FishingMortalityDeviations);
  // Both ends of the span are read from the combo texts.
  if (!grid || !chosen(*input.cmbNFYear) || !chosen(*input.cmbNXYear)) return;
  resizeDeviationGrid(*grid, platform::wholeNumber(input.cmbNFYear->Text()),
                      platform::wholeNumber(input.cmbNXYear->Text()));
}

void ResizeParametricFisherySelGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  CellSheet* shaped = reshapedGridOf(app, ParameterGrid::ParametricFisherySelectivity);
  if (!shaped || !chosen(*input.cmbSelPer)) return;
  CellSheet& grid = *shaped;
  shapeParameterRows(grid, app.state.NumSelPeriods, 900, {"log gamma", "log beta", "log a50"});
  labelPeriods(app, grid, false, 2);
  // Row 1 holds log gamma; height 0 hides it while option 0 of opFishSelParametric is set, and
  // otherwise it gets 300.
  grid.setRowHeight(1, input.opFishSelParametric(0).Value() ? 0 : 300);
}

void ResizeNonparametricFisherySelGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  CellSheet* shaped = reshapedGridOf(app, ParameterGrid::NonparametricFisherySelectivity);
  if (!shaped || !chosen(*input.cmbSelPer) || !chosen(*input.cmbNAges)) return;
  CellSheet& grid = *shaped;
  shapeSelectivityByAge(grid, app.state.NumSelPeriods, app.state.NumAges);
  labelPeriods(app, grid, true, 4);
  // Runs on the grid as it is now shaped and labelled.
  ApplyFisherySelectivityAges(app);
}

void ResizeNonparametricSurveySelGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  CellSheet* shaped = reshapedGridOf(app, ParameterGrid::NonparametricSurveySelectivity);
  if (!shaped || !chosen(*input.cmbNIndex) || !chosen(*input.cmbNAges)) return;
  CellSheet& grid = *shaped;
  shapeSelectivityByAge(grid, app.state.NumSurveys, app.state.NumAges);
  labelSurveyRows(app, grid);
  ApplySurveySelectivityAges(app);
}

void shapeParameterGrids(shell::App& app) {
  ResizeRecruitmentDevGrid(app);
  ResizeFDevGrid(app);
  // The layouts are formatted after the two deviation grids have been resized.
  for (GridCode code : ParameterGridCodes) FormatInputGrid(app, code);
}

std::optional<int> cellYear(const QString& text) {
  const std::optional<double> number = platform::strictNumber(text);
  if (!number) return std::nullopt;
  try {
    return platform::toInt16(*number);
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

QStringList rowCells(const CellSheet& grid, int row, int lastCol) {
  QStringList cells;
  // Columns past the grid's width become empty strings, so the list always has lastCol + 1
  // entries; a 2-column grid read with lastCol 3 gives {a, b, "", ""}.
  for (int col = 0; col <= lastCol; ++col) cells << (col < grid.Cols() ? grid.TextMatrix(row, col) : QString());
  return cells;
}

RowsByYear rowsByYear(const CellSheet& grid, int lastCol) {
  RowsByYear rows;
  for (int row = 1; row < grid.Rows(); ++row) {
    const std::optional<int> year = cellYear(grid.TextMatrix(row, 0));
    if (!year) continue;
    rows[*year] = rowCells(grid, row, lastCol);
  }
  return rows;
}

void placeRowsByYear(CellSheet& grid, int first, int count, const RowsByYear& kept, int fromCol) {
  for (int row = 1; row <= count; ++row) {
    // Row 1 is `first`; for example, with first 1990, row 3 is 1992.
    const int year = first + row - 1;
    grid.setTextMatrix(row, 0, QString::number(year));
    const auto found = kept.find(year);
    if (found == kept.end()) continue;
    // The loop stops at the kept row's length; with fromCol 0 the year cell is overwritten by the
    // kept text exactly as it was typed.
    for (int col = fromCol; col < found->second.size(); ++col) grid.setTextMatrix(row, col, found->second[col]);
  }
}

}  // namespace inputeditor
