// Selectivity at age of the fishery (by year) and of each survey, and the
// natural, fishing and total mortality and survival they give.
#include "estimator/model.h"

namespace {

// Dome-shaped selectivity at age j: rises with slope beta to a peak near a50
// and falls again as gamma grows; defined for 0 < gamma < 1.
dvariable dome(const dvariable& factor, const dvariable& beta, const dvariable& gamma,
               const dvariable& a50, int j) {
  // At age j equal to a50 the inner exponent is 0, so the value is factor * 1 / (1 + 1), half the
  // factor. Ages far below a50 (with beta > 0) approach 0, and ages far above fall back as
  // exp(-beta (1 - gamma) (j - a50)).
  return factor * exp(beta * gamma * (a50 - j)) / (1.0 + exp(beta * (a50 - j)));
}

// (1 / (1 - gamma)) ((1 - gamma) / gamma)^gamma: scales the dome's peak.
dvariable dome_factor(const dvariable& gamma) {
  // Worked example: gamma = 0.5 gives (1 / 0.5) * 1^0.5 = 2. As gamma approaches 1 the first
  // term's divisor approaches 0.
  return (1.0 / (1.0 - gamma)) * pow((1.0 - gamma) / gamma, gamma);
}

// Flat-topped curve: 0.5 at age a50, rising toward 1 at older ages when beta > 0, and never
// falling again.
dvariable logistic(const dvariable& beta, const dvariable& a50, int j) {
  return 1.0 / (1.0 + exp(beta * (a50 - j)));
}

// Ages past the last one with its own selectivity take the value of the age before.
void copy_older_ages(dvar_vector& sel, int nselages) {
  // Each copied age reads the one just written, so every age after nselages ends up equal to
  // sel(nselages). When nselages is already the last index, the loop does nothing.
  for (int j = nselages + 1; j <= sel.indexmax(); ++j) sel(j) = sel(j - 1);
}

}  // namespace

// The two switches pick one of three ways to fill sel_FISH. A switch combination matching none of
// the branches leaves sel_FISH as it was, though the averaging and scaling below still run.
void model_parameters::get_fishery_selectivity() {
  if (use_parametric_sel_FISH == 1) {
    for (int p = 1; p <= nperiod_FISH; ++p) {
      // The parameters are estimated as logs, so the exponentials keep beta, a50 and gamma above
      // 0.
      beta_FISH(p) = mfexp(log_beta_FISH(p));
      a50_FISH(p) = mfexp(log_a50_FISH(p));
      // gamma is only read by the dome curve, so the flat-topped case leaves gamma_FISH unset.
      if (use_flattopped_fishery_sel == 0) gamma_FISH(p) = mfexp(log_gamma_FISH(p));
    }
    for (int y = styr; y <= endyr; ++y) {
      // Every year takes the parameters and selected-age count of the period it falls in.
      const int p = fishery_period(y);
      if (use_flattopped_fishery_sel == 0) {
        // The factor depends only on the period's gamma, so it is computed once per year and
        // shared by all ages.
        const dvariable factor = dome_factor(gamma_FISH(p));
        for (int j = 1; j <= nselages_FISH(p); ++j)
          sel_FISH(y, j) = dome(factor, beta_FISH(p), gamma_FISH(p), a50_FISH(p), j);
      } else if (use_flattopped_fishery_sel == 1) {
        for (int j = 1; j <= nselages_FISH(p); ++j) sel_FISH(y, j) = logistic(beta_FISH(p), a50_FISH(p), j);
      }
      copy_older_ages(sel_FISH(y), nselages_FISH(p));
    }
  } else if (use_parametric_sel_FISH == 0 && estimate_sel_annual_FISH == 1) {
    // k walks the flat parameter vector year by year, then age by age within a year. So for year y
    // and age j it reads element (y - styr) * nselages_annual_FISH + j.
    int k = 1;
    for (int y = styr; y <= endyr; ++y) {
      for (int j = 1; j <= nselages_annual_FISH; ++j) log_sel_annual_FISH(y, j) = log_sel_annual_FISH_vector(k++);
    }
    for (int y = styr; y <= endyr; ++y) {
      for (int j = 1; j <= nselages_annual_FISH; ++j) sel_FISH(y, j) = mfexp(log_sel_annual_FISH(y, j));
      copy_older_ages(sel_FISH(y), nselages_annual_FISH);
    }
  } else if (use_parametric_sel_FISH == 0 && estimate_sel_annual_FISH == 0) {
    for (int y = styr; y <= endyr; ++y) {
      const int p = fishery_period(y);
      for (int j = 1; j <= nselages_FISH(p); ++j) log_sel_FISH(y, j) = log_sel_period_FISH(p, j);
      // The older ages are copied in log space before the exponential, which gives the same values
      // as copying afterwards.
      copy_older_ages(log_sel_FISH(y), nselages_FISH(p));
      for (int j = 1; j <= nages; ++j) sel_FISH(y, j) = mfexp(log_sel_FISH(y, j));
    }
  }

  // avgsel_FISH is taken before the rescaling below, on the raw curve. epsilon keeps the log
  // finite when every age is 0.
  for (int y = styr; y <= endyr; ++y) {
    avgsel_FISH(y) = log(mean(sel_FISH(y) + double(epsilon)));
    // After this division the most selected age has selectivity 1.
    sel_FISH(y) /= max(sel_FISH(y));
  }
}

