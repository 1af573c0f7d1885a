#pragma once

namespace shell {
class App;
}

namespace inputcharts {

// The prior of natural mortality on the M tab (Chart14), from the initial M
// on the parameter window (txtParmFile(0)), its CV (txtEstimate(0)), epsilon
// (txtEpsilon, blank counting 0) and the prior type (cmbMType) on the
// input-data window. Lognormal and normal: four nested series, the points
// within 1, 2 and 3 standard deviations and the whole curve, with their
// legends; gamma: one series without a legend. A blank M or CV, or no type
// chosen, shows the no-data label and draws nothing; a prior that cannot be
// computed shows "Error Plotting Input Data" with the error's text.
void PlotNaturalMortalityPrior(shell::App& app);

}  // namespace inputcharts
