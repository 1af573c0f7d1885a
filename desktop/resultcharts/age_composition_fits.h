#pragma once

namespace shell {
class App;
}

// The age-composition fit charts, one year at a time: the fishery's
// (Chart4, from frmOutputData.MSFlexGrid(3), ages in columns 2 onwards) and
// one survey's (Chart5, from MSFlexGrid(4), ages in columns 3 onwards). Each
// table holds four blocks of CaseNumYears rows: observed, predicted,
// residuals, standardized residuals; the survey table one such set per
// survey. A year qualifies (has observations) when a cell of its observed
// row is not "N/A" and above 0. The check boxes Check4 and Check5 limit a
// year list to the years that qualify.
namespace resultcharts {

// Every year listed, the first drawn in the observed-and-predicted view,
// Check4 enabled and clear.
void ResetFisheryAgeCompPlot(shell::App& app);

// The fishery year list after Check4 changed: every year, or the years
// that qualify, keeping the year shown where it is listed; its handler
// draws the chosen year.
void FilterFisheryAgeCompYears(shell::App& app);

// The number of fishery years that qualify.
int CountFisheryAgeCompYears(shell::App& app);

// The view PlotChoices(0) (0 observed and predicted, 1 residuals, 2
// standardized residuals) of the fishery year chosen in cboPlot4.
void PlotFisheryAgeCompFit(shell::App& app);

// Survey 1 and its first year drawn in the observed-and-predicted view,
// every year listed, Check5 clear.
void ResetSurveyAgeCompPlot(shell::App& app);

// The year list of the survey chosen in cboPlot5a after Check5 or the
// survey changed, as the fishery's.
void FilterSurveyAgeCompYears(shell::App& app);

// The view PlotChoices(0) of survey PlotChoices(1) + 1 in the year chosen
// in cboPlot5b.
void PlotSurveyAgeCompFit(shell::App& app);

}  // namespace resultcharts
