#pragma once

namespace shell {
class App;
}

// The charts of the fishery's observed series on the input-data window:
// catch biomass by year (tab 4, Chart1), proportions at age of one year of
// the fishery age-composition grid (tab 0, Chart2, its years in cboPlot2)
// and the observed CPUE by year (tab 1, Chart3). An expanded age-composition
// or CPUE grid is condensed on the input-data window before its chart is
// drawn, so that its list and axis hold only the years with data.
namespace inputcharts {

// Grid 0, column 1 by case year: a blank cell is a gap, a negative value is
// drawn; the axis from 1.05 x min(0, values) to 1.05 x max(0, values).
void PlotInputCatchBiomass(shell::App& app);

// Condenses grid 1 when it is expanded, lists its years in cboPlot2 and
// draws the first.
void FillFisheryAgeYearCombo(shell::App& app);
// The year of grid row PlotSelection: a blank or negative proportion is a
// gap; the axis from 0 to 1.05 x the largest proportion of the whole grid,
// so that it stays when another year is picked.
void PlotInputFisheryAgeComp(shell::App& app);

// Condenses grid 5 when it is expanded, then draws column 1 at the years of
// column 0: a blank or negative value is a gap; the axis from 0 to 1.05 x
// the largest value, or to 0.1 when none is above 0.
void PlotInputFisheryCpue(shell::App& app);

}  // namespace inputcharts
