/*
 * Builds a synthetic assessment case from StockSettings. One seeded Rng draws centred recruitment
 * deviations and a centred random walk of log F. Numbers at age are projected with Baranov catch
 * and a plus group, then sampled into catch biomass, fishery age proportions, a fishery CPUE index
 * and one index with age proportions per survey, each with lognormal or multinomial noise. Draws
 * come in a fixed order: recruitment, the F walk, then each year's catch, CPUE and surveys.
 * Inserting or moving any draw changes every later value for the same seed. The data are rounded
 * only after all draws; the true and start parameters are returned beside them.
 */
#include "estimator/tests/casegen/operating_model.h"

#include "estimator/tests/casegen/rng.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace casegen {

namespace {

using Vec = std::vector<double>;
using Mat = std::vector<Vec>;

// Flat-topped selectivity at ages 1..nages, scaled so that its largest value is 1.
Vec logistic(int nages, double a50, double beta) {
  // Each age's value is 1/(1+exp(beta*(a50-a))): with a50 = 3 and beta = 1.5 age 3 gets 0.5 and
  // age 10 about 0.99997 before scaling.
  Vec sel(nages);
  for (int a = 1; a <= nages; ++a) sel[a - 1] = 1.0 / (1.0 + std::exp(beta * (a50 - a)));
  // Dividing by the largest element makes the most selected age exactly 1, which keeps the fully
  // selected F of each year equal to its full value.
  const double top = *std::max_element(sel.begin(), sel.end());
  for (double& s : sel) s /= top;
  return sel;
}

// Data as a survey or a fishery would report them: six significant digits.
double reported(double x) {
  // Zero and non-finite values pass unchanged, because log10 of zero is minus infinity and would
  // make the scale infinite.
  if (x == 0.0 || !std::isfinite(x)) return x;
  // Scale keeps six significant digits: for 1234.5678 the exponent is 3, the scale 100, and the
  // result 1234.57; for 0.012345678 the exponent is -2, the scale 1e7, and the result 0.0123457.
  const double scale = std::pow(10.0, 5 - static_cast<int>(std::floor(std::log10(std::fabs(x)))));
  return std::round(x * scale) / scale;
}

void report_all(Vec& v) {
  for (double& x : v) x = reported(x);
}

void centre(Vec& v) {
  // Subtracting the mean makes the deviations sum to zero, the constraint the estimator's
  // deviations keep.
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
  for (double& x : v) x -= mean;
}

// Proportions at age from `expected` numbers: exact, or from n fish drawn at random.
Vec sample_proportions(const Vec& expected, int n, bool sample, Rng& rng) {
  const double total = std::accumulate(expected.begin(), expected.end(), 0.0);
  Vec p(expected.size());
  for (std::size_t a = 0; a < p.size(); ++a) p[a] = expected[a] / total;
  // With sampling off the exact proportions are returned and no random number is drawn, so later
  // draws shift.
  if (!sample) return p;
  Vec cumulative(p.size());
  // Cumulative proportions, e.g. p = {0.2, 0.5, 0.3} gives {0.2, 0.7, 1.0}; a uniform u = 0.65
  // then falls to the second age.
  std::partial_sum(p.begin(), p.end(), cumulative.begin());
  Vec counts(p.size(), 0.0);
  for (int i = 0; i < n; ++i) {
    // Scaling by the last cumulative value keeps u inside the distribution even when rounding
    // leaves it slightly below 1.
    const double u = rng.uniform() * cumulative.back();
    const auto hit = std::lower_bound(cumulative.begin(), cumulative.end(), u);
    // The min keeps the index inside the vector if lower_bound returns the end.
    counts[std::min<std::size_t>(hit - cumulative.begin(), p.size() - 1)] += 1.0;
  }
  // Counts become proportions of the n fish drawn, so each row sums to 1.
  for (double& c : counts) c /= n;
  return counts;
}

}  // namespace

