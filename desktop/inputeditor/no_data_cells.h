#pragma once

#include <QString>

namespace shell {
class App;
}

namespace inputeditor {

// Writes `value`, exactly as given, into every blank data cell (empty once
// trimmed) of one observation grid of the input-data window, so that a
// missing observation is marked rather than left empty. `kind`: 1 the
// fishery age composition (grid 1) and 3 the observed fishery CPUE (grid
// 5), both condensed first so that blank years at either end stay out; 2
// the shown survey's age composition (grid 15), as it stands. Grids 1 and
// 15 get the value in their age columns (3 on), grid 5 in its "Observed
// CPUE" column; other columns and other kinds are left alone. An edit still
// open in the grid goes into its cell first. Grid 15 is written only: the
// per-survey store takes it when the grid is stored.
void FillNoDataCells(shell::App& app, int kind, const QString& value);

}  // namespace inputeditor
