#pragma once

namespace shell {
class App;
}

// The CPUE index chart (Chart27): the observed and predicted fishery CPUE
// index, or one of its three residual series, from frmOutputData.MSFlexGrid(18).
namespace resultcharts {

// The view of the selected Option27 button; with none selected (no CPUE
// index in the report) nothing at all happens. The value axis is ranged on
// the values present only, not anchored at 0.
void PlotCpueIndexFit(shell::App& app);

}  // namespace resultcharts
