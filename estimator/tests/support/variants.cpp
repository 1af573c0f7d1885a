/*
 * Changes the small simulated case in place so that, between them, its variants switch on groups
 * of model options. Each variant edits the data first, then calls casegen::reshape_params so the
 * parameter blocks fit the new sizes, and sets its own start values after that. variants() lists
 * them under the names the tests print, and last_phase reads the phase fields of a built model.
 */
#include "estimator/tests/support/variants.h"

#include <algorithm>

#include "estimator/tests/casegen/case_data.h"

namespace testing_support {

// Leaves the case as simulated, as the baseline variant.
void flat_topped(casegen::CaseData&, casegen::CaseParams&) {}

void domes_and_catchability(casegen::CaseData& d, casegen::CaseParams& p) {
  // Two fishery periods, starting at styr and styr + 6, so the case needs at least seven years.
  d.start_FISH = {d.styr, d.styr + 6};
  d.nselages_FISH = {d.nages, d.nages - 1};
  d.use_flattopped_fishery_sel = 0;
  d.use_flattopped_survey_sel = 0;
  d.phase_gamma_FISH = 3;
  d.phase_gamma_SURVEY = 3;
  d.surveys[0].ages_in.assign(d.nages, 1);
  // Survey 0 sees every age except age 1.
  d.surveys[0].ages_in[0] = 0;
  // Leaves the third year of survey 0 unfitted.
  d.surveys[0].fit_year[2] = 0;
  d.surveys[1].fit_index_numbers = 0;
  d.surveys[1].estimate_effective_sample_size = 1;
  d.phase_effective_sample_size_SURVEY = 2;
  d.fit_fishery_cpue = 1;
  d.fit_cpue_index_numbers = 0;
  d.fit_year_CPUE[1] = 0;
  d.estimate_cpue_q = 1;
  d.phase_cpue_q = 2;
  d.estimate_cpue_exp = 1;
  d.phase_cpue_exp = 4;
  d.estimate_survey_q = 1;
  d.phase_survey_q = 3;
  d.estimate_survey_exp = 1;
  d.phase_survey_exp = 4;
  d.estimate_initial_equilibrium_F = 1;
  d.equil_catch_biomass = 0.5 * d.catch_biomass.front();
  d.estimate_M = 1;
  d.cv_M = 0.2;
  d.phase_M = 4;
  d.nshrinkage = 3;
  d.lambda_shrinkage = 2.0;
  d.use_sel_smooth_FISH = {1, 1, 0};
  d.lambda_Fishery_sel = 0.3;
  d.estimate_effective_sample_size_FISH = 1;
  d.phase_effective_sample_size_FISH = 3;
  d.fit_agecomp_FISH[3] = 0;
  // Gives year 6 of the fishery compositions a negative first-age proportion.
  d.obs_p_FISH[5][0] = -0.01;
  d.lambda_Fishery_age = 0.8;
  d.lambda_catch_biomass = 2.0;
  d.lambda_F = 0.5;
  d.lambda_recruitment = 1.5;
  d.estimate_status_determination_criteria = 1;
  d.target_F = 0.3;
  d.limit_F = 0.5;
  d.target_spawnbiom = 1.0e5;
  d.limit_spawnbiom = 5.0e4;
  // Must come after every data change above, because the sizes of the parameter blocks follow the
  // data.
  casegen::reshape_params(d, p, 0.1);
  // The start values are set after reshaping so that reshape_params does not overwrite them.
  p.log_gamma_FISH.assign(d.nperiod_FISH(), -2.0);
  p.log_gamma_SURVEY.assign(d.nsurvey(), -1.5);
  p.qCPUE = 1.0e-4;
  p.qSURVEY.assign(d.nsurvey(), 1.0e-3);
  p.exp_SURVEY.assign(d.nsurvey(), 1.0);
}

void nonparametric_by_period(casegen::CaseData& d, casegen::CaseParams& p) {
  d.start_FISH = {d.styr + 2, d.styr + 6};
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

const std::vector<Variant>& variants() {
  static const std::vector<Variant> all = {{"flat_topped", flat_topped},
                                           {"domes_and_catchability", domes_and_catchability},
                                           {"nonparametric_by_period", nonparametric_by_period},
                                           {"nonparametric_by_year", nonparametric_by_year}};
  return all;
}

int last_phase(model_parameters& m) {
  int last = 0;
  // Only these phase fields count, and the effective-sample-size phases are not among them;
  // negative, switched-off phases never raise the maximum, so the result is 0 when all are off.
  for (int phase : {int(m.phase_M), int(m.phase_mean_log_rec), int(m.phase_rec_dev), int(m.phase_avg_fmort),
                    int(m.phase_fmort_dev), int(m.phase_cpue_q), int(m.phase_cpue_exp), int(m.phase_gamma_FISH),
                    int(m.phase_beta_FISH), int(m.phase_a50_FISH), int(m.phase_sel_period_FISH),
                    int(m.phase_sel_annual_FISH), int(m.phase_survey_q), int(m.phase_survey_exp),
                    int(m.phase_gamma_SURVEY), int(m.phase_beta_SURVEY), int(m.phase_a50_SURVEY),
                    int(m.phase_sel_period_SURVEY)})
    last = std::max(last, phase);
  return last;
}

}  // namespace testing_support
