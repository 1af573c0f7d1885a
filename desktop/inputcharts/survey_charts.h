#pragma once

namespace shell {
class App;
}

// The charts of the surveys' observations, read from the per-survey store:
// proportions at age of one survey and year (tab 2, Chart4; the survey in
// cboPlot4a, its years in cboPlot4b) and the biomass index of one survey by
// year (tab 3, Chart5; the survey in cboPlot5). Each first commits the
// survey grid shown on the input-data window to the store, so that a value
// just typed there is drawn.
namespace inputcharts {

// Lists the surveys in cboPlot4a, and the first survey's years in
// cboPlot4b, and draws its first year.
void FillSurveyAgeCompCombos(shell::App& app);
// The years of the survey chosen in cboPlot4a, in cboPlot4b, the first of
// them chosen; an empty year range leaves the list empty.
void FillSurveyAgeCompYearCombo(shell::App& app);
// The survey and year shown in cboPlot4a and cboPlot4b: a blank or negative
// proportion is a gap; the axis from 0 to 1.05 x the largest proportion of
// all the survey's years. Without a chosen year the no-data label shows.
void PlotInputSurveyAgeComp(shell::App& app);

// Lists the surveys in cboPlot5 and draws the first.
void FillSurveyIndexCombo(shell::App& app);
// The index of the survey chosen in cboPlot5 over its years: a blank cell
// is a gap, a negative value is drawn.
void PlotInputSurveyIndex(shell::App& app);

}  // namespace inputcharts
