// The standard-deviation report's numbers: the Hessian's eigenvalues and
// inverse, and the delta method for the parameters and report variables.
#include "sd_report.h"

#include <cmath>
#include <iostream>

#include "ad_comm.h"
#include "driver.h"
#include "hessian.h"
#include "sd_files.h"

namespace fw {

// Eigenvalues are computed whenever there is at least one parameter, so the caller can write them
// even when the Hessian fails. The covariance and the log determinant are filled only once every
// positive-definiteness test passes; otherwise they stay empty and 0.
HessianSummary summariseHessian(const Eigen::MatrixXd& H) {
  HessianSummary s;
  const Eigen::Index n = H.rows();
  // No active parameter: nothing to invert (Eigen's solvers take no empty
  // matrix).
  if (n == 0) {
    s.positiveDefinite = true;
    return s;
  }
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(H, Eigen::EigenvaluesOnly);
  s.eigenvalues = eig.eigenvalues();
  const Eigen::LLT<Eigen::MatrixXd> llt(H);
  // Three tests must all pass: the Cholesky factorisation succeeded, the smallest eigenvalue is
  // above 0, and no eigenvalue is NaN or infinite. The Cholesky test alone can accept a matrix
  // whose eigenvalues say otherwise near the boundary.
  s.positiveDefinite = llt.info() == Eigen::Success && s.eigenvalues.minCoeff() > 0.0 && s.eigenvalues.allFinite();
  if (!s.positiveDefinite) return s;
  s.covariance = llt.solve(Eigen::MatrixXd::Identity(n, n));
  // det H = det(L)² = ∏ L_ii², so log det = Σ 2 log L_ii. For example, H = diag(4, 9) gives L =
  // diag(2, 3) and 2 ln 2 + 2 ln 3 = ln 36.
  for (Eigen::Index i = 0; i < n; ++i) s.logDeterminant += 2.0 * std::log(llt.matrixL()(i, i));
  return s;
}

ReportGradients reportGradients(function_minimizer& m, Driver& d, const std::vector<double>& y) {
  const std::size_t n = y.size();
  ReportGradients r;
  // Recorded on a tape kept for the gradients of the report variables.
  Tape& t = *g_tape;
  d.record(m, y);

  std::vector<ParamRow> prow;
  {
    // Each active parameter reads its own slice of y, starting at off. It appends one row per
    // element, and off then moves past the slice by its element count.
    std::size_t off = 0;
    for (auto* p : d.activeParams()) {
      p->sd_rows(y.data() + off, prow);
      off += std::size_t(p->size_count());
    }
  }
  const std::size_t np = prow.size();
  std::vector<const dvariable*> cells;
  std::vector<const char*> cellNames;
  for (const auto& s : d.sdreports) {
    if (s.number) {
      cells.push_back(s.number);
      cellNames.push_back(s.number->label());
    } else {
      for (const auto& x : *s.vector) {
        cells.push_back(&x);
        cellNames.push_back(s.vector->name());
      }
    }
  }
  r.A = Eigen::MatrixXd::Zero(Eigen::Index(np + cells.size()), Eigen::Index(n));
  for (std::size_t i = 0; i < np; ++i) {
    r.names.push_back(prow[i].name);
    r.values.push_back(prow[i].value);
    // The slope of parameter row i goes in column i. The i-th parameter row is paired with the
    // i-th element of y.
    r.A(Eigen::Index(i), Eigen::Index(i)) = prow[i].dxdy;
  }
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const dvariable& c = *cells[k];
    r.names.push_back(cellNames[k] ? cellNames[k] : "?");
    r.values.push_back(c.v);
    // A report variable that is not live has no node on the tape. Its row of A stays zero, so its
    // standard deviation comes out 0.
    if (!c.live()) continue;
    // The reverse sweep from the cell's node leaves d cell / d y_j in adjoint[j] for each active
    // variable j.
    t.reverse(c.idx);
    for (std::size_t j = 0; j < n; ++j) r.A(Eigen::Index(np + k), Eigen::Index(j)) = t.adjoint[j];
  }
  t.gen = Tape::notRecording;
  return r;
}

SdReport deltaMethod(const ReportGradients& rows, const HessianSummary& h) {
  SdReport r;
  r.names = rows.names;
  r.values = rows.values;
  r.logDeterminant = h.logDeterminant;
  const std::size_t m = rows.names.size();
  const Eigen::MatrixXd C = rows.A * h.covariance * rows.A.transpose();
  r.sd.resize(m);
  for (std::size_t i = 0; i < m; ++i) {
    const double v = C(Eigen::Index(i), Eigen::Index(i));
    // A variance that is 0, negative or not finite gives a standard deviation of 0, never a NaN.
    r.sd[i] = v > 0.0 && std::isfinite(v) ? std::sqrt(v) : 0.0;
  }
  r.correlation = Eigen::MatrixXd::Zero(Eigen::Index(m), Eigen::Index(m));
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j <= i; ++j) {
      double c = 0.0;
      // The diagonal is set to exactly 1 rather than computed by a division. Example: C(i,i) = 4,
      // C(j,j) = 9, C(i,j) = 3 give sd 2 and 3 and a correlation of 3 / 6 = 0.5.
      if (r.sd[i] > 0.0 && r.sd[j] > 0.0) c = i == j ? 1.0 : C(Eigen::Index(i), Eigen::Index(j)) / (r.sd[i] * r.sd[j]);
      r.correlation(Eigen::Index(i), Eigen::Index(j)) = std::isfinite(c) ? c : 0.0;
    }
  return r;
}

void standardDeviationReport(function_minimizer& m, Driver& d, const std::vector<double>& y,
                             const std::function<void()>& first) {
  const std::string program = adprogram_name.str();
  // The report variables' gradients need the model but not the Hessian:
  // they are taken while the helper threads work on the Hessian's rows.
  ReportGradients rows;
  // The callback runs the optional hook first and then the report gradients, so both touch the
  // model before the Hessian result is used.
  const HessianSummary h = summariseHessian(hessian(m, y, [&] {
    if (first) first();
    rows = reportGradients(m, d, y);
  }));
  // The model at the estimate again (the Hessian's evaluations moved it).
  d.record(m, y);
  g_tape->gen = Tape::notRecording;
  // The .eva file is written before the positive-definiteness check, so the eigenvalues survive a
  // failed run.
  writeEvaFile(program + ".eva", h.eigenvalues);
  if (!h.positiveDefinite) {
    std::cout << "Hessian does not appear to be positive definite" << std::endl;
    std::cerr << "Hessian does not appear to be positive definite" << std::endl;
    ad_exit(1);
  }
  const SdReport r = deltaMethod(rows, h);
  // Replaced rather than appended, so a second report leaves only its own rows.
  d.sdRows.clear();
  for (std::size_t i = 0; i < r.names.size(); ++i) d.sdRows.push_back({r.names[i], r.values[i], r.sd[i]});
  writeStdFile(program + ".std", r);
  writeCorFile(program + ".cor", r);
}

}  // namespace fw
