#pragma once

namespace shell {
class App;
}

// The end-of-series charts with standard-deviation bands: the numbers at
// age in the last year or the year after (Chart23), and the annual F and
// spawning biomass relative to their targets and limits (Chart25, Chart26).
// Each takes its view from its own option buttons and its levels from its
// own boxes; no value is hidden, an "N/A" counts 0.
namespace resultcharts {

// Option23(0): row CaseNumYears of the numbers-at-age table, else the row
// after; the standard deviations two rows below.
void PlotEndYearNumbers(shell::App& app);

// The ratios to target (option 0) or limit: a table without any value
// disables the chart's tab (17 for F, 13 for spawning biomass) and draws
// nothing; otherwise the tab is enabled and the chart drawn.
void PlotFRatios(shell::App& app);
void PlotSpawningBiomassRatios(shell::App& app);

}  // namespace resultcharts
