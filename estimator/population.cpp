// Numbers at age from the first year to the last, the biomass and
// per-recruit series that follow from them, the survey and CPUE predictions,
// and the catch at age.
#include "estimator/model.h"

void model_parameters::get_population() {
  // Lognormal bias correction: with mean_log_rec = log(1000) and var_R = 0.25, meanR is 1000 *
  // exp(-0.125), about 882.
  meanR = mfexp(mean_log_rec - 0.5 * var_R);

  // first_year_biomass must follow first_year_numbers and precede the loop, which reads the
  // unfished_exp_natage_spawn it sets.
  first_year_numbers();
  first_year_biomass();

  for (int y = styr + 1; y <= endyr; ++y) {
    // When recyr differs from styr, the years before recyr get meanR with no deviation.
    if (recyr != styr && y < recyr) {
      natage(y, 1) = meanR;
    } else {
      natage(y, 1) = meanR * mfexp(rec_dev(y));
    }
    const dvar_vector& before = natage(y - 1);
    const dvar_vector& survival_before = S(y - 1);
    dvar_vector& n = natage(y);
    // Each age survives from the age below it, and the plus group also keeps its own survivors, so
    // n(nages) holds both.
    for (int a = 2; a <= nages; ++a) n(a) = before(a - 1) * survival_before(a - 1);
    n(nages) += before(nages) * survival_before(nages);

    const dvector mature_weight = elem_prod(maturity(y), spawn_wt(y));
    // natage_spawn is shared state. It holds the numbers after the zfrac_spawn share of the year's
    // Z, and spawning_biomass_at_age reads it before the next year overwrites it.
    natage_spawn = elem_prod(natage(y), mfexp(-zfrac_spawn * Z(y)));
    spawnbiom(y) = natage_spawn * mature_weight;
    spawning_biomass_at_age(y);
    unfished_spr(y) = unfished_exp_natage_spawn * mature_weight;
    // Unfished biomass scales the per-recruit value, which uses natural mortality only, by meanR.
    unfished_spawnbiom(y) = unfished_spr(y) * meanR;
    fraction_unfished_spawnbiom(y) = spawnbiom(y) / unfished_spawnbiom(y);
  }

  for (int k = 1; k <= nsurvey; ++k) {
    if (fit_survey_index(k) == 1) predict_survey(k);
  }
  if (fit_fishery_cpue == 1) predict_cpue();

  // Must run before the surplus production, which reads explbiom one year ahead.
  biomass_by_year();

  for (int y = styr_rec; y <= endyr; ++y) recruitment(y) = meanR * mfexp(rec_dev(y));
  // Surplus production is the change in exploitable biomass plus the year's observed catch, so the
  // last year gets none.
  for (int y = styr; y <= endyr - 1; ++y) surplus_production(y) = explbiom(y + 1) - explbiom(y) + catch_biomass(y);

  deppopnbiom = popnbiom(endyr) / popnbiom(styr);
  deppopnbiom_depyr = popnbiom(endyr) / popnbiom(depyr);
  depspawnbiom = spawnbiom(endyr) / spawnbiom(styr);
  depspawnbiom_depyr = spawnbiom(endyr) / spawnbiom(depyr);
  depF = mfexp(log_avg_fmort + fmort_dev(endyr)) / mfexp(log_avg_fmort + fmort_dev(styr));
  depF_depyr = mfexp(log_avg_fmort + fmort_dev(endyr)) / mfexp(log_avg_fmort + fmort_dev(depyr));

  endpopnbiom = popnbiom(endyr);
  endexplbiom = explbiom(endyr);
  endspawnbiom = spawnbiom(endyr);
  // endF and endN must be set before projected_numbers, which reads them.
  endF = mfexp(log_avg_fmort + fmort_dev(endyr));
  endN = natage(endyr);

  projected_numbers();

  fullF = mfexp(log_avg_fmort + fmort_dev);

  if (estimate_status_determination_criteria == 1) {
    const dvector full = value(fullF);
    const dvector spawning = value(spawnbiom);
    // Each ratio is written only when its reference point is above 0.
    if (target_F > 0) target_F_ratio = full / double(target_F);
    if (limit_F > 0) limit_F_ratio = full / double(limit_F);
    if (target_spawnbiom > 0) target_spawnbiom_ratio = spawning / double(target_spawnbiom);
    if (limit_spawnbiom > 0) limit_spawnbiom_ratio = spawning / double(limit_spawnbiom);
  }
}

