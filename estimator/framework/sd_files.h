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

// Appends " " and x with 4 decimals right-aligned in 7 characters, the
// characters " %7.4f" gives: exactly rounded, half to even, the sign kept on a
// negative number that rounds to 0.
void appendFixed4(std::string& line, double x);

}  // namespace fw
