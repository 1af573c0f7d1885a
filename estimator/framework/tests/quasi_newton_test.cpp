// The quasi-Newton minimiser: the exact trial points, counts and stops of
// ADMB's algorithm on small functions whose paths are known, the mended
// faults (non-finite trials, a start better than every trial), and the
// factored curvature update against the dense BFGS and DFP matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ldl_factors.h"
#include "quasi_newton.h"

namespace {

using fw::MinimiserStop;
using Vec = std::vector<double>;

double quadratic(const Vec& x, Vec& g) {  // (x1² + 10 x2²)/2
  g = {x[0], 10.0 * x[1]};
  return 0.5 * (x[0] * x[0] + 10.0 * x[1] * x[1]);
}

double rosenbrock(const Vec& x, Vec& g) {
  const double a = 1.0 - x[0], b = x[1] - x[0] * x[0];
  g = {-2.0 * a - 400.0 * x[0] * b, 200.0 * b};
  return a * a + 100.0 * b * b;
}

double downhillForever(const Vec& x, Vec& g) {  // -x: the slope never changes
  g = {-1.0};
  return -x[0];
}

// A value that never changes with a gradient that does: every accepted step
// leaves the value exactly where it was.
double flatValue(const Vec& x, Vec& g) {
  g = {x[0] - 1.0};
  return 0.0;
}

// x²/2 with a wall of 100 below 0.99: from 1 the first trial lands on it.
double wallBelow(const Vec& x, Vec& g) {
  g = {x[0]};
  return 0.5 * x[0] * x[0] + (x[0] < 0.99 ? 100.0 : 0.0);
}

// Finite only below 1 and falling towards it (minimum at 0.9): the long
// steps of the line search land where the value is NaN.
double nanBeyondOne(const Vec& x, Vec& g) {
  g = {-10.0 + 1.0 / (1.0 - x[0])};
  return x[0] < 1.0 ? -10.0 * x[0] - std::log(1.0 - x[0]) : std::nan("");
}

// A trial point the minimiser asked for, and the value it got.
struct Trial {
  Vec x;
  double f;
};

constexpr double unchecked = std::numeric_limits<double>::quiet_NaN();

double valueAt(double (*fn)(const Vec&, Vec&), const Vec& x) {
  Vec g;
  return fn(x, g);
}

struct PathCase {
  const char* name;
  double (*fn)(const Vec&, Vec&);
  Vec x0;
  double crit;
  int maxfn;
  std::vector<Trial> trials;  // the first trials, in order (8 digits or absolute 1e-12; empty x, NaN f: unchecked)
  int iterations, trials_counted, evaluations, code;
  MinimiserStop stop;
  Vec x;             // the point handed back (8 digits)
  double f;          // its value (8 digits, or absolute 1e-12)
  int dfp, bfgs;     // updates of each form (-1: not checked)
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

bool close(double actual, double expected) {
  return std::fabs(actual - expected) <= 5e-8 * std::fabs(expected) + 1e-12;
}

class Path : public ::testing::TestWithParam<PathCase> {};

TEST_P(Path, TrialPointsCountsStopAndPointHandedBack) {
  const PathCase& c = GetParam();
  std::vector<Trial> seen;
  const fw::ValueAndGradient fg = [&](const Vec& x, Vec& g) {
    const double f = c.fn(x, g);
    seen.push_back({x, f});
    return f;
  };
  fw::MinimiserSettings s;
  s.crit = c.crit;
  s.maxfn = c.maxfn;
  s.iprint = 0;
  const fw::MinimiserResult r = fw::minimise(fg, c.x0, s);

  ASSERT_GE(seen.size(), c.trials.size() + 1);
  for (std::size_t k = 0; k < c.trials.size(); ++k) {
    const Trial& want = c.trials[k];
    const Trial& got = seen[k + 1];  // seen[0] is the start
    for (std::size_t i = 0; i < want.x.size(); ++i)
      EXPECT_TRUE(close(got.x[i], want.x[i])) << "trial " << k + 1 << " x" << i + 1 << " " << got.x[i];
    if (!std::isnan(want.f)) {
      EXPECT_TRUE(close(got.f, want.f)) << "trial " << k + 1 << " f " << got.f;
    }
  }
  EXPECT_EQ(r.iterations, c.iterations);
  EXPECT_EQ(r.trials, c.trials_counted);
  EXPECT_EQ(r.evaluations, c.evaluations);
  EXPECT_EQ(int(seen.size()), c.evaluations);
  EXPECT_EQ(r.code, c.code);
  EXPECT_EQ(r.stop, c.stop);
  ASSERT_EQ(r.x.size(), c.x.size());
  for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_TRUE(close(r.x[i], c.x[i])) << "x" << i + 1 << " " << r.x[i];
  EXPECT_TRUE(close(r.f, c.f)) << "f " << r.f;
  if (c.dfp >= 0) {
    EXPECT_EQ(r.dfpUpdates, c.dfp);
  }
  if (c.bfgs >= 0) {
    EXPECT_EQ(r.bfgsUpdates, c.bfgs);
  }
}

const double a1 = 0.02 / 101.0;  // first step of the quadratic: 2 dfn / sum g_i²

const PathCase kPaths[] = {
    {"quadratic_first_step_from_expected_decrease_two_extensions_then_full_steps",
     quadratic,
     {1.0, 1.0},
     1e-4,
     1000,
     {{{1.0 - a1, 1.0 - 10.0 * a1}, 5.4800196},
      {{1.0 - 11.0 * a1, 1.0 - 110.0 * a1}, valueAt(quadratic, {1.0 - 11.0 * a1, 1.0 - 110.0 * a1})},
      {{0.97801980, 0.78019802}, 3.5218061},
      {{}, 0.67656736}},
     3, 5, 6, 1, MinimiserStop::converged, {5.6364116e-07, -7.0714610e-08}, 1.8e-13, 3, 0},
    {"rosenbrock_back_off_twice_in_the_second_iteration",
     rosenbrock,
     {-1.2, 1.0},
     1e-4,
     1000,
     {{{-1.2 + 215.6 * 3.6881751e-7, 1.0 + 88.0 * 3.6881751e-7},
       valueAt(rosenbrock, {-1.2 + 215.6 * 3.6881751e-7, 1.0 + 88.0 * 3.6881751e-7})},
      {{}, unchecked},
      {{}, unchecked},
      {{}, 8.4479706},
      {{}, 85.959383},
      {{}, 9.0447812},
      {{}, 7.2305695}},
     36, 48, 49, 1, MinimiserStop::converged, {0.9999994, 0.9999988}, 4.0e-13, 14, 22},
    {"rosenbrock_tighter_criterion_one_more_iteration", rosenbrock, {-1.2, 1.0}, 1e-6, 1000, {}, 37, 49, 50, 1,
     MinimiserStop::converged, {1.0, 1.0}, 0.0, -1, -1},
    {"line_search_limit_after_thirty_extensions",
     downhillForever,
     {0.0},
     1e-4,
     1000,
     {{{0.02}, -0.02}, {{0.22}, -0.22}, {{2.22}, -2.22}},
     1, 30, 32, 1, MinimiserStop::lineSearchLimit, {0.02 * (1e31 - 1.0) / 9.0}, -0.02 * (1e31 - 1.0) / 9.0, 0, 0},
    {"zero_decrease_gives_a_zero_first_step_and_stops",
     flatValue,
     {0.0},
     1e-4,
     1000,
     {{{0.02}, 0.0}, {{0.22}, 0.0}, {{0.22}, 0.0}},
     2, 3, 4, 3, MinimiserStop::zeroStep, {0.22}, 0.0, -1, -1},
    {"start_better_than_the_only_trial_is_handed_back",
     wallBelow,
     {1.0},
     1e-4,
     1,
     {{{0.98}, 100.4802}},
     1, 1, 2, 3, MinimiserStop::evaluationLimit, {1.0}, 0.5, 0, 0},
    {"maxfn_zero_keeps_the_start_point", rosenbrock, {-1.2, 1.0}, 1e-4, 0, {}, 0, 0, 1, 0,
     MinimiserStop::noMinimisation, {-1.2, 1.0}, 24.2, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Checks, Path, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Minimiser, NonFiniteTrialsAreRisesNeverAcceptedNorHandedBack) {
  int nanTrials = 0;
  const fw::ValueAndGradient fg = [&](const Vec& x, Vec& g) {
    const double f = nanBeyondOne(x, g);
    if (std::isnan(f)) ++nanTrials;
    return f;
  };
  fw::MinimiserSettings s;
  s.crit = 1e-10;
  s.iprint = 0;
  s.maxfn = 300;
  const fw::MinimiserResult r = fw::minimise(fg, {0.0}, s);
  EXPECT_GT(nanTrials, 0);  // the case does reach the NaN region
  EXPECT_TRUE(r.converged());
  EXPECT_TRUE(std::isfinite(r.f));
  EXPECT_NEAR(r.x[0], 0.9, 1e-9);  // -10 + 1/(1-x) = 0
}

TEST(Minimiser, NotFiniteAtTheStartKeepsTheStart) {
  const fw::ValueAndGradient fg = [](const Vec&, Vec& g) {
    g = {1.0};
    return std::nan("");
  };
  fw::MinimiserSettings s;
  s.iprint = 0;
  const fw::MinimiserResult r = fw::minimise(fg, {3.0}, s);
  EXPECT_EQ(r.stop, MinimiserStop::notFiniteAtStart);
  EXPECT_EQ(r.evaluations, 1);
  EXPECT_EQ(r.x, Vec{3.0});
}

TEST(Minimiser, QuitAskedOncePerIterationEndsWithTheBestPoint) {
  int asked = 0;
  fw::MinimiserSettings s;
  s.iprint = 0;
  s.quit = [&] { return ++asked == 3; };
  const fw::MinimiserResult r = fw::minimise(rosenbrock, {-1.2, 1.0}, s);
  EXPECT_EQ(r.stop, MinimiserStop::quit);
  EXPECT_EQ(r.iterations, 2);
  EXPECT_TRUE(close(r.f, 7.2305695));
}

TEST(Minimiser, ProgressLinesCountIterationsAndTrialEvaluations) {
  std::ostringstream out;
  fw::MinimiserSettings s;
  s.iprint = 2;
  s.phase = 4;
  s.names = {"alpha", "beta"};
  s.out = &out;
  fw::minimise(quadratic, {1.0, 1.0}, s);
  const std::regex expected(
      "Phase 4 initial: iteration 0, function evaluations 0, function value 5.5, maximum gradient component 10 "
      "\\(variable 2, beta\\)\n"
      "Phase 4 progress: iteration 2, function evaluations 4, function value 0\\.6765673[56][0-9]*, maximum gradient "
      "component [-0-9.e]+ \\(variable [12], (alpha|beta)\\)\n"
      "Phase 4 final: iteration 3, function evaluations 5, function value [0-9.]+e-1[0-9], maximum gradient "
      "component [-0-9.e]+ \\(variable [12], (alpha|beta)\\), exit code 1, convergence criterion 0.0001\n");
  EXPECT_TRUE(std::regex_match(out.str(), expected)) << out.str();
}

// ---- the factored curvature model ----------------------------------------------------

using Dense = std::vector<double>;  // row-major n × n

Dense denseFromRankOnes(int n, const std::vector<std::pair<double, Vec>>& terms) {
  Dense b(std::size_t(n * n), 0.0);
  for (int i = 0; i < n; ++i) b[std::size_t(i * n + i)] = 1.0;
  for (const auto& [sigma, u] : terms)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) b[std::size_t(i * n + j)] += sigma * u[std::size_t(i)] * u[std::size_t(j)];
  return b;
}

Vec times(const Dense& b, const Vec& x) {
  const std::size_t n = x.size();
  Vec y(n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) y[i] += b[i * n + j] * x[j];
  return y;
}

double dotv(const Vec& a, const Vec& b) {
  double s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

void expectSameMatrix(const Dense& a, const Dense& b, const std::string& what) {
  double scale = 0.0;
  for (double x : b) scale = std::max(scale, std::fabs(x));
  for (std::size_t k = 0; k < a.size(); ++k)
    ASSERT_NEAR(a[k], b[k], 1e-10 * scale) << what << ": element " << k;
}

struct UpdateCase {
  const char* name;
  int n;
  unsigned seed;
  double a;         // step length along p
  double slope;     // e = slope × a |d0|: above 1 gives s'y > s'Bs (DFP form)
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class FactorUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(FactorUpdate, ReproducesTheDenseBfgsOrDfpMatrix) {
  const UpdateCase& c = GetParam();
  std::mt19937 rng(c.seed);
  std::normal_distribution<double> normal;
  auto randomVec = [&] {
    Vec v(std::size_t(c.n));
    for (double& x : v) x = normal(rng);
    return v;
  };

  // An SPD B = I + Σ σ u u' (σ > 0) built through the factors.
  fw::LdlFactors factors(c.n);
  std::vector<std::pair<double, Vec>> terms;
  for (int k = 0; k < c.n + 2; ++k) {
    terms.emplace_back(0.3 + 0.5 * std::fabs(normal(rng)), randomVec());
    factors.update(terms.back().first, terms.back().second);
  }
  const Dense B = denseFromRankOnes(c.n, terms);
  expectSameMatrix(factors.dense(), B, "rank-one changes");

  const Vec g = randomVec();
  Vec p;
  factors.solveDescent(g, p);
  const Vec Bp = times(B, p);
  for (int i = 0; i < c.n; ++i) ASSERT_NEAR(Bp[std::size_t(i)], -g[std::size_t(i)], 1e-10) << "B p = -g";
  const double d0 = dotv(g, p);
  ASSERT_LT(d0, 0.0);

  // A gradient gy at the end of the step s = a p with (gy - g)'p = e.
  const double e = c.slope * c.a * std::fabs(d0);
  Vec y = randomVec();
  const double shift = (e - dotv(y, p)) / dotv(p, p);
  for (int i = 0; i < c.n; ++i) y[std::size_t(i)] += shift * p[std::size_t(i)];
  Vec gy(std::size_t(c.n));
  for (int i = 0; i < c.n; ++i) gy[std::size_t(i)] = g[std::size_t(i)] + y[std::size_t(i)];
  const double eActual = dotv(y, p);

  Vec s(std::size_t(c.n));
  for (int i = 0; i < c.n; ++i) s[std::size_t(i)] = c.a * p[std::size_t(i)];
  const Vec Bs = times(B, s);
  const double sy = dotv(s, y), sBs = dotv(s, Bs);
  const std::size_t n = std::size_t(c.n);
  Dense want(n * n);
  if (sy > sBs) {
    // (I - y s'/s'y) B (I - s y'/s'y) + y y'/s'y
    Dense left(n * n), BR(n * n);
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) left[i * n + j] = (i == j ? 1.0 : 0.0) - y[i] * s[j] / sy;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        double t = 0.0;
        for (std::size_t k = 0; k < n; ++k) t += B[i * n + k] * left[j * n + k];  // B (I - s y'/s'y) = B left'
        BR[i * n + j] = t;
      }
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        double t = 0.0;
        for (std::size_t k = 0; k < n; ++k) t += left[i * n + k] * BR[k * n + j];
        want[i * n + j] = t + y[i] * y[j] / sy;
      }
  } else {
    // B + y y'/s'y - (Bs)(Bs)'/s'Bs
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) want[i * n + j] = B[i * n + j] + y[i] * y[j] / sy - Bs[i] * Bs[j] / sBs;
  }

