// ADMB's quasi-Newton minimiser, step by step (M0 to M5 below). Vectors are
// changed in place one component at a time and sums run over increasing
// index, as there: the working point is built by repeated additions, never
// recomputed as iterate + total step, so rounding goes the same way.
#include "quasi_newton.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "ldl_factors.h"

namespace fw {

double maxAbs(const std::vector<double>& g) {
  double m = 0.0;
  for (double x : g) m = std::max(m, std::fabs(x));
  return m;
}

namespace {

bool allFinite(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

double dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

// The component of largest magnitude, sign kept; the first wins ties.
int largestComponent(const std::vector<double>& g) {
  int k = -1;
  double m = 0.0;
  for (std::size_t i = 0; i < g.size(); ++i)
    if (std::fabs(g[i]) > m) {
      m = std::fabs(g[i]);
      k = int(i);
    }
  return k;
}

class QuasiNewton {
 public:
  QuasiNewton(const ValueAndGradient& fg, const MinimiserSettings& s, const std::vector<double>& x0)
      : fg_(fg), s_(s), n_(x0.size()), B_(int(x0.size())), xx_(x0), xr_(x0) {}

  MinimiserResult run();

 private:
  enum class Step { test, backOff, accept, stopped };

  double evaluate(const std::vector<double>& x, std::vector<double>& g) {
    ++r_.evaluations;
    return fg_(x, g);
  }
  bool testConvergence();  // M1: true to go on
  bool direction();        // M2: true to go on
  Step lineSearch();       // M3 and M4: accept or stopped
  Step cubicBackOff(bool finite);  // M4: test (a shorter trial) or stopped
  void acceptAndUpdate();  // M5
  void stop(MinimiserStop why) { r_.stop = why; }
  void progress(const char* what) const;
  std::ostream& out() const { return s_.out ? *s_.out : std::cout; }

  const ValueAndGradient& fg_;
  const MinimiserSettings& s_;
  const std::size_t n_;
  LdlFactors B_;
  std::vector<double> xx_, xr_;  // working point; point handed back
  std::vector<double> g_, gb_, gy_, p_;
  double f_ = 0.0;       // value at the iterate; during a line search at the segment base
  double fy_ = 0.0;      // value at the latest trial
  double fbest_ = 0.0;
  double df_ = 0.0;      // decrease aimed at by the first step
  double d0_ = 0.0;      // slope along p at the iterate
  double db_ = 0.0;      // slope at the segment base
  double dy_ = 0.0;      // slope at the latest trial
  double a_ = 0.0;       // current segment length
  double t_ = 0.0;       // completed segment lengths
  int ic_ = 0;           // evaluations in this line search
  bool ialph_ = false;   // the step became 0
  bool ihang_ = false;   // stall (or line search limit)
  std::array<double, 10> w_{};  // the last ten iterate values, oldest first
  MinimiserResult r_;
};

MinimiserResult QuasiNewton::run() {
  // M0: B = I; the start is evaluated once, outside the trial count. It
  // takes part in the best point, so a phase never hands back a point worse
  // than its start.
  f_ = evaluate(xx_, g_);
  g_.resize(n_, 0.0);
  fbest_ = f_;
  gb_ = g_;
  w_.back() = f_;
  df_ = s_.dfn > 0.0 ? s_.dfn : s_.dfn == 0.0 ? f_ : std::fabs(s_.dfn * f_);
  if (df_ <= 0.0) df_ = 1.0;

  if (!std::isfinite(f_) || !allFinite(g_)) {
    stop(MinimiserStop::notFiniteAtStart);
  } else if (s_.maxfn <= 0) {
    const int k = largestComponent(g_);
    r_.gmax = k < 0 ? 0.0 : g_[std::size_t(k)];
    stop(MinimiserStop::noMinimisation);
  } else {
    while (testConvergence() && direction() && lineSearch() == Step::accept) acceptAndUpdate();
  }

  r_.x = std::move(xr_);
  r_.f = fbest_;
  r_.g = std::move(gb_);
  if (s_.iprint > 0) progress("final");
  return std::move(r_);
}

// M1: converged when every |g_i| <= crit; the stall window (inactive with
// minImprove 0) also ends the phase. Progress at iteration 0 and every
// iprint iterations.
bool QuasiNewton::testConvergence() {
  ic_ = 0;
  for (std::size_t k = 0; k + 1 < w_.size(); ++k) w_[k] = w_[k + 1];
  w_.back() = f_;
  if (r_.iterations > 15 && std::fabs(w_.front() - w_.back()) < s_.minImprove) ihang_ = true;
  const int k = largestComponent(g_);
  r_.gmax = k < 0 ? 0.0 : g_[std::size_t(k)];
  if (std::fabs(r_.gmax) <= s_.crit) {
    stop(MinimiserStop::converged);
    return false;
  }
  if (ihang_) {
    stop(MinimiserStop::stalled);
    return false;
  }
  if (s_.quit && s_.quit()) {
    stop(MinimiserStop::quit);
    return false;
  }
  if (s_.iprint > 0 && r_.iterations % s_.iprint == 0) progress(r_.iterations == 0 ? "initial" : "progress");
  return true;
}

// M2: p solves B p = -g. The first step aims at a decrease of df (0.01 at
// the start of a phase, then twice the last iteration's decrease) along the
// slope d0 = g'p, and is never longer than 1.
bool QuasiNewton::direction() {
  ++r_.iterations;
  xr_ = xx_;
  B_.solveDescent(g_, p_);
  d0_ = dot(p_, g_);
  r_.code = 2;
  if (!(d0_ < 0.0)) {
    stop(MinimiserStop::uphill);
    return false;
  }
  a_ = -2.0 * df_ / d0_;
  if (a_ > 1.0) a_ = 1.0;
  df_ = f_;
  t_ = 0.0;
  db_ = d0_;
  return true;
}

// M3 and M4. A trial is accepted when its value is not above the segment
// base (no sufficient-decrease margin) and its slope has fallen to 0.9 of
// the slope at the iterate (0.95 from the fifth evaluation). A trial lower
// and still steep becomes the new base and the step grows by the secant
// factor (at most 10); a rise, or a slope turned positive, backs off by the
// cubic through the base and the trial.
QuasiNewton::Step QuasiNewton::lineSearch() {
  for (;;) {
    // M3: one trial.
    r_.code = 3;
    if (ialph_) {
      stop(MinimiserStop::zeroStep);
      return Step::stopped;
    }
    if (r_.trials >= s_.maxfn) {
      stop(MinimiserStop::evaluationLimit);
      return Step::stopped;
    }
    r_.code = 1;
    for (std::size_t i = 0; i < n_; ++i) xx_[i] = xx_[i] + a_ * p_[i];
    fy_ = evaluate(xx_, gy_);
    gy_.resize(n_, 0.0);
    // A value or gradient that is not finite passes every "did not rise"
    // test by accident; it is a rise, never accepted and never handed back.
    const bool finite = std::isfinite(fy_) && allFinite(gy_);
    if (finite && fy_ <= fbest_) {
      fbest_ = fy_;
      xr_ = xx_;
      gb_ = gy_;
    }
    if (++ic_ > s_.imax) {
      ihang_ = true;
      stop(MinimiserStop::lineSearchLimit);
      return Step::stopped;
    }
    ++r_.trials;
    dy_ = finite ? dot(gy_, p_) : 0.0;

    Step next;
    if (!finite || fy_ > f_ + s_.fringe) {
      next = Step::backOff;
    } else if (std::fabs(dy_ / d0_) <= 0.9) {
      next = Step::accept;
    } else if (ic_ > 4 && std::fabs(dy_ / d0_) <= 0.95) {
      next = Step::accept;
    } else if (dy_ > 0.0) {
      next = Step::backOff;
    } else {
      // Extend from the trial, which becomes the segment base.
      t_ = t_ + a_;
      double z = 10.0;
      if (db_ < dy_) z = dy_ / (db_ - dy_);
      if (z > 10.0) z = 10.0;
      a_ = a_ * z;
      if (a_ == 0.0) ialph_ = true;
      f_ = fy_;
      db_ = dy_;
      continue;
    }
    if (next == Step::accept) return next;
    if (cubicBackOff(finite) == Step::stopped) return Step::stopped;
  }
}

// M4: back to the segment base, then the minimiser of the cubic through
// (0, f, db) and (a, fy, dy), without a lower limit.
QuasiNewton::Step QuasiNewton::cubicBackOff(bool finite) {
  for (std::size_t i = 0; i < n_; ++i) xx_[i] = xx_[i] - a_ * p_[i];
  if (a_ == 0.0) {
    ialph_ = true;
    stop(MinimiserStop::zeroStep);
    return Step::stopped;
  }
  const double c = 3.0 * (f_ - fy_) / a_ + dy_ + db_;
  const double radicand = c * c - db_ * dy_;
  const double rt = radicand > 0.0 ? std::sqrt(radicand) : 0.0;
  double z = 1.0 - (dy_ + rt - c) / (2.0 * rt + dy_ - db_);
  if (!finite || !std::isfinite(z)) {
    a_ = a_ * 0.5;  // no cubic through a point that is not finite: halve
  } else if (std::fabs(fy_ - 1e95) < 1e-66) {
    a_ = 0.001 * a_;  // the value an objective returns for "invalid here"
  } else {
    if (z > 10.0) z = 10.0;
    a_ = a_ * z;
  }
  if (a_ == 0.0) {
    ialph_ = true;
    stop(MinimiserStop::zeroStep);
    return Step::stopped;
  }
  return Step::test;
}

// M5: the whole step a = a + t from the iterate; df becomes the decrease
// achieved; the curvature update (DFP or BFGS form) sees e = dy - d0 > 0,
// which the acceptance rules guarantee.
void QuasiNewton::acceptAndUpdate() {
  a_ = a_ + t_;
  f_ = fy_;
  df_ = df_ - fy_;
  if (B_.updateAfterStep(a_, d0_, dy_ - d0_, g_, gy_))
    ++r_.dfpUpdates;
  else
    ++r_.bfgsUpdates;
  g_ = gy_;
}

void QuasiNewton::progress(const char* what) const {
  const bool last = what[0] == 'f';
  char line[512];
  std::snprintf(line, sizeof line,
                "Phase %d %s: iteration %d, function evaluations %d, function value %.10g, maximum gradient component "
                "%.4g",
                s_.phase, what, r_.iterations, r_.trials, last ? fbest_ : f_, r_.gmax);
  out() << line;
  const int k = largestComponent(g_);
  if (k >= 0 && std::size_t(k) < s_.names.size()) out() << " (variable " << k + 1 << ", " << s_.names[std::size_t(k)] << ")";
  if (last) {
    std::snprintf(line, sizeof line, ", exit code %d, convergence criterion %.4g", r_.code, s_.crit);
    out() << line;
  }
  out() << std::endl;
}

}  // namespace

MinimiserResult minimise(const ValueAndGradient& fg, const std::vector<double>& x0, const MinimiserSettings& s) {
  return QuasiNewton(fg, s, x0).run();
}

}  // namespace fw
