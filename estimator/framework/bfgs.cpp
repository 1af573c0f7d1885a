/*
 * Minimises a function given as a value-and-gradient callback. It uses BFGS updates of a dense
 * inverse Hessian and a bracketing line search along each direction. Each iteration builds the
 * direction -Hg from the current matrix. LineSearch then returns a step, and the pair (step,
 * gradient change) updates H when the curvature is positive. A rejected step first resets H to the
 * identity for one steepest-descent try. The loop ends on gradient size, evaluation budget, quit
 * request or lack of progress. The line search and the result share one evaluation counter, passed
 * by reference.
 */
#include "bfgs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace fw {

// Largest absolute component; 0 for an empty vector.
double maxAbs(const std::vector<double>& g) {
  double m = 0.0;
  for (double x : g) m = std::max(m, std::fabs(x));
  return m;
}

namespace {

double dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

struct Point {
  double a = 0.0;  // step length
  double f = 0.0;
  double d = 0.0;  // directional derivative
  std::vector<double> y, g;
};

// Minimiser of the cubic through (a, fa, da) and (b, fb, db), kept inside
// the interval with a safeguard; bisection when the cubic has no minimiser.
double cubicStep(const Point& p, const Point& q) {
  // d1 and disc come from fitting a cubic to both values and slopes. t starts as the midpoint,
  // which is kept when disc is negative or infinite.
  const double d1 = p.d + q.d - 3.0 * (p.f - q.f) / (p.a - q.a);
  const double disc = d1 * d1 - p.d * q.d;
  double t = 0.5 * (p.a + q.a);
  if (disc >= 0.0 && std::isfinite(disc)) {
    const double d2 = std::copysign(std::sqrt(disc), q.a - p.a);
    const double denom = q.d - p.d + 2.0 * d2;
    if (denom != 0.0) t = q.a - (q.a - p.a) * (q.d + d2 - d1) / denom;
  }
  const double lo = std::min(p.a, q.a), hi = std::max(p.a, q.a), w = hi - lo;
  // Safeguard: on [0, 1], a t outside [0.1, 0.9] or a non-finite t becomes 0.5.
  if (!std::isfinite(t) || t < lo + 0.1 * w || t > hi - 0.1 * w) t = 0.5 * (lo + hi);
  return t;
}

class LineSearch {
 public:
  LineSearch(const ValueAndGradient& fg, const std::vector<double>& y, const std::vector<double>& dir, int& evals,
             int maxfn)
      : fg_(fg), y_(y), dir_(dir), evals_(evals), maxfn_(maxfn) {}

  // Best point found (a > 0 when the value decreased), and whether it meets
  // the strong Wolfe conditions.
  bool run(const Point& p0, double a1, Point& out) {
    // c1 is the sufficient-decrease factor and c2 the curvature factor of the strong Wolfe test.
    constexpr double c1 = 1e-4, c2 = 0.9;
    Point prev = p0;
    double a = a1;
    best_ = p0;
    // At most 40 trials. Steps double after each acceptable but unfinished trial, so from a1 = 1
    // the last trial could be 2^39.
    for (int k = 0; k < 40; ++k) {
      Point p;
      if (!eval(a, p)) return finish(out);
      if (!std::isfinite(p.f)) {
        // Too far: shrink towards the last good point.
        a = prev.a + 0.1 * (a - prev.a);
        continue;
      }
      keep(p);
      if (approxWolfe(p0, p)) {
        out = p;
        return true;
      }
      // Either the value rose above the sufficient-decrease line or it stopped falling, so a
      // minimum lies between prev and p, with prev as the low end.
      if (p.f > p0.f + c1 * a * p0.d || (k > 0 && p.f >= prev.f)) return zoom(p0, prev, p, out);
      if (std::fabs(p.d) <= -c2 * p0.d) {
        out = p;
        return true;
      }
      // The slope turned non-negative, so p is the low end and prev the other end of the bracket.
      if (p.d >= 0.0) return zoom(p0, p, prev, out);
      prev = p;
      a *= 2.0;
    }
    return finish(out);
  }

