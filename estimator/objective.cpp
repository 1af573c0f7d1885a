// The objective function: the negative log-likelihood of the data and the
// penalties, each term scaled by its emphasis factor. Besides f, an evaluation
// leaves the likelihood components, residuals, root mean square errors and
// effective sample sizes that the report prints; those that only the report
// reads are computed as plain numbers.
#include <iostream>

#include "estimator/model.h"

namespace {

// Report-only standardisation: x / scale, or x left as it was when the scale
// is not above 0.
void standardise(dvariable& out, double x, double scale) {
  // When scale is not above 0, out is not assigned at all, so it keeps whatever it held before; x
  // = 0.3 with scale 0.15 stores 2.
  if (scale > 0) out = x / scale;
}

}  // namespace

// Returns one negative log-likelihood term. Error type 1 is lognormal, with the log(obs) Jacobian.
// Type 2 is normal. Type 3 is a gamma in the ratio obs/pred with shape k = 1/variance, so a
// variance of 0.25 gives shape 4. Any other type adds 0. eps keeps each log finite when a value is
// 0.
dvariable model_parameters::get_index_likelihood(const dvariable& obs, const dvariable& pred,
                                                 const dvariable& variance, int error_type) {
  const dvariable sigma = sqrt(variance);
  const dvariable k = 1.0 / variance;
  const double eps = epsilon;
  switch (error_type) {
    case 1:
      return log(sigma + eps) + log(obs + eps) + 0.5 * log(2.0 * PI) +
             0.5 * pow(log(obs + eps) - log(pred + eps), 2.0) / variance;
    case 2:
      return log(sigma + eps) + 0.5 * log(2.0 * PI) + 0.5 * (obs - pred) * (obs - pred) / variance;
    case 3:
      return k * (obs + eps) / (pred + eps) + gammln(k) - k * log(k + eps) -
             (k - 1.0) * log((obs + eps) / (pred + eps));
    default:
      return dvariable(0.0);
  }
}

void model_parameters::evaluate_objective_function() {
  // f is rebuilt on each evaluation. The term methods below add their weighted parts straight to
  // f, except the compositions, which gather in age_like first.
  f = 0.0;
  const int phase = current_phase();
  const double eps = epsilon;

  // Prior on natural mortality.
  if (estimate_M != 0 && phase >= phase_M) f += get_index_likelihood(mean_M, M, var_M, estimate_M);

  // Recruitment deviations, with the optional shrinkage of the last years.
  if (phase >= phase_rec_dev && estimate_rec_dev != 0) {
    const dvector devs = value(rec_dev);
    // rmse is sqrt(sum of squared deviations / nyears_rec): deviations 0.3 and -0.4 with
    // nyears_rec = 4 give 0.5 / 2 = 0.25.
    const double rmse = norm(devs) * (1.0 / std::sqrt(double(nyears_rec)));
    rmse_REC = rmse;
    for (int y = styr_rec; y <= endyr; ++y) standardise(std_resid_REC(y), devs(y), rmse);
    rec_like = 0.5 * nyears_rec * log(2.0 * PI) + nyears_rec * log(sigma_R + eps) +
               0.5 * norm2(rec_dev) / var_R;
    // The last nshrinkage deviations are penalised a second time, scaled by lambda_shrinkage; with
    // endyr = 30 and nshrinkage = 2 these are years 29 and 30.
    if (nshrinkage >= 1) {
      for (int y = endyr - nshrinkage + 1; y <= endyr; ++y)
        rec_like += (lambda_shrinkage * 0.5) * pow(rec_dev(y), 2.0) / var_R;
    }
    f += lambda_recruitment * rec_like;
  }

  // Reset here because both composition methods accumulate with -=, the fishery into age_like(1)
  // and survey k into age_like(k + 1). They also apply their own emphasis factors, so the sum is
  // added unweighted.
  age_like = 0.0;
  fishery_composition_terms();
  survey_composition_terms();
  f += sum(age_like);

  index_terms();
  catch_term();
  selectivity_terms();
  fishing_mortality_term();
}

