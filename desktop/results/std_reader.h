#pragma once

#include <QString>

namespace shell {
class App;
}

namespace results {

// The one line a run stores in place of the standard-deviation file when
// the estimator left none (its Hessian was not positive definite).
inline const QString NoHessianLine = QStringLiteral("Hessian matrix does not appear to be positive definite");

// The one line a run stores there when the estimator left none because the
// run failed otherwise (stopped by a signal, or ended by an error that is not
// its Hessian's): the reason is the run's to say, not the Hessian's.
inline const QString RunEndedLine =
    QStringLiteral("Standard deviations are not available: the model run did not finish");

// Reads the case's copy of the standard-deviation file (StdFileName) once,
// after the report: the point estimates and their standard deviations,
// the recruitment and F deviations and the selectivity and survey
// parameters into "Output Parameters" (whose four parameter grids it lays
// out first, with the parameter window's initial selectivity values), and
// the standard deviations of biomass, recruitment, surplus production,
// average F, the ratios and the numbers at age in the last year and the
// year after into "Output Data". Sets StdDevAvailable only at the end of a
// complete read. The one-line file a run leaves without a Hessian gives a
// warning and touches nothing, the one a failed run leaves touches nothing
// without a word; any failure shows "Error Scanning in
// Standard Deviations File" with the path and unloads "Output Parameters".
// Either way the flag stays false, so the output parameter reader runs
// next. Values cross as the file's words, never converted.
void ReadStdDevFile(shell::App& app);

}  // namespace results
