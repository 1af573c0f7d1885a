// The whole evaluation against a second, plain computation of the same model
// written apart from it: from the raw case values and the parameter values,
// the likelihood constants, selectivity, mortality, the first year's numbers,
// the population, the predictions, the catch, every objective term and the
// standard-deviation report variables. Every model variant is evaluated in
// every phase, at random parameter values away from the start values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "internal.h"
#include "estimator/tests/casegen/rng.h"
#include "estimator/tests/support/test_case.h"
#include "estimator/tests/support/variants.h"

using namespace testing_support;
using casegen::CaseData;
using casegen::CaseParams;

namespace {

using Vec = std::vector<double>;
using Mat = std::vector<Vec>;

constexpr double kPi = 3.141592625;

// The objective value and each of its terms, computed in plain doubles.
struct Terms {
  double f = 0.0;
  double prior = 0.0;
  double rec_like = 0.0;
  Vec age_like;
  double sel_like = 0.0;
  double catch_like = 0.0;
  double cpue_like = 0.0;
  Vec survey_like;
  double F_like = 0.0;
  // The standard-deviation report variables, each as a vector.
  std::vector<std::pair<const char*, Vec>> reported;
};

// Holds references to the case data, the start values and this evaluation's parameter values, so a
// Reference must not outlive the objects it was built from. In the test it is a temporary that is
// used and dropped on the same line. run() computes every term from these three inputs alone.
struct Reference {
  const CaseData& d;
  const CaseParams& start;  // values of the parameter input file
  const CaseParams& x;      // values of this evaluation
  int phase;

  // Caches that run() fills from the data before anything else reads them; they stay zero until
  // run() is called.
  int A = 0, Y = 0, styr = 0, endyr = 0, styr_rec = 0;
  double eps = 0.0;

  // Phases after the switches the data part applies.
  int phase_of(int estimate, int phase_item) const { return estimate == 0 ? -1 : phase_item; }

  // Returns a 1-based fishery period for year y. With start_FISH = {1990, 2000, 2010}, n is 3:
  // 1995 gives 1, 2005 gives 2, and 2015 matches no interval, so it keeps the default of 3.
  int period_of(int y) const {
    const int n = d.nperiod_FISH();
    int p = n;
    for (int q = 1; q <= n - 1; ++q)
      if (d.start_FISH[q - 1] <= y && y < d.start_FISH[q]) p = q;
    return p;
  }

  // Dome-shaped curve in t = exp(beta*(a50-j)), of the form t^gamma/(1+t). It peaks where t =
  // gamma/(1-gamma), and the leading factors scale that peak to exactly 1. This needs 0 < gamma <
  // 1; gamma above 1 makes the base of pow negative.
  static double dome(double beta, double gamma, double a50, int j) {
    return (1 / (1 - gamma)) * std::pow((1 - gamma) / gamma, gamma) * std::exp(beta * gamma * (a50 - j)) /
           (1 + std::exp(beta * (a50 - j)));
  }
  // Rises with age for positive beta and equals 0.5 at j = a50.
  static double logistic(double beta, double a50, int j) { return 1 / (1 + std::exp(beta * (a50 - j))); }

  // Ages 1..n from `own`, older ages copy the last of them; index a - 1.
  Vec extend(const Vec& own, int n) const {
    Vec v(A);
    for (int a = 1; a <= A; ++a) v[a - 1] = a <= n ? own[a - 1] : v[a - 2];
    return v;
  }

  // b must be at least as long as a.
  static double dot(const Vec& a, const Vec& b) { return std::inner_product(a.begin(), a.end(), b.begin(), 0.0); }
  // First differences, one element shorter than v. An empty or one-element input gives an empty
  // result.
  static Vec diff(const Vec& v) {
    Vec r;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) r.push_back(v[i + 1] - v[i]);
    return r;
  }
  static double sumsq(const Vec& v) { return dot(v, v); }

