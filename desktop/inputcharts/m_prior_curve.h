#pragma once

#include <array>
#include <vector>

// The prior of natural mortality M as the estimator is told it, on a fixed
// grid of M values from 0 to 1: the density of the chosen distribution,
// scaled so that the grid's values sum to 1, and for the lognormal and
// normal priors the bounds of 1, 2 and 3 standard deviations around M.
namespace inputcharts {

// The prior types in the order of the input-data window's list cmbMType.
enum class MPriorType { Lognormal = 0, Normal = 1, Gamma = 2 };

struct MPriorCurve {
  std::vector<double> x;  // the grid: 0, 0.005, .., 1 (gamma from 0.005)
  std::vector<double> y;  // probabilities per grid step, summing to 1
  // Lognormal and normal: lower[k - 1] and upper[k - 1], the bounds of k
  // standard deviations, clipped into 0..1.
  std::array<double, 3> lower{};
  std::array<double, 3> upper{};
  // Whether grid point i lies within k standard deviations (k = 1..3).
  bool within(int k, std::size_t i) const { return lower[k - 1] <= x[i] && x[i] <= upper[k - 1]; }
};

// The curve for centre `m`, coefficient of variation `cv` (the shape for
// the gamma prior) and the constant `epsilon` added to the M values:
// - lognormal, spread sigma = cv x m on the log scale, centred on
//   ln(m + epsilon); its density is 0 where x + epsilon is not above 0
//   (the logarithm has no value there);
// - normal, sigma = cv x m, centred on m;
// - gamma of shape cv and mean m, at x + epsilon.
// A curve that cannot be computed raises the run-time error the
// arithmetic gives: "Division by zero" or "Overflow" (sigma 0, m 0, a
// density summing to 0, a value beyond a double), "Invalid procedure call
// or argument" (the logarithm of m, of a gamma point or of Γ(shape) when it
// is not above 0; a shape not above 0). No value of the curve is ever
// infinite or NaN.
MPriorCurve naturalMortalityPrior(MPriorType type, double m, double cv, double epsilon);

}  // namespace inputcharts
