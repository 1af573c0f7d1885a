// The differentiable scalar. A dvariable is a value plus the tape node that
// produced it in the current evaluation; copying one copies the reference to
// its node, so `x = expr` costs no tape entry.
#pragma once

#include <cmath>
#include <cstdint>
#include <iosfwd>

#include "fw_base.h"

class dvariable {
 public:
  dvariable() = default;
  dvariable(double x) : v(x) {}  // NOLINT: a number is a constant variable

  dvariable& operator=(double x) {
    v = x;
    gen = 0;
    return *this;
  }
  dvariable& operator+=(const dvariable& o);
  dvariable& operator-=(const dvariable& o);
  dvariable& operator*=(const dvariable& o);
  dvariable& operator/=(const dvariable& o);
  dvariable& operator+=(double x);
  dvariable& operator-=(double x);
  dvariable& operator*=(double x);
  dvariable& operator/=(double x);

  void initialize() { *this = 0.0; }

  // Whether this value sits on the thread's tape in its current generation.
  bool live() const { return gen == fw::g_tape->gen; }

  double v = 0.0;
  std::int32_t idx = 0;
  std::uint32_t gen = 0;  // 0: a constant
};

// ADMB model code names element references `prevariable`.
using prevariable = dvariable;

inline double value(const dvariable& x) { return x.v; }
inline double value(double x) { return x; }

namespace fw {

// Node builders: value and partial derivatives with respect to each argument.
// Arguments not live on the tape contribute nothing; a node without live
// arguments is a constant.
inline dvariable node(double v, const dvariable& a, double da) {
  Tape& t = *g_tape;
  if (a.gen != t.gen) return dvariable(v);
  t.push(a.idx, da);
  dvariable r(v);
  r.idx = t.close();
  r.gen = t.gen;
  return r;
}

inline dvariable node(double v, const dvariable& a, double da, const dvariable& b, double db) {
  Tape& t = *g_tape;
  const bool la = a.gen == t.gen, lb = b.gen == t.gen;
  if (!(la || lb)) return dvariable(v);
  if (la) t.push(a.idx, da);
  if (lb) t.push(b.idx, db);
  dvariable r(v);
  r.idx = t.close();
  r.gen = t.gen;
  return r;
}

// A fresh independent variable on the current tape (or a constant when not
// recording).
inline dvariable independent(double v) {
  Tape& t = *g_tape;
  dvariable r(v);
  if (!t.recording()) return r;
  r.idx = t.close();
  r.gen = t.gen;
  return r;
}

[[noreturn]] void sqrtAtZero();

}  // namespace fw

// d(a±b) = da ± db
inline dvariable operator+(const dvariable& a, const dvariable& b) { return fw::node(a.v + b.v, a, 1.0, b, 1.0); }
inline dvariable operator-(const dvariable& a, const dvariable& b) { return fw::node(a.v - b.v, a, 1.0, b, -1.0); }
inline dvariable operator+(const dvariable& a, double b) { return fw::node(a.v + b, a, 1.0); }
inline dvariable operator+(double a, const dvariable& b) { return fw::node(a + b.v, b, 1.0); }
inline dvariable operator-(const dvariable& a, double b) { return fw::node(a.v - b, a, 1.0); }
inline dvariable operator-(double a, const dvariable& b) { return fw::node(a - b.v, b, -1.0); }
inline dvariable operator-(const dvariable& a) { return fw::node(-a.v, a, -1.0); }
inline const dvariable& operator+(const dvariable& a) { return a; }
// d(ab) = b da + a db
inline dvariable operator*(const dvariable& a, const dvariable& b) { return fw::node(a.v * b.v, a, b.v, b, a.v); }
inline dvariable operator*(const dvariable& a, double b) { return fw::node(a.v * b, a, b); }
inline dvariable operator*(double a, const dvariable& b) { return fw::node(a * b.v, b, a); }
// d(a/b) = da/b - a/b² db
inline dvariable operator/(const dvariable& a, const dvariable& b) {
  const double q = a.v / b.v;
  return fw::node(q, a, 1.0 / b.v, b, -q / b.v);
}
inline dvariable operator/(const dvariable& a, double b) { return fw::node(a.v / b, a, 1.0 / b); }
inline dvariable operator/(double a, const dvariable& b) {
  const double q = a / b.v;
  return fw::node(q, b, -q / b.v);
}

