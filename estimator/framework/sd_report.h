// The standard-deviation report: the Hessian at the estimate, its
// eigenvalues and inverse, and by the delta method the standard deviations
// and correlations of the active parameters and the report variables. The
// numbers are computed here; sd_files.h writes them.
#pragma once

#include <Eigen/Dense>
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
// then the report variables, with their values, standard deviations and
// correlations (lower triangle and diagonal filled; 0 where a standard
// deviation is 0 or a ratio is not finite).
struct SdReport {
  std::vector<std::string> names;
  std::vector<double> values;
  std::vector<double> sd;
  Eigen::MatrixXd correlation;
  double logDeterminant = 0.0;
};

// The delta method at the estimate y: the model is evaluated there once more
// and every report variable is differentiated with respect to y.
SdReport deltaMethod(function_minimizer& m, Driver& d, const std::vector<double>& y, const HessianSummary& h);

// Hessian, .eva, .std and .cor at the estimate y of the last phase; keeps the
// rows for function_minimizer::sdreport_rows. Ends the run with status 1 when
// the Hessian is not positive definite (.eva written, no .std or .cor).
void standardDeviationReport(function_minimizer& m, Driver& d, const std::vector<double>& y);

}  // namespace fw
