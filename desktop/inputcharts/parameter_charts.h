#pragma once

namespace shell {
class App;
}

// The charts of the initial parameter values on the parameter window, drawn
// as entered (log scale): the recruitment deviations (grid 0, tab 10,
// Chart9) and the F deviations (grid 1, tab 11, Chart10) by year, and the
// nonparametric selectivity at age of one fishery period or year (tab 12,
// Chart12, cboPlot12) or of one survey (tab 13, Chart13, cboPlot13).
namespace inputcharts {

// Column 1 at the years of column 0: a blank cell is a gap; the axis from
// 1.05 x min(0, values) to 1.05 x max(0, values), to 0.1 when both are 0.
// PlotSelection is left as it is.
void PlotInputRecruitmentDeviations(shell::App& app);
void PlotInputFDeviations(shell::App& app);

// The fishery's entries: "Select. Period p: first-last" while the parameter
// window shows the selectivity by period, the case years while it shows
// the selectivity by year (the frame's caption saying which); then the
// first drawn.
void FillFisherySelectivityCombo(shell::App& app);
// The surveys by their labels; then the first drawn.
void FillSurveySelectivityCombo(shell::App& app);

// Entry PlotSelection: the number of ages to draw comes from the input-data
// window (grid 11 by period, txtFishSelAge by year, grid 12 for a survey),
// a half rounded to even; without a usable number (blank, below 1, above
// the case's ages) the no-data label shows and nothing is drawn.
void PlotInputFisherySelectivity(shell::App& app);
void PlotInputSurveySelectivity(shell::App& app);

}  // namespace inputcharts
