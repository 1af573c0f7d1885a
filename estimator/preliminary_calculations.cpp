// Constants of the likelihood, taken once from the data and the parameters'
// start values before estimation begins; then the console texts and the wait
// for the user to press Enter.
#include "estimator/model.h"

void model_parameters::preliminary_calculations() {
  if (estimate_M != 0) {
    mean_M = value(M);
    var_M = square(cv_M * value(M));
  }
  sigma_R = double(cv_recruitment);
  var_R = square(value(sigma_R));
  sigma_F = cv_F * std::fabs(value(log_avg_fmort));
  PI = 3.141592625;

  // The catch spread: the standard deviation of the log catch biomass over
  // the years, with the coefficient of variation as its fallback.
  sigma_C = catch_biomass_spread();
  var_C = square(value(sigma_C));

  for (int y = styr; y <= endyr; ++y) years(y) = y;
  for (int y = styr_rec; y <= endyr; ++y) rec_years(y) = y;
  for (int a = 1; a <= nages; ++a) ages(a) = a;

  nobs_missing_index_CPUE = nobs_CPUE - sum(fit_year_CPUE);
  for (int k = 1; k <= nsurvey; ++k) {
    nobs_missing_index_SURVEY(k) = nobs_SURVEY(k) - sum(fit_year_SURVEY(k));
    nage_SURVEY(k) = sum(ages_in_SURVEY(k));
    if (nage_SURVEY(k) == 1) lambda_SURVEY_age(k) = 0;
  }

  cout << "Input data have been successfully read" << endl;
  cout << "Press enter to begin estimation phase" << endl;
  cin.get();
  cout << "TERVANE 1.4 is estimating model parameters" << endl;

  for (int i = 1; i <= nobs_FISH; ++i) {
    if (fit_agecomp_FISH(i) == 1) obs_p_FISH(i) /= sum(obs_p_FISH(i));
    for (int a = 1; a <= nages; ++a) {
      if (obs_p_FISH(i, a) > 0 && fit_agecomp_FISH(i) == 1)
        offset(1) -= nsamples_FISH(i) * obs_p_FISH(i, a) * std::log(obs_p_FISH(i, a));
    }
  }
  for (int k = 1; k <= nsurvey; ++k) {
    for (int t = 1; t <= nobs_SURVEY(k); ++t) {
      if (fit_agecomp_SURVEY(k, t) != 1) continue;
      double included = 0.0;
      for (int a = 1; a <= nages; ++a) included += obs_p_SURVEY(k, t, a) * ages_in_SURVEY(k, a);
      obs_p_SURVEY(k, t) /= included;
      for (int a = 1; a <= nages; ++a) {
        if (obs_p_SURVEY(k, t, a) > 0 && ages_in_SURVEY(k, a) == 1)
          offset(k + 1) -= nsamples_SURVEY(k, t) * obs_p_SURVEY(k, t, a) * std::log(obs_p_SURVEY(k, t, a));
      }
    }
  }
}
