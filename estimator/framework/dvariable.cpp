// Scalar functions of a dvariable that are not inlined in dvariable.h. Each
// carries its derivative beside the value.
#include <cmath>
#include <limits>
#include <ostream>

#include "dvariable.h"

using fw::node;

dvariable pow(const dvariable& x, const dvariable& u) { return node(fw::parts::pow2(x.v, u.v), x, u); }

// d a^u = a^u ln(a) du
dvariable pow(double a, const dvariable& u) {
  const double p = std::pow(a, u.v);
  return node(p, u, p == 0.0 ? 0.0 : p * std::log(a));
}

// d|x| = sign(x) dx, 0 at 0.
dvariable fabs(const dvariable& x) {
  return node(std::fabs(x.v), x, x.v > 0.0 ? 1.0 : (x.v < 0.0 ? -1.0 : 0.0));
}

// |x| with the corner rounded off below 0.001: x²/(2c) + c/2 there, which
// meets |x| with the same slope at ±c.
dvariable sfabs(const dvariable& x) {
  constexpr double c = 0.001;
  const double a = std::fabs(x.v);
  if (a >= c) return fabs(x);
  return node(x.v * x.v / (2.0 * c) + c / 2.0, x, x.v / c);
}

dvariable sin(const dvariable& x) { return node(std::sin(x.v), x, std::cos(x.v)); }
dvariable cos(const dvariable& x) { return node(std::cos(x.v), x, -std::sin(x.v)); }
// d tan(x) = 1 + tan²(x)
dvariable tan(const dvariable& x) {
  const double t = std::tan(x.v);
  return node(t, x, 1.0 + t * t);
}
// d atan(x) = 1/(1 + x²)
dvariable atan(const dvariable& x) { return node(std::atan(x.v), x, 1.0 / (1.0 + x.v * x.v)); }
// d asin(x) = 1/sqrt(1 - x²); infinite at ±1.
dvariable asin(const dvariable& x) { return node(std::asin(x.v), x, 1.0 / std::sqrt(1.0 - x.v * x.v)); }
// d log10(x) = 1/(x ln 10)
dvariable log10(const dvariable& x) { return node(std::log10(x.v), x, 1.0 / (x.v * std::log(10.0))); }

namespace {
constexpr double kCut = 60.0;
}  // namespace

// Value and derivative of the bounded exponential.
// x > 60:  e^60 (1 + 2d)/(1 + d), d = x - 60; derivative e^60/(1 + d)².
// x < -60: e^-60 (1 + u)/(1 + 2u), u = -x - 60; derivative e^-60/(1 + 2u)².
fw::Parts1 fw::parts::mfexp(double x) {
  if (x > kCut) {
    const double e = std::exp(kCut), t = x - kCut;
    return {e * (1.0 + 2.0 * t) / (1.0 + t), e / ((1.0 + t) * (1.0 + t))};
  }
  if (x < -kCut) {
    const double e = std::exp(-kCut), u = -x - kCut;
    return {e * (1.0 + u) / (1.0 + 2.0 * u), e / ((1.0 + 2.0 * u) * (1.0 + 2.0 * u))};
  }
  const double e = std::exp(x);
  return {e, e};
}

double mfexp(double x) { return fw::parts::mfexp(x).v; }

dvariable mfexp(const dvariable& x) { return node(fw::parts::mfexp(x.v), x); }

double gammln(double x) { return std::lgamma(x); }

// ψ(x): the recurrence ψ(x) = ψ(x + 1) - 1/x up to x >= 6, then the
// asymptotic series; reflection for negative x. Poles at 0, -1, -2, ...
double digamma(double x) {
  if (x <= 0.0 && x == std::floor(x)) return std::numeric_limits<double>::quiet_NaN();
  if (x < 0.0) return digamma(1.0 - x) - M_PI / std::tan(M_PI * x);
  double r = 0.0;
  while (x < 6.0) {
    r -= 1.0 / x;
    x += 1.0;
  }
  const double f = 1.0 / (x * x);
  return r + std::log(x) - 0.5 / x -
         f * (1.0 / 12.0 - f * (1.0 / 120.0 - f * (1.0 / 252.0 - f * (1.0 / 240.0 - f / 132.0))));
}

// d lnΓ(x) = ψ(x)
dvariable gammln(const dvariable& x) { return node(std::lgamma(x.v), x, digamma(x.v)); }

std::ostream& operator<<(std::ostream& os, const dvariable& x) { return os << x.v; }
