#pragma once

namespace shell {
class App;
}

// The charts by year of recruitment (Chart9, table 6, from the first
// recruitment-deviation year), catch biomass (Chart10, table 7) and surplus
// production (Chart11, table 8, every year but the last).
namespace resultcharts {

// The recruits view chosen and drawn.
void ResetRecruitmentPlot(shell::App& app);
// View PlotSelection: 1 the recruits with the bands of level boxes 3 (no
// band point where the standard deviation reads "N/A"), any other the
// standardized log-scale residuals.
void PlotRecruitment(shell::App& app);

// The observed-and-predicted view chosen and drawn.
void ResetCatchBiomassPlot(shell::App& app);
// View PlotSelection: 1 observed and predicted, 2 residuals, 3 standardized
// log-scale residuals. A cell of -99999 (a year without an observed catch)
// leaves a gap in every view; "N/A" and blanks are drawn at 0.
void PlotCatchBiomassFit(shell::App& app);

// The annual surplus production with the bands of level boxes 4.
void PlotSurplusProduction(shell::App& app);

}  // namespace resultcharts
