// The files of the standard-deviation report, each written completely or not
// at all: .eva (eigenvalues of the Hessian), .std (values and standard
// deviations), .cor (log determinant and correlations).
#pragma once

#include <Eigen/Dense>
#include <string>

namespace fw {

struct SdReport;

void writeEvaFile(const std::string& path, const Eigen::VectorXd& eigenvalues);
void writeStdFile(const std::string& path, const SdReport& r);
void writeCorFile(const std::string& path, const SdReport& r);

}  // namespace fw
