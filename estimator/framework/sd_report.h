// The standard-deviation report: the Hessian at the estimate, its
// eigenvalues and inverse, and by the delta method the standard deviations
// and correlations of the active parameters and the report variables. The
// numbers are computed here; sd_files.h writes them.
#pragma once

#include <Eigen/Dense>
#include <functional>
#include <string>
#include <vector>

class function_minimizer;

namespace fw {

struct Driver;

// What the Hessian says about the estimate.
struct HessianSummary {
  Eigen::VectorXd eigenvalues;  // ascending
  bool positiveDefinite = false;
  Eigen::MatrixXd covariance;   // the inverse, when positive definite
  double logDeterminant = 0.0;  // of the Hessian
};
HessianSummary summariseHessian(const Eigen::MatrixXd& H);

// Rows of the report: the active parameter elements in declaration order,
// then the report variables, with their values and derivatives with respect
// to y (a parameter row: its own transform's slope; a report variable: its
// gradient through the model).
struct ReportGradients {
  std::vector<std::string> names;
  std::vector<double> values;
  Eigen::MatrixXd A;  // rows × active variables
};

// The model evaluated at the estimate y, every report variable
// differentiated there.
ReportGradients reportGradients(function_minimizer& m, Driver& d, const std::vector<double>& y);

// The rows with their standard deviations and correlations (lower triangle
// and diagonal filled; 0 where a standard deviation is 0 or a ratio is not
// finite).
struct SdReport {
  std::vector<std::string> names;
  std::vector<double> values;
  std::vector<double> sd;
  Eigen::MatrixXd correlation;
  double logDeterminant = 0.0;
};

// The delta method: the rows' covariance is A H⁻¹ A'.
SdReport deltaMethod(const ReportGradients& rows, const HessianSummary& h);

// Hessian, .eva, .std and .cor at the estimate y of the last phase; keeps the
// rows for function_minimizer::sdreport_rows and leaves the model evaluated
// at y. Ends the run with status 1 when the Hessian is not positive definite
// (.eva written, no .std or .cor). `first` runs on this thread with the
// model before anything else touches it, while the Hessian's helpers work
// on their copies (the phase's .par and report are written there).
void standardDeviationReport(function_minimizer& m, Driver& d, const std::vector<double>& y,
                             const std::function<void()>& first = {});

}  // namespace fw
