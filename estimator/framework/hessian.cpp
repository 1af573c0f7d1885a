// The Hessian by differences of the AD gradient, row by row on worker threads.
#include "hessian.h"

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <thread>

#include "function_minimizer.h"

namespace fw {

namespace {

// Central difference of the gradient in direction i with step h.
void centralDifference(function_minimizer& m, std::vector<double> y, std::size_t i, double h, std::vector<double>& d) {
  std::vector<double> gp, gm;
  const double yi = y[i];
  y[i] = yi + h;
  m.gradient_at(y, gp);
  y[i] = yi - h;
  m.gradient_at(y, gm);
  d.resize(gp.size());
  for (std::size_t j = 0; j < gp.size(); ++j) d[j] = (gp[j] - gm[j]) / (2.0 * h);
}

// Row i: Richardson's combination of the steps 1e-5 and 1e-6, which cancels
// the h² error term of the central differences.
void hessianRow(function_minimizer& m, const std::vector<double>& y, std::size_t i, Eigen::MatrixXd& H) {
  std::vector<double> d1, d2;
  centralDifference(m, y, i, 1e-5, d1);
  centralDifference(m, y, i, 1e-6, d2);
  for (std::size_t j = 0; j < y.size(); ++j) H(Eigen::Index(i), Eigen::Index(j)) = (100.0 * d2[j] - d1[j]) / 99.0;
}

}  // namespace

Eigen::MatrixXd hessian(function_minimizer& m, const std::vector<double>& y, const std::function<void()>& alongside) {
  const std::size_t n = y.size();
  Eigen::MatrixXd H(n, n);
  std::atomic<std::size_t> next{0};
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>(cores, n / 4);
  const std::size_t helpers = workers >= 2 ? workers - 1 : 0;
  std::vector<std::thread> threads;
  // The model may change only once every copy of it is made.
  std::latch copied(std::ptrdiff_t(helpers) + 1);
  if (helpers > 0) {
    // The helpers copy the model themselves, so the copies are made side by
    // side, and start their tapes at the size one evaluation needs.
    const Tape& main = *g_tape;
    const std::size_t starts = main.start.size(), entries = main.entry.size();
    for (std::size_t w = 0; w < helpers; ++w) {
      threads.emplace_back([&, starts, entries] {
        Tape tape;
        tape.start.resize(std::max(tape.start.size(), starts));
        tape.entry.resize(std::max(tape.entry.size(), entries));
        TapeScope scope(tape);
        const std::unique_ptr<function_minimizer> copy(m.clone_for_thread());
        copied.count_down();
        if (!copy) return;
        for (std::size_t i = next++; i < n; i = next++) hessianRow(*copy, y, i, H);
      });
    }
  }
  // This thread takes rows on the model itself (all of them when the model
  // cannot be copied).
  copied.arrive_and_wait();
  if (alongside) alongside();
  for (std::size_t i = next++; i < n; i = next++) hessianRow(m, y, i, H);
  for (auto& t : threads) t.join();
  return 0.5 * (H + H.transpose());
}

}  // namespace fw