  const bool dfp = factors.updateAfterStep(c.a, d0, eActual, g, gy);
  EXPECT_EQ(dfp, sy > sBs);
  EXPECT_EQ(dfp, c.slope > 1.0);
  expectSameMatrix(factors.dense(), want, dfp ? "DFP form" : "BFGS form");
}

const UpdateCase kUpdates[] = {
    {"one_variable_bfgs", 1, 1u, 0.5, 0.4},
    {"one_variable_dfp", 1, 2u, 0.5, 2.5},
    {"three_variables_bfgs", 3, 3u, 1.0, 0.2},
    {"three_variables_dfp", 3, 4u, 1.0, 3.0},
    {"eight_variables_bfgs_short_step", 8, 5u, 0.01, 0.7},
    {"eight_variables_dfp_long_step", 8, 6u, 4.0, 1.6},
    {"twenty_variables_bfgs", 20, 7u, 0.3, 0.05},
    {"twenty_variables_dfp", 20, 8u, 0.3, 10.0},
};

INSTANTIATE_TEST_SUITE_P(Checks, FactorUpdate, ::testing::ValuesIn(kUpdates),
                         [](const auto& info) { return std::string(info.param.name); });

// The steps of the minimiser's factored Hessian written plainly, one sum
// after another, each in the order the minimiser's description gives.
struct PlainFactors {
  int n;
  Dense L, D;
  double dmin = 1.0;
  explicit PlainFactors(int size) : n(size), L(std::size_t(size * size), 0.0), D(std::size_t(size), 1.0) {
    for (int i = 0; i < n; ++i) at(i, i) = 1.0;
  }
  double& at(int i, int j) { return L[std::size_t(i * n + j)]; }
  void update(double sigma, Vec u) {
    Vec v(std::size_t(n), 0.0), beta(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int j = 0; j < i; ++j) s += at(i, j) * v[std::size_t(j)];
      v[std::size_t(i)] = u[std::size_t(i)] - s;
    }
    for (int i = 0; i < n; ++i) {
      const double vi = v[std::size_t(i)];
      double delta = D[std::size_t(i)] + sigma * vi * vi;
      if (delta <= 0.0) delta = dmin;
      if (delta < dmin) dmin = delta;
      D[std::size_t(i)] = delta;
      beta[std::size_t(i)] = vi * sigma / delta;
      sigma = sigma - beta[std::size_t(i)] * beta[std::size_t(i)] * delta;
    }
    for (int j = 1; j < n; ++j)
      for (int i = 0; i < j; ++i) {
        u[std::size_t(j)] = u[std::size_t(j)] - at(j, i) * v[std::size_t(i)];
        at(j, i) = at(j, i) + beta[std::size_t(i)] * u[std::size_t(j)];
      }
  }
  Vec solveDescent(const Vec& g) {
    Vec q(std::size_t(n), 0.0), p(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int j = 0; j < i; ++j) s += at(i, j) * q[std::size_t(j)];
      q[std::size_t(i)] = -g[std::size_t(i)] - s;
    }
    p[std::size_t(n - 1)] = q[std::size_t(n - 1)] / D[std::size_t(n - 1)];
    for (int r = n - 2; r >= 0; --r) {
      double s = 0.0;
      for (int m = n - 1; m > r; --m) s += at(m, r) * p[std::size_t(m)];
      p[std::size_t(r)] = q[std::size_t(r)] / D[std::size_t(r)] - s;
    }
    return p;
  }
};

