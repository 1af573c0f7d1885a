// One function evaluation and one gradient of an age-structured population
// computation of the estimator's size (40 years, 15 ages, one fishery, two
// surveys), the reverse sweep alone, and the ratio gradient / function
// (reverse mode should cost a small multiple of the function; the target is
// at most 3). A gradient's time over its tape_nodes is the cost of a node.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "admodel.h"

namespace {

// styr_rec = 1970 - 15 + 1 = 1956, which gives enough cohorts to fill every age of the first year.
constexpr int styr = 1970, endyr = 2009, nages = 15, nsurvey = 2;
constexpr int styr_rec = styr - nages + 1;

// The data are deterministic sine and cosine patterns, so every run times the same computation.
// Each row of obs_p is normalised to sum to 1.
struct Case {
  dmatrix obs_p, catch_wt, stock_wt, obs_index;
  dvector catch_biomass, mult_M;
  Case() {
    obs_p.allocate(styr, endyr, 1, nages);
    catch_wt.allocate(styr, endyr, 1, nages);
    stock_wt.allocate(styr, endyr, 1, nages);
    obs_index.allocate(1, nsurvey, styr, endyr);
    catch_biomass.allocate(styr, endyr);
    mult_M.allocate(1, nages);
    for (int y = styr; y <= endyr; ++y) {
      for (int a = 1; a <= nages; ++a) {
        obs_p(y, a) = std::exp(-0.3 * a) * (1.0 + 0.1 * std::sin(y + a));
        catch_wt(y, a) = 0.1 * a;
        stock_wt(y, a) = 0.09 * a;
      }
      obs_p(y) /= sum(obs_p(y));
      catch_biomass(y) = 1000.0 + 100.0 * std::sin(0.3 * y);
      for (int k = 1; k <= nsurvey; ++k) obs_index(k, y) = 500.0 + 50.0 * std::cos(0.2 * y + k);
    }
    mult_M = 1.0;
  }
};

// The parameters as one vector: M, mean_log_rec, log_avg_fmort, rec_dev,
// fmort_dev, log_sel, log_q.
constexpr int nrec = endyr - styr_rec + 1, nyears = endyr - styr + 1;
// nrec = 2009 - 1956 + 1 = 54 and nyears = 40, so npar = 3 + 54 + 40 + 15 + 2 = 114.
constexpr int npar = 3 + nrec + nyears + nages + nsurvey;

dvariable objective(const Case& c, const dvar_vector& p) {
  const dvariable M = p(1), mean_log_rec = p(2), log_avg_fmort = p(3);
  // Parameters 1 to 3 are the scalars; k then walks through p in the order of the list above,
  // ending at 115.
  int k = 4;
  dvar_vector rec_dev(styr_rec, endyr), fmort_dev(styr, endyr), log_sel(1, nages), log_q(1, nsurvey);
  for (int y = styr_rec; y <= endyr; ++y) rec_dev(y) = p(k++);
  for (int y = styr; y <= endyr; ++y) fmort_dev(y) = p(k++);
  for (int a = 1; a <= nages; ++a) log_sel(a) = p(k++);
  for (int s = 1; s <= nsurvey; ++s) log_q(s) = p(k++);

  dvar_vector sel = mfexp(log_sel);
  // Scaled so the largest selectivity is exactly 1.
  sel = sel / max(sel);
  const dvar_vector Mage = M * c.mult_M;
  dvar_matrix F(styr, endyr, 1, nages), Z(styr, endyr, 1, nages), S(styr, endyr, 1, nages);
  dvar_matrix natage(styr, endyr, 1, nages);
  for (int y = styr; y <= endyr; ++y) {
    F(y) = sel * mfexp(log_avg_fmort + fmort_dev(y));
    Z(y) = F(y) + Mage;
    S(y) = mfexp(-1.0 * Z(y));
  }
  const dvariable meanR = mfexp(mean_log_rec);
  // The first year's age a comes from the cohort born a-1 years earlier, reduced by M for each
  // year of age. Age 15, for example, uses rec_dev(1956) and exp(-14M).
  for (int a = 1; a <= nages; ++a) natage(styr, a) = meanR * mfexp(rec_dev(styr + 1 - a) - M * (a - 1));
  for (int y = styr + 1; y <= endyr; ++y) {
    natage(y, 1) = meanR * mfexp(rec_dev(y));
    for (int a = 2; a <= nages; ++a) natage(y, a) = natage(y - 1, a - 1) * S(y - 1, a - 1);
    // The last age is a plus group: it also keeps its own survivors from the year before.
    natage(y, nages) += natage(y - 1, nages) * S(y - 1, nages);
  }
  dvariable f = 0.0;
  for (int y = styr; y <= endyr; ++y) {
    // Catch at age is F/Z times the fraction dying, (1 - S), times numbers at age.
    const dvar_vector catage = elem_prod(elem_div(F(y), Z(y)), elem_prod(1.0 - S(y), natage(y)));
    const dvariable pred_catch = catage * c.catch_wt(y);
    const dvar_vector pred_p = catage / sum(catage);
    // The 1e-5 keeps the log finite when a predicted proportion is zero.
    f -= 200.0 * (c.obs_p(y) * log(pred_p + 1e-5));
    f += 0.5 * square(log(c.catch_biomass(y) + 1e-5) - log(pred_catch + 1e-5)) / 0.01;
    const dvariable expl = natage(y) * elem_prod(sel, c.stock_wt(y));
    for (int s = 1; s <= nsurvey; ++s) f += 0.5 * square(log(c.obs_index(s, y)) - log_q(s) - log(expl)) / 0.04;
  }
  f += 0.5 * norm2(rec_dev) / 0.36 + 0.5 * norm2(fmort_dev) / 0.25;
  f += norm2(first_difference(first_difference(log_sel)));
  return f;
}

std::vector<double> start() {
  std::vector<double> x(npar, 0.0);
  x[0] = 0.2;
  x[1] = 8.0;
  x[2] = -1.5;
  for (int a = 0; a < nages; ++a) x[std::size_t(3 + nrec + nyears + a)] = -0.1 * (nages - a);
  return x;
}

double evaluate(const Case& c, const std::vector<double>& x, bool gradient, std::vector<double>& g) {
  fw::Tape& t = *fw::g_tape;
  // Passing false puts the tape in its not-recording state, so the function benchmark times values
  // only.
  t.reset(gradient);
  dvar_vector p(1, npar);
  // The gradient is read from adjoint[0..npar-1], which relies on these independents being the
  // first nodes after the reset.
  for (int i = 1; i <= npar; ++i) p(i) = fw::independent(x[std::size_t(i - 1)]);
  const dvariable f = objective(c, p);
  if (gradient) {
    t.reverse(f.idx);
    for (int i = 0; i < npar; ++i) g[std::size_t(i)] = t.adjoint[std::size_t(i)];
  }
  // Clears the tape and stops recording, so the next evaluation starts empty.
  t.reset(false);
  return f.v;
}

void BM_Function(benchmark::State& state) {
  const Case c;
  const std::vector<double> x = start();
  std::vector<double> g(npar);
  for (auto _ : state) benchmark::DoNotOptimize(evaluate(c, x, false, g));
}
BENCHMARK(BM_Function);

void BM_Gradient(benchmark::State& state) {
  const Case c;
  const std::vector<double> x = start();
  std::vector<double> g(npar);
  for (auto _ : state) {
    benchmark::DoNotOptimize(evaluate(c, x, true, g));
    benchmark::DoNotOptimize(g.data());
  }
  // The tape is recorded once more outside the timed loop, only to report its node count.
  fw::g_tape->reset(true);
  dvar_vector p(1, npar);
  for (int i = 1; i <= npar; ++i) p(i) = fw::independent(x[std::size_t(i - 1)]);
  objective(c, p);
  state.counters["tape_nodes"] = fw::g_tape->nodes();
  fw::g_tape->reset(false);
}
BENCHMARK(BM_Gradient);

// The reverse sweep alone, over the tape of one gradient.
void BM_ReverseOnly(benchmark::State& state) {
  const Case c;
  const std::vector<double> x = start();
  fw::Tape& t = *fw::g_tape;
  // The tape is recorded once; each pass of the loop reruns only reverse, which reassigns every
  // adjoint before it sweeps.
  t.reset(true);
  dvar_vector p(1, npar);
  for (int i = 1; i <= npar; ++i) p(i) = fw::independent(x[std::size_t(i - 1)]);
  const dvariable f = objective(c, p);
  for (auto _ : state) {
    t.reverse(f.idx);
    benchmark::DoNotOptimize(t.adjoint.data());
  }
  state.counters["tape_nodes"] = t.nodes();
  state.counters["tape_entries"] = t.nEntries;
  t.reset(false);
}
BENCHMARK(BM_ReverseOnly);

// Both in one loop: the counter "ratio" is gradient time / function time.
void BM_GradientOverFunction(benchmark::State& state) {
  using clock = std::chrono::steady_clock;
  const Case c;
  const std::vector<double> x = start();
  std::vector<double> g(npar);
  double tf = 0.0, tg = 0.0;
  for (auto _ : state) {
    // Both evaluations are timed in the same iteration, so "ratio" divides summed gradient time by
    // summed function time under the same conditions.
    const auto t0 = clock::now();
    benchmark::DoNotOptimize(evaluate(c, x, false, g));
    const auto t1 = clock::now();
    benchmark::DoNotOptimize(evaluate(c, x, true, g));
    const auto t2 = clock::now();
    tf += std::chrono::duration<double>(t1 - t0).count();
    tg += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = tg / tf;
}
BENCHMARK(BM_GradientOverFunction);

}  // namespace

BENCHMARK_MAIN();