void model_parameters::fishery_composition_terms() {
  const int phase = current_phase();
  const bool estimated_N = estimate_effective_sample_size_FISH == 1;

  // Residuals come before the size update, so in the estimation phase they use the sizes left by
  // the previous evaluation; a size still at 0 falls back to nsamples_FISH.
  fishery_composition_residuals(estimated_N);
  // Sizes are re-estimated only in exactly this phase, and later phases keep the stored sizes and
  // offset(1).
  if (estimated_N && phase == phase_effective_sample_size_FISH) fishery_effective_sample_sizes();

  // Multinomial likelihood. A year whose effective size is still 0 keeps the
  // weight of its input sample size.
  const bool use_effective = estimated_N && phase >= phase_effective_sample_size_FISH;
  for (int i = 1; i <= nobs_FISH; ++i) {
    if (fit_agecomp_FISH(i) != 1) continue;
    const int y = year_labels_FISH(i);
    const double ess = value(effective_sample_size_FISH(i));
    const double N = (use_effective && ess > 0) ? ess : nsamples_FISH(i);
    // Rows whose first observed proportion is negative add nothing. pred is taken for the row's
    // year label, not for row i.
    if (obs_p_FISH(i, 1) >= 0) age_like(1) -= N * (obs_p_FISH(i) * log(pred_p_FISH(y) + double(epsilon)));
  }
  // offset(1) is minus the same sum with obs in place of pred. The component therefore becomes N
  // times sum obs * log(obs/pred), which is 0 at a perfect fit and positive otherwise, as long as
  // offset(1) was built with the same sample sizes.
  age_like(1) -= offset(1);
  age_like(1) *= lambda_Fishery_age;
}

// Residuals (report only).
void model_parameters::fishery_composition_residuals(bool estimated_N) {
  for (int i = 1; i <= nobs_FISH; ++i) {
    if (fit_agecomp_FISH(i) != 1) continue;
    const dvar_vector& p = pred_p_FISH(year_labels_FISH(i));
    const dvector& obs = obs_p_FISH(i);
    dvar_vector& resid = resid_p_fish(i);
    dvar_vector& std_resid = std_resid_p_fish(i);
    const double ess = value(effective_sample_size_FISH(i));
    const double N = (estimated_N && ess > 0) ? ess : nsamples_FISH(i);
    double squares = 0.0;
    for (int a = 1; a <= nages; ++a) {
      const double pa = p(a).v;
      const double r = obs(a) - pa;
      resid(a) = r;
      squares += r * r;
      // Standardised as r / sqrt(p(1 - p) N) on plain values. At p = 0 or 1 the scale is 0, so the
      // earlier standardised value stays.
      standardise(std_resid(a), r, std::sqrt(pa * (1.0 - pa) * N));
    }
    // Residuals 0.1, -0.1 and 0 over three ages give sqrt(0.02/3), about 0.082.
    rmse_p_fish(i) = std::sqrt(squares) * (1.0 / std::sqrt(double(nages)));
  }
}

// Effective sample sizes: iterated in their own phase from the predictions
// of its first evaluation, and constants of the fit from then on.
void model_parameters::fishery_effective_sample_sizes() {
  int pass = 0;
  old_effN_FISH = sum(value(effective_sample_size_FISH)) / nobs_FISH;
  // The loop is skipped once effN_done_FISH is 1. Predictions are fixed inside it, so each pass
  // yields the same sizes. Either pass 1 lands within 1 of the old mean, or pass 2 repeats pass 1
  // exactly. Either way, every row, fitted or not, is then set to the mean, unless max_iter_effN
  // stops the loop first.
  while (effN_done_FISH == 0 && pass < max_iter_effN) {
    ++pass;
    for (int i = 1; i <= nobs_FISH; ++i) {
      if (fit_agecomp_FISH(i) != 1) continue;
      const dvector p = value(pred_p_FISH(year_labels_FISH(i)));
      double variance = 0.0, squares = 0.0;
      for (int a = 1; a <= nages; ++a) {
        variance += p(a) * (1.0 - p(a));
        squares += square(obs_p_FISH(i, a) - p(a));
      }
      if (squares > 0) {
        // Summed variance over summed squared residuals: 0.5 and 0.01 give a size of 50.
        effective_sample_size_FISH(i) = variance / squares;
      } else if (pass == 1) {
        std::cerr << "Warning: the fishery age composition of " << year_labels_FISH(i)
                  << " is fitted exactly; its effective sample size is left at "
                  << value(effective_sample_size_FISH(i)) << std::endl;
      }
    }
    new_effN_FISH = sum(value(effective_sample_size_FISH)) / nobs_FISH;
    if (std::fabs(value(new_effN_FISH) - value(old_effN_FISH)) <= 1.0) {
      effective_sample_size_FISH = value(new_effN_FISH);
      effN_done_FISH = 1;
    } else {
      old_effN_FISH = value(new_effN_FISH);
    }
  }
  // Rebuilt from the new sizes on every call, also after convergence, so the fishery component
  // stays 0 at a perfect fit.
  double constant = 0.0;
  for (int i = 1; i <= nobs_FISH; ++i) {
    if (fit_agecomp_FISH(i) != 1) continue;
    for (int a = 1; a <= nages; ++a) {
      if (obs_p_FISH(i, a) > 0)
        constant -= value(effective_sample_size_FISH(i)) * obs_p_FISH(i, a) * std::log(obs_p_FISH(i, a));
    }
  }
  offset(1) = constant;
}