  // The stages run in a fixed order: constants, selectivity, mortality, population, report
  // variables, predictions, catch, objective. Each stage reads arrays built by the stages above
  // it.
  Terms run() {
    A = d.nages;
    Y = d.nyears();
    styr = d.styr;
    endyr = d.endyr;
    styr_rec = d.styr_rec();
    eps = d.epsilon;
    const int NS = d.nsurvey();
    Terms t;

    // ---- constants from the data and the start values
    const double mean_M = start.M, var_M = std::pow(d.cv_M * start.M, 2);
    const double sigma_R = d.cv_recruitment, var_R = sigma_R * sigma_R;
    // The spread of the F deviations comes from the start value of log_avg_fmort, so moving x does
    // not change it.
    const double sigma_F = d.cv_F * std::fabs(start.log_avg_fmort);
    double s1 = 0, s2 = 0;
    for (double c : d.catch_biomass) {
      s1 += std::pow(std::log(c + eps), 2);
      s2 += std::log(c + eps);
    }
    // Sample standard deviation of the log catches, which needs Y >= 2. For log catches 0, 1 and
    // 2: s1 = 5, s2 = 3, (3*5 - 9)/(3*2) = 1, so sigma_C = 1.
    double sigma_C = std::sqrt((Y * s1 - s2 * s2) / (Y * (Y - 1.0)));
    // The floor is cv times the mean log catch, not the cv itself. A cv of 0.1 and a mean log
    // catch of 5 give 0.5.
    if (sigma_C < d.cv_catch_biomass) sigma_C = d.cv_catch_biomass * s2 / Y;
    const double var_C = sigma_C * sigma_C;

    // A copy, so the normalising below leaves the case data untouched. Rows that are not fitted
    // keep their raw values.
    Mat obs_p_FISH = d.obs_p_FISH;
    double offset_fish = 0;
    for (std::size_t i = 0; i < obs_p_FISH.size(); ++i) {
      if (d.fit_agecomp_FISH[i] != 1) continue;
      const double s = std::accumulate(obs_p_FISH[i].begin(), obs_p_FISH[i].end(), 0.0);
      for (double& p : obs_p_FISH[i]) p /= s;
      // The offset is the multinomial term at a perfect fit, -sum n p log p. It is subtracted
      // later so the fishery age term is zero when predictions equal observations. Zero
      // proportions are skipped because p log p tends to 0.
      for (double p : obs_p_FISH[i])
        if (p > 0) offset_fish -= d.nsamples_FISH[i] * p * std::log(p);
    }
    std::vector<Mat> obs_p_SURVEY(NS);
    Vec offset_survey(NS, 0.0), lambda_age(NS);
    for (int k = 0; k < NS; ++k) {
      const auto& s = d.surveys[k];
      const int nage = std::accumulate(s.ages_in.begin(), s.ages_in.end(), 0);
      // With a single age in the survey, its compositions carry no information, so their weight is
      // zeroed.
      lambda_age[k] = nage == 1 ? 0.0 : s.lambda_age;
      obs_p_SURVEY[k] = s.obs_p;
      for (std::size_t r = 0; r < s.obs_p.size(); ++r) {
        if (s.fit_agecomp[r] != 1) continue;
        double included = 0;
        // Normalises by the total over the included ages only, so those ages sum to 1. Excluded
        // ages are divided too but are never read afterwards.
        for (int a = 0; a < A; ++a) included += s.obs_p[r][a] * s.ages_in[a];
        for (double& p : obs_p_SURVEY[k][r]) p /= included;
        for (int a = 0; a < A; ++a) {
          const double p = obs_p_SURVEY[k][r][a];
          if (p > 0 && s.ages_in[a] == 1) offset_survey[k] -= s.nsamples[r] * p * std::log(p);
        }
      }
    }

    // ---- selectivity
    Mat sel(Y, Vec(A));
    Vec avgsel(Y);
    for (int y = styr; y <= endyr; ++y) {
      Vec& s = sel[y - styr];
      if (d.use_parametric_sel_FISH == 1) {
        // Zero-based period index into the per-period parameter vectors.
        const int p = period_of(y) - 1;
        const double beta = std::exp(x.log_beta_FISH[p]), a50 = std::exp(x.log_a50_FISH[p]);
        Vec own(A);
        for (int j = 1; j <= d.nselages_FISH[p]; ++j)
          own[j - 1] = d.use_flattopped_fishery_sel == 1 ? logistic(beta, a50, j)
                                                         : dome(beta, std::exp(x.log_gamma_FISH[p]), a50, j);
        s = extend(own, d.nselages_FISH[p]);
      } else if (d.estimate_sel_annual_FISH == 1) {
        const int n = d.nselages_FISH[0];
        Vec own(A);
        // The annual vector is laid out year by year with n ages each, so year offset i, age j
        // sits at i*n + j - 1. For n = 4, the third year's first age is element 8.
        for (int j = 1; j <= n; ++j) own[j - 1] = std::exp(x.log_sel_annual_FISH_vector[(y - styr) * n + j - 1]);
        s = extend(own, n);
      } else {
        const int p = period_of(y) - 1;
        // Extending the log row and then exponentiating gives the same values as exponentiating
        // first.
        s = extend(x.log_sel_period_FISH[p], d.nselages_FISH[p]);
        for (double& v : s) v = std::exp(v);
      }
      double m = 0;
      for (double v : s) m += v + eps;
      // avgsel is the log of the mean raw selectivity, taken before scaling to a peak of 1. It is
      // penalised later to keep that log near 0, so it must be computed before the division below.
      avgsel[y - styr] = std::log(m / A);
      const double top = *std::max_element(s.begin(), s.end());
      // Each year's fishery selectivity then has a maximum of exactly 1.
      for (double& v : s) v /= top;
    }
    Mat sel_S(NS);
    for (int k = 0; k < NS; ++k) {
      const auto& sv = d.surveys[k];
      if (d.use_parametric_sel_SURVEY == 1) {
        const double beta = std::exp(x.log_beta_SURVEY[k]), a50 = std::exp(x.log_a50_SURVEY[k]);
        Vec own(A);
        for (int j = 1; j <= sv.nselages; ++j)
          own[j - 1] = d.use_flattopped_survey_sel == 1 ? logistic(beta, a50, j)
                                                        : dome(beta, std::exp(x.log_gamma_SURVEY[k]), a50, j);
        sel_S[k] = extend(own, sv.nselages);
      } else {
        sel_S[k] = extend(x.log_sel_period_SURVEY[k], sv.nselages);
        for (double& v : sel_S[k]) v = std::exp(v);
      }
      const double top = *std::max_element(sel_S[k].begin(), sel_S[k].end());
      for (double& v : sel_S[k]) v /= top;
    }

    // ---- mortality
    Vec Mage(A);
    // Natural mortality at age is the current M times the data's age multipliers.
    for (int a = 0; a < A; ++a) Mage[a] = x.M * d.mult_M[a];
    Mat F(Y, Vec(A)), Z(Y, Vec(A)), S(Y, Vec(A));
    Vec fullF(Y);
    for (int i = 0; i < Y; ++i) {
      // fmort_dev needs at least Y entries, one per model year.
      fullF[i] = std::exp(x.log_avg_fmort + x.fmort_dev[i]);
      for (int a = 0; a < A; ++a) {
        F[i][a] = sel[i][a] * fullF[i];
        Z[i][a] = F[i][a] + Mage[a];
        S[i][a] = std::exp(-Z[i][a]);
      }
    }

    // ---- population
    const auto rec = [&](int y) { return x.rec_dev[y - styr_rec]; };
    // Lognormal bias correction of mean recruitment. mean_log_rec = 5 and sigma_R = 0.6 give exp(5
    // - 0.18) ≈ 124.0.
    const double meanR = std::exp(x.mean_log_rec - 0.5 * var_R);
    Mat N(Y, Vec(A));
    double eqF = 0;
    // Grid search over 301 trial values, 0.00, 0.01, … 3.00, for the equilibrium F whose catch in
    // weight is nearest to equil_catch_biomass. Each trial uses the first year's selectivity and
    // catch weights. The strict < keeps the smallest F on ties. With the flag off, eqF stays 0 and
    // the first year is unfished.
    if (d.estimate_initial_equilibrium_F == 1) {
      double best = 1e12;
      for (int i = 0; i <= 300; ++i) {
        const double trial = 0.01 * i;
        Vec n(A);
        n[0] = meanR;
        for (int a = 1; a < A; ++a) n[a] = n[a - 1] * std::exp(-Mage[a - 1] - trial * sel[0][a - 1]);
        const double zl = Mage[A - 1] + trial * sel[0][A - 1];
        // Adds the geometric tail of older survivors, which turns the last age into a plus group:
        // n/(1 - exp(-z)).
        n[A - 1] += n[A - 1] * std::exp(-zl) / (1 - std::exp(-zl));
        double c = 0;
        for (int a = 0; a < A; ++a) {
          const double f = trial * sel[0][a], z = Mage[a] + f;
          c += n[a] * f * (1 - std::exp(-z)) / z * d.catch_wt[0][a];
        }
        if (std::fabs(d.equil_catch_biomass - c) < best) {
          best = std::fabs(d.equil_catch_biomass - c);
          eqF = trial;
        }
      }
    }
    // Deviations enter the first year's numbers only when equilibrium F is estimated or
    // recruitment deviations start at styr; otherwise the first year is a plain equilibrium at
    // meanR.
    const bool devs_in_first_year = d.estimate_initial_equilibrium_F == 1 || d.recyr == styr;
    for (int a = 1; a <= A; ++a) {
      double surv = 1;
      for (int k = 1; k <= a - 1; ++k) surv *= std::exp(-Mage[k - 1] - eqF * sel[0][k - 1]);
      // Age a in the first year belongs to the cohort born in styr + 1 - a. With styr = 1980 and a
      // = 3, it reads rec(1978).
      N[0][a - 1] = meanR * (devs_in_first_year ? std::exp(rec(styr + 1 - a)) : 1.0) * surv;
    }
    // Plus group: the last age also holds every older survivor, a geometric sum at its own total
    // mortality.
    N[0][A - 1] /= 1 - std::exp(-Mage[A - 1] - eqF * sel[0][A - 1]);
    for (int y = styr + 1; y <= endyr; ++y) {
      const int i = y - styr;
      // Before recyr, unless recyr is styr, recruits are held at meanR without a deviation.
      N[i][0] = (d.recyr != styr && y < d.recyr) ? meanR : meanR * std::exp(rec(y));
      for (int a = 1; a < A; ++a) N[i][a] = N[i - 1][a - 1] * S[i - 1][a - 1];
      // The plus group keeps its own survivors on top of those ageing into it.
      N[i][A - 1] += N[i - 1][A - 1] * S[i - 1][A - 1];
    }

    // ---- the report variables
    Vec popnbiom(Y), spawnbiom(Y), explbiom(Y), recruitment, surplus;
    for (int i = 0; i < Y; ++i) {
      for (int a = 0; a < A; ++a) {
        popnbiom[i] += N[i][a] * d.stock_wt[i][a];
        explbiom[i] += N[i][a] * sel[i][a] * d.stock_wt[i][a];
        // Spawning biomass is taken after the fraction zfrac_spawn of the year's total mortality.
        spawnbiom[i] += N[i][a] * std::exp(-d.zfrac_spawn * Z[i][a]) * d.maturity[i][a] * d.spawn_wt[i][a];
      }
    }
    // Starts at styr_rec, so cohorts born before styr are reported too.
    for (int y = styr_rec; y <= endyr; ++y) recruitment.push_back(meanR * std::exp(rec(y)));
    // Y - 1 values: the change in exploitable biomass plus the catch of the earlier year.
    for (int i = 0; i + 1 < Y; ++i) surplus.push_back(explbiom[i + 1] - explbiom[i] + d.catch_biomass[i]);
    // depyr must lie within styr..endyr for the dep index to be valid.
    const int dep = d.depyr - styr, last = Y - 1;
    const Vec& endN = N[last];
    Vec projN(A);
    // Next year's numbers: age 1 at meanR, younger ages survive from one age below at the last
    // year's F, and the plus group gathers the last two ages.
    projN[0] = meanR;
    for (int a = 2; a <= A - 1; ++a)
      projN[a - 1] = endN[a - 2] * std::exp(-Mage[a - 2] - sel[last][a - 2] * fullF[last]);
    projN[A - 1] = endN[A - 1] * std::exp(-Mage[A - 1] - sel[last][A - 1] * fullF[last]) +
                   endN[A - 2] * std::exp(-Mage[A - 2] - sel[last][A - 2] * fullF[last]);
    // The names and order must match the got list in the test, which is compared element by
    // element.
    t.reported = {{"meanR", {meanR}},
                  {"popnbiom", popnbiom},
                  {"spawnbiom", spawnbiom},
                  {"recruitment", recruitment},
                  {"explbiom", explbiom},
                  {"surplus_production", surplus},
                  {"deppopnbiom", {popnbiom[last] / popnbiom[0]}},
                  {"deppopnbiom_depyr", {popnbiom[last] / popnbiom[dep]}},
                  {"depspawnbiom", {spawnbiom[last] / spawnbiom[0]}},
                  {"depspawnbiom_depyr", {spawnbiom[last] / spawnbiom[dep]}},
                  {"depF", {fullF[last] / fullF[0]}},
                  {"depF_depyr", {fullF[last] / fullF[dep]}},
                  {"endpopnbiom", {popnbiom[last]}},
                  {"endexplbiom", {explbiom[last]}},
                  {"endspawnbiom", {spawnbiom[last]}},
                  {"endF", {fullF[last]}},
                  {"endN", endN},
                  {"projN", projN},
                  {"fullF", fullF}};

    // ---- predictions
    // exp of the mean log ratio of the fitted observations to the index of
    // their years, which follow each other from the first.
    const auto closed_form_q = [&](const std::vector<int>& fit, const std::vector<int>& years, const Vec& obs,
                                   const Vec& index) {
      // Maps the j-th observation to year years[0] + j. Observations 2 and 8 against index values
      // 1 and 2 give log ratios log 2 and log 4, whose mean exponentiates to q ≈ 2.83. The index
      // is not raised to the fitted exponent here.
      double lr = 0;
      int fitted = 0;
      for (std::size_t j = 0; j < obs.size(); ++j) {
        if (fit[j] != 1) continue;
        ++fitted;
        lr += std::log(eps + obs[j]) - std::log(index[years[0] + j - styr] + eps);
      }
      return std::exp(lr / fitted);
    };
    const int ph_survey_q = phase_of(d.estimate_survey_q, d.phase_survey_q);
    Mat pred_S(NS, Vec(Y)), pred_p_S(NS * Y, Vec(A));
    for (int k = 0; k < NS; ++k) {
      const auto& sv = d.surveys[k];
      if (sv.fit_index != 1) continue;
      Vec index(Y);
      for (int i = 0; i < Y; ++i) {
        Vec n(A);
        // Numbers in the surveyed ages only, reduced by mortality up to the survey's point in the
        // year.
        for (int a = 0; a < A; ++a) n[a] = N[i][a] * sv.ages_in[a] * std::exp(-sv.zfrac * Z[i][a]);
        double total = 0, weight = 0;
        for (int a = 0; a < A; ++a) {
          total += n[a] * sel_S[k][a];
          weight += n[a] * sel_S[k][a] * d.stock_wt[i][a];
        }
        index[i] = sv.fit_index_numbers == 1 ? total : weight;
        // Predicted survey compositions by numbers, stored as row k*Y + i for survey k and year
        // offset i.
        for (int a = 0; a < A; ++a) pred_p_S[k * Y + i][a] = sel_S[k][a] * n[a] / total;
      }
      // The estimated q is used only from its phase on; earlier phases use the closed form.
      const bool estimated = d.estimate_survey_q == 1 && ph_survey_q <= phase;
      const double q = estimated ? x.qSURVEY[k] : closed_form_q(sv.fit_year, sv.year_labels, sv.obs, index);
      for (int i = 0; i < Y; ++i) pred_S[k][i] = q * std::pow(index[i], x.exp_SURVEY[k]);
    }
    Vec pred_C(Y);
    if (d.fit_fishery_cpue == 1) {
      Vec index(Y);
      for (int i = 0; i < Y; ++i) {
        index[i] = 0;
        // The CPUE index uses the fishery's selectivity and is weighted by catch weights unless
        // fitted in numbers.
        for (int a = 0; a < A; ++a)
          index[i] += N[i][a] * d.ages_in_CPUE[a] * std::exp(-d.zfrac_CPUE * Z[i][a]) * sel[i][a] *
                      (d.fit_cpue_index_numbers == 1 ? 1.0 : d.catch_wt[i][a]);
      }
      const bool estimated = d.estimate_cpue_q == 1 && phase_of(d.estimate_cpue_q, d.phase_cpue_q) <= phase;
      const double q = estimated ? x.qCPUE : closed_form_q(d.fit_year_CPUE, d.year_labels_CPUE, d.obs_CPUE, index);
      for (int i = 0; i < Y; ++i) pred_C[i] = q * std::pow(index[i], x.exp_CPUE);
    }

    // ---- catch
    Vec pred_catch(Y);
    Mat pred_p(Y, Vec(A));
    for (int i = 0; i < Y; ++i) {
      Vec c(A);
      // Baranov catch equation, with S = exp(-Z) computed in the mortality stage.
      for (int a = 0; a < A; ++a) c[a] = N[i][a] * F[i][a] * (1 - S[i][a]) / Z[i][a];
      pred_catch[i] = dot(c, d.catch_wt[i]);
      const double total = std::accumulate(c.begin(), c.end(), 0.0);
      for (int a = 0; a < A; ++a) pred_p[i][a] = c[a] / total;
    }

    // ---- objective
    const int ph_M = phase_of(d.estimate_M, d.phase_M);
    // The prior enters only when M is estimated and its phase has been reached. Codes 1 to 3
    // choose lognormal, normal and gamma forms; any other code adds nothing.
    if (d.estimate_M != 0 && phase >= ph_M) {
      // For the gamma form, k = 1/var_M serves as the shape.
      const double sigma = std::sqrt(var_M), k = 1 / var_M, o = mean_M, p = x.M;
      switch (d.estimate_M) {
        case 1:
          t.prior = std::log(sigma + eps) + std::log(o + eps) + 0.5 * std::log(2 * kPi) +
                    0.5 * std::pow(std::log(o + eps) - std::log(p + eps), 2) / var_M;
          break;
        case 2:
          t.prior = std::log(sigma + eps) + 0.5 * std::log(2 * kPi) + 0.5 * (o - p) * (o - p) / var_M;
          break;
        case 3:
          t.prior = k * (o + eps) / (p + eps) + std::lgamma(k) - k * std::log(k + eps) -
                    (k - 1) * std::log((o + eps) / (p + eps));
          break;
        default:
          break;
      }
    }
    t.f += t.prior;

    const int nrec = endyr - styr_rec + 1;
    // Normal negative log-likelihood of all recruitment deviations, plus a shrinkage term toward
    // zero for the last nshrinkage years. With nshrinkage = 2 and endyr = 2000, those years are
    // 1999 and 2000; with 0 the loop is skipped.
    if (phase >= phase_of(d.estimate_rec_dev, d.phase_rec_dev) && d.estimate_rec_dev != 0) {
      t.rec_like = 0.5 * nrec * std::log(2 * kPi) + nrec * std::log(sigma_R + eps) + 0.5 * sumsq(x.rec_dev) / var_R;
      for (int y = endyr - d.nshrinkage + 1; y <= endyr && d.nshrinkage >= 1; ++y)
        t.rec_like += d.lambda_shrinkage * 0.5 * rec(y) * rec(y) / var_R;
      t.f += d.lambda_recruitment * t.rec_like;
    }

    // Fishery compositions; the effective sample sizes of a first evaluation
    // in their phase are the mean of the fitted years' ratios.
    const int nF = static_cast<int>(obs_p_FISH.size());
    Vec N_fish(nF);
    for (int i = 0; i < nF; ++i) N_fish[i] = d.nsamples_FISH[i];
    // Applies only in exactly that phase, unlike the survey branch. Each fitted year contributes
    // sum p(1-p) over the summed squared residuals. All rows then share total/nF, and the offset
    // is rebuilt with these sizes so a perfect fit still gives zero.
    if (d.estimate_effective_sample_size_FISH == 1 && phase == d.phase_effective_sample_size_FISH) {
      double total = 0;
      for (int i = 0; i < nF; ++i) {
        if (d.fit_agecomp_FISH[i] != 1) continue;
        const Vec& p = pred_p[d.year_labels_FISH[i] - styr];
        double v = 0, r = 0;
        for (int a = 0; a < A; ++a) {
          v += p[a] * (1 - p[a]);
          r += std::pow(obs_p_FISH[i][a] - p[a], 2);
        }
        total += v / r;
      }
      std::fill(N_fish.begin(), N_fish.end(), total / nF);
      offset_fish = 0;
      for (int i = 0; i < nF; ++i)
        for (int a = 0; a < A && d.fit_agecomp_FISH[i] == 1; ++a)
          if (obs_p_FISH[i][a] > 0) offset_fish -= N_fish[i] * obs_p_FISH[i][a] * std::log(obs_p_FISH[i][a]);
    }
    t.age_like.assign(NS + 1, 0.0);
    for (int i = 0; i < nF; ++i) {
      // Rows whose first proportion is negative are skipped along with unfitted rows.
      if (d.fit_agecomp_FISH[i] != 1 || obs_p_FISH[i][0] < 0) continue;
      const Vec& p = pred_p[d.year_labels_FISH[i] - styr];
      for (int a = 0; a < A; ++a) t.age_like[0] -= N_fish[i] * obs_p_FISH[i][a] * std::log(p[a] + eps);
    }
    // Element 0 holds the fishery term; surveys follow at k + 1.
    t.age_like[0] = (t.age_like[0] - offset_fish) * d.lambda_Fishery_age;

    for (int k = 0; k < NS; ++k) {
      const auto& sv = d.surveys[k];
      const int n = static_cast<int>(sv.obs.size());
      Vec Ns(n);
      for (int r = 0; r < n; ++r) Ns[r] = sv.nsamples[r];
      // Survey sample sizes are re-estimated in every phase from
      // phase_effective_sample_size_SURVEY on, with the average over all n rows.
      if (sv.estimate_effective_sample_size == 1 && phase >= d.phase_effective_sample_size_SURVEY) {
        double total = 0;
        for (int r = 0; r < n; ++r) {
          if (sv.fit_agecomp[r] != 1) continue;
          const Vec& p = pred_p_S[k * Y + sv.year_labels[r] - styr];
          double v = 0, res = 0;
          for (int a = 0; a < A; ++a) {
            if (sv.ages_in[a] != 1) continue;
            v += p[a] * (1 - p[a]);
            res += std::pow(obs_p_SURVEY[k][r][a] - p[a], 2);
          }
          total += v / res;
        }
        std::fill(Ns.begin(), Ns.end(), total / n);
        offset_survey[k] = 0;
        for (int r = 0; r < n; ++r)
          for (int a = 0; a < A && sv.fit_agecomp[r] == 1; ++a) {
            const double p = obs_p_SURVEY[k][r][a];
            if (p > 0 && sv.ages_in[a] == 1) offset_survey[k] -= Ns[r] * p * std::log(p);
          }
      }
      double like = 0;
      for (int r = 0; r < n; ++r) {
        if (sv.fit_agecomp[r] != 1) continue;
        const Vec& p = pred_p_S[k * Y + sv.year_labels[r] - styr];
        for (int a = 0; a < A; ++a)
          if (sv.ages_in[a] == 1) like -= Ns[r] * obs_p_SURVEY[k][r][a] * std::log(p[a] + eps);
      }
      // Weighted by lambda_age, which is zero for single-age surveys.
      t.age_like[k + 1] = (like - offset_survey[k]) * lambda_age[k];
    }
    t.f += std::accumulate(t.age_like.begin(), t.age_like.end(), 0.0);

    // Lognormal index terms with the spread concentrated out.
    const auto index_like = [&](const std::vector<int>& fit, const std::vector<int>& years, const Vec& obs,
                                const Vec& pred) {
      // Lognormal with the spread replaced by its estimate from the squared log residuals. The sum
      // of log observations is included, and the fixed n/2 stands for the squared-residual part at
      // that estimate. With n = 4 and squares = 1, the root mean square is 0.5, and the spread
      // term is 2*log(0.5) ≈ -1.386.
      double n = 0, like = 0, squares = 0;
      for (std::size_t j = 0; j < obs.size(); ++j) {
        if (fit[j] != 1) continue;
        n += 1;
        like += std::log(eps + obs[j]);
        squares += std::pow(std::log(eps + obs[j]) - std::log(pred[years[0] + j - styr] + eps), 2);
      }
      return like + n / 2 * std::log(2 * kPi) + n / 2 + n * std::log(std::sqrt(squares / n) + eps) / 2;
    };
    t.survey_like.assign(NS, 0.0);
    for (int k = 0; k < NS; ++k) {
      const auto& sv = d.surveys[k];
      if (sv.fit_index != 1) continue;
      t.survey_like[k] = index_like(sv.fit_year, sv.year_labels, sv.obs, pred_S[k]);
      t.f += sv.lambda_index * t.survey_like[k];
    }
    if (d.fit_fishery_cpue == 1) {
      t.cpue_like = index_like(d.fit_year_CPUE, d.year_labels_CPUE, d.obs_CPUE, pred_C);
      t.f += d.lambda_Fishery_CPUE * t.cpue_like;
    }

    double dev2 = 0;
    for (int i = 0; i < Y; ++i) {
      t.catch_like += std::log(d.catch_biomass[i] + eps);
      dev2 += std::pow(std::log(d.catch_biomass[i] + eps) - std::log(pred_catch[i] + eps), 2);
    }
    // Lognormal catch term with the fixed spread sigma_C computed from the data at the top.
    t.catch_like += 0.5 * Y * std::log(2 * kPi) + Y * std::log(sigma_C + eps) + 0.5 * dev2 / var_C;
    t.f += d.lambda_catch_biomass * t.catch_like;

    t.sel_like = 1.0;
    // The mean-selectivity penalty goes straight into f, not into sel_like, with the same weight.
    for (double v : avgsel) t.f += d.lambda_Fishery_sel * v * v;
    // Each flagged order adds the sum of squared differences of that order: over log selectivity
    // at age for every year, and over the raw log parameters when selectivity is not parametric.
    for (int order = 1; order <= 3; ++order) {
      if (d.use_sel_smooth_FISH[order - 1] != 1) continue;
      const auto smooth = [order](Vec v) {
        // Order 2 on {0, 1, 4}: first differences {1, 3}, then {2}, giving 4.
        for (int k = 0; k < order; ++k) v = diff(v);
        return sumsq(v);
      };
      for (const Vec& s : sel) {
        Vec logs(A);
        for (int a = 0; a < A; ++a) logs[a] = std::log(s[a] + eps);
        t.sel_like += smooth(logs);
      }
      if (d.use_parametric_sel_FISH == 0 && d.estimate_sel_annual_FISH == 1) {
        const int n = d.nselages_FISH[0];
        for (int i = 0; i < Y; ++i)
          t.sel_like += smooth(Vec(x.log_sel_annual_FISH_vector.begin() + i * n,
                                   x.log_sel_annual_FISH_vector.begin() + (i + 1) * n));
      } else if (d.use_parametric_sel_FISH == 0) {
        for (const Vec& row : x.log_sel_period_FISH) t.sel_like += smooth(row);
      }
    }
    t.f += d.lambda_Fishery_sel * t.sel_like;

    const int ph_fdev = phase_of(d.estimate_fmort_dev, d.phase_fmort_dev);
    // phase_of returns -1 when deviations are not estimated, so the >= 0 test excludes that case.
    if (ph_fdev >= 0 && ph_fdev <= phase && d.estimate_fmort_dev != 0) {
      t.F_like = 0.5 * Y * std::log(2 * kPi) + Y * std::log(sigma_F + eps) +
                 sumsq(x.fmort_dev) / (2 * sigma_F * sigma_F);
    } else {
      // Outside the deviation phase, each year's full F is pulled toward M with weight 100.
      for (double full : fullF) t.F_like += 100 * std::pow(full - x.M, 2);
    }
    t.f += d.lambda_F * t.F_like;
    return t;
  }
};

