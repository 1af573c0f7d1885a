#pragma once

namespace shell {
class App;
}

// The survey index chart (Chart3): one survey's observed and predicted index
// by year, or one of its three residual series, from the survey index table
// frmOutputData.MSFlexGrid(2), where survey k's row of the i-th year is
// (k - 1) x CaseNumYears + i.
namespace resultcharts {

// The survey list, the observed-and-predicted view, survey 1 chosen and drawn.
void ResetSurveyIndexPlot(shell::App& app);

// The view PlotChoices(0) (0 observed and predicted, 1 residuals, 2
// log-scale residuals, 3 standardized log-scale residuals) of the survey
// chosen in cboPlot3. The chart's tab takes the caption of the result
// table's survey index tab, whose second word names the index kind.
void PlotSurveyIndexFit(shell::App& app);

}  // namespace resultcharts
