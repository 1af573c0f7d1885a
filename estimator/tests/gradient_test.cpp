// The derivatives the minimiser follows: in every phase, the gradient of the
// minimised value with respect to the phase's active variables must match
// central finite differences, for each model variant.
#include <gtest/gtest.h>

#include <cmath>

#include "internal.h"
#include "rng.h"
#include "test_case.h"

using namespace testing_support;

namespace {

struct Variant {
  const char* name;
  void (*configure)(casegen::CaseData&, casegen::CaseParams&);
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

// Parametric flat-topped selectivity, closed-form catchabilities.
void flat_topped(casegen::CaseData&, casegen::CaseParams&) {}

// Dome-shaped curves, every catchability and exponent estimated, a fitted
// CPUE, an initial equilibrium F, a lognormal prior on M, shrinkage.
void domes_and_catchability(casegen::CaseData& d, casegen::CaseParams& p) {
  d.use_flattopped_fishery_sel = 0;
  d.use_flattopped_survey_sel = 0;
  d.phase_gamma_FISH = 3;
  d.phase_gamma_SURVEY = 3;
  p.log_gamma_FISH.assign(d.nperiod_FISH(), -2.0);
  p.log_gamma_SURVEY.assign(d.nsurvey(), -1.5);
  d.fit_fishery_cpue = 1;
  d.estimate_cpue_q = 1;
  d.phase_cpue_q = 2;
  d.estimate_cpue_exp = 1;
  d.phase_cpue_exp = 4;
  d.estimate_survey_q = 1;
  d.phase_survey_q = 2;
  d.estimate_survey_exp = 1;
  d.phase_survey_exp = 4;
  p.qCPUE = 1.0e-4;
  p.qSURVEY.assign(d.nsurvey(), 1.0e-3);
  d.estimate_initial_equilibrium_F = 1;
  d.equil_catch_biomass = 0.5 * d.catch_biomass.front();
  d.estimate_M = 1;
  d.cv_M = 0.2;
  d.phase_M = 4;
  d.nshrinkage = 3;
  d.lambda_shrinkage = 2.0;
  d.estimate_status_determination_criteria = 1;
  d.target_F = 0.3;
  d.limit_F = 0.5;
  d.target_spawnbiom = 1.0e5;
  d.limit_spawnbiom = 5.0e4;
  casegen::reshape_params(d, p, 0.1);
}

// Nonparametric selectivity by period with all three smoothers, indices in
// weight, a later first recruitment year, effective sample sizes iterated,
// a normal prior on M.
void nonparametric_by_period(casegen::CaseData& d, casegen::CaseParams& p) {
  d.start_FISH = {d.styr, d.styr + 6};
  d.nselages_FISH = {d.nages - 1, d.nages - 2};
  d.use_parametric_sel_FISH = 0;
  d.phase_sel_period_FISH = 2;
  d.use_sel_smooth_FISH = {1, 1, 1};
  d.lambda_Fishery_sel = 0.5;
  d.use_parametric_sel_SURVEY = 0;
  d.phase_sel_period_SURVEY = 3;
  for (auto& s : d.surveys) {
    s.nselages = d.nages - 1;
    s.fit_index_numbers = 0;
    s.estimate_effective_sample_size = 1;
  }
  d.fit_fishery_cpue = 1;
  d.fit_cpue_index_numbers = 0;
  d.recyr = d.styr + 2;
  d.estimate_effective_sample_size_FISH = 1;
  d.phase_effective_sample_size_FISH = 2;
  d.phase_effective_sample_size_SURVEY = 3;
  d.estimate_M = 2;
  d.cv_M = 0.3;
  d.phase_M = 3;
  casegen::reshape_params(d, p, 0.0);
  for (auto& row : p.log_sel_period_FISH)
    for (std::size_t a = 0; a < row.size(); ++a) row[a] = -1.0 + 0.3 * a;
  for (auto& row : p.log_sel_period_SURVEY)
    for (std::size_t a = 0; a < row.size(); ++a) row[a] = -0.5 + 0.1 * a;
}

// Nonparametric selectivity of every year, a gamma prior on M.
void nonparametric_by_year(casegen::CaseData& d, casegen::CaseParams& p) {
  d.use_parametric_sel_FISH = 0;
  d.estimate_sel_annual_FISH = 1;
  d.phase_sel_annual_FISH = 3;
  d.use_sel_smooth_FISH = {1, 1, 0};
  d.lambda_Fishery_sel = 1.0;
  d.estimate_M = 3;
  d.cv_M = 0.25;
  d.phase_M = 2;
  casegen::reshape_params(d, p, 0.0);
  for (std::size_t k = 0; k < p.log_sel_annual_FISH_vector.size(); ++k)
    p.log_sel_annual_FISH_vector[k] = -0.2 * double(k % d.nselages_FISH[0]);
}

// The highest phase of any estimated parameter: the number of phases the
// driver runs.
int last_phase(model_parameters& m) {
  int last = 0;
  for (int phase : {int(m.phase_M), int(m.phase_mean_log_rec), int(m.phase_rec_dev), int(m.phase_avg_fmort),
                    int(m.phase_fmort_dev), int(m.phase_cpue_q), int(m.phase_cpue_exp), int(m.phase_gamma_FISH),
                    int(m.phase_beta_FISH), int(m.phase_a50_FISH), int(m.phase_sel_period_FISH),
                    int(m.phase_sel_annual_FISH), int(m.phase_survey_q), int(m.phase_survey_exp),
                    int(m.phase_gamma_SURVEY), int(m.phase_beta_SURVEY), int(m.phase_a50_SURVEY),
                    int(m.phase_sel_period_SURVEY)})
    last = std::max(last, phase);
  return last;
}

class Gradient : public ::testing::TestWithParam<Variant> {};

TEST_P(Gradient, MatchesFiniteDifferencesInEveryPhase) {
  SmallCase c = small_case(14, 6, 2, true);
  GetParam().configure(c.data, c.start);
  CaseFiles files(c.data, c.start);
  LoadedModel model(files);
  const int last = last_phase(*model);
  ASSERT_GE(last, 2);
  casegen::Rng rng(7);
  for (int phase = 1; phase <= last; ++phase) {
    fw::setPhase(phase, last);
    std::vector<double> y = model->active_start();
    ASSERT_FALSE(y.empty()) << "phase " << phase;
    for (double& v : y) v += 0.002 * rng.normal();
    std::vector<double> g, unused;
    model->gradient_at(y, g);  // the first evaluation of the phase
    std::vector<double> again;
    model->gradient_at(y, again);
    for (std::size_t i = 0; i < y.size(); ++i) {
      ASSERT_NEAR(g[i], again[i], 1e-9 * (1.0 + std::fabs(g[i])))
          << "phase " << phase << ": the first evaluation's gradient differs from the next at " << i;
    }
    int switches = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      // Central differences, Richardson-extrapolated: the sine transform of
      // a parameter near its bound is strongly curved.
      double initial_F = -1.0;
      bool jumped = false;
      const auto central = [&](double h) {
        std::vector<double> up = y, down = y;
        up[i] += h;
        down[i] -= h;
        const double f_up = model->gradient_at(up, unused);
        jumped |= initial_F >= 0 && value(model->equilibrium_F) != initial_F;
        initial_F = value(model->equilibrium_F);
        const double f_down = model->gradient_at(down, unused);
        jumped |= value(model->equilibrium_F) != initial_F;
        return (f_up - f_down) / (2 * h);
      };
      const double h = 1e-6;
      const double fd = (4 * central(h / 2) - central(h)) / 3;
      if (jumped) {
        // The grid search of the initial equilibrium F picked another value
        // between the trial points: the objective steps there.
        ++switches;
        continue;
      }
      EXPECT_NEAR(g[i], fd, 1e-5 * (1.0 + std::fabs(fd)))
          << "phase " << phase << ", variable " << i << " of " << y.size();
    }
    EXPECT_LE(switches, 2) << "phase " << phase;
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, Gradient,
                         ::testing::Values(Variant{"flat_topped", flat_topped},
                                           Variant{"domes_and_catchability", domes_and_catchability},
                                           Variant{"nonparametric_by_period", nonparametric_by_period},
                                           Variant{"nonparametric_by_year", nonparametric_by_year}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The Hessian's rows are evaluated on copies of the model in worker threads:
// a copy made after the effective sample sizes have been iterated must give
// exactly the original's value and gradient, so that the standard deviations
// do not depend on the threads.
TEST(ModelCopy, EvaluatesExactlyAsTheOriginal) {
  SmallCase c = small_case(14, 6, 2, true);
  nonparametric_by_period(c.data, c.start);
  CaseFiles files(c.data, c.start);
  LoadedModel model(files);
  const int last = last_phase(*model);
  std::vector<double> g, copy_g;
  for (int phase = 1; phase <= last; ++phase) {
    fw::setPhase(phase, last);
    model->gradient_at(model->active_start(), g);
  }
  ASSERT_EQ(model->effN_done_FISH, 1);
  std::unique_ptr<function_minimizer> copy(model->clone_for_thread());
  ASSERT_NE(copy, nullptr);
  casegen::Rng rng(3);
  const std::vector<double> start = model->active_start();
  for (int trial = 0; trial < 3; ++trial) {
    std::vector<double> y = start;
    for (double& v : y) v += 0.01 * rng.normal();
    const double f = model->gradient_at(y, g);
    EXPECT_EQ(copy->gradient_at(y, copy_g), f);
    EXPECT_EQ(copy_g, g);
  }
  EXPECT_EQ(static_cast<model_parameters&>(*copy).effN_done_FISH, 1);
  fw::setPhase(0, 1);
}

}  // namespace