Vec plain(const dvector& v) { return Vec(v.begin(), v.end()); }

// Puts the parameter values into the model's parameters.
void set_parameters(model_parameters& m, const CaseParams& x) {
  // Writes from the target's lowest index upward, so v must not be longer than the target's range.
  const auto put = [](auto& target, const Vec& v) {
    int i = target.indexmin();
    for (double e : v) target(i++) = e;
  };
  const auto put_rows = [&](auto& target, const Mat& rows) {
    int i = target.indexmin();
    for (const Vec& row : rows) put(target(i++), row);
  };
  m.M = x.M;
  m.mean_log_rec = x.mean_log_rec;
  put(m.rec_dev, x.rec_dev);
  m.log_avg_fmort = x.log_avg_fmort;
  put(m.fmort_dev, x.fmort_dev);
  m.qCPUE = x.qCPUE;
  m.exp_CPUE = x.exp_CPUE;
  put(m.log_gamma_FISH, x.log_gamma_FISH);
  put(m.log_beta_FISH, x.log_beta_FISH);
  put(m.log_a50_FISH, x.log_a50_FISH);
  put_rows(m.log_sel_period_FISH, x.log_sel_period_FISH);
  put(m.qSURVEY, x.qSURVEY);
  put(m.exp_SURVEY, x.exp_SURVEY);
  put(m.log_gamma_SURVEY, x.log_gamma_SURVEY);
  put(m.log_beta_SURVEY, x.log_beta_SURVEY);
  put(m.log_a50_SURVEY, x.log_a50_SURVEY);
  put_rows(m.log_sel_period_SURVEY, x.log_sel_period_SURVEY);
  put(m.log_sel_annual_FISH_vector, x.log_sel_annual_FISH_vector);
}