 private:
  bool zoom(const Point& p0, Point lo, Point hi, Point& out) {
    constexpr double c1 = 1e-4, c2 = 0.9;
    for (int k = 0; k < 30; ++k) {
      if (std::fabs(hi.a - lo.a) <= 1e-14 * std::max(1.0, std::fabs(lo.a))) break;
      // Cubic interpolation needs a finite value at both ends; otherwise the interval is bisected.
      const double a = std::isfinite(hi.f) ? cubicStep(lo, hi) : 0.5 * (lo.a + hi.a);
      Point p;
      if (!eval(a, p)) break;
      if (!std::isfinite(p.f)) {
        // A non-finite point becomes the far end, so the bracket shrinks away from it.
        hi = p;
        continue;
      }
      keep(p);
      if (approxWolfe(p0, p)) {
        out = p;
        return true;
      }
      if (p.f > p0.f + c1 * a * p0.d || p.f >= lo.f) {
        hi = p;
      } else {
        if (std::fabs(p.d) <= -c2 * p0.d) {
          out = p;
          return true;
        }
        // If p's slope points back toward hi, the old low end becomes the far end, so the bracket
        // still holds a minimum.
        if (p.d * (hi.a - lo.a) >= 0.0) hi = lo;
        lo = p;
      }
    }
    return finish(out);
  }

  // Near the minimum the value stops resolving differences: a point whose
  // value is no higher than the start's (up to rounding) and whose slope
  // has come down enough is accepted on its slope alone.
  static bool approxWolfe(const Point& p0, const Point& p) {
    const double eps = 1e-13 * std::max(1.0, std::fabs(p0.f));
    // Since p0.d < 0, the slope must lie between 0.9·p0.d and -0.8·p0.d. With p0.d = -10, that is
    // between -9 and 8.
    return p.f <= p0.f + eps && p.d >= 0.9 * p0.d && p.d <= -0.8 * p0.d;
  }

  bool finish(Point& out) {
    // best_ starts as p0, so an answer with a = 0 means no trial lowered the value.
    out = best_;
    return false;
  }

  void keep(const Point& p) {
    if (p.f < best_.f) best_ = p;
  }

  bool eval(double a, Point& p) {
    // Once the shared budget is used up, no further evaluation is made and the search ends with
    // its best point.
    if (evals_ >= maxfn_) return false;
    p.a = a;
    p.y.resize(y_.size());
    for (std::size_t i = 0; i < y_.size(); ++i) p.y[i] = y_[i] + a * dir_[i];
    p.f = fg_(p.y, p.g);
    ++evals_;
    // A non-finite value gets slope 0, so its gradient is never used in the slope tests.
    p.d = std::isfinite(p.f) ? dot(p.g, dir_) : 0.0;
    return true;
  }

  const ValueAndGradient& fg_;
  const std::vector<double>& y_;
  const std::vector<double>& dir_;
  int& evals_;
  int maxfn_;
  Point best_;
};

void progress(const MinimiserSettings& s, const char* what, int iter, int evals, double f, double gmax) {
  std::printf("Phase %d %s: iteration %d, function evaluations %d, function value %.10g, maximum gradient component %.4g\n",
              s.phase, what, iter, evals, f, gmax);
  std::fflush(stdout);
}

}  // namespace

