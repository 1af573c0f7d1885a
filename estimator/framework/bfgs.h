// Quasi-Newton minimisation (BFGS on the inverse Hessian) with a line search
// that finds a step meeting the strong Wolfe conditions. A step whose value
// is not finite is a failed step: the search steps back and never accepts it.
#pragma once

#include <functional>
#include <vector>

namespace fw {

struct MinimiserSettings {
  double crit = 1e-4;  // converged when the largest |gradient component| <= crit
  int maxfn = 1000;    // function evaluations allowed
  int iprint = 10;     // progress line every iprint iterations (0: none)
  int phase = 1;       // for the progress lines
  std::function<bool()> quit = [] { return false; };
};

struct MinimiserResult {
  std::vector<double> y;
  double f = 0.0;
  std::vector<double> g;
  int evaluations = 0;
  int iterations = 0;
  bool converged = false;
  bool limitReached = false;
  bool quit = false;
  bool stalled = false;  // no step lowered the value any more
};

// fg(y, g) returns the value at y and fills the gradient g.
using ValueAndGradient = std::function<double(const std::vector<double>&, std::vector<double>&)>;

MinimiserResult minimise(const ValueAndGradient& fg, std::vector<double> y0, const MinimiserSettings& s);

double maxAbs(const std::vector<double>& g);

}  // namespace fw