SimulatedCase simulate(const StockSettings& s) {
  Rng rng(s.seed);
  SimulatedCase out;
  CaseData& d = out.data;
  const int A = s.nages;
  // Years are counted inclusively: 1976 to 2015 gives 40.
  const int Y = s.endyr - s.styr + 1;

  d.styr = s.styr;
  d.endyr = s.endyr;
  d.recyr = s.styr;
  // Midpoint year, e.g. 1976 + 40 / 2 = 1996.
  d.depyr = s.styr + Y / 2;
  d.nages = A;
  d.start_FISH = {s.styr};
  d.nselages_FISH = {A};
  d.use_parametric_sel_FISH = 1;
  d.use_flattopped_fishery_sel = 1;
  d.use_parametric_sel_SURVEY = 1;
  d.use_flattopped_survey_sel = 1;
  d.cv_recruitment = s.sigma_rec;
  d.cv_catch_biomass = 0.1;
  d.cv_F = 1.0;
  d.lambda_Fishery_sel = 0.0;
  d.lambda_catch_biomass = s.lambda_catch_biomass;
  // Selectivity is estimated with the mean recruitment and F, before the
  // yearly deviations, which would otherwise absorb its misfit.
  d.phase_mean_log_rec = d.phase_avg_fmort = 1;
  d.phase_beta_FISH = d.phase_a50_FISH = 1;
  d.phase_beta_SURVEY = d.phase_a50_SURVEY = 1;
  // The yearly deviations enter only in the second phase.
  d.phase_rec_dev = d.phase_fmort_dev = 2;
  d.zfrac_spawn = s.zfrac_spawn;
  d.mult_M.assign(A, 1.0);

  // Biology, the same every year.
  Vec catch_w(A), stock_w(A), mature(A);
  for (int a = 1; a <= A; ++a) {
    const auto weight = [&](double age) {
      // Von Bertalanffy weight: with winf 12, k 0.25 and t0 -0.4, age 1 weighs about 12 * 0.295^3,
      // roughly 0.31 kg.
      return s.winf * std::pow(1.0 - std::exp(-s.growth_k * (age - s.t0)), 3);
    };
    stock_w[a - 1] = weight(a);
    // Catch weight is taken half a year later than stock weight, at the middle of the fishing
    // year.
    catch_w[a - 1] = weight(a + 0.5);
    mature[a - 1] = 1.0 / (1.0 + std::exp(-s.maturity_slope * (a - s.maturity_a50)));
  }
  // Biology does not vary by year; spawning weight reuses the stock weights.
  d.catch_wt.assign(Y, catch_w);
  d.stock_wt.assign(Y, stock_w);
  d.spawn_wt.assign(Y, stock_w);
  d.maturity.assign(Y, mature);

  // True deviations: independent recruitment deviations, a random walk of log F.
  const int styr_rec = d.styr_rec();
  // rec() indexes rec_dev by year minus styr_rec, and the first year's numbers need recruits back
  // to styr + 1 - nages, so styr_rec may not be later than that.
  const int nrec = s.endyr - styr_rec + 1;
  Vec rec_dev(nrec), fmort_dev(Y);
  for (double& r : rec_dev) r = s.sigma_rec * rng.normal();
  centre(rec_dev);
  double walk = 0.0;
  for (double& f : fmort_dev) {
    walk += s.sigma_fdev * rng.normal();
    f = walk;
  }
  // Centring the walk keeps its shape but makes the mean log F of the history equal log_avg_fmort.
  centre(fmort_dev);

  // Dynamics, year by year.
  const Vec sel = logistic(A, s.fishery_a50, s.fishery_beta);
  const double var_R = s.sigma_rec * s.sigma_rec;
  // The factor exp(-sigma^2/2) makes the expected recruitment equal exp(mean_log_rec); with sigma
  // 0.5 it is exp(-0.125), about 0.88.
  const double meanR = std::exp(s.mean_log_rec - 0.5 * var_R);
  const auto rec = [&](int year) { return meanR * std::exp(rec_dev[year - styr_rec]); };
  Mat N(Y, Vec(A)), F(Y, Vec(A)), Z(Y, Vec(A)), C(Y, Vec(A));
  for (int a = 1; a <= A; ++a) {
    // Age a in the first year is the recruitment of year styr + 1 - a, reduced only by natural
    // mortality over a - 1 years.
    N[0][a - 1] = rec(s.styr + 1 - a) * std::exp(-s.M * (a - 1));
  }
  // The plus group adds all older ages at the same recruitment as a geometric series: with M = 0.2
  // it is multiplied by 1/(1 - 0.819), about 5.5.
  N[0][A - 1] /= 1.0 - std::exp(-s.M);
  for (int t = 0; t < Y; ++t) {
    const double full = std::exp(s.log_avg_fmort + fmort_dev[t]);
    for (int a = 0; a < A; ++a) {
      F[t][a] = sel[a] * full;
      Z[t][a] = F[t][a] + s.M;
      // Baranov catch: the F share of the deaths N(1 - exp(-Z)).
      C[t][a] = N[t][a] * F[t][a] * (1.0 - std::exp(-Z[t][a])) / Z[t][a];
    }
    // The last year's numbers have no following year to fill.
    if (t + 1 < Y) {
      N[t + 1][0] = rec(s.styr + t + 1);
      for (int a = 1; a < A; ++a) N[t + 1][a] = N[t][a - 1] * std::exp(-Z[t][a - 1]);
      // The plus group keeps its own survivors in addition to those ageing into it from the age
      // below.
      N[t + 1][A - 1] += N[t][A - 1] * std::exp(-Z[t][A - 1]);
    }
    double ssb = 0.0;
    for (int a = 0; a < A; ++a)
      ssb += N[t][a] * std::exp(-s.zfrac_spawn * Z[t][a]) * mature[a] * stock_w[a];
    out.spawnbiom.push_back(ssb);
    out.fullF.push_back(full);
  }
  for (int y = styr_rec; y <= s.endyr; ++y) out.recruitment.push_back(rec(y));

  // Fishery data: catch biomass and age samples every year.
  for (int t = 0; t < Y; ++t) {
    double biomass = 0.0;
    for (int a = 0; a < A; ++a) biomass += C[t][a] * catch_w[a];
    // Lognormal noise; with cv_catch 0 the catch biomass is exact.
    d.catch_biomass.push_back(biomass * std::exp(s.cv_catch * rng.normal()));
    d.year_labels_FISH.push_back(s.styr + t);
    d.fit_agecomp_FISH.push_back(1);
    d.nsamples_FISH.push_back(s.nsamples_FISH);
    d.obs_p_FISH.push_back(sample_proportions(C[t], s.nsamples_FISH, s.sample_compositions, rng));
  }

  // Fishery CPUE in numbers: every age, selected by the fishery, at mid-year.
  d.ages_in_CPUE.assign(A, 1);
  d.fit_fishery_cpue = s.fit_cpue ? 1 : 0;
  d.zfrac_CPUE = 0.5;
  for (int t = 0; t < Y; ++t) {
    double index = 0.0;
    // Numbers at mid-year times the fishery selectivity, matching the zfrac_CPUE of 0.5.
    for (int a = 0; a < A; ++a) index += N[t][a] * std::exp(-0.5 * Z[t][a]) * sel[a];
    d.year_labels_CPUE.push_back(s.styr + t);
    d.fit_year_CPUE.push_back(1);
    d.obs_CPUE.push_back(s.q_cpue * index * std::exp(s.cv_index * rng.normal()));
  }

  // Surveys: a numbers index of every age and its age samples.
  for (const SurveySettings& settings : s.surveys) {
    SurveyData survey;
    survey.title = settings.title;
    survey.nselages = A;
    survey.ages_in.assign(A, 1);
    survey.zfrac = settings.zfrac;
    const Vec ssel = logistic(A, settings.a50, settings.beta);
    // A survey starts first_year_offset years after styr: an offset of 10 gives its first year at
    // styr + 10, and an offset of at least Y gives it no years.
    for (int t = settings.first_year_offset; t < Y; ++t) {
      Vec seen(A);
      double index = 0.0;
      for (int a = 0; a < A; ++a) {
        // Numbers at survey time, after the fraction zfrac of the year's mortality, as the survey
        // selects them.
        seen[a] = N[t][a] * std::exp(-settings.zfrac * Z[t][a]) * ssel[a];
        index += seen[a];
      }
      survey.year_labels.push_back(s.styr + t);
      survey.fit_year.push_back(1);
      survey.fit_agecomp.push_back(1);
      survey.obs.push_back(settings.q * index * std::exp(s.cv_index * rng.normal()));
      survey.nsamples.push_back(settings.nsamples);
      survey.obs_p.push_back(sample_proportions(seen, settings.nsamples, s.sample_compositions, rng));
    }
    d.surveys.push_back(survey);
  }

  // Rounding comes after every draw, so it does not shift the random sequence; truth, spawnbiom,
  // recruitment and fullF stay unrounded.
  report_all(d.catch_biomass);
  report_all(d.obs_CPUE);
  for (auto& row : d.obs_p_FISH) report_all(row);
  for (auto* m : {&d.catch_wt, &d.stock_wt, &d.spawn_wt, &d.maturity})
    for (auto& row : *m) report_all(row);
  for (SurveyData& survey : d.surveys) {
    report_all(survey.obs);
    for (auto& row : survey.obs_p) report_all(row);
  }

  // The true parameters, and start values away from them.
  const int NS = static_cast<int>(s.surveys.size());
  CaseParams& truth = out.truth;
  truth.M = s.M;
  truth.mean_log_rec = s.mean_log_rec;
  truth.rec_dev = rec_dev;
  truth.log_avg_fmort = s.log_avg_fmort;
  truth.fmort_dev = fmort_dev;
  truth.qCPUE = s.q_cpue;
  truth.exp_CPUE = 1.0;
  truth.log_gamma_FISH = {-2.0};
  truth.log_beta_FISH = {std::log(s.fishery_beta)};
  truth.log_a50_FISH = {std::log(s.fishery_a50)};
  truth.log_sel_period_FISH = {Vec(A, 1.0)};
  for (const SurveySettings& settings : s.surveys) {
    truth.qSURVEY.push_back(settings.q);
    truth.exp_SURVEY.push_back(1.0);
    truth.log_gamma_SURVEY.push_back(-2.0);
    truth.log_beta_SURVEY.push_back(std::log(settings.beta));
    truth.log_a50_SURVEY.push_back(std::log(settings.a50));
    truth.log_sel_period_SURVEY.push_back(Vec(A, 1.0));
  }
  // One entry for every age in every year, A * Y in all.
  truth.log_sel_annual_FISH_vector.assign(static_cast<std::size_t>(A) * Y, 1.0);

  CaseParams& start = out.start;
  // Start values begin as the truth, and only the fields below are moved away from it.
  start = truth;
  // The log of the mean reported catch biomass over the Y years.
  start.mean_log_rec = std::log(std::accumulate(d.catch_biomass.begin(), d.catch_biomass.end(), 0.0) / Y);
  start.rec_dev.assign(nrec, 0.0);
  start.log_avg_fmort = std::log(0.3);
  start.fmort_dev.assign(Y, 0.0);
  start.log_beta_FISH = {0.0};
  // A start a50 a third of the way through the ages, e.g. 10 / 3, about 3.33; the surveys use a
  // quarter, 2.5.
  start.log_a50_FISH = {std::log(A / 3.0)};
  start.qSURVEY.assign(NS, 1.0);
  start.log_beta_SURVEY.assign(NS, 0.0);
  start.log_a50_SURVEY.assign(NS, std::log(A / 4.0));
  return out;
}

}  // namespace casegen