// Numbers at age in the first year.
void model_parameters::first_year_numbers() {
  if (estimate_initial_equilibrium_F == 1) {
    equilibrium_F_search();
    // Cohort a in the first year was born in year styr + 1 - a, so rec_dev must reach back to styr
    // + 1 - nages. Survival uses the F found by the search.
    natage(styr, 1) = meanR * mfexp(rec_dev(styr));
    dvariable survival = 1.0;
    for (int a = 2; a <= nages; ++a) {
      survival *= mfexp(-Mage(a - 1) - equil_F_at_age(a - 1));
      natage(styr, a) = meanR * mfexp(rec_dev(styr + 1 - a)) * survival;
    }
    // The plus group sums a geometric series of survivors by dividing by 1 - exp(-Z); with Z = 0.2
    // that multiplies by about 5.5.
    natage(styr, nages) /= 1.0 - mfexp(-Mage(nages) - equil_F_at_age(nages));
  } else {
    equilibrium_F = 0.0;
    dvariable survival = 1.0;
    for (int a = 1; a <= nages; ++a) {
      if (a > 1) survival *= mfexp(-Mage(a - 1));
      if (recyr == styr) {
        natage(styr, a) = meanR * mfexp(rec_dev(styr + 1 - a)) * survival;
      } else {
        natage(styr, a) = meanR * survival;
      }
    }
    natage(styr, nages) /= 1.0 - mfexp(-Mage(nages));
  }
}

// The first year's spawning biomass, and the unfished numbers and spawning
// biomass per recruit.
void model_parameters::first_year_biomass() {
  const dvector mature_weight_styr = elem_prod(maturity(styr), spawn_wt(styr));
  natage_spawn = elem_prod(natage(styr), mfexp(-zfrac_spawn * Z(styr)));
  spawnbiom(styr) = natage_spawn * mature_weight_styr;
  spawning_biomass_at_age(styr);

  // Unfished numbers per recruit.
  dvariable survival = 1.0;
  unfished_exp_natage(1) = 1.0;
  for (int a = 2; a <= nages; ++a) {
    survival *= mfexp(-Mage(a - 1));
    unfished_exp_natage(a) = survival;
  }
  unfished_exp_natage(nages) /= 1.0 - mfexp(-Mage(nages));
  // Unfished numbers per recruit at spawning time, after the zfrac_spawn share of natural
  // mortality alone.
  unfished_exp_natage_spawn = elem_prod(unfished_exp_natage, mfexp(-zfrac_spawn * Mage));

  unfished_spr(styr) = unfished_exp_natage_spawn * mature_weight_styr;
  unfished_spawnbiom(styr) = unfished_spr(styr) * meanR;
  fraction_unfished_spawnbiom(styr) = spawnbiom(styr) / unfished_spawnbiom(styr);
}

// Biomass by year; the biomass at age is for the report only.
void model_parameters::biomass_by_year() {
  for (int y = styr; y <= endyr; ++y) {
    const dvar_vector& n = natage(y);
    const dvar_vector& sel = sel_FISH(y);
    const dvector& weight = stock_wt(y);
    popnbiom(y) = n * weight;
    explbiom(y) = n * elem_prod(sel, weight);
    dvar_vector& population_at_age = popnbiom_age(y);
    dvar_vector& exploitable_at_age = explbiom_age(y);
    for (int a = 1; a <= nages; ++a) {
      population_at_age(a) = n(a).v * weight(a);
      exploitable_at_age(a) = n(a).v * sel(a).v * weight(a);
    }
  }
}

