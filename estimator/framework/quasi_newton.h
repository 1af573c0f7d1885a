// The quasi-Newton minimiser of an estimation phase: ADMB's algorithm step by
// step, so that a case follows the path it follows on the framework the
// model was written for (same first step, same line search, same curvature
// updates, same stops). Two faults of that algorithm are mended: a trial
// whose value or gradient is not finite is treated as a rise and never
// accepted or handed back, and the start point takes part in the best point,
// so a phase never ends worse than it began.
//
// The steps, in the comments of quasi_newton.cpp:
//   M0 start, M1 convergence test, M2 direction and first step, M3 trial,
//   M4 back-off, M5 accept and update the factored Hessian approximation.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace fw {

struct MinimiserSettings {
  double crit = 1e-4;        // converged when every |gradient component| <= crit
  int maxfn = 1000;          // trial evaluations allowed (the start is not counted); 0: no minimisation
  int imax = 30;             // evaluations allowed in one line search
  double dfn = 0.01;         // expected first decrease, which sets the first step
  double fringe = 0.0;       // a trial may lie this much above the segment base and still not count as a rise
  double minImprove = 0.0;   // stall test over the last 10 iterates (0: never fires)
  int iprint = 10;           // progress line every iprint iterations (0: none)
  int phase = 1;             // for the progress lines
  std::vector<std::string> names;          // name of each variable, for the progress lines (optional)
  std::ostream* out = nullptr;             // progress lines (nullptr: standard output)
  std::function<bool()> quit = [] { return false; };  // asked once per iteration
};

enum class MinimiserStop {
  converged,        // every |gradient component| <= crit
  noMinimisation,   // maxfn 0: the start point is kept
  notFiniteAtStart, // value or gradient at the start point not finite
  stalled,          // the value has stopped falling (minImprove)
  uphill,           // the direction does not lower the value
  zeroStep,         // the step fell to 0
  evaluationLimit,  // maxfn trial evaluations used
  lineSearchLimit,  // more than imax evaluations in one line search
  quit,             // the user typed q
};

struct MinimiserResult {
  std::vector<double> x;  // the point handed back: the best seen (start included)
  double f = 0.0;         // its value
  std::vector<double> g;  // its gradient
  double gmax = 0.0;      // largest gradient component (sign kept) at the last convergence test
  int iterations = 0;     // directions taken
  int trials = 0;         // counted trial evaluations (what maxfn limits)
  int evaluations = 0;    // every evaluation: start, trials, and the one that broke the line search limit
  int code = 0;           // ADMB's exit code: 0 converged at the start, 1 after a step, 2 uphill, 3 no trial left
  MinimiserStop stop = MinimiserStop::converged;
  int dfpUpdates = 0;     // curvature updates of each branch
  int bfgsUpdates = 0;
  bool converged() const { return stop == MinimiserStop::converged; }
};

// fg(x, g): the value at x, with its gradient written to g.
using ValueAndGradient = std::function<double(const std::vector<double>&, std::vector<double>&)>;

MinimiserResult minimise(const ValueAndGradient& fg, const std::vector<double>& x0, const MinimiserSettings& s);

// max |g_i| (0 for an empty vector).
double maxAbs(const std::vector<double>& g);

}  // namespace fw
