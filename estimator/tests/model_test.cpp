// The model's rules where the arithmetic is fixed: derived years, phase
// switches, selectivity periods and shapes, the first year's numbers, the
// closed-form catchability, the natural-mortality priors, the preliminary
// constants and the effective sample sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "internal.h"
#include "estimator/tests/support/test_case.h"

using namespace testing_support;
using casegen::CaseData;
using casegen::CaseParams;

namespace {

using Configure = std::function<void(CaseData&, CaseParams&)>;

// A model built in-process from a 15-year, 6-age, 2-survey case (1990-2004)
// changed by `configure`.
struct Built {
  SmallCase c;
  // Declared before model, so the files are destroyed only after the model loaded from them.
  std::unique_ptr<CaseFiles> files;
  std::unique_ptr<LoadedModel> model;

  // configure edits the generated data and start values; reshape_params then runs on the edited
  // case, before the files are written and the model is loaded from them.
  explicit Built(const Configure& configure = {}) : c(small_case(15, 6, 2, true)) {
    if (configure) configure(c.data, c.start);
    casegen::reshape_params(c.data, c.start);
    files = std::make_unique<CaseFiles>(c.data, c.start);
    model = std::make_unique<LoadedModel>(*files);
  }
  // Give the loaded model_parameters, so a test writes m->field as on the model itself.
  model_parameters& operator*() { return **model; }
  model_parameters* operator->() { return &**model; }