void model_parameters::survey_composition_terms() {
  const int phase = current_phase();
  const double eps = epsilon;
  for (int k = 1; k <= nsurvey; ++k) {
    const bool estimated_N = estimate_effective_sample_size_SURVEY(k) == 1;

    // Must precede the size update, because survey_effective_sample_sizes reads resid_p_SURVEY as
    // filled here instead of recomputing it.
    survey_composition_residuals(k, estimated_N);

    const bool use_effective = estimated_N && phase >= phase_effective_sample_size_SURVEY;
    // Called in every phase from the estimation phase on; after convergence only offset(k + 1) is
    // rebuilt.
    if (use_effective) survey_effective_sample_sizes(k);

    // Only the survey's own ages: the others are predicted as exactly 0.
    const ivector& in_survey = ages_in_SURVEY(k);
    for (int r = 1; r <= nobs_SURVEY(k); ++r) {
      if (fit_agecomp_SURVEY(k, r) != 1) continue;
      const double ess = value(effective_sample_size_SURVEY(k, r));
      const double N = (use_effective && ess > 0) ? ess : nsamples_SURVEY(k, r);
      const dvar_vector& pred = pred_p_SURVEY(k, year_labels_SURVEY(k, r));
      const dvector& obs = obs_p_SURVEY(k, r);
      dvariable& like = age_like(k + 1);
      for (int a = 1; a <= nages; ++a) {
        if (in_survey(a) == 1) like -= N * obs(a) * log(pred(a) + eps);
      }
    }
    age_like(k + 1) -= offset(k + 1);
    // preliminary_calculations sets this factor to 0 for a survey with a single age, whose
    // normalised proportions are all 1.
    age_like(k + 1) *= lambda_SURVEY_age(k);
  }
}

// Residuals at the survey's ages (report only).
void model_parameters::survey_composition_residuals(int k, bool estimated_N) {
  const ivector& in_survey = ages_in_SURVEY(k);
  for (int r = 1; r <= nobs_SURVEY(k); ++r) {
    if (fit_agecomp_SURVEY(k, r) != 1) continue;
    const dvar_vector& p = pred_p_SURVEY(k, year_labels_SURVEY(k, r));
    const dvector& obs = obs_p_SURVEY(k, r);
    dvar_vector& resid = resid_p_SURVEY(k, r);
    dvar_vector& std_resid = std_resid_p_SURVEY(k, r);
    const double ess = value(effective_sample_size_SURVEY(k, r));
    const double N = (estimated_N && ess > 0) ? ess : nsamples_SURVEY(k, r);
    double squares = 0.0;
    for (int a = 1; a <= nages; ++a) {
      if (in_survey(a) != 1) continue;
      const double pa = p(a).v;
      const double residual = obs(a) - pa;
      resid(a) = residual;
      squares += residual * residual;
      standardise(std_resid(a), residual, std::sqrt(pa * (1.0 - pa) * N));
    }
    // Divides by nage_SURVEY(k), the survey's own age count, since only those ages receive
    // residuals.
    rmse_p_SURVEY(k, r) = std::sqrt(squares) * (1.0 / std::sqrt(value(nage_SURVEY(k))));
  }
}

