#pragma once

namespace shell {
class App;
}

namespace inputcharts {

// Redraws every input chart from the input windows as they stand, opening
// the input-chart window when it is not open; nothing unless both case files
// are loaded. The catch biomass, fishery proportions, CPUE, survey
// proportions and index, catch and stock weights, maturity, the two
// deviation charts and spawning weights are drawn in that order, each list
// back on its first entry; then the nonparametric fishery and survey
// selectivity (tabs 12 and 13) unless the parameter window shows the
// parametric model's frame, which disables the tab instead, and the prior
// of M (tab 9) only while M is estimated. A failure outside the drawings'
// own traps shows "Error Plotting Input Data" and closes the window. A
// redraw asked for while one runs (the window activated as it opens, or
// during the redraw's yield) is refused.
void PlotAllInputData(shell::App& app);

}  // namespace inputcharts
