// The Hessian of the minimised value and the standard-deviation report:
// .eva (eigenvalues), .std (values and standard deviations) and .cor
// (correlations), each written completely or not at all.
#include <Eigen/Dense>
#include <atomic>
#include <memory>
#include <thread>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "ad_comm.h"
#include "driver.h"
#include "internal.h"

namespace fw {

namespace {

// Central difference of the gradient in direction i with step h.
void centralDifference(function_minimizer& m, std::vector<double> y, std::size_t i, double h, std::vector<double>& d) {
  // y arrives by value, so the ± h perturbations never reach the caller's vector. The result is
  // d_j = (g_j(y + h e_i) − g_j(y − h e_i)) / 2h, which approximates H_ij with an error of order
  // h².
  std::vector<double> gp, gm;
  const double yi = y[i];
  y[i] = yi + h;
  m.gradient_at(y, gp);
  y[i] = yi - h;
  m.gradient_at(y, gm);
  d.resize(gp.size());
  for (std::size_t j = 0; j < gp.size(); ++j) d[j] = (gp[j] - gm[j]) / (2.0 * h);
}

// Row i of the Hessian: Richardson's combination of the steps 1e-5 and 1e-6,
// which cancels the h² error term of the central differences.
void hessianRow(function_minimizer& m, const std::vector<double>& y, std::size_t i, Eigen::MatrixXd& H) {
  std::vector<double> d1, d2;
  centralDifference(m, y, i, 1e-5, d1);
  centralDifference(m, y, i, 1e-6, d2);
  // Write D(h) = H + c h² + …. With h₁ = 1e-5 and h₂ = h₁ / 10, the term c h₁² equals 100 c h₂².
  // So 100 D(h₂) − D(h₁) = 99 H + O(h⁴), which is why the result is divided by 99.
  for (std::size_t j = 0; j < y.size(); ++j) H(Eigen::Index(i), Eigen::Index(j)) = (100.0 * d2[j] - d1[j]) / 99.0;
}

// The rows are independent: with copies of the model they are spread over
// worker threads, each with a tape of its own.
Eigen::MatrixXd hessian(function_minimizer& m, const std::vector<double>& y) {
  const std::size_t n = y.size();
  Eigen::MatrixXd H(n, n);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // There is at most one worker per four rows. For example, n = 10 on 16 cores gives min(16, 2) =
  // 2 workers, while n < 8 gives fewer than 2 and the rows are computed on this thread.
  const std::size_t workers = std::min<std::size_t>(cores, n / 4);
  std::vector<std::unique_ptr<function_minimizer>> copies;
  if (workers >= 2) {
    for (std::size_t w = 0; w < workers; ++w) {
      function_minimizer* c = m.clone_for_thread();
      // A null clone ends the cloning. Any copies already made are still used if there are at
      // least two.
      if (!c) break;
      copies.emplace_back(c);
    }
  }
  if (copies.size() < 2) {
    // The serial path evaluates on m itself, with whatever tape is current.
    for (std::size_t i = 0; i < n; ++i) hessianRow(m, y, i, H);
  } else {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (auto& c : copies) {
      // Each thread evaluates on its own model copy and installs its own tape through TapeScope,
      // so no recording is shared between threads.
      threads.emplace_back([&, copy = c.get()] {
        Tape tape;
        TapeScope scope(tape);
        // Rows are claimed one at a time from the atomic counter, so no row is done twice. Each
        // call writes only row i of H, so threads never write the same entries.
        for (std::size_t i = next++; i < n; i = next++) hessianRow(*copy, y, i, H);
      });
    }
    for (auto& t : threads) t.join();
  }
  // Rows computed independently need not mirror each other, so H is averaged with its transpose to
  // make it exactly symmetric before the eigen and Cholesky steps.
  return 0.5 * (H + H.transpose());
}

struct Row {
  std::string name;
  double value;
};

std::string sci(double x, int width) {
  std::ostringstream s;
  s << std::scientific << std::setprecision(4) << std::setw(width) << x;
  return s.str();
}

std::string rowStart(std::size_t i, const Row& r, std::size_t L, double sd) {
  std::ostringstream s;
  // The name is padded to L + 1 characters, so L must be at least the longest name. The values are
  // in scientific notation with 4 decimals.
  s << "  " << std::setw(4) << i << "   " << r.name << std::string(L + 1 - r.name.size(), ' ') << sci(r.value, 11)
    << ' ' << sci(sd, 10);
  return s.str();
}

}  // namespace

void standardDeviationReport(function_minimizer& m, Driver& d, const std::vector<double>& y) {
  const std::size_t n = y.size();
  const Eigen::MatrixXd H = hessian(m, y);
  const std::string program = adprogram_name.str();

  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(H, Eigen::EigenvaluesOnly);
  writeFileAtomically(program + ".eva", [&](std::ostream& os) {
    os << std::setprecision(12);
    for (Eigen::Index i = 0; i < eig.eigenvalues().size(); ++i) os << ' ' << eig.eigenvalues()(i);
    os << '\n';
  });
  const Eigen::LLT<Eigen::MatrixXd> llt(H);
  // With no active variable, the check counts as passed and the report has only empty matrices.
  const bool positive = n == 0 || (llt.info() == Eigen::Success && eig.eigenvalues().minCoeff() > 0.0 &&
                                   eig.eigenvalues().allFinite());
  if (!positive) {
    std::cout << "Hessian does not appear to be positive definite" << std::endl;
    std::cerr << "Hessian does not appear to be positive definite" << std::endl;
    ad_exit(1);
  }
  const Eigen::MatrixXd cov = llt.solve(Eigen::MatrixXd::Identity(Eigen::Index(n), Eigen::Index(n)));
  double logDet = 0.0;
  // log det H = Σ 2 log L_ii, because det H = ∏ L_ii².
  for (Eigen::Index i = 0; i < Eigen::Index(n); ++i) logDet += 2.0 * std::log(llt.matrixL()(i, i));

  // The model at the estimate again (the Hessian's evaluations moved it), on
  // a tape kept for the gradients of the report variables below.
  Tape& t = *g_tape;
  d.record(m, y);

  // Rows of the report and their derivatives with respect to y.
  std::vector<ParamRow> prow;
  {
    std::size_t off = 0;
    for (auto* p : d.activeParams()) {
      p->sd_rows(y.data() + off, prow);
      off += std::size_t(p->size_count());
    }
  }
  std::vector<Row> rows;
  for (const auto& r : prow) rows.push_back({r.name, r.value});
  const std::size_t np = rows.size();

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
  const std::size_t m2 = np + cells.size();
  Eigen::MatrixXd A = Eigen::MatrixXd::Zero(Eigen::Index(m2), Eigen::Index(n));
  // Parameter row i carries only its own transform's slope, placed in column i of y.
  for (std::size_t i = 0; i < np; ++i) A(Eigen::Index(i), Eigen::Index(i)) = prow[i].dxdy;

  for (std::size_t k = 0; k < cells.size(); ++k) {
    const dvariable& c = *cells[k];
    rows.push_back({cellNames[k] ? cellNames[k] : "?", c.v});
    // A cell with no tape node keeps a zero row, which gives a standard deviation of 0.
    if (!c.live()) continue;
    t.reverse(c.idx);
    for (std::size_t j = 0; j < n; ++j) A(Eigen::Index(np + k), Eigen::Index(j)) = t.adjoint[j];
  }
  t.gen = Tape::notRecording;

  // This is the delta method: the rows' covariance is A H⁻¹ A'.
  const Eigen::MatrixXd C = A * cov * A.transpose();
  std::vector<double> sd(m2);
  for (std::size_t i = 0; i < m2; ++i) {
    const double v = C(Eigen::Index(i), Eigen::Index(i));
    sd[i] = v > 0.0 && std::isfinite(v) ? std::sqrt(v) : 0.0;
  }
  d.sdRows.clear();
  for (std::size_t i = 0; i < m2; ++i) d.sdRows.push_back({rows[i].name, rows[i].value, sd[i]});
  std::size_t L = 0;
  for (const auto& r : rows) L = std::max(L, r.name.size());
  // The header's name column is widened by however much the longest name exceeds 5 characters.
  const std::string pad(L > 5 ? L - 5 : 0, ' ');

  writeFileAtomically(program + ".std", [&](std::ostream& os) {
    os << " index  " << " name " << pad << "  value      std dev   " << '\n';
    for (std::size_t i = 0; i < m2; ++i) os << rowStart(i + 1, rows[i], L, sd[i]) << '\n';
  });
  writeFileAtomically(program + ".cor", [&](std::ostream& os) {
    os << " The logarithm of the determinant of the hessian = " << logDet << '\n';
    os << " index  " << " name  " << pad << "  value      std dev   ";
    for (std::size_t i = 1; i <= m2; ++i) os << ' ' << std::setw(4) << i << "   ";
    os << '\n';
    // These stream settings govern only the correlations. rowStart formats into its own string
    // stream, so its scientific output is unaffected.
    os << std::fixed << std::setprecision(4);
    for (std::size_t i = 0; i < m2; ++i) {
      os << rowStart(i + 1, rows[i], L, sd[i]) << ' ';
      for (std::size_t j = 0; j <= i; ++j) {
        double r = 0.0;
        if (sd[i] > 0.0 && sd[j] > 0.0)
          r = i == j ? 1.0 : C(Eigen::Index(i), Eigen::Index(j)) / (sd[i] * sd[j]);
        if (!std::isfinite(r)) r = 0.0;
        // A space followed by a 7-wide field gives columns like " %7.4f".
        os << ' ' << std::setw(7) << r;
      }
      os << '\n';
    }
  });
}

}  // namespace fw