// Start values moved at random: logs and deviations by a few tenths,
// catchabilities and exponents by a few percent.
CaseParams moved(const CaseParams& start, std::uint64_t seed) {
  // Seeded, so each seed always gives the same moved values. Reordering the draws below would
  // change which values a seed produces.
  casegen::Rng rng(seed);
  CaseParams x = start;
  const auto shift = [&](Vec& v, double by) {
    for (double& e : v) e += by * rng.normal();
  };
  const auto scale = [&](Vec& v, double by) {
    for (double& e : v) e *= std::exp(by * rng.normal());
  };
  // M and the catchabilities and exponents are scaled multiplicatively, so they stay positive.
  x.M *= std::exp(0.1 * rng.normal());
  x.mean_log_rec += 0.2 * rng.normal();
  shift(x.rec_dev, 0.3);
  x.log_avg_fmort += 0.2 * rng.normal();
  shift(x.fmort_dev, 0.2);
  x.qCPUE *= std::exp(0.1 * rng.normal());
  x.exp_CPUE *= std::exp(0.05 * rng.normal());
  shift(x.log_gamma_FISH, 0.1);
  shift(x.log_beta_FISH, 0.1);
  shift(x.log_a50_FISH, 0.1);
  for (Vec& row : x.log_sel_period_FISH) shift(row, 0.2);
  scale(x.qSURVEY, 0.1);
  scale(x.exp_SURVEY, 0.05);
  shift(x.log_gamma_SURVEY, 0.1);
  shift(x.log_beta_SURVEY, 0.1);
  shift(x.log_a50_SURVEY, 0.1);
  for (Vec& row : x.log_sel_period_SURVEY) shift(row, 0.2);
  shift(x.log_sel_annual_FISH_vector, 0.2);
  return x;
}

