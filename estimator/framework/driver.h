// The driver's state behind function_minimizer (framework internal).
#pragma once

#include <string>
#include <vector>

#include "function_minimizer.h"

namespace fw {

struct SdItem {
  param_stddev_number* number = nullptr;
  param_stddev_vector* vector = nullptr;
};

struct Driver {
  std::vector<initial_params*> params;
  std::vector<SdItem> sdreports;
  objective_function_value* objective = nullptr;
  std::vector<function_minimizer::sdreport_row> sdRows;

  // Active parameters of the current phase, in declaration order, and the
  // number of unbounded variables they take.
  std::vector<initial_params*> activeParams() const;
  // The parameter name of each active unbounded variable.
  std::vector<std::string> activeNames() const;

  // Records one evaluation at y (independent variables first on the tape,
  // then the parameters, the model and the penalties); returns the minimised
  // value as a node of the tape, which stays available for reverse sweeps.
  dvariable record(function_minimizer& m, const std::vector<double>& y);
};

struct MinimiserResult;
struct MinimiserSettings;
// Why a phase ended unconverged, on standard error.
void reportStop(const MinimiserResult& r, const MinimiserSettings& s);

// Hessian, .std, .cor and .eva at the estimate y of the last phase. Ends the
// run with status 1 when the Hessian is not positive definite.
void standardDeviationReport(function_minimizer& m, Driver& d, const std::vector<double>& y);

// The .par file: header and every parameter, active or not.
void writeParFile(const Driver& d, int nActive, double f, double gmax);

}  // namespace fw