  // Selectivity, mortality and the population at the current parameter values.
  void run_population() {
    (*this)->get_fishery_selectivity();
    (*this)->get_survey_selectivity();
    (*this)->get_mortality();
    (*this)->get_population();
    (*this)->get_catch_at_age();
  }
};

// ---- derived integers and phase switches --------------------------------------

struct StyrRecCase {
  // Each case gives the inputs and the first year the recruitment deviations are expected to
  // start.
  const char* name;
  int initial_F;
  int recyr;
  int styr_rec;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const StyrRecCase& c, std::ostream* os) { *os << c.name; }

class StyrRec : public ::testing::TestWithParam<StyrRecCase> {};

// With styr 1990 and 6 ages, reaching back gives 1990 - 5 = 1985: an initial equilibrium F reaches
// back whatever recyr is, recyr at styr also does, and recyr 1995 starts there. nyears_rec then
// counts to 2004, e.g. 20 years from 1985.
TEST_P(StyrRec, FollowsInitialFAndRecruitmentYear) {
  const StyrRecCase& t = GetParam();
  Built m([&](CaseData& d, CaseParams&) {
    d.estimate_initial_equilibrium_F = t.initial_F;
    d.recyr = t.recyr;
  });
  EXPECT_EQ(m->styr_rec, t.styr_rec);
  EXPECT_EQ(m->nyears_rec, 2004 - t.styr_rec + 1);
  EXPECT_EQ(m->rec_dev.indexmin(), t.styr_rec);
}

INSTANTIATE_TEST_SUITE_P(Rules, StyrRec,
                         ::testing::Values(StyrRecCase{"initial_F_ignores_recyr", 1, 1995, 1985},
                                           StyrRecCase{"recyr_at_styr_reaches_back", 0, 1990, 1985},
                                           StyrRecCase{"later_recyr_starts_there", 0, 1995, 1995}),
                         [](const auto& info) { return std::string(info.param.name); });

// configure edits the case before loading; expect checks the phases of the loaded model.
struct PhaseCase {
  const char* name;
  Configure configure;
  std::function<void(model_parameters&)> expect;
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class PhaseSwitches : public ::testing::TestWithParam<PhaseCase> {};

// Each case sets non-zero phases and checks which ones the loaded model turned to -1 and which it
// kept.
TEST_P(PhaseSwitches, SetOnlyTheNamedPhasesToMinusOne) {
  Built m(GetParam().configure);
  GetParam().expect(*m);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, PhaseSwitches,
    ::testing::Values(
        PhaseCase{"estimate_M_2_keeps_phase",
                  [](CaseData& d, CaseParams&) {
                    d.estimate_M = 2;
                    d.cv_M = 0.1;
                    d.phase_M = 4;
                  },
                  [](model_parameters& m) { EXPECT_EQ(int(m.phase_M), 4); }},
        PhaseCase{"estimate_flags_0_switch_off",
                  [](CaseData& d, CaseParams&) {
                    // phase_M 4 becomes -1 here with estimate_M not set, as do the phases whose
                    // estimate flag is 0; rec_dev keeps its phase 2.
                    d.phase_M = 4;
                    d.estimate_mean_log_rec = 0;
                    d.estimate_cpue_q = 0;
                    d.phase_cpue_q = 3;
                    d.estimate_survey_exp = 0;
                    d.phase_survey_exp = 5;
                  },
                  [](model_parameters& m) {
                    EXPECT_EQ(int(m.phase_M), -1);
                    EXPECT_EQ(int(m.phase_mean_log_rec), -1);
                    EXPECT_EQ(int(m.phase_cpue_q), -1);
                    EXPECT_EQ(int(m.phase_survey_exp), -1);
                    EXPECT_EQ(int(m.phase_rec_dev), 2);
                  }},
        PhaseCase{"parametric_flat_topped_fishery_keeps_beta_and_a50",
                  [](CaseData& d, CaseParams&) {
                    // With parametric flat-topped fishery selectivity, the gamma, period and
                    // annual phases become -1 even with estimate_sel_annual_FISH 1, while beta and
                    // a50 keep 3.
                    d.phase_gamma_FISH = 3;
                    d.phase_beta_FISH = 3;
                    d.phase_a50_FISH = 3;
                    d.phase_sel_period_FISH = 3;
                    d.phase_sel_annual_FISH = 3;
                    d.estimate_sel_annual_FISH = 1;
                  },
                  [](model_parameters& m) {
                    EXPECT_EQ(int(m.phase_gamma_FISH), -1);
                    EXPECT_EQ(int(m.phase_beta_FISH), 3);
                    EXPECT_EQ(int(m.phase_a50_FISH), 3);
                    EXPECT_EQ(int(m.phase_sel_period_FISH), -1);
                    EXPECT_EQ(int(m.phase_sel_annual_FISH), -1);
                  }},
        PhaseCase{"annual_nonparametric_keeps_both_selectivity_phases",
                  [](CaseData& d, CaseParams&) {
                    // Nonparametric fishery selectivity with annual estimation keeps both
                    // nonparametric phases and turns the logistic beta and a50 off.
                    d.use_parametric_sel_FISH = 0;
                    d.estimate_sel_annual_FISH = 1;
                    d.phase_sel_period_FISH = 4;
                    d.phase_sel_annual_FISH = 3;
                  },
                  [](model_parameters& m) {
                    EXPECT_EQ(int(m.phase_sel_period_FISH), 4);
                    EXPECT_EQ(int(m.phase_sel_annual_FISH), 3);
                    EXPECT_EQ(int(m.phase_beta_FISH), -1);
                    EXPECT_EQ(int(m.phase_a50_FISH), -1);
                  }},
        PhaseCase{"nonparametric_survey_and_effective_sizes_never_switched",
                  [](CaseData& d, CaseParams&) {
                    // A nonparametric survey turns the survey's beta and a50 off but keeps its
                    // period phase; both effective sample size phases stay as given.
                    d.use_parametric_sel_SURVEY = 0;
                    d.phase_sel_period_SURVEY = 3;
                    d.phase_effective_sample_size_FISH = 4;
                    d.phase_effective_sample_size_SURVEY = 5;
                  },
                  [](model_parameters& m) {
                    EXPECT_EQ(int(m.phase_sel_period_SURVEY), 3);
                    EXPECT_EQ(int(m.phase_beta_SURVEY), -1);
                    EXPECT_EQ(int(m.phase_a50_SURVEY), -1);
                    EXPECT_EQ(int(m.phase_effective_sample_size_FISH), 4);
                    EXPECT_EQ(int(m.phase_effective_sample_size_SURVEY), 5);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// With starts 1995 and 2000, the years 1990 to 1994 precede the first start and fall to period 2,
// the last; 1995 to 1999 are period 1 and 2000 on are period 2.
TEST(FisheryPeriod, YearsBeforeTheFirstStartBelongToTheLastPeriod) {
  Built m([](CaseData& d, CaseParams&) {
    d.start_FISH = {1995, 2000};
    d.nselages_FISH = {6, 6};
  });
  const struct {
    int year;
    int period;
  } table[] = {{1990, 2}, {1994, 2}, {1995, 1}, {1999, 1}, {2000, 2}, {2004, 2}};
  for (const auto& row : table) EXPECT_EQ(m->fishery_period(row.year), row.period) << row.year;
}

// ---- selectivity ------------------------------------------------------------------

double logistic(double beta, double a50, int j) { return 1.0 / (1.0 + std::exp(beta * (a50 - j))); }

// nselages 4 makes ages 5 and 6 copy age 4. With beta 1 and a50 3 the age-4 value 1/(1 + e^-1) is
// the top, so age 4 onwards is 1. avgsel is the log of the mean of the unscaled values, each plus
// 1e-6.
TEST(Selectivity, LogisticScaledToOneWithOlderAgesCopied) {
  Built m([](CaseData& d, CaseParams&) { d.nselages_FISH = {4}; });
  m->log_beta_FISH(1) = 0.0;  // beta 1
  m->log_a50_FISH(1) = std::log(3.0);
  m->get_fishery_selectivity();
  const double top = logistic(1, 3, 4);
  for (int j = 1; j <= 6; ++j) EXPECT_NEAR(value(m->sel_FISH(1995, j)), logistic(1, 3, std::min(j, 4)) / top, 1e-12);
  // Checks the helper itself: age 1 puts exp(1 × (3 - 1)) = e^2 in the denominator.
  EXPECT_NEAR(logistic(1, 3, 1), 1.0 / (1.0 + std::exp(2.0)), 1e-15);
  double mean = 0.0;
  for (int j = 1; j <= 6; ++j) mean += logistic(1, 3, std::min(j, 4)) + 1.0e-6;
  EXPECT_NEAR(value(m->avgsel_FISH(1995)), std::log(mean / 6), 1e-12);
}

// The dome formula's values divided by their largest; with beta 1.2, gamma 0.4 and a50 2.5 both
// age 1 and age 6 stay below 1, so the peak lies between them.
TEST(Selectivity, DomeRisesAndFallsWithItsPeakScaledToOne) {
  Built m([](CaseData& d, CaseParams&) { d.use_flattopped_fishery_sel = 0; });
  const double beta = 1.2, gamma = 0.4, a50 = 2.5;
  m->log_beta_FISH(1) = std::log(beta);
  m->log_gamma_FISH(1) = std::log(gamma);
  m->log_a50_FISH(1) = std::log(a50);
  m->get_fishery_selectivity();
  std::vector<double> dome;
  for (int j = 1; j <= 6; ++j)
    dome.push_back((1 / (1 - gamma)) * std::pow((1 - gamma) / gamma, gamma) * std::exp(beta * gamma * (a50 - j)) /
                   (1 + std::exp(beta * (a50 - j))));
  const double top = *std::max_element(dome.begin(), dome.end());
  for (int j = 1; j <= 6; ++j) EXPECT_NEAR(value(m->sel_FISH(2000, j)), dome[j - 1] / top, 1e-12) << j;
  EXPECT_LT(value(m->sel_FISH(2000, 6)), 1.0);
  EXPECT_LT(value(m->sel_FISH(2000, 1)), 1.0);
}

// Period 1 (from 1990) has 3 ages with logs -1, -0.5 and 0, so age 1 is e^-1 and age 6 copies age
// 3's 1. Period 2 (from 1997) has 5 ages with logs 0.1 to 0.5, so 2000 age 1 is exp(0.1 - 0.5)
// after scaling by the age-5 value, which age 6 copies.
TEST(Selectivity, NonparametricPeriodsAndYearsTakeTheirOwnValues) {
  Built by_period([](CaseData& d, CaseParams&) {
    d.use_parametric_sel_FISH = 0;
    d.start_FISH = {1990, 1997};
    d.nselages_FISH = {3, 5};
  });
  for (int j = 1; j <= 3; ++j) by_period->log_sel_period_FISH(1, j) = -0.5 * (3 - j);
  for (int j = 1; j <= 5; ++j) by_period->log_sel_period_FISH(2, j) = 0.1 * j;
  by_period->get_fishery_selectivity();
  EXPECT_NEAR(value(by_period->sel_FISH(1990, 1)), std::exp(-1.0), 1e-12);
  EXPECT_NEAR(value(by_period->sel_FISH(1990, 6)), 1.0, 1e-12);
  EXPECT_NEAR(value(by_period->sel_FISH(2000, 1)), std::exp(0.1 - 0.5), 1e-12);
  EXPECT_NEAR(value(by_period->sel_FISH(2000, 6)), 1.0, 1e-12);

  Built by_year([](CaseData& d, CaseParams&) {
    d.use_parametric_sel_FISH = 0;
    d.estimate_sel_annual_FISH = 1;
    d.nselages_FISH = {4};
  });
  // Element k is year styr + (k - 1) div 4, age 1 + (k - 1) mod 4.
  for (int k = 1; k <= 60; ++k) by_year->log_sel_annual_FISH_vector(k) = 0.0;
  by_year->log_sel_annual_FISH_vector(4 * 3 + 2) = -2.0;  // 1993, age 2
  by_year->get_fishery_selectivity();
  // 60 elements are 15 years of 4 ages; element 14 is read back exactly, with tolerance 0.
  EXPECT_NEAR(value(by_year->log_sel_annual_FISH(1993, 2)), -2.0, 0);
  // Every other log is 0, so 1993 scales by 1: age 2 is e^-2, age 5 copies age 4's 1, and 1994 is
  // flat at 1.
  EXPECT_NEAR(value(by_year->sel_FISH(1993, 2)), std::exp(-2.0), 1e-12);
  EXPECT_NEAR(value(by_year->sel_FISH(1993, 5)), 1.0, 1e-12);
  EXPECT_NEAR(value(by_year->sel_FISH(1994, 2)), 1.0, 1e-12);
}

// Dome-shaped surveys with gammas 0.3 and 0.6; the maximum of each survey's row must be 1 within
// 1e-15.
TEST(Selectivity, EverySurveyPeaksAtOne) {
  Built m([](CaseData& d, CaseParams&) { d.use_flattopped_survey_sel = 0; });
  m->log_gamma_SURVEY(1) = std::log(0.3);
  m->log_gamma_SURVEY(2) = std::log(0.6);
  m->get_survey_selectivity();
  for (int k = 1; k <= 2; ++k) EXPECT_NEAR(value(max(m->sel_SURVEY(k))), 1.0, 1e-15);
}

// ---- first year's numbers -------------------------------------------------------------

// natage(styr) by the closed formulas: survivors of the ages' own cohorts
// (deviation or not) under natural mortality and the equilibrium F.
std::vector<double> expected_first_year(model_parameters& m, bool with_deviations, double equil_F) {
  // Recruitment is the mean with the lognormal correction, exp(mean_log_rec - var_R / 2).
  const int A = m.nages;
  const double R = std::exp(value(m.mean_log_rec) - 0.5 * value(m.var_R));
  std::vector<double> n(A + 1);
  double survival = 1.0;
  for (int a = 1; a <= A; ++a) {
    // survival is the product over the younger ages of exp(-M - F × selectivity), all taken from
    // the first year's schedule.
    if (a > 1) survival *= std::exp(-value(m.Mage(a - 1)) - equil_F * value(m.sel_FISH(m.styr, a - 1)));
    // Age a in styr was born in styr + 1 - a, so with styr 1990 age 6 takes rec_dev(1985).
    n[a] = R * survival * (with_deviations ? std::exp(value(m.rec_dev(m.styr + 1 - a))) : 1.0);
  }
  // The last age is a plus group: its survivors sum as a geometric series with ratio exp(-M_A - F
  // sel_A).
  n[A] /= 1.0 - std::exp(-value(m.Mage(A)) - equil_F * value(m.sel_FISH(m.styr, A)));
  return n;
}

// equil_catch is a multiple of the first year's catch; with_deviations says whether the first-year
// cohorts carry their rec_dev.
struct FirstYearCase {
  const char* name;
  int initial_F;
  int recyr;
  double equil_catch;  // times the first year's catch
  bool with_deviations;
};
void PrintTo(const FirstYearCase& c, std::ostream* os) { *os << c.name; }

class FirstYear : public ::testing::TestWithParam<FirstYearCase> {};

TEST_P(FirstYear, NumbersAtAgeFollowTheirCase) {
  const FirstYearCase& t = GetParam();
  Built m([&](CaseData& d, CaseParams&) {
    d.estimate_initial_equilibrium_F = t.initial_F;
    d.recyr = t.recyr;
    d.equil_catch_biomass = t.equil_catch * d.catch_biomass.front();
  });
  // Distinct non-zero deviations from styr_rec on, so reading the wrong year's deviation would
  // show in the numbers.
  for (int y = m->styr_rec; y <= 2004; ++y) m->rec_dev(y) = 0.1 * std::sin(double(y));
  m.run_population();
  const double F = value(m->equilibrium_F);
  // Zero equilibrium catch must give F exactly 0.
  if (t.initial_F == 1 && t.equil_catch == 0) {
    EXPECT_EQ(F, 0.0);
  }
  if (t.initial_F == 1 && t.equil_catch > 0) {
    EXPECT_GT(F, 0.0);
    // The grid value closest to the equilibrium catch.
    EXPECT_NEAR(std::fmod(F * 100, 1.0), 0.0, 1e-9);
    // F is a multiple of 0.01, and the leftover difference is under 5% of the target, 0.6 times
    // the 1990 catch.
    EXPECT_LT(value(m->best_diff), 0.05 * t.equil_catch * m->catch_biomass(1990));
  }
  const auto n = expected_first_year(*m, t.with_deviations, F);
  for (int a = 1; a <= 6; ++a) EXPECT_NEAR(value(m->natage(1990, a)), n[a], 1e-9 * n[a]) << "age " << a;
}

// Without initial F, recyr 1995 starts deviations in 1995, so the first year has none; with
// initial F the same recyr still reaches back to 1985.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstYear,
    ::testing::Values(FirstYearCase{"unfished_equilibrium_with_deviations", 0, 1990, 0, true},
                      FirstYearCase{"later_recyr_no_deviations", 0, 1995, 0, false},
                      FirstYearCase{"initial_F_zero_catch_gives_F_zero", 1, 1995, 0.0, true},
                      FirstYearCase{"initial_F_matches_equilibrium_catch", 1, 1990, 0.6, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Equilibrium catch biomass per mean recruit at fishing mortality F, with the
// first year's selectivity and catch weights.
double equilibrium_catch(model_parameters& m, double F) {
  // Follows a mean recruit through the ages with Z = M + F sel; the catch in numbers is the
  // fraction f (1 - e^-Z) / Z, weighted by the first year's catch weights, and the last age is a
  // plus group divided by 1 - e^-Z.
  const int A = m.nages;
  double n = value(m.meanR), total = 0.0;
  for (int a = 1; a <= A; ++a) {
    const double f = F * value(m.sel_FISH(m.styr, a));
    const double z = value(m.Mage(a)) + f;
    double numbers = n;
    if (a == A) numbers = n / (1.0 - std::exp(-z));
    total += numbers * f * (1.0 - std::exp(-z)) / z * m.catch_wt(m.styr, a);
    n *= std::exp(-z);
  }
  return total;
}

// No grid F can reach a target of 1e12: the chosen F must be a local maximum of the catch against
// its 0.01 neighbours, and best_diff the target minus that catch.
TEST(FirstYear, EquilibriumCatchAboveEveryTrialTakesTheLargestCatch) {
  Built m([](CaseData& d, CaseParams&) {
    d.estimate_initial_equilibrium_F = 1;
    d.equil_catch_biomass = 1.0e12;
  });
  m.run_population();
  const double F = value(m->equilibrium_F);
  EXPECT_GT(equilibrium_catch(*m, F), equilibrium_catch(*m, F - 0.01));
  EXPECT_GT(equilibrium_catch(*m, F), equilibrium_catch(*m, F + 0.01));
  EXPECT_NEAR(value(m->best_diff), 1.0e12 - equilibrium_catch(*m, F), 1e-3);
}

// With recyr 1995, 1994 recruits exactly meanR and 1995 meanR × e^0.3; projN(1) must equal meanR
// with tolerance 0.
TEST(Recruitment, YearsBeforeRecyrRecruitTheMean) {
  Built m([](CaseData& d, CaseParams&) { d.recyr = 1995; });
  for (int y = 1995; y <= 2004; ++y) m->rec_dev(y) = 0.3;
  m.run_population();
  const double R = value(m->meanR);
  EXPECT_NEAR(value(m->natage(1994, 1)), R, 1e-9 * R);
  EXPECT_NEAR(value(m->natage(1995, 1)), R * std::exp(0.3), 1e-9 * R);
  EXPECT_NEAR(value(m->projN(1)), R, 0);
}

// ---- catchability -----------------------------------------------------------------------

TEST(Catchability, ClosedFormIsTheMeanLogRatioOfFittedYears) {
  // Survey 1's third observation is unfitted with obs -99; the closed-form q is exp of the mean
  // log ratio over the other nobs - 1 years, with 1e-6 added on both sides.
  Built m([](CaseData& d, CaseParams&) {
    d.surveys[0].fit_year[2] = 0;
    d.surveys[0].obs[2] = -99;
    d.estimate_survey_q = 1;
    d.phase_survey_q = 4;
  });
  m->qSURVEY(1) = 0.25;
  // Phase 3 is below phase_survey_q 4, so predictions use the closed-form q rather than qSURVEY.
  fw::setPhase(3, 4);
  m.run_population();
  double log_ratio = 0.0;
  for (int t = 1; t <= m->nobs_SURVEY(1); ++t) {
    if (t == 3) continue;
    const int y = m->year_labels_SURVEY(1, t);
    log_ratio += std::log(1e-6 + m->obs_SURVEY(1, t)) - std::log(value(m->survey_index(1, y)) + 1e-6);
  }
  const double q = std::exp(log_ratio / (m->nobs_SURVEY(1) - 1));
  EXPECT_NEAR(value(m->qMLE_SURVEY(1)), q, 1e-12 * q);
  EXPECT_NEAR(value(m->pred_SURVEY(1, 2000)), q * value(m->survey_index(1, 2000)), 1e-9 * q);
  fw::setPhase(4, 4);  // from phase_survey_q on, the estimated q predicts
  m.run_population();
  EXPECT_NEAR(value(m->pred_SURVEY(1, 2000)), 0.25 * value(m->survey_index(1, 2000)), 1e-12);
  // Resets the global phase so that later tests do not start in phase 4.
  fw::setPhase(0, 1);
}

// ---- natural-mortality prior ---------------------------------------------------------------

struct PriorCase {
  const char* name;
  int type;
  double (*expected)(double obs, double pred, double var);
};
void PrintTo(const PriorCase& c, std::ostream* os) { *os << c.name; }

// The model's own value of PI, which the preliminary constants check compares exactly.
constexpr double kPi = 3.141592625;
constexpr double kEps = 1.0e-6;

class Prior : public ::testing::TestWithParam<PriorCase> {};

// obs 0.25, pred 0.3 and var 0.01: type 1 is lognormal, 2 normal, 3 gamma with shape 1 / var =
// 100, and any other adds 0; kEps keeps the logs finite.
TEST_P(Prior, KindGivesItsNegativeLogLikelihood) {
  Built m;
  const double obs = 0.25, pred = 0.3, var = 0.01;
  const double got = value(m->get_index_likelihood(obs, pred, var, GetParam().type));
  EXPECT_NEAR(got, GetParam().expected(obs, pred, var), 1e-9 * (1 + std::fabs(got)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Prior,
    ::testing::Values(
        PriorCase{"lognormal", 1,
                  [](double o, double p, double v) {
                    return std::log(std::sqrt(v) + kEps) + std::log(o + kEps) + 0.5 * std::log(2 * kPi) +
                           0.5 * std::pow(std::log(o + kEps) - std::log(p + kEps), 2) / v;
                  }},
        PriorCase{"normal", 2,
                  [](double o, double p, double v) {
                    return std::log(std::sqrt(v) + kEps) + 0.5 * std::log(2 * kPi) + 0.5 * (o - p) * (o - p) / v;
                  }},
        PriorCase{"gamma", 3,
                  [](double o, double p, double v) {
                    const double k = 1 / v;
                    return k * (o + kEps) / (p + kEps) + std::lgamma(k) - k * std::log(k + kEps) -
                           (k - 1) * std::log((o + kEps) / (p + kEps));
                  }},
        PriorCase{"other_kinds_add_nothing", 4, [](double, double, double) { return 0.0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// cv_M 0.2 with the start value 0.2 gives mean_M 0.2 and var_M (0.2 × 0.2)^2 = 0.0016. In phase 2
// no prior is added; in phase 3 f grows by exactly the lognormal term for obs 0.2 and pred M =
// 0.3.
TEST(Prior, EnteredFromPhaseMOnWithTheStartValueAsMean) {
  Built m([](CaseData& d, CaseParams&) {
    d.estimate_M = 1;
    d.cv_M = 0.2;
    d.phase_M = 3;
  });
  EXPECT_NEAR(value(m->mean_M), 0.2, 0);
  EXPECT_NEAR(value(m->var_M), 0.04 * 0.04, 1e-18);
  m->M = 0.3;
  m.run_population();
  fw::setPhase(2, 3);
  m->evaluate_objective_function();
  const double before = value(m->f);
  fw::setPhase(3, 3);
  m->evaluate_objective_function();
  EXPECT_NEAR(value(m->f) - before, value(m->get_index_likelihood(0.2, 0.3, 0.0016, 1)), 1e-8);
  fw::setPhase(0, 1);
}

// ---- preliminary constants -------------------------------------------------------------------

TEST(Preliminary, SingleAgeSurveyLosesItsCompositionWeight) {
  // Survey 1 sees one age and gets composition weight 0; survey 2 sees two and keeps 0.7.
  Built m([](CaseData& d, CaseParams&) {
    d.surveys[0].ages_in = {0, 1, 0, 0, 0, 0};
    d.surveys[1].ages_in = {0, 1, 1, 0, 0, 0};
    d.surveys[0].lambda_age = d.surveys[1].lambda_age = 0.7;
  });
  EXPECT_EQ(m->lambda_SURVEY_age(1), 0.0);
  EXPECT_EQ(m->lambda_SURVEY_age(2), 0.7);
  EXPECT_EQ(value(m->PI), 3.141592625);
}

TEST(Preliminary, ConstantCatchFallsBackToCvTimesMeanLogCatch) {
  // Equal catches have no spread in log catch, so sigma_C is cv 0.2 times log(5000 + 1e-6) and
  // var_C is its square.
  Built m([](CaseData& d, CaseParams&) {
    std::fill(d.catch_biomass.begin(), d.catch_biomass.end(), 5000.0);
    d.cv_catch_biomass = 0.2;
  });
  EXPECT_NEAR(value(m->sigma_C), 0.2 * std::log(5000.0 + 1e-6), 1e-12);
  EXPECT_NEAR(value(m->var_C), square(value(m->sigma_C)), 1e-15);
}

TEST(Preliminary, UnfittedCompositionYearsKeepTheirValuesAndAddNoOffset) {
  Built fitted;
  // fit_agecomp_FISH[4] is the fifth year, index 5 in the model: its proportions stay raw (age 6
  // still 12), and the offset drops that year's sum of -n p log p over positive p.
  Built unfitted([](CaseData& d, CaseParams&) {
    d.fit_agecomp_FISH[4] = 0;
    d.obs_p_FISH[4] = {2, 4, 6, 8, 10, 12};
  });
  EXPECT_EQ(unfitted->obs_p_FISH(5, 6), 12.0);
  EXPECT_NEAR(sum(fitted->obs_p_FISH(6)), 1.0, 1e-12);
  double year5 = 0.0;
  for (int a = 1; a <= 6; ++a) {
    const double p = fitted->obs_p_FISH(5, a);
    if (p > 0) year5 -= fitted->nsamples_FISH(5) * p * std::log(p);
  }
  EXPECT_NEAR(value(unfitted->offset(1)), value(fitted->offset(1)) - year5, 1e-9);
}

// ---- effective sample sizes -------------------------------------------------------------------

TEST(EffectiveSampleSize, ItsPhaseGivesEveryYearTheMeanAsAConstant) {
  // After the phase 2 evaluation has iterated, effN_done_FISH is 1 and every year's size equals
  // the positive mean, which is also stored as new_effN_FISH.
  Built m([](CaseData& d, CaseParams&) {
    d.estimate_effective_sample_size_FISH = 1;
    d.phase_effective_sample_size_FISH = 2;
  });
  m.run_population();
  fw::setPhase(2, 3);
  m->evaluate_objective_function();
  EXPECT_EQ(m->effN_done_FISH, 1);
  const double mean = value(m->effective_sample_size_FISH(1));
  EXPECT_GT(mean, 0.0);
  for (int i = 1; i <= m->nobs_FISH; ++i) EXPECT_EQ(value(m->effective_sample_size_FISH(i)), mean);
  EXPECT_EQ(value(m->new_effN_FISH), mean);
  fw::setPhase(0, 1);
}

TEST(EffectiveSampleSize, NeverEstimatedYearsWeighByTheirInputSampleSize) {
  // Phase 0 is never reached, so the estimate flag changes nothing and age_like(1) must match the
  // plain case.
  const auto phase_below_one = [](CaseData& d, CaseParams&) {
    d.estimate_effective_sample_size_FISH = 1;
    d.phase_effective_sample_size_FISH = 0;
  };
  Built estimated(phase_below_one);
  Built plain;
  for (Built* m : {&estimated, &plain}) {
    m->run_population();
    fw::setPhase(2, 3);
    (*m)->evaluate_objective_function();
  }
  EXPECT_NEAR(value(estimated->age_like(1)), value(plain->age_like(1)), 1e-9);
  EXPECT_GT(value(plain->age_like(1)), 0.0);
  fw::setPhase(0, 1);
}

// ---- composition likelihood ---------------------------------------------------------------------

TEST(CompositionLikelihood, AgesOutsideASurveyAddNothingAlsoWithEpsilonZero) {
  // epsilon 0 and no age 1 in survey 1 make pred_p 0 there. Its log would be infinite, so the
  // expected likelihood sums ages 2 to 6 only: minus n p log pred, less offset(2), times lambda; f
  // must stay finite.
  Built m([](CaseData& d, CaseParams&) {
    d.epsilon = 0.0;
    d.surveys[0].ages_in = {0, 1, 1, 1, 1, 1};  // the survey sees no age-1 fish
  });
  m.run_population();
  fw::setPhase(1, 3);
  m->evaluate_objective_function();
  double expected = 0.0;
  int fitted = 0;
  for (int r = 1; r <= m->nobs_SURVEY(1); ++r) {
    if (m->fit_agecomp_SURVEY(1, r) != 1) continue;
    ++fitted;
    const int y = m->year_labels_SURVEY(1, r);
    EXPECT_EQ(value(m->pred_p_SURVEY(1, y, 1)), 0.0);
    for (int a = 2; a <= 6; ++a)
      expected -= m->nsamples_SURVEY(1, r) * m->obs_p_SURVEY(1, r, a) * std::log(value(m->pred_p_SURVEY(1, y, a)));
  }
  ASSERT_GT(fitted, 0);
  expected = (expected - value(m->offset(2))) * m->lambda_SURVEY_age(1);
  EXPECT_NEAR(value(m->age_like(2)), expected, 1e-9 * std::fabs(expected));
  EXPECT_TRUE(std::isfinite(value(m->f)));
  fw::setPhase(0, 1);
}

// ---- penalties -----------------------------------------------------------------------------------

TEST(Penalties, FishingMortalityPulledTowardsMUntilDeviationsAreActive) {
  // In phase 1 fmort_dev is inactive and F_like is 100 times the squared distance of each year's F
  // from 0.2. In phase 2 it is the normal negative log likelihood of the 15 deviations with
  // sigma_F.
  Built m;
  m->log_avg_fmort = std::log(0.5);
  m.run_population();
  fw::setPhase(1, 3);
  m->evaluate_objective_function();
  double pull = 0.0;
  for (int y = 1990; y <= 2004; ++y) pull += square(std::exp(std::log(0.5) + value(m->fmort_dev(y))) - 0.2);
  EXPECT_NEAR(value(m->F_like), 100 * pull, 1e-9);
  fw::setPhase(2, 3);  // fmort_dev becomes active
  m->evaluate_objective_function();
  const double sigma = value(m->sigma_F);
  EXPECT_NEAR(value(m->F_like),
              0.5 * 15 * std::log(2 * kPi) + 15 * std::log(sigma + kEps) +
                  norm2(value(m->fmort_dev)) / (2 * sigma * sigma),
              1e-9);
  EXPECT_EQ(value(m->sel_like(1)), 1.0);
  EXPECT_EQ(value(m->sel_like(2)), 0.0);
  fw::setPhase(0, 1);
}

// Two shrinkage years with lambda 3: rec_like grows over the plain case by 3 × 0.5 × (0.4² + 0.2²)
// / var_R = 0.3 / var_R.
TEST(Penalties, ShrinkageAddsTheLastDeviationsOnTopOfTheGeneralTerm) {
  const auto with_shrinkage = [](CaseData& d, CaseParams&) {
    d.nshrinkage = 2;
    d.lambda_shrinkage = 3.0;
  };
  Built shrunk(with_shrinkage);
  Built plain;
  for (Built* m : {&shrunk, &plain}) {
    (*m)->rec_dev(2003) = 0.4;
    (*m)->rec_dev(2004) = -0.2;
    m->run_population();
    fw::setPhase(2, 3);
    (*m)->evaluate_objective_function();
  }
  const double var_R = value(plain->var_R);
  EXPECT_NEAR(value(shrunk->rec_like) - value(plain->rec_like), 3.0 * 0.5 * (0.16 + 0.04) / var_R, 1e-9);
  fw::setPhase(0, 1);
}

}  // namespace