// Numbers at the start of the year after the last: mean recruitment and the
// survivors of the last year's fishing at its selectivity.
void model_parameters::projected_numbers() {
  projN(1) = meanR;
  for (int a = 2; a <= nages - 1; ++a)
    projN(a) = endN(a - 1) * mfexp(-Mage(a - 1) - sel_FISH(endyr, a - 1) * endF);
  projN(nages) = endN(nages) * mfexp(-Mage(nages) - sel_FISH(endyr, nages) * endF) +
                 endN(nages - 1) * mfexp(-Mage(nages - 1) - sel_FISH(endyr, nages - 1) * endF);
}

// The spawning biomass at age of year y (report only), from the numbers at
// spawning time just computed for that year.
void model_parameters::spawning_biomass_at_age(int y) {
  const dvector& mature = maturity(y);
  const dvector& weight = spawn_wt(y);
  dvar_vector& at_age = spawnbiom_age(y);
  for (int a = 1; a <= nages; ++a) at_age(a) = natage_spawn(a).v * mature(a) * weight(a);
}

// The fishing mortality that, in equilibrium with the first year's
// selectivity and catch weights, comes closest to the equilibrium catch: a
// grid of 301 values from 0 to 3. The chosen value is a constant of the fit.
void model_parameters::equilibrium_F_search() {
  const double R = value(meanR);
  const dvector m = value(Mage);
  const dvector sel = value(sel_FISH(styr));
  dvector n(1, nages), catch_at_F(1, nages);
  double best = 1.0e12;
  double chosen = 0.0;
  double trial = 0.0, trial_catch = 0.0, trial_diff = 0.0;
  // The grid i = 0 to 300 gives F = 0.01 i, so i = 150 is F = 1.5. All values are plain, so the
  // chosen F carries no derivative.
  for (int i = 0; i <= 300; ++i) {
    trial = 0.01 * i;
    n(1) = R;
    for (int a = 2; a <= nages; ++a) n(a) = n(a - 1) * mfexp(-m(a - 1) - trial * sel(a - 1));
    // n + n exp(-Z) / (1 - exp(-Z)) equals n / (1 - exp(-Z)), the same plus group as in
    // first_year_numbers.
    n(nages) = n(nages) + n(nages) * mfexp(-(m(nages) + trial * sel(nages))) /
                              (1.0 - mfexp(-m(nages) - trial * sel(nages)));
    trial_catch = 0.0;
    for (int a = 1; a <= nages; ++a) {
      const double f_at_age = trial * sel(a);
      const double z = m(a) + f_at_age;
      // Baranov catch equation: numbers times F/Z times the share that dies.
      catch_at_F(a) = n(a) * f_at_age * (1.0 - mfexp(-z)) / z;
      trial_catch += catch_at_F(a) * catch_wt(styr, a);
    }
    trial_diff = std::fabs(equil_catch_biomass - trial_catch);
    // The strict < keeps the smaller F on ties.
    if (trial_diff < best) {
      best = trial_diff;
      chosen = trial;
    }
  }
  // tmp_F, tmp_natage, catage_at_F, catch_biomass_at_F, diff and tmp_Z keep the values of the last
  // grid point, F = 3, while best_diff and equilibrium_F keep the closest.
  tmp_F = trial;
  tmp_natage = n;
  catage_at_F = catch_at_F;
  catch_biomass_at_F = trial_catch;
  diff = trial_diff;
  best_diff = best;
  equilibrium_F = chosen;
  for (int a = 1; a <= nages; ++a) equil_F_at_age(a) = chosen * sel_FISH(styr, a);
  tmp_Z = m(nages) + trial * sel(nages);
}

