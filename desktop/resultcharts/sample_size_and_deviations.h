#pragma once

namespace shell {
class App;
}

// The survey sample-size chart of "Output Data Plots" (Chart18) and the
// recruitment and F deviation charts of "Output Parameters" (Chart19,
// Chart20).
namespace resultcharts {

// The survey list (cboPlot18), the hand-over cleared and survey 1 drawn.
void ResetSurveySampleSizePlot(shell::App& app);

// Input and estimated effective sample size of survey PlotSelection
// (frmOutputData.MSFlexGrid(17), columns 2s - 1 and 2s), from its first to
// its last year with an input value; the years between without one are
// hidden. A survey without any input value is a drawing failure.
void PlotSurveySampleSize(shell::App& app);

// The deviations of frmSTD.MSFlexGrid(0) and (1) with the bands of frmSTD's
// level boxes 6 and 7. The chart is emptied, legend hidden, when neither
// standard deviations nor parameter estimates were read; otherwise the data
// are opened anew over what the chart holds. PlotSelection is left alone.
void PlotRecruitmentDeviationsStd(shell::App& app);
void PlotFDeviationsStd(shell::App& app);

}  // namespace resultcharts