// The effective sample sizes of survey k, iterated in each phase from the
// phase of its estimation on.
void model_parameters::survey_effective_sample_sizes(int k) {
  int pass = 0;
  const int n = nobs_SURVEY(k);
  // The mean runs over all n rows, fitted or not, so the stored sizes of unfitted rows count too.
  old_effN_SURVEY(k) = sum(value(effective_sample_size_SURVEY(k))) / n;
  while (effN_done_SURVEY(k) == 0 && pass < max_iter_effN) {
    ++pass;
    for (int r = 1; r <= n; ++r) {
      if (fit_agecomp_SURVEY(k, r) != 1) continue;
      const dvector p = value(pred_p_SURVEY(k, year_labels_SURVEY(k, r)));
      double variance = 0.0, squares = 0.0;
      for (int a = 1; a <= nages; ++a) {
        if (ages_in_SURVEY(k, a) != 1) continue;
        variance += p(a) * (1.0 - p(a));
        squares += square(value(resid_p_SURVEY(k, r, a)));
      }
      if (squares > 0) {
        effective_sample_size_SURVEY(k, r) = variance / squares;
      } else if (pass == 1) {
        std::cerr << "Warning: the age composition of survey " << k << " in " << year_labels_SURVEY(k, r)
                  << " is fitted exactly; its effective sample size is left at "
                  << value(effective_sample_size_SURVEY(k, r)) << std::endl;
      }
    }
    new_effN_SURVEY(k) = sum(value(effective_sample_size_SURVEY(k))) / n;
    if (std::fabs(value(new_effN_SURVEY(k)) - value(old_effN_SURVEY(k))) <= 1.0) {
      effective_sample_size_SURVEY(k) = value(new_effN_SURVEY(k));
      effN_done_SURVEY(k) = 1;
    } else {
      old_effN_SURVEY(k) = value(new_effN_SURVEY(k));
    }
  }
  double constant = 0.0;
  for (int r = 1; r <= n; ++r) {
    if (fit_agecomp_SURVEY(k, r) != 1) continue;
    for (int a = 1; a <= nages; ++a) {
      const double p = obs_p_SURVEY(k, r, a);
      if (p > 0 && ages_in_SURVEY(k, a) == 1)
        constant -= value(effective_sample_size_SURVEY(k, r)) * p * std::log(p);
    }
  }
  offset(k + 1) = constant;
}

// Lognormal likelihood of the survey indices and the fishery CPUE, with the
// spread concentrated out as the root mean square log residual.
void model_parameters::index_terms() {
  const double eps = epsilon;
  for (int k = 1; k <= nsurvey; ++k) {
    if (fit_survey_index(k) != 1) continue;
    // n counts only the fitted years, and it sizes both the constant terms and the rmse.
    const double n = nobs_SURVEY(k) - value(nobs_missing_index_SURVEY(k));
    tmp3 = n;
    SURVEY_like(k) = 0.0;
    SURVEY_like(k) += (n / 2.0) * log(2.0 * PI);
    SURVEY_like(k) += n / 2.0;
    for (int j = 1; j <= nobs_SURVEY(k); ++j) {
      if (fit_year_SURVEY(k, j) == 1) SURVEY_like(k) += std::log(eps + obs_SURVEY(k, j));
    }
    dvariable squares = 0.0;
    int d = 1;
    // Observation d and model year y advance together, so observation d is compared with year
    // year_labels_SURVEY(k, 1) + d - 1.
    for (int y = year_labels_SURVEY(k, 1); y <= year_labels_SURVEY(k, nobs_SURVEY(k)); ++y, ++d) {
      if (fit_year_SURVEY(k, d) != 1) continue;
      resid_SURVEY(k, d) = obs_SURVEY(k, d) - value(pred_SURVEY(k, y));
      log_resid_SURVEY(k, d) = std::log(eps + obs_SURVEY(k, d)) - log(pred_SURVEY(k, y) + eps);
      squares += square(log_resid_SURVEY(k, d));
    }
    tmp = squares;
    // With n = 4 fitted years and squares of 0.16, rmse is sqrt(0.04) = 0.2.
    rmse_SURVEY(k) = sqrt(squares) * (1.0 / std::sqrt(n));
    const double rmse = value(rmse_SURVEY(k));
    for (int j = 1; j <= nobs_SURVEY(k); ++j)
      standardise(std_log_resid_SURVEY(k, j), value(log_resid_SURVEY(k, j)), rmse);
    SURVEY_like(k) += (n * log(rmse_SURVEY(k) + eps)) / 2.0;
    f += lambda_SURVEY_index(k) * SURVEY_like(k);
  }

  if (fit_fishery_cpue == 1) {
    const double n = nobs_CPUE - value(nobs_missing_index_CPUE);
    tmp3 = n;
    CPUE_like = 0.0;
    CPUE_like += (n / 2.0) * log(2.0 * PI) + n / 2.0;
    for (int i = 1; i <= nobs_CPUE; ++i) {
      if (fit_year_CPUE(i) == 1) CPUE_like += std::log(eps + obs_CPUE(i));
    }
    dvariable squares = 0.0;
    int d = 1;
    for (int y = year_labels_CPUE(1); y <= year_labels_CPUE(nobs_CPUE); ++y, ++d) {
      if (fit_year_CPUE(d) != 1) continue;
      resid_CPUE(d) = obs_CPUE(d) - value(pred_CPUE(y));
      log_resid_CPUE(d) = std::log(eps + obs_CPUE(d)) - log(pred_CPUE(y) + eps);
      squares += square(log_resid_CPUE(d));
    }
    tmp = squares;
    rmse_CPUE = sqrt(squares) * (1.0 / std::sqrt(n));
    const double rmse = value(rmse_CPUE);
    for (int d2 = 1; d2 <= nobs_CPUE; ++d2) standardise(std_log_resid_CPUE(d2), value(log_resid_CPUE(d2)), rmse);
    CPUE_like += (n * log(rmse_CPUE + eps)) / 2.0;
    f += lambda_Fishery_CPUE * CPUE_like;
  }
}

