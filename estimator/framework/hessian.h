// The Hessian of the minimised value at the estimate, by differences of the
// gradient.
#pragma once

#include <Eigen/Dense>
#include <functional>
#include <vector>

class function_minimizer;

namespace fw {

// Row i: Richardson's combination of the central differences of the
// gradient in direction i with the steps 1e-5 and 1e-6; then symmetrised.
// The rows are shared out between this thread, on the model itself, and
// worker threads, each on a copy of the model it makes itself when the model
// can be copied (clone_for_thread). The result does not depend on the
// threads. `alongside`, when given, runs on this thread with the model once
// the helpers have their copies, before this thread takes rows.
Eigen::MatrixXd hessian(function_minimizer& m, const std::vector<double>& y,
                        const std::function<void()>& alongside = {});

}  // namespace fw
