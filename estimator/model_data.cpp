/*
 * Reads the case's input data one item at a time in file order, sizing each array from counts read
 * before it, and ends the run on the first count or year span it cannot work with. After the last
 * item the constructor derives the working integers, turns the estimate flags and selectivity
 * choices into phases, and checks the items together, in that order. fishery_period maps a model
 * year to its fishery selectivity period.
 */
#include "estimator/model.h"

// Each allocate reads the next item, so moving a line here changes which value every later item
// receives.
model_data::model_data(int argc, char* argv[]) : ad_comm(argc, argv) {
  styr.allocate("styr");
  endyr.allocate("endyr");
  // Runs before any yearly array is sized from styr and endyr.
  check_year_span();
  recyr.allocate("recyr");
  depyr.allocate("depyr");
  nages.allocate("nages");
  check_count("nages", nages, 2);
  nsurvey.allocate("nsurvey");
  check_count("nsurvey", nsurvey, 0);
  nperiod_FISH.allocate("nperiod_FISH");
  // Must be at least 1 since derive_integers reads nselages_FISH(1).
  check_count("nperiod_FISH", nperiod_FISH, 1);
  start_FISH.allocate(1, nperiod_FISH, "start_FISH");
  nselages_FISH.allocate(1, nperiod_FISH, "nselages_FISH");
  check_selectivity_ages("nselages_FISH", nselages_FISH);
  use_parametric_sel_FISH.allocate("use_parametric_sel_FISH");
  // Fixed at three entries, independent of nperiod_FISH.
  use_sel_smooth_FISH.allocate(1, 3, "use_sel_smooth_FISH");
  catch_biomass.allocate(styr, endyr, "catch_biomass");
  nobs_CPUE.allocate("nobs_CPUE");
  // A zero count leaves the CPUE vectors below empty.
  check_count("nobs_CPUE", nobs_CPUE, 0);
  ages_in_CPUE.allocate(1, nages, "ages_in_CPUE");
  fit_year_CPUE.allocate(1, nobs_CPUE, "fit_year_CPUE");
  year_labels_CPUE.allocate(1, nobs_CPUE, "year_labels_CPUE");
  obs_CPUE.allocate(1, nobs_CPUE, "obs_CPUE");
  zfrac_CPUE.allocate("zfrac_CPUE");
  nobs_FISH.allocate("nobs_FISH");
  check_count("nobs_FISH", nobs_FISH, 0);
  fit_agecomp_FISH.allocate(1, nobs_FISH, "fit_agecomp_FISH");
  year_labels_FISH.allocate(1, nobs_FISH, "year_labels_FISH");
  nsamples_FISH.allocate(1, nobs_FISH, "nsamples_FISH");
  obs_p_FISH.allocate(1, nobs_FISH, 1, nages, "obs_p_FISH");
  nselages_SURVEY.allocate(1, nsurvey, "nselages_SURVEY");
  check_selectivity_ages("nselages_SURVEY", nselages_SURVEY);
  use_parametric_sel_SURVEY.allocate("use_parametric_sel_SURVEY");
  nobs_SURVEY.allocate(1, nsurvey, "nobs_SURVEY");
  // Each survey's count is checked separately before it gives the row lengths of the ragged survey
  // items.
  for (int k = 1; k <= nsurvey; ++k)
    check_count("nobs_SURVEY(" + std::to_string(k) + ")", nobs_SURVEY(k), 0);
  ages_in_SURVEY.allocate(1, nsurvey, 1, nages, "ages_in_SURVEY");
  // Ragged: row k holds nobs_SURVEY(k) entries, one per observation of survey k.
  fit_year_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "fit_year_SURVEY");
  fit_agecomp_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "fit_agecomp_SURVEY");
  year_labels_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "year_labels_SURVEY");
  zfrac_SURVEY.allocate(1, nsurvey, "zfrac_SURVEY");
  obs_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "obs_SURVEY");
  nsamples_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "nsamples_SURVEY");
  // Survey by observation by age, with the observation dimension ragged as above.
  obs_p_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, 1, nages, "obs_p_SURVEY");
  catch_wt.allocate(styr, endyr, 1, nages, "catch_wt");
  stock_wt.allocate(styr, endyr, 1, nages, "stock_wt");
  spawn_wt.allocate(styr, endyr, 1, nages, "spawn_wt");
  zfrac_spawn.allocate("zfrac_spawn");
  maturity.allocate(styr, endyr, 1, nages, "maturity");
  mult_M.allocate(1, nages, "mult_M");
  cv_M.allocate("cv_M");
  cv_recruitment.allocate("cv_recruitment");
  cv_catch_biomass.allocate("cv_catch_biomass");
  cv_F.allocate("cv_F");
  lambda_recruitment.allocate("lambda_recruitment");
  lambda_Fishery_CPUE.allocate("lambda_Fishery_CPUE");
  lambda_Fishery_age.allocate("lambda_Fishery_age");
  lambda_SURVEY_age.allocate(1, nsurvey, "lambda_SURVEY_age");
  lambda_SURVEY_index.allocate(1, nsurvey, "lambda_SURVEY_index");
  lambda_catch_biomass.allocate("lambda_catch_biomass");
  lambda_Fishery_sel.allocate("lambda_Fishery_sel");
  lambda_F.allocate("lambda_F");
  nshrinkage.allocate("nshrinkage");
  lambda_shrinkage.allocate("lambda_shrinkage");
  nboot.allocate("nboot");
  seed.allocate("seed");
  epsilon.allocate("epsilon");
  estimate_M.allocate("estimate_M");
  estimate_mean_log_rec.allocate("estimate_mean_log_rec");
  estimate_rec_dev.allocate("estimate_rec_dev");
  estimate_log_avg_fmort.allocate("estimate_log_avg_fmort");
  estimate_fmort_dev.allocate("estimate_fmort_dev");
  estimate_sel_annual_FISH.allocate("estimate_sel_annual_FISH");
  fit_fishery_cpue.allocate("fit_fishery_cpue");
  fit_cpue_index_numbers.allocate("fit_cpue_index_numbers");
  estimate_cpue_q.allocate("estimate_cpue_q");
  estimate_cpue_exp.allocate("estimate_cpue_exp");
  fit_survey_index.allocate(1, nsurvey, "fit_survey_index");
  fit_survey_index_numbers.allocate(1, nsurvey, "fit_survey_index_numbers");
  estimate_survey_q.allocate("estimate_survey_q");
  estimate_survey_exp.allocate("estimate_survey_exp");
  use_flattopped_fishery_sel.allocate("use_flattopped_fishery_sel");
  use_flattopped_survey_sel.allocate("use_flattopped_survey_sel");
  estimate_effective_sample_size_FISH.allocate("estimate_effective_sample_size_FISH");
  estimate_effective_sample_size_SURVEY.allocate(1, nsurvey, "estimate_effective_sample_size_SURVEY");
  estimate_initial_equilibrium_F.allocate("estimate_initial_equilibrium_F");
  equil_catch_biomass.allocate("equil_catch_biomass");
  estimate_status_determination_criteria.allocate("estimate_status_determination_criteria");
  target_F.allocate("target_F");
  limit_F.allocate("limit_F");
  target_spawnbiom.allocate("target_spawnbiom");
  limit_spawnbiom.allocate("limit_spawnbiom");
  phase_M.allocate("phase_M");
  phase_mean_log_rec.allocate("phase_mean_log_rec");
  phase_rec_dev.allocate("phase_rec_dev");
  phase_avg_fmort.allocate("phase_avg_fmort");
  phase_fmort_dev.allocate("phase_fmort_dev");
  phase_cpue_q.allocate("phase_cpue_q");
  phase_cpue_exp.allocate("phase_cpue_exp");
  phase_gamma_FISH.allocate("phase_gamma_FISH");
  phase_beta_FISH.allocate("phase_beta_FISH");
  phase_a50_FISH.allocate("phase_a50_FISH");
  phase_sel_period_FISH.allocate("phase_sel_period_FISH");
  phase_sel_annual_FISH.allocate("phase_sel_annual_FISH");
  phase_effective_sample_size_FISH.allocate("phase_effective_sample_size_FISH");
  phase_survey_q.allocate("phase_survey_q");
  phase_survey_exp.allocate("phase_survey_exp");
  phase_gamma_SURVEY.allocate("phase_gamma_SURVEY");
  phase_beta_SURVEY.allocate("phase_beta_SURVEY");
  phase_a50_SURVEY.allocate("phase_a50_SURVEY");
  phase_sel_period_SURVEY.allocate("phase_sel_period_SURVEY");
  phase_effective_sample_size_SURVEY.allocate("phase_effective_sample_size_SURVEY");

  // These three only read items read above; check_data_items runs last, so it sees the derived
  // integers and the switched phases.
  derive_integers();
  apply_phase_switches();
  check_data_items();
}