void model_parameters::catch_term() {
  const double eps = epsilon;
  dvariable squares = 0.0;
  double observed = 0.0;
  dvector D(styr, endyr);
  for (int y = styr; y <= endyr; ++y) {
    const double log_obs = std::log(catch_biomass(y) + eps);
    const dvariable d = log_obs - log(pred_catch_biomass(y) + eps);
    D(y) = value(d);
    squares += square(d);
    observed += log_obs;
  }
  // Lognormal with the fixed sigma_C from preliminary_calculations. observed, the sum of log
  // observed catches, is the Jacobian part and does not depend on the parameters.
  catch_like = 0.5 * nyears * log(2.0 * PI) + nyears * log(sigma_C + eps) + observed + 0.5 * squares / var_C;
  // Log residuals 0.1 and -0.1 over nyears = 2 give an rmse of sqrt(0.02/2) = 0.1.
  const double rmse = norm(D) * (1.0 / std::sqrt(double(nyears)));
  rmse_catch_biomass = rmse;
  for (int y = styr; y <= endyr; ++y) standardise(std_resid_catch_biomass(y), D(y), rmse);
  f += lambda_catch_biomass * catch_like;
}

namespace {

// The order-fold first difference over ages.
dvar_vector differences(const dvar_vector& v, int order) {
  // Each level applies first_difference once more, so order 2 differences the first differences; a
  // negative order never reaches the stop.
  if (order == 0) return v;
  return differences(first_difference(v), order - 1);
}

}  // namespace

void model_parameters::selectivity_terms() {
  // Starting at 1 adds lambda_Fishery_sel to f on each evaluation. That constant changes the
  // printed value but not where the minimum lies.
  sel_like(1) = 1.0;
  for (int y = styr; y <= endyr; ++y) f += lambda_Fishery_sel * square(avgsel_FISH(y));
  // Each order switched on by use_sel_smooth_FISH adds the squared differences over ages of log
  // selectivity. For nonparametric selectivity it also adds those of the log parameters, per year
  // or per period.
  for (int d = 1; d <= 3; ++d) {
    if (use_sel_smooth_FISH(d) != 1) continue;
    for (int y = styr; y <= endyr; ++y) sel_like(1) += norm2(differences(log(sel_FISH(y) + double(epsilon)), d));
    if (use_parametric_sel_FISH == 0) {
      if (estimate_sel_annual_FISH == 1) {
        for (int y = styr; y <= endyr; ++y) sel_like(1) += norm2(differences(log_sel_annual_FISH(y), d));
      } else {
        for (int p = 1; p <= nperiod_FISH; ++p) sel_like(1) += norm2(differences(log_sel_period_FISH(p), d));
      }
    }
  }
  f += lambda_Fishery_sel * sel_like(1);
  // Only sel_like(1) carries a penalty; the other components are zeroed on each evaluation.
  for (int c = 2; c <= ncomp; ++c) sel_like(c) = 0.0;
}

void model_parameters::fishing_mortality_term() {
  if (active(fmort_dev) && estimate_fmort_dev != 0) {
    // A normal penalty on the deviations, with sigma_F fixed from cv_F and the start value of
    // log_avg_fmort.
    F_like = 0.5 * nyears * log(2.0 * PI) + nyears * log(sigma_F + double(epsilon)) +
             (1.0 / (2.0 * sigma_F * sigma_F)) * norm2(fmort_dev);
  } else {
    F_like = 0.0;
    // Otherwise each year's F, exp(log_avg_fmort + fmort_dev), is pulled towards M: F = 0.3 with M
    // = 0.2 adds 0.01, which is then multiplied by 100.
    for (int y = styr; y <= endyr; ++y) F_like += square(mfexp(log_avg_fmort + fmort_dev(y)) - M);
    F_like *= 100.0;
  }
  f += lambda_F * F_like;
  const dvector devs = value(fmort_dev);
  const double rmse = norm(devs) * (1.0 / std::sqrt(double(nyears)));
  rmse_F = rmse;
  for (int y = styr; y <= endyr; ++y) standardise(std_resid_F(y), devs(y), rmse);
}
