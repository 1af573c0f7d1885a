// The Hessian by differences of the AD gradient, row by row on worker threads.
#include "hessian.h"

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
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

std::size_t hessianThreads(std::size_t rows, unsigned cores, unsigned othersRunning) {
  const std::size_t free = cores > othersRunning ? cores - othersRunning : 0;
  return std::max<std::size_t>(1, std::min(free, rows / 4));
}

unsigned allowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned othersRunning(const std::string& loadavg) {
  // "0.52 0.58 0.59 3/612 12345": the fourth field counts the runnable
  // tasks, the reading thread among them.
  std::istringstream in(loadavg);
  double load1, load5, load15;
  unsigned running = 0;
  char slash = 0;
  if (!(in >> load1 >> load5 >> load15 >> running >> slash) || slash != '/' || running == 0) return 0;
  return running - 1;
}

unsigned othersRunning() {
  std::ifstream in("/proc/loadavg");
  std::string line;
  std::getline(in, line);
  return othersRunning(line);
}

Eigen::MatrixXd hessian(function_minimizer& m, const std::vector<double>& y, const std::function<void()>& alongside,
                        std::size_t threads) {
  const std::size_t n = y.size();
  Eigen::MatrixXd H(n, n);
  std::atomic<std::size_t> next{0};
  const std::size_t helpers = (threads > 0 ? threads : hessianThreads(n, allowedCores(), othersRunning())) - 1;
  std::vector<std::thread> workers;
  // The helpers copy a still copy of the model, made here first, so that this
  // thread may go on with the model at once while they make theirs side by
  // side. Each then starts its tape at the size one evaluation needs.
  // A helper's first allocation gives it a heap of its own, which the C
  // library then widens a page at a time, each time under the memory-map
  // lock that every thread's page faults take too: hundreds of waits per
  // helper while they copy the model side by side. With a top pad of the
  // heap's whole size each new heap is made usable at once (address space
  // only; pages are still taken as they are first written).
  if (helpers > 0) mallopt(M_TOP_PAD, 64 << 20);
  const std::unique_ptr<const function_minimizer> still(helpers > 0 ? m.clone_for_thread() : nullptr);
  if (still) {
    const Tape& main = *g_tape;
    const std::size_t nodes = main.start.size(), entries = main.partial.size();
    for (std::size_t w = 0; w < helpers; ++w) {
      workers.emplace_back([&, nodes, entries] {
        Tape tape;
        TapeScope scope(tape);
        const std::unique_ptr<function_minimizer> copy(still->clone_for_thread());
        if (!copy) return;
        tape.reserve(nodes, entries);
        for (std::size_t i = next++; i < n; i = next++) hessianRow(*copy, y, i, H);
      });
    }
  }
  // This thread takes rows on the model itself (all of them when the model
  // cannot be copied).
  if (alongside) alongside();
  for (std::size_t i = next++; i < n; i = next++) hessianRow(m, y, i, H);
  for (auto& t : workers) t.join();
  return 0.5 * (H + H.transpose());
}

}  // namespace fw