void model_data::derive_integers() {
  // Recruitment starts nages - 1 years before styr when the initial equilibrium F is estimated or
  // recyr equals styr, otherwise at recyr: styr 1980 and nages 10 give styr_rec 1971, while recyr
  // 1985 with the flag off gives 1985.
  if (estimate_initial_equilibrium_F == 1) {
    styr_rec = styr - nages + 1;
  } else if (recyr == styr) {
    styr_rec = styr - nages + 1;
  } else {
    styr_rec = recyr;
  }
  // With endyr 2020 and styr_rec 1971: nyears 41, nyears_rec 50.
  nyears = endyr - styr + 1;
  nyears_rec = endyr - styr_rec + 1;
  ncomp = nsurvey + 1;
  // Only the first period's age count enters: nselages_FISH(1) 8 and nyears 41 give 328 flattened
  // annual values, 8 per year.
  nsel_annual_FISH = nselages_FISH(1) * nyears;
  nselages_annual_FISH = nselages_FISH(1);
  // These reset the header initializers, so a value set there is overwritten here.
  max_iter_effN = 50;
  effN_done_FISH = 0;
  // One done counter per survey; nsurvey 0 gives an empty vector.
  effN_done_SURVEY.allocate(1, nsurvey);
  effN_done_SURVEY = 0;
}

