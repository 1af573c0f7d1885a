/*
 * Builds the model's parameter part on top of the data part: each estimated parameter gets fixed
 * bounds and the phase left by the data's switches, then the working arrays and reported
 * quantities are sized from the data counts, and the start values are checked once everything
 * exists. Each function evaluation runs the six model steps in a fixed order; report and
 * final_calcs have empty bodies.
 */
#include "model.h"

// model_data is built first, as the first base, so its counts and switched phases are ready here;
// sz goes to function_minimizer, and main passes arrmblsize.
model_parameters::model_parameters(long sz, int argc, char* argv[])
    : model_data(argc, argv), function_minimizer(sz) {
  // initializationfunction is overridden with an empty body, so this call does nothing here.
  initializationfunction();
  // An estimate flag of 0 leaves the parameter at its start value; M stays within [0.001, 5].
  M.allocate(0.001, 5.0, phase_M, "M");
  mean_log_rec.allocate(-100, 100, phase_mean_log_rec, "mean_log_rec");
  // rec_dev spans styr_rec to endyr: with styr 1980, endyr 2020 and nages 10 under the first-year
  // rule it has 50 deviations, nine before styr, each within [-15, 15].
  rec_dev.allocate(styr_rec, endyr, -15, 15, phase_rec_dev, "rec_dev");
  log_avg_fmort.allocate(-100, 100, phase_avg_fmort, "log_avg_fmort");
  // One deviation per model year.
  fmort_dev.allocate(styr, endyr, -15, 15, phase_fmort_dev, "fmort_dev");
  qCPUE.allocate(1.0e-6, 1.0e6, phase_cpue_q, "qCPUE");
  exp_CPUE.allocate(0.01, 100, phase_cpue_exp, "exp_CPUE");
  // log_gamma, log_beta and log_a50 hold one value per fishery period, each vector under one
  // phase.
  log_gamma_FISH.allocate(1, nperiod_FISH, -100, 10, phase_gamma_FISH, "log_gamma_FISH");
  log_beta_FISH.allocate(1, nperiod_FISH, -100, 10, phase_beta_FISH, "log_beta_FISH");
  log_a50_FISH.allocate(1, nperiod_FISH, -100, 10, phase_a50_FISH, "log_a50_FISH");
  // Ragged: row p has nselages_FISH(p) entries; unlike the other parameters it has no bounds.
  log_sel_period_FISH.allocate(1, nperiod_FISH, 1, nselages_FISH, phase_sel_period_FISH, "log_sel_period_FISH");
  // The survey parameters hold one entry per survey, each vector under a single phase.
  qSURVEY.allocate(1, nsurvey, 1.0e-6, 1.0e6, phase_survey_q, "qSURVEY");
  exp_SURVEY.allocate(1, nsurvey, 0.01, 100, phase_survey_exp, "exp_SURVEY");
  log_gamma_SURVEY.allocate(1, nsurvey, -100, 10, phase_gamma_SURVEY, "log_gamma_SURVEY");
  log_beta_SURVEY.allocate(1, nsurvey, -100, 10, phase_beta_SURVEY, "log_beta_SURVEY");
  log_a50_SURVEY.allocate(1, nsurvey, -100, 10, phase_a50_SURVEY, "log_a50_SURVEY");
  // Row k has nselages_SURVEY(k) entries.
  log_sel_period_SURVEY.allocate(1, nsurvey, 1, nselages_SURVEY, phase_sel_period_SURVEY, "log_sel_period_SURVEY");
  // Its nsel_annual_FISH entries match the nyears rows of nselages_annual_FISH in
  // log_sel_annual_FISH: 8 ages over 41 years give 328.
  log_sel_annual_FISH_vector.allocate(1, nsel_annual_FISH, -10, 10, phase_sel_annual_FISH,
                                      "log_sel_annual_FISH_vector");

  log_sel_FISH.allocate(styr, endyr, 1, nages, "log_sel_FISH");
  sel_FISH.allocate(styr, endyr, 1, nages, "sel_FISH");
  avgsel_FISH.allocate(styr, endyr, "avgsel_FISH");
  log_sel_annual_FISH.allocate(styr, endyr, 1, nselages_annual_FISH, "log_sel_annual_FISH");
  log_sel_SURVEY.allocate(1, nsurvey, 1, nages, "log_sel_SURVEY");
  sel_SURVEY.allocate(1, nsurvey, 1, nages, "sel_SURVEY");
  // rec_years, recruitment and std_resid_REC cover the recruitment years styr_rec to endyr, the
  // same span as rec_dev.
  rec_years.allocate(styr_rec, endyr, "rec_years");
  years.allocate(styr, endyr, "years");
  ages.allocate(1, nages, "ages");
  qMLE_CPUE.allocate("qMLE_CPUE");
  qMLE_SURVEY.allocate(1, nsurvey, "qMLE_SURVEY");
  totn_SURVEY.allocate(1, nsurvey, styr, endyr, "totn_SURVEY");
  meanR.allocate("meanR");
  popnbiom.allocate(styr, endyr, "popnbiom");
  spawnbiom.allocate(styr, endyr, "spawnbiom");
  recruitment.allocate(styr_rec, endyr, "recruitment");
  explbiom.allocate(styr, endyr, "explbiom");
  // Ends at endyr - 1, one year short of the other yearly vectors.
  surplus_production.allocate(styr, endyr - 1, "surplus_production");
  pred_CPUE.allocate(styr, endyr, "pred_CPUE");
  cpue_index.allocate(styr, endyr, "cpue_index");
  nobs_missing_index_CPUE.allocate("nobs_missing_index_CPUE");
  // Indexed by fishery observation, 1 to nobs_FISH, while pred_p_FISH below is indexed by year.
  effective_sample_size_FISH.allocate(1, nobs_FISH, "effective_sample_size_FISH");
  pred_p_FISH.allocate(styr, endyr, 1, nages, "pred_p_FISH");
  natage_CPUE.allocate(1, nages, "natage_CPUE");
  pred_catch_biomass.allocate(styr, endyr, "pred_catch_biomass");
  nobs_missing_index_SURVEY.allocate(1, nsurvey, "nobs_missing_index_SURVEY");
  nage_SURVEY.allocate(1, nsurvey, "nage_SURVEY");
  pred_SURVEY.allocate(1, nsurvey, styr, endyr, "pred_SURVEY");
  survey_index.allocate(1, nsurvey, styr, endyr, "survey_index");
  // Ragged like the survey data: row k has nobs_SURVEY(k) entries.
  effective_sample_size_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "effective_sample_size_SURVEY");
  // Survey by year by age, whereas the survey data are survey by observation by age.
  pred_p_SURVEY.allocate(1, nsurvey, styr, endyr, 1, nages, "pred_p_SURVEY");
  natage_SURVEY.allocate(1, nsurvey, 1, nages, "natage_SURVEY");
  natage_spawn.allocate(1, nages, "natage_spawn");
  natage.allocate(styr, endyr, 1, nages, "natage");
  catage.allocate(styr, endyr, 1, nages, "catage");
  unfished_exp_natage.allocate(1, nages, "unfished_exp_natage");
  unfished_exp_natage_spawn.allocate(1, nages, "unfished_exp_natage_spawn");
  unfished_spr.allocate(styr, endyr, "unfished_spr");
  unfished_spawnbiom.allocate(styr, endyr, "unfished_spawnbiom");
  fraction_unfished_spawnbiom.allocate(styr, endyr, "fraction_unfished_spawnbiom");
  catch_biomass_age.allocate(styr, endyr, 1, nages, "catch_biomass_age");
  spawnbiom_age.allocate(styr, endyr, 1, nages, "spawnbiom_age");
  popnbiom_age.allocate(styr, endyr, 1, nages, "popnbiom_age");
  explbiom_age.allocate(styr, endyr, 1, nages, "explbiom_age");
  Z.allocate(styr, endyr, 1, nages, "Z");
  F.allocate(styr, endyr, 1, nages, "F");
  S.allocate(styr, endyr, 1, nages, "S");
  beta_FISH.allocate(1, nperiod_FISH, "beta_FISH");
  gamma_FISH.allocate(1, nperiod_FISH, "gamma_FISH");
  a50_FISH.allocate(1, nperiod_FISH, "a50_FISH");
  beta_SURVEY.allocate(1, nsurvey, "beta_SURVEY");
  gamma_SURVEY.allocate(1, nsurvey, "gamma_SURVEY");
  a50_SURVEY.allocate(1, nsurvey, "a50_SURVEY");
  Mage.allocate(1, nages, "Mage");
  mean_M.allocate("mean_M");
  var_M.allocate("var_M");
  sigma_R.allocate("sigma_R");
  var_R.allocate("var_R");
  sigma_C.allocate("sigma_C");
  var_C.allocate("var_C");
  sigma_F.allocate("sigma_F");
  PI.allocate("PI");
  tmp.allocate("tmp");
  tmp1.allocate("tmp1");
  tmp2.allocate("tmp2");
  tmp3.allocate("tmp3");
  tmp_natage.allocate(1, nages, "tmp_natage");
  catage_at_F.allocate(1, nages, "catage_at_F");
  equil_F_at_age.allocate(1, nages, "equil_F_at_age");
  catch_biomass_at_F.allocate("catch_biomass_at_F");
  tmp_F.allocate("tmp_F");
  tmp_Z.allocate("tmp_Z");
  diff.allocate("diff");
  best_diff.allocate("best_diff");
  // offset, age_like and sel_like have ncomp = nsurvey + 1 entries.
  offset.allocate(1, ncomp, "offset");
  rec_like.allocate("rec_like");
  catch_like.allocate("catch_like");
  age_like.allocate(1, ncomp, "age_like");
  sel_like.allocate(1, ncomp, "sel_like");
  F_like.allocate("F_like");
  CPUE_like.allocate("CPUE_like");
  SURVEY_like.allocate(1, nsurvey, "SURVEY_like");
  rmse_p_fish.allocate(1, nobs_FISH, "rmse_p_fish");
  rmse_p_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "rmse_p_SURVEY");
  rmse_catch_biomass.allocate("rmse_catch_biomass");
  rmse_CPUE.allocate("rmse_CPUE");
  rmse_SURVEY.allocate(1, nsurvey, "rmse_SURVEY");
  rmse_REC.allocate("rmse_REC");
  rmse_F.allocate("rmse_F");
  new_effN_FISH.allocate("new_effN_FISH");
  old_effN_FISH.allocate("old_effN_FISH");
  new_effN_SURVEY.allocate(1, nsurvey, "new_effN_SURVEY");
  old_effN_SURVEY.allocate(1, nsurvey, "old_effN_SURVEY");
  equilibrium_F.allocate("equilibrium_F");
  resid_p_fish.allocate(1, nobs_FISH, 1, nages, "resid_p_fish");
  std_resid_p_fish.allocate(1, nobs_FISH, 1, nages, "std_resid_p_fish");
  resid_p_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, 1, nages, "resid_p_SURVEY");
  std_resid_p_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, 1, nages, "std_resid_p_SURVEY");
  std_resid_catch_biomass.allocate(styr, endyr, "std_resid_catch_biomass");
  resid_CPUE.allocate(1, nobs_CPUE, "resid_CPUE");
  log_resid_CPUE.allocate(1, nobs_CPUE, "log_resid_CPUE");
  std_log_resid_CPUE.allocate(1, nobs_CPUE, "std_log_resid_CPUE");
  resid_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "resid_SURVEY");
  log_resid_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "log_resid_SURVEY");
  std_log_resid_SURVEY.allocate(1, nsurvey, 1, nobs_SURVEY, "std_log_resid_SURVEY");
  std_resid_REC.allocate(styr_rec, endyr, "std_resid_REC");
  std_resid_F.allocate(styr, endyr, "std_resid_F");
  f.allocate("f");
  deppopnbiom.allocate("deppopnbiom");
  deppopnbiom_depyr.allocate("deppopnbiom_depyr");
  depspawnbiom.allocate("depspawnbiom");
  depspawnbiom_depyr.allocate("depspawnbiom_depyr");
  depF.allocate("depF");
  depF_depyr.allocate("depF_depyr");
  endpopnbiom.allocate("endpopnbiom");
  endexplbiom.allocate("endexplbiom");
  endspawnbiom.allocate("endspawnbiom");
  endF.allocate("endF");
  endN.allocate(1, nages, "endN");
  projN.allocate(1, nages, "projN");
  projN_stdev.allocate(1, nages, "projN_stdev");
  zscore.allocate(1, nages, "zscore");
  // One row per bootstrap draw; nboot 0 gives no rows.
  bootN.allocate(1, nboot, 1, nages, "bootN");
  // projN_correlation, projN_covariance and projN_choleski are nages by nages, matching projN.
  projN_correlation.allocate(1, nages, 1, nages, "projN_correlation");
  projN_covariance.allocate(1, nages, 1, nages, "projN_covariance");
  projN_choleski.allocate(1, nages, 1, nages, "projN_choleski");
  fullF.allocate(styr, endyr, "fullF");
  target_F_ratio.allocate(styr, endyr, "target_F_ratio");
  limit_F_ratio.allocate(styr, endyr, "limit_F_ratio");
  target_spawnbiom_ratio.allocate(styr, endyr, "target_spawnbiom_ratio");
  limit_spawnbiom_ratio.allocate(styr, endyr, "limit_spawnbiom_ratio");

  // Runs after the last allocation, so every parameter and its start value exists when checked.
  check_start_values();
}

model_parameters::~model_parameters() = default;

void model_parameters::set_runtime() {
  convergence_criteria = dvector("{1.0e-4, 1.0e-4, 1.0e-6;}");
}

// The six steps take no arguments and return nothing, so each hands its results to later ones only
// through members, which keep their values between evaluations; a step moved ahead of one that
// fills a member it reads would see the value from the previous evaluation.
void model_parameters::userfunction() {
  get_fishery_selectivity();
  get_survey_selectivity();
  get_mortality();
  get_population();
  get_catch_at_age();
  evaluate_objective_function();
}

// Each phase leaves no report file of its own yet.
void model_parameters::report(const dvector& /*gradients*/) {}

// Empty body: after estimation this class adds no output of its own.
void model_parameters::final_calcs() {}