class ObjectiveReference : public ::testing::TestWithParam<Variant> {};

TEST_P(ObjectiveReference, EveryTermAndReportedQuantityAgreesWithThePlainComputation) {
  SmallCase c = small_case(14, 6, 2, true);
  // The variant rewrites the data and start values before the case files are written from them.
  GetParam().configure(c.data, c.start);
  CaseFiles files(c.data, c.start);
  // The phase count comes from a model loaded from the same files.
  const int last = last_phase(*LoadedModel(files));
  for (int phase = 1; phase <= last; ++phase) {
    for (std::uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE("phase " + std::to_string(phase) + ", seed " + std::to_string(seed));
      // Every evaluation is the first in its phase. The reference's fishery sample-size step,
      // which runs only when the phase equals its own, relies on this.
      LoadedModel model(files);  // the phase's first evaluation each time
      const CaseParams x = moved(c.start, seed);
      set_parameters(*model, x);
      // Set before userfunction so the model's phase-dependent branches match those of the
      // reference.
      fw::setPhase(phase, last);
      model->userfunction();
      const Terms t = Reference{c.data, c.start, x, phase}.run();
      const auto near = [](double got, double want) {
        // Relative tolerance of 1e-9 with an absolute floor near zero. For want = 1000, a gap of
        // about 1e-6 is allowed.
        return std::fabs(got - want) <= 1e-9 * (1 + std::fabs(want));
      };
      EXPECT_PRED2(near, value(model->rec_like), t.rec_like);
      // Compares model age_like(k) with reference element k - 1, so ncomp must equal the number of
      // surveys plus one.
      for (int k = 1; k <= model->ncomp; ++k) EXPECT_PRED2(near, value(model->age_like(k)), t.age_like[k - 1]) << k;
      EXPECT_PRED2(near, value(model->sel_like(1)), t.sel_like);
      EXPECT_PRED2(near, value(model->catch_like), t.catch_like);
      EXPECT_PRED2(near, value(model->CPUE_like), t.cpue_like);
      for (int k = 1; k <= model->nsurvey; ++k)
        EXPECT_PRED2(near, value(model->SURVEY_like(k)), t.survey_like[k - 1]) << k;
      EXPECT_PRED2(near, value(model->F_like), t.F_like);
      EXPECT_PRED2(near, value(model->f), t.f);

      // The report variables, in declaration order as the standard-deviation
      // file lists them.
      const auto& m = *model;
      const std::vector<Vec> got = {{value(m.meanR)},
                                    plain(value(m.popnbiom)),
                                    plain(value(m.spawnbiom)),
                                    plain(value(m.recruitment)),
                                    plain(value(m.explbiom)),
                                    plain(value(m.surplus_production)),
                                    {value(m.deppopnbiom)},
                                    {value(m.deppopnbiom_depyr)},
                                    {value(m.depspawnbiom)},
                                    {value(m.depspawnbiom_depyr)},
                                    {value(m.depF)},
                                    {value(m.depF_depyr)},
                                    {value(m.endpopnbiom)},
                                    {value(m.endexplbiom)},
                                    {value(m.endspawnbiom)},
                                    {value(m.endF)},
                                    plain(value(m.endN)),
                                    plain(value(m.projN)),
                                    plain(value(m.fullF))};
      // ASSERT ends this iteration if the lists differ in length, before any indexing past the
      // shorter one.
      ASSERT_EQ(got.size(), t.reported.size());
      for (std::size_t r = 0; r < got.size(); ++r) {
        ASSERT_EQ(got[r].size(), t.reported[r].second.size()) << t.reported[r].first;
        for (std::size_t i = 0; i < got[r].size(); ++i)
          EXPECT_PRED2(near, got[r][i], t.reported[r].second[i]) << t.reported[r].first << " element " << i;
      }
    }
  }
  // Resets the phase so the last phase set in the loop does not carry into other tests.
  fw::setPhase(0, 1);
}

// One test instance per variant, named by the variant's name.
INSTANTIATE_TEST_SUITE_P(Variants, ObjectiveReference, ::testing::ValuesIn(variants()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
