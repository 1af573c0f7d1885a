#pragma once

namespace shell {
class App;
}

// The average fishing mortality chart (Chart12, table 9) and the fishery
// (Chart13, tables 14 by period and 19 by year) and survey (Chart14, table
// 15) selectivity charts.
namespace resultcharts {

// Option12 back to the estimate view, drawn.
void ResetAverageFPlot(shell::App& app);
// The view of Option12: "Full F" with the bands of level boxes 5, or its
// standardized log-scale residuals (nothing hidden).
void PlotAverageF(shell::App& app);

// The period captions and the years into cboPlot13(0) and (1), their first
// entries chosen (their handler draws); Option13 keeps its choice.
void FillFisherySelectivityResultCombo(shell::App& app);
// The period of cboPlot13(0) or the year of cboPlot13(1), by Option13. The
// lists' positions are taken as found.
void PlotFisherySelectivity(shell::App& app);

// The survey list filled, survey 1 chosen and drawn.
void ResetSurveySelectivityPlot(shell::App& app);
// Survey PlotSelection.
void PlotSurveySelectivity(shell::App& app);

}  // namespace resultcharts
