#include "desktop/inputeditor/update_input_grids.h"

#include <algorithm>
#include <map>
#include <optional>

#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/shell/app.h"
#include "platform/numbers.h"

namespace inputeditor {

namespace {

using cellworks::CellSheet;

bool chosen(const platform::ComboBox& list) { return list.ListIndex() >= 0; }

// A year cell's year: its leading number rounded; nothing for a year no
// whole year can hold (the row is dropped like one outside the span).
std::optional<int> cellYear(const QString& text) {
  try {
    return platform::toInt16(platform::leadingNumber(text));
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

// Whether a year cell reads exactly `year`.
bool readsYear(const QString& text, int year) {
  try {
    return platform::leadingNumber(text) == year;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

// Gives a deviation grid (year, deviation) one row per year of first ..
// last, keeping the deviations of the years that stay.
void resizeDeviationGrid(CellSheet& grid, int first, int last) {
  const int years = std::max(last - first + 1, 0);
  const bool empty = grid.Rows() < 2 || grid.TextMatrix(1, 0).isEmpty();
  if (!empty && readsYear(grid.TextMatrix(1, 0), first) && readsYear(grid.TextMatrix(grid.Rows() - 1, 0), last)) {
    return;
  }
  std::map<int, QString> deviations;
  if (!empty) {
    for (int row = 1; row < grid.Rows(); ++row) {
      if (const auto year = cellYear(grid.TextMatrix(row, 0))) deviations[*year] = grid.TextMatrix(row, 1);
    }
  }
  grid.Clear();
  grid.setRows(years + 1);
  grid.setCols(2);
  grid.setTextMatrix(0, 0, QStringLiteral("Year"));
  grid.setTextMatrix(0, 1, QStringLiteral("Dev."));
  for (int row = 1; row <= years; ++row) {
    const int year = first + row - 1;
    grid.setTextMatrix(row, 0, QString::number(year));
    const auto kept = deviations.find(year);
    if (kept != deviations.end()) grid.setTextMatrix(row, 1, kept->second);
  }
}

}  // namespace

void ResizeRecruitmentDevGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  if (!chosen(*input.cmbNFYear) || !chosen(*input.cmbNXYear) || !chosen(*input.cmbRecYr) ||
      !chosen(*input.cmbNAges)) {
    return;
  }
  shell::CaseState& s = app.state;
  s.FirstRecDevYear = GetFirstRecDevYear(app);
  resizeDeviationGrid(app.get<FrmPin>().CellSheet1(0), s.FirstRecDevYear,
                      platform::wholeNumber(input.cmbNXYear->Text()));
  s.CaseFirstRecDevYear = s.FirstRecDevYear;
}

void ResizeFDevGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  if (!chosen(*input.cmbNFYear) || !chosen(*input.cmbNXYear)) return;
  resizeDeviationGrid(app.get<FrmPin>().CellSheet1(1), platform::wholeNumber(input.cmbNFYear->Text()),
                      platform::wholeNumber(input.cmbNXYear->Text()));
}

void shapeParameterGrids(shell::App& app) {
  ResizeRecruitmentDevGrid(app);
  ResizeFDevGrid(app);
  for (int code = 32; code <= 37; ++code) FormatInputGrid(app, code);
}

}  // namespace inputeditor