inline dvariable& dvariable::operator+=(const dvariable& o) { return *this = *this + o; }
inline dvariable& dvariable::operator-=(const dvariable& o) { return *this = *this - o; }
inline dvariable& dvariable::operator*=(const dvariable& o) { return *this = *this * o; }
inline dvariable& dvariable::operator/=(const dvariable& o) { return *this = *this / o; }
inline dvariable& dvariable::operator+=(double x) { return *this = *this + x; }
inline dvariable& dvariable::operator-=(double x) { return *this = *this - x; }
inline dvariable& dvariable::operator*=(double x) { return *this = *this * x; }
inline dvariable& dvariable::operator/=(double x) { return *this = *this / x; }

// Comparisons look at values only.
inline bool operator<(const dvariable& a, const dvariable& b) { return a.v < b.v; }
inline bool operator<=(const dvariable& a, const dvariable& b) { return a.v <= b.v; }
inline bool operator>(const dvariable& a, const dvariable& b) { return a.v > b.v; }
inline bool operator>=(const dvariable& a, const dvariable& b) { return a.v >= b.v; }
inline bool operator==(const dvariable& a, const dvariable& b) { return a.v == b.v; }
inline bool operator!=(const dvariable& a, const dvariable& b) { return a.v != b.v; }
inline bool operator<(const dvariable& a, double b) { return a.v < b; }
inline bool operator<=(const dvariable& a, double b) { return a.v <= b; }
inline bool operator>(const dvariable& a, double b) { return a.v > b; }
inline bool operator>=(const dvariable& a, double b) { return a.v >= b; }
inline bool operator==(const dvariable& a, double b) { return a.v == b; }
inline bool operator!=(const dvariable& a, double b) { return a.v != b; }
inline bool operator<(double a, const dvariable& b) { return a < b.v; }
inline bool operator<=(double a, const dvariable& b) { return a <= b.v; }
inline bool operator>(double a, const dvariable& b) { return a > b.v; }
inline bool operator>=(double a, const dvariable& b) { return a >= b.v; }
inline bool operator==(double a, const dvariable& b) { return a == b.v; }
inline bool operator!=(double a, const dvariable& b) { return a != b.v; }

// d exp(x) = exp(x)
inline dvariable exp(const dvariable& x) {
  const double e = std::exp(x.v);
  return fw::node(e, x, e);
}
// d log(x) = 1/x; x <= 0 gives NaN or -inf as the plain logarithm does.
inline dvariable log(const dvariable& x) { return fw::node(std::log(x.v), x, 1.0 / x.v); }
// d sqrt(x) = 1/(2 sqrt(x)); at exactly 0 the derivative does not exist and a
// run that records derivatives ends there.
inline dvariable sqrt(const dvariable& x) {
  if (x.v == 0.0 && fw::g_tape->recording()) fw::sqrtAtZero();
  const double s = std::sqrt(x.v);
  return fw::node(s, x, 0.5 / s);
}
// d x² = 2x
inline dvariable square(const dvariable& x) { return fw::node(x.v * x.v, x, 2.0 * x.v); }
inline double square(double x) { return x * x; }
// d x^u = u x^(u-1): at x = 0 this is 0 for u > 1 (no message, no NaN).
inline dvariable pow(const dvariable& x, double u) {
  return fw::node(std::pow(x.v, u), x, u * std::pow(x.v, u - 1.0));
}
dvariable pow(const dvariable& x, const dvariable& u);
dvariable pow(double x, const dvariable& u);
// |x|, derivative sign(x) (0 at 0).
dvariable fabs(const dvariable& x);
// |x| smoothed near 0 as ADMB's sfabs.
dvariable sfabs(const dvariable& x);
dvariable sin(const dvariable& x);
dvariable cos(const dvariable& x);
dvariable tan(const dvariable& x);
dvariable atan(const dvariable& x);
dvariable asin(const dvariable& x);
dvariable log10(const dvariable& x);
// Overflow-safe exponential: exp(x) on -60..60, a rational continuation
// outside that meets exp with the same slope at ±60.
dvariable mfexp(const dvariable& x);
double mfexp(double x);
// log Γ(x), derivative the digamma function.
dvariable gammln(const dvariable& x);
double gammln(double x);
double digamma(double x);

std::ostream& operator<<(std::ostream& os, const dvariable& x);