void model_parameters::get_survey_selectivity() {
  for (int k = 1; k <= nsurvey; ++k) {
    if (use_parametric_sel_SURVEY == 1) {
      beta_SURVEY(k) = mfexp(log_beta_SURVEY(k));
      a50_SURVEY(k) = mfexp(log_a50_SURVEY(k));
      if (use_flattopped_survey_sel == 0) {
        gamma_SURVEY(k) = mfexp(log_gamma_SURVEY(k));
        const dvariable factor = dome_factor(gamma_SURVEY(k));
        for (int j = 1; j <= nselages_SURVEY(k); ++j)
          sel_SURVEY(k, j) = dome(factor, beta_SURVEY(k), gamma_SURVEY(k), a50_SURVEY(k), j);
      } else if (use_flattopped_survey_sel == 1) {
        for (int j = 1; j <= nselages_SURVEY(k); ++j)
          sel_SURVEY(k, j) = logistic(beta_SURVEY(k), a50_SURVEY(k), j);
      }
      copy_older_ages(sel_SURVEY(k), nselages_SURVEY(k));
    } else if (use_parametric_sel_SURVEY == 0) {
      for (int j = 1; j <= nselages_SURVEY(k); ++j) log_sel_SURVEY(k, j) = log_sel_period_SURVEY(k, j);
      copy_older_ages(log_sel_SURVEY(k), nselages_SURVEY(k));
      for (int j = 1; j <= nages; ++j) sel_SURVEY(k, j) = mfexp(log_sel_SURVEY(k, j));
    }
    // Survey curves are scaled to a peak of 1 like the fishery's, but they have no year index and
    // no log-mean average.
    sel_SURVEY(k) /= max(sel_SURVEY(k));
  }
}

void model_parameters::get_mortality() {
  // mult_M scales the one M at each age, so an age with multiplier 1 has exactly M.
  for (int a = 1; a <= nages; ++a) Mage(a) = M * mult_M(a);
  for (int y = styr; y <= endyr; ++y) {
    // Because the fishery selectivity peaks at 1, full_F is the fishing mortality at the most
    // selected age. fmort_dev(y) moves each year's value around exp(log_avg_fmort).
    const dvariable full_F = mfexp(log_avg_fmort + fmort_dev(y));
    const dvar_vector& sel = sel_FISH(y);
    dvar_vector& F_y = F(y);
    dvar_vector& Z_y = Z(y);
    dvar_vector& S_y = S(y);
    for (int a = 1; a <= nages; ++a) {
      F_y(a) = sel(a) * full_F;
      Z_y(a) = F_y(a) + Mage(a);
      // S is the fraction surviving the year at that age under the total mortality Z.
      S_y(a) = exp(-Z_y(a));
    }
  }
}
