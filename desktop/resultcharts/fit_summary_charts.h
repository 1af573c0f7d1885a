#pragma once

namespace shell {
class App;
}

// Three charts without selectors of their own, drawn by every redraw of the
// result charts: F against spawning stock biomass (Chart15), the components
// of the objective function side by side (Chart16), and the input against
// the estimated effective sample size of the fishery age compositions
// (Chart17).
namespace resultcharts {

// One point per year: the year's average F (MSFlexGrid(9), column 1) along
// the X axis against its spawning biomass (MSFlexGrid(5), column 3).
void PlotFVersusSsb(shell::App& app);

// One horizontal bar per likelihood component, in reverse order: the
// survey index components of surveys S..1, their age-composition
// components S..1, then F deviations, CPUE, catch biomass, fishery
// selectivity, fishery age composition and recruitment deviations. Leaves
// PlotSelection as it finds it.
void PlotLikelihoodComponents(shell::App& app);

// Input and estimated sample size of the years the fishery age-composition
// table (MSFlexGrid(16)) lists, the axis from its first to its last year.
void PlotFisherySampleSize(shell::App& app);

}  // namespace resultcharts