// The minimiser visits the points ADMB's does only if every sum runs in the
// described order: the factors agree with the plain steps to the last bit.
TEST(FactorUpdate, SumsRunInTheDescribedOrderToTheLastBit) {
  std::mt19937 rng(23u);
  std::normal_distribution<double> normal;
  for (int n = 1; n <= 9; ++n) {
    fw::LdlFactors factors(n);
    PlainFactors plain(n);
    for (int k = 0; k < 3 * n + 4; ++k) {
      Vec u(std::size_t(n), 0.0);
      for (double& x : u) x = normal(rng);
      const double sigma = k % 3 == 2 ? -0.4 * std::fabs(normal(rng)) : 0.2 + std::fabs(normal(rng));
      factors.update(sigma, u);
      plain.update(sigma, u);
      Vec g(std::size_t(n), 0.0), p;
      for (double& x : g) x = normal(rng);
      factors.solveDescent(g, p);
      ASSERT_EQ(p, plain.solveDescent(g)) << n << " variables, after update " << k;
      ASSERT_EQ(factors.smallestPivot(), plain.dmin) << n << " variables, after update " << k;
    }
  }
}

TEST(FactorUpdate, PivotThatWouldNotStayPositiveTakesTheSmallestPivotSoFar) {
  fw::LdlFactors f(2);
  f.update(-0.5, {1.0, 0.0});  // D_1 = 0.5: a pivot may fall, it stays positive
  EXPECT_EQ(f.smallestPivot(), 0.5);
  f.update(-3.0, {0.0, 1.0});  // D_2 would be -2
  const Dense b = f.dense();
  EXPECT_EQ(b, (Dense{0.5, 0.0, 0.0, 0.5}));
  EXPECT_EQ(f.smallestPivot(), 0.5);
}

}  // namespace
