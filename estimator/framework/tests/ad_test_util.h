// Shared helpers of the framework's tests: evaluate a function of a
// differentiable vector on a fresh tape, and its central finite differences.
#pragma once

#include <functional>
#include <vector>

#include "admodel.h"

namespace fwtest {

using VecFn = std::function<dvariable(const dvar_vector&)>;

struct Gradients {
  double value = 0.0;
  std::vector<double> ad;     // by the reverse sweep (Tape::reverse)
  std::vector<double> plain;  // by the plain one (fw::plainReverse)
  std::vector<double> fd;
};

// x: the point (indexed from 1 in the function's vector).
inline Gradients differentiate(const VecFn& f, const std::vector<double>& x) {
  Gradients r;
  const int n = int(x.size());
  fw::Tape tape;
  fw::TapeScope scope(tape);
  tape.reset(true);
  dvar_vector v(1, n);
  for (int i = 0; i < n; ++i) v(i + 1) = fw::independent(x[std::size_t(i)]);
  const dvariable y = f(v);
  r.value = y.v;
  r.ad.assign(std::size_t(n), 0.0);
  r.plain.assign(std::size_t(n), 0.0);
  if (y.live()) {
    const std::vector<double> plain = fw::plainReverse(tape, y.idx);
    tape.reverse(y.idx);
    for (int i = 0; i < n; ++i) {
      r.ad[std::size_t(i)] = tape.adjoint[std::size_t(v(i + 1).idx)];
      r.plain[std::size_t(i)] = plain[std::size_t(v(i + 1).idx)];
    }
  }
  tape.reset(false);
  auto at = [&](const std::vector<double>& p) {
    dvar_vector w(1, n);
    for (int i = 0; i < n; ++i) w(i + 1) = p[std::size_t(i)];
    return f(w).v;
  };
  for (int i = 0; i < n; ++i) {
    // Richardson's combination of two central differences.
    auto central = [&](double h) {
      std::vector<double> p = x, m = x;
      p[std::size_t(i)] += h;
      m[std::size_t(i)] -= h;
      return (at(p) - at(m)) / (2.0 * h);
    };
    const double h = 1e-4 * std::max(1.0, std::fabs(x[std::size_t(i)]));
    r.fd.push_back((4.0 * central(h / 2.0) - central(h)) / 3.0);
  }
  return r;
}

}  // namespace fwtest