// Every rule here only writes -1, so no rule can re-enable a phase another turned off, and their
// order does not change the result; a -1 keeps the parameter allocated with it at its start value.
void model_data::apply_phase_switches() {
  if (estimate_M == 0) phase_M = -1;
  if (estimate_mean_log_rec == 0) phase_mean_log_rec = -1;
  if (estimate_rec_dev == 0) phase_rec_dev = -1;
  if (estimate_log_avg_fmort == 0) phase_avg_fmort = -1;
  if (estimate_fmort_dev == 0) phase_fmort_dev = -1;
  if (estimate_cpue_q == 0) phase_cpue_q = -1;
  if (estimate_cpue_exp == 0) phase_cpue_exp = -1;
  if (estimate_sel_annual_FISH == 0) phase_sel_annual_FISH = -1;
  // Parametric fishery selectivity turns off the period and annual phases; otherwise gamma, beta
  // and a50 are turned off.
  if (use_parametric_sel_FISH == 1) {
    phase_sel_period_FISH = -1;
    phase_sel_annual_FISH = -1;
  } else {
    phase_gamma_FISH = -1;
    phase_beta_FISH = -1;
    phase_a50_FISH = -1;
  }
  // Flat-topped selectivity drops gamma in either selectivity form.
  if (use_flattopped_fishery_sel == 1) phase_gamma_FISH = -1;
  if (use_parametric_sel_SURVEY == 1) {
    phase_sel_period_SURVEY = -1;
  } else {
    phase_gamma_SURVEY = -1;
    phase_beta_SURVEY = -1;
    phase_a50_SURVEY = -1;
  }
  if (use_flattopped_survey_sel == 1) phase_gamma_SURVEY = -1;
  // One flag covers all surveys, since qSURVEY and exp_SURVEY each share a single phase.
  if (estimate_survey_q == 0) phase_survey_q = -1;
  if (estimate_survey_exp == 0) phase_survey_exp = -1;
}

// Returns the q for which start_FISH(q) <= y < start_FISH(q+1) holds, the last such q if several
// do, and nperiod_FISH when none does: with start_FISH {1980, 1995, 2010}, year 2000 gives 2 and
// year 2015 gives 3.
int model_data::fishery_period(int y) const {
  int p = nperiod_FISH;
  for (int q = 1; q <= nperiod_FISH - 1; ++q) {
    if (start_FISH(q) <= y && y < start_FISH(q + 1)) p = q;
  }
  return p;
}
