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

// A value and its partial derivatives with respect to one or two arguments.
// Each operation's formula is written once, as such parts of plain numbers;
// the scalar operations below and the element-wise vector operations
// (operations.cpp) record nodes from the same parts, so both give the same
// values and derivatives to the last bit.
struct Parts1 {
  double v, d;
};
struct Parts2 {
  double v, da, db;
};

namespace parts {
// d(a±b) = da ± db
inline Parts2 add(double a, double b) { return {a + b, 1.0, 1.0}; }
inline Parts2 sub(double a, double b) { return {a - b, 1.0, -1.0}; }
// d(ab) = b da + a db
inline Parts2 mul(double a, double b) { return {a * b, b, a}; }
// d(a/b) = da/b - a/b² db
inline Parts2 div(double a, double b) {
  const double q = a / b;
  return {q, 1.0 / b, -q / b};
}
// d(-x) = -dx
inline Parts1 neg(double x) { return {-x, -1.0}; }
// d exp(x) = exp(x)
inline Parts1 exp(double x) {
  const double e = std::exp(x);
  return {e, e};
}
// d log(x) = 1/x; x <= 0 gives NaN or -inf as the plain logarithm does.
inline Parts1 log(double x) { return {std::log(x), 1.0 / x}; }
// d sqrt(x) = 1/(2 sqrt(x)); the caller deals with x = 0.
inline Parts1 sqrt(double x) {
  const double s = std::sqrt(x);
  return {s, 0.5 / s};
}
// d x² = 2x
inline Parts1 square(double x) { return {x * x, 2.0 * x}; }
// d x^u = u x^(u-1): at x = 0 this is 0 for u > 1 (no message, no NaN).
inline Parts1 pow(double x, double u) { return {std::pow(x, u), u * std::pow(x, u - 1.0)}; }
// d x^u = u x^(u-1) dx + x^u ln(x) du; the second term is 0 where x^u is 0.
inline Parts2 pow2(double x, double u) {
  const double p = std::pow(x, u);
  return {p, u * std::pow(x, u - 1.0), p == 0.0 ? 0.0 : p * std::log(x)};
}
// The bounded exponential (mfexp below).
Parts1 mfexp(double x);
}  // namespace parts

// Node builders: value and partial derivatives with respect to each argument.
// Arguments not live on the tape contribute nothing; a node without live
// arguments is a constant. (Always inline: a model's long functions make
// most of the scalar nodes, and whether a call in them is inlined is left to
// the compiler's budget for the function otherwise. With gcc 12.2 at -O2 the
// attribute changes nothing in today's model and framework: every call is
// inlined either way.)
[[gnu::always_inline]] inline dvariable node(double v, const dvariable& a, double da) {
  Tape& t = *g_tape;
  dvariable r(v);
  if (a.gen != t.gen) return r;
  r.idx = t.node1(a.idx, da);
  r.gen = t.gen;
  return r;
}

inline dvariable node(double v, const dvariable& a, double da, const dvariable& b, double db) {
  Tape& t = *g_tape;
  const std::uint32_t gen = t.gen;
  const bool la = a.gen == gen, lb = b.gen == gen;
  dvariable r(v);
  if (la && lb) {
    r.idx = t.node2(a.idx, da, b.idx, db);
  } else if (la) {
    r.idx = t.node1(a.idx, da);
  } else if (lb) {
    r.idx = t.node1(b.idx, db);
  } else {
    return r;
  }
  r.gen = gen;
  return r;
}

inline dvariable node(const Parts1& p, const dvariable& a) { return node(p.v, a, p.d); }
inline dvariable node(const Parts2& p, const dvariable& a, const dvariable& b) { return node(p.v, a, p.da, b, p.db); }

// A fresh independent variable on the current tape (or a constant when not
// recording): a node without arguments. Where a scalar node would fit (the
// bound of Tape::node2, which a node without arguments leaves true) it is
// written in place, without a recorder.
inline dvariable independent(double v) {
  Tape& t = *g_tape;
  dvariable r(v);
  if (!t.recording()) return r;
  const std::int32_t k = t.nNodes;
  if (k < t.scalarLimit) [[likely]] {
    t.start[std::size_t(k) + 1] = t.nEntries;
    t.nNodes = k + 1;
    r.idx = k;
  } else {
    Recorder rec(t, 1, 0);
    r.idx = rec.close();
  }
  r.gen = t.gen;
  return r;
}

[[noreturn]] void sqrtAtZero();

}  // namespace fw

inline dvariable operator+(const dvariable& a, const dvariable& b) { return fw::node(fw::parts::add(a.v, b.v), a, b); }
inline dvariable operator-(const dvariable& a, const dvariable& b) { return fw::node(fw::parts::sub(a.v, b.v), a, b); }
inline dvariable operator+(const dvariable& a, double b) { return fw::node(a.v + b, a, 1.0); }
inline dvariable operator+(double a, const dvariable& b) { return fw::node(a + b.v, b, 1.0); }
inline dvariable operator-(const dvariable& a, double b) { return fw::node(a.v - b, a, 1.0); }
inline dvariable operator-(double a, const dvariable& b) { return fw::node(a - b.v, b, -1.0); }
inline dvariable operator-(const dvariable& a) { return fw::node(fw::parts::neg(a.v), a); }
inline const dvariable& operator+(const dvariable& a) { return a; }
inline dvariable operator*(const dvariable& a, const dvariable& b) { return fw::node(fw::parts::mul(a.v, b.v), a, b); }
inline dvariable operator*(const dvariable& a, double b) { return fw::node(a.v * b, a, b); }
inline dvariable operator*(double a, const dvariable& b) { return fw::node(a * b.v, b, a); }
inline dvariable operator/(const dvariable& a, const dvariable& b) { return fw::node(fw::parts::div(a.v, b.v), a, b); }
inline dvariable operator/(const dvariable& a, double b) { return fw::node(a.v / b, a, 1.0 / b); }
inline dvariable operator/(double a, const dvariable& b) {
  const fw::Parts2 p = fw::parts::div(a, b.v);
  return fw::node(p.v, b, p.db);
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

inline dvariable exp(const dvariable& x) { return fw::node(fw::parts::exp(x.v), x); }
inline dvariable log(const dvariable& x) { return fw::node(fw::parts::log(x.v), x); }
// At exactly 0 the derivative of sqrt does not exist: a run that records
// derivatives ends there.
inline dvariable sqrt(const dvariable& x) {
  if (x.v == 0.0 && fw::g_tape->recording()) fw::sqrtAtZero();
  return fw::node(fw::parts::sqrt(x.v), x);
}
inline dvariable square(const dvariable& x) { return fw::node(fw::parts::square(x.v), x); }
inline double square(double x) { return x * x; }
inline dvariable pow(const dvariable& x, double u) { return fw::node(fw::parts::pow(x.v, u), x); }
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