MinimiserResult minimise(const ValueAndGradient& fg, std::vector<double> y0, const MinimiserSettings& s) {
  MinimiserResult r;
  const std::size_t n = y0.size();
  r.y = std::move(y0);
  r.g.assign(n, 0.0);
  r.f = fg(r.y, r.g);
  r.evaluations = 1;
  // A non-finite starting value ends the phase at once, with only stalled set.
  if (!std::isfinite(r.f)) {
    std::cerr << "The objective function value is not a number at the start of phase " << s.phase
              << "; no minimisation in this phase" << std::endl;
    r.stalled = true;
    return r;
  }

  // Inverse Hessian approximation, row-major.
  std::vector<double> H(n * n, 0.0);
  auto resetH = [&](double scale) {
    std::fill(H.begin(), H.end(), 0.0);
    for (std::size_t i = 0; i < n; ++i) H[i * n + i] = scale;
  };
  resetH(1.0);
  bool identity = true;
  std::vector<double> dir(n), sv(n), yv(n), Hy(n);

  for (;;) {
    const double gmax = maxAbs(r.g);
    if (gmax <= s.crit) {
      r.converged = true;
      break;
    }
    if (r.evaluations >= s.maxfn) {
      r.limitReached = true;
      break;
    }
    if (s.quit()) {
      r.quit = true;
      break;
    }
    if (s.iprint > 0 && r.iterations > 0 && r.iterations % s.iprint == 0)
      progress(s, "progress", r.iterations, r.evaluations, r.f, gmax);

    for (std::size_t i = 0; i < n; ++i) {
      double d = 0.0;
      for (std::size_t j = 0; j < n; ++j) d -= H[i * n + j] * r.g[j];
      dir[i] = d;
    }
    double slope = dot(dir, r.g);
    // The negated test also catches a NaN slope; any non-descent direction falls back to -g with H
    // reset.
    if (!(slope < 0.0)) {
      resetH(1.0);
      identity = true;
      for (std::size_t i = 0; i < n; ++i) dir[i] = -r.g[i];
      slope = dot(dir, r.g);
    }
    Point p0;
    p0.a = 0.0;
    p0.f = r.f;
    p0.d = slope;
    p0.y = r.y;
    p0.g = r.g;
    // The first step of a steepest-descent direction moves no element by more than 1.
    const double a1 = identity ? std::min(1.0, 1.0 / maxAbs(dir)) : 1.0;
    LineSearch ls(fg, r.y, dir, r.evaluations, s.maxfn);
    Point p;
    const bool wolfe = ls.run(p0, a1, p);
    // A step is rejected when it is not positive, or when it neither meets Wolfe nor lowers the
    // value.
    if (!(p.a > 0.0) || !(wolfe || p.f < r.f)) {
      if (r.evaluations >= s.maxfn) {
        r.limitReached = true;
        break;
      }
      if (!identity) {  // the curvature model may be stale: try steepest descent
        resetH(1.0);
        identity = true;
        continue;
      }
      r.stalled = true;
      break;
    }
    for (std::size_t i = 0; i < n; ++i) {
      sv[i] = p.y[i] - r.y[i];
      yv[i] = p.g[i] - r.g[i];
    }
    const double sy = dot(sv, yv);
    // Updates only when s·y is positive relative to |s||y|; otherwise H is kept as it was, so it
    // stays positive definite.
    if (sy > 1e-12 * std::sqrt(dot(sv, sv) * dot(yv, yv))) {
      // Before the first update after a reset, the identity is rescaled to sy/(y·y), matching the
      // curvature just measured.
      if (identity) resetH(sy / dot(yv, yv));
      for (std::size_t i = 0; i < n; ++i) {
        double t = 0.0;
        for (std::size_t j = 0; j < n; ++j) t += H[i * n + j] * yv[j];
        Hy[i] = t;
      }
      const double yHy = dot(yv, Hy);
      const double rho = 1.0 / sy;
      const double c = (1.0 + rho * yHy) * rho;
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
          H[i * n + j] += c * sv[i] * sv[j] - rho * (Hy[i] * sv[j] + sv[i] * Hy[j]);
      identity = false;
    }
    r.y = std::move(p.y);
    r.g = std::move(p.g);
    r.f = p.f;
    ++r.iterations;
  }
  if (s.iprint > 0) progress(s, "final", r.iterations, r.evaluations, r.f, maxAbs(r.g));
  return r;
}

}  // namespace fw
