/*
 * Builds the M prior curve in four steps: fill a fixed grid, evaluate the chosen density at each
 * point, divide by the sum so the values add to 1, and, except for gamma, derive the 1 to 3
 * standard-deviation bounds. Every step goes through the checked helpers, so a zero divisor, a bad
 * logarithm or a non-finite result raises a run-time error instead of reaching the chart.
 */
#include "desktop/inputcharts/m_prior_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/runtime_error.h"

namespace inputcharts {

namespace {

using platform::checkedDivide;
using platform::checkedFinite;
using platform::checkedLog;

// The square root of 2 pi as the estimator's prior has it, to ten decimals.
constexpr double RootTwoPi = 2.5066282746;
// The normal and lognormal grids are (i - 1) x Step for i = 1..201, or 0 .. 1. The gamma grid is i
// x Step for i = 1..200, or 0.005 .. 1, so its first point is not 0.
constexpr double Step = 0.005;
constexpr int BandPoints = 201;  // 0 .. 1
constexpr int GammaPoints = 200;  // 0.005 .. 1

double normalKernel(double distance, double sigma) {
  return std::exp(checkedFinite(-0.5 * checkedDivide(distance * distance, sigma * sigma)));
}

}  // namespace

MPriorCurve naturalMortalityPrior(MPriorType type, double m, double cv, double epsilon) {
  MPriorCurve curve;
  const bool gamma = type == MPriorType::Gamma;
  const int points = gamma ? GammaPoints : BandPoints;
  for (int i = 1; i <= points; ++i) curve.x.push_back(gamma ? i * Step : (i - 1) * Step);

  // For example, m 0.2 and cv 0.1 give sigma 0.02; the lognormal uses this spread on the log
  // scale.
  const double sigma = checkedFinite(cv * m);
  double sum = 0;
  switch (type) {
    case MPriorType::Lognormal: {
      const double centre = checkedLog(m + epsilon);
      for (double x : curve.x) {
        const double at = x + epsilon;
        double y = 0;
        if (at > 0) {
          y = checkedDivide(normalKernel(checkedLog(at) - centre, sigma), checkedFinite(at * sigma * RootTwoPi));
        }
        curve.y.push_back(checkedFinite(y));
      }
      break;
    }
    case MPriorType::Normal:
      for (double x : curve.x) {
        curve.y.push_back(checkedFinite(checkedDivide(normalKernel((x + epsilon) - (m + epsilon), sigma), sigma * RootTwoPi)));
      }
      break;
    case MPriorType::Gamma: {
      const double a = cv;
      if (a <= 0) platform::raiseError(platform::err::InvalidProcedureCall);
      // Taking exp of the log gives back Γ(a), but checkedLog raises the error when Γ(a) is not
      // above 0.
      const double gammaOfA = std::exp(checkedLog(checkedFinite(std::tgamma(a))));
      const double aToA = checkedFinite(std::pow(a, a));
      for (double x : curve.x) {
        const double t = checkedDivide(x + epsilon, m);
        // t^(a-1) is formed as exp((a-1) ln t), so a t not above 0 raises through checkedLog.
        const double shape = std::exp(checkedFinite(-a * t)) * std::exp(checkedFinite((a - 1) * checkedLog(t)));
        curve.y.push_back(checkedFinite(checkedDivide(checkedFinite(aToA * shape), gammaOfA)));
      }
      break;
    }
  }
  // A sum of 0 raises Division by zero here instead of giving NaN probabilities.
  for (double y : curve.y) sum = checkedFinite(sum + y);
  for (double& y : curve.y) y = checkedFinite(checkedDivide(y, sum));

  if (!gamma) {
    // The lognormal bounds lie around ln M, as the estimator's prior has them.
    const double centre = type == MPriorType::Lognormal ? checkedLog(m) : m;
    for (int k = 1; k <= 3; ++k) {
      double low = checkedFinite(centre - k * sigma);
      double high = checkedFinite(centre + k * sigma);
      if (type == MPriorType::Lognormal) {
        low = std::exp(low);
        high = checkedFinite(std::exp(high));
      }
      // For example, a normal prior with m 0.2 and sigma 0.02 gives, at k 3, bounds 0.14 and 0.26;
      // anything past 0 or 1 is clipped to the grid's range.
      curve.lower[k - 1] = std::max(low, 0.0);
      curve.upper[k - 1] = std::min(high, 1.0);
    }
  }
  return curve;
}

}  // namespace inputcharts