void model_parameters::predict_survey(int k) {
  for (int y = styr; y <= endyr; ++y) {
    // natage_SURVEY(k) is overwritten each year, with ages outside the survey zeroed and numbers
    // taken after the zfrac_SURVEY(k) share of Z.
    natage_SURVEY(k) = elem_prod(elem_prod(natage(y), ages_in_SURVEY(k)), mfexp(-zfrac_SURVEY(k) * Z(y)));
    if (fit_survey_index_numbers(k) == 1) {
      survey_index(k, y) = natage_SURVEY(k) * sel_SURVEY(k);
    } else {
      survey_index(k, y) = natage_SURVEY(k) * elem_prod(sel_SURVEY(k), stock_wt(y));
    }
    totn_SURVEY(k, y) = natage_SURVEY(k) * sel_SURVEY(k);
    // Predicted proportions are the selected numbers over their total, and the survey composition
    // terms read them.
    pred_p_SURVEY(k, y) = elem_prod(sel_SURVEY(k), natage_SURVEY(k)) / totn_SURVEY(k, y);
  }

  // Closed-form catchability: the mean log ratio of the fitted observations
  // to the model's index.
  dvariable log_ratio = 0.0;
  const int first = year_labels_SURVEY(k, 1);
  for (int t = 1; t <= nobs_SURVEY(k); ++t) {
    if (fit_year_SURVEY(k, t) == 1)
      log_ratio += std::log(epsilon + obs_SURVEY(k, t)) - log(survey_index(k, first + t - 1) + double(epsilon));
  }
  // Divides by the number of fitted years only.
  log_ratio /= nobs_SURVEY(k) - nobs_missing_index_SURVEY(k);
  tmp = log_ratio;
  qMLE_SURVEY(k) = mfexp(log_ratio);

  const bool estimated_q = estimate_survey_q == 1 && phase_survey_q <= current_phase();
  const dvariable q = estimated_q ? dvariable(qSURVEY(k)) : dvariable(qMLE_SURVEY(k));
  // q is the estimated qSURVEY once its phase is reached, and the closed form before that. With q
  // = 0.5, exponent 1 and an index of 2000, the prediction is 1000.
  for (int y = styr; y <= endyr; ++y) pred_SURVEY(k, y) = q * pow(survey_index(k, y), exp_SURVEY(k));
}

void model_parameters::predict_cpue() {
  for (int y = styr; y <= endyr; ++y) {
    natage_CPUE = elem_prod(elem_prod(natage(y), ages_in_CPUE), mfexp(-zfrac_CPUE * Z(y)));
    if (fit_cpue_index_numbers == 1) {
      cpue_index(y) = natage_CPUE * sel_FISH(y);
    } else {
      cpue_index(y) = natage_CPUE * elem_prod(sel_FISH(y), catch_wt(y));
    }
  }

  dvariable log_ratio = 0.0;
  const int first = year_labels_CPUE(1);
  for (int t = 1; t <= nobs_CPUE; ++t) {
    if (fit_year_CPUE(t) == 1)
      log_ratio += std::log(epsilon + obs_CPUE(t)) - log(cpue_index(first + t - 1) + double(epsilon));
  }
  log_ratio /= nobs_CPUE - nobs_missing_index_CPUE;
  tmp = log_ratio;
  qMLE_CPUE = mfexp(log_ratio);

  const bool estimated_q = estimate_cpue_q == 1 && phase_cpue_q <= current_phase();
  const dvariable q = estimated_q ? dvariable(qCPUE) : dvariable(qMLE_CPUE);
  for (int y = styr; y <= endyr; ++y) pred_CPUE(y) = q * pow(cpue_index(y), exp_CPUE);
}

void model_parameters::get_catch_at_age() {
  for (int y = styr; y <= endyr; ++y) {
    pred_catch_biomass(y) = 0.0;
    const dvar_vector& n = natage(y);
    const dvar_vector& F_y = F(y);
    const dvar_vector& S_y = S(y);
    const dvar_vector& Z_y = Z(y);
    const dvector& weight = catch_wt(y);
    dvar_vector& c = catage(y);
    // (1 - S) is the share of the year's numbers that die. catage and pred_p_FISH feed catch_term
    // and the fishery composition terms.
    for (int a = 1; a <= nages; ++a) c(a) = n(a) * F_y(a) * (1.0 - S_y(a)) / Z_y(a);
    pred_catch_biomass(y) = c * weight;
    dvar_vector& biomass = catch_biomass_age(y);
    for (int a = 1; a <= nages; ++a) biomass(a) = c(a).v * weight(a);
    pred_p_FISH(y) = c / sum(c);
  }
}
