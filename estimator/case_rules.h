#pragma once

// Rules of a case that take more than a comparison to state, in the one
// form that both the estimator's checks before estimation and the desktop
// program's field checks use: the desktop then saves no case that the
// estimator refuses for them. Standard C++ only, header only.
#include <algorithm>
#include <cmath>
#include <vector>

namespace case_rules {

// The bootstrap keeps every draw (nboot rows of nages numbers) until it
// writes them; a case asking for more numbers than this is a faulty count.
inline constexpr long long kMostBootstrapNumbers = 1000000;

// The last phase a case may have. A run writes a report file after every
// phase: tervane.r01 .. tervane.r06, then tervane.rep after the last. The
// desktop program deletes the per-phase files of phases 1 to 6 before a
// run, so a case of at most 7 phases leaves none of an earlier run behind.
inline constexpr int kLastPhase = 7;

// The spread of the catch biomass deviations, from the catch biomass of
// every model year in order: the sample standard deviation of
// log(catch + epsilon), or, when that is below `cv`, `cv` times the mean log
// catch biomass. The model needs it above 0. The deviations are taken from
// the first year's log, in two passes, so that a constant catch gives
// exactly 0 rather than a small negative or positive variance. Needs at
// least two years.
inline double catchBiomassSpread(const std::vector<double>& catches, double epsilon, double cv) {
  const double years = static_cast<double>(catches.size());
  const double first = std::log(catches.front() + epsilon);
  double sum_log = 0.0;
  double mean_shift = 0.0;
  for (const double c : catches) {
    const double x = std::log(c + epsilon);
    sum_log += x;
    mean_shift += x - first;
  }
  mean_shift /= years;
  double squares = 0.0;
  for (const double c : catches) {
    const double d = std::log(c + epsilon) - first - mean_shift;
    squares += d * d;
  }
  const double variance = std::max(0.0, squares / (years - 1));
  double spread = std::sqrt(variance);
  if (spread < cv) spread = cv * sum_log / years;
  return spread;
}

}  // namespace case_rules
