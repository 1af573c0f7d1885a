#pragma once

namespace shell {
class App;
}

// Re-shaping of the dimension-dependent grids after a case dimension
// changed, keeping what was entered wherever the new shape has a place for
// it.
namespace inputeditor {

// Parameter grid 0, the recruitment deviations ("Year", "Dev."): one row
// per year from GetFirstRecDevYear (which FirstRecDevYear takes) to the
// last year of cmbNXYear, deviations kept by year. A grid whose first and
// last year already are the span's is left alone; an empty one is rebuilt
// with its years. CaseFirstRecDevYear follows. Nothing at all while the
// first-year, last-year, recruitment-year or ages list has no choice.
void ResizeRecruitmentDevGrid(shell::App& app);

// Parameter grid 1, the F deviations, the same way over the years of
// cmbNFYear to cmbNXYear. Nothing while either has no choice.
void ResizeFDevGrid(shell::App& app);

// Every grid of the parameter window shaped for the sized case: the two
// deviation grids, then the layouts of codes 32 to 37.
void shapeParameterGrids(shell::App& app);

}  // namespace inputeditor
