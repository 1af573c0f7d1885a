// The report file. Every line ends with a line end; a vector line puts one
// blank before each value; numbers keep the stream's default format (six
// significant digits), so that the desktop program takes each value as the
// word it finds at its place.
#include "estimator/report.h"

#include <iostream>
#include <ostream>

#include "estimator/model.h"
#include "output_file.h"

namespace {

using M = model_parameters;

// "Numbers" for an index in numbers, "Biomass" for one in weight.
const char* index_kind(int in_numbers) { return in_numbers == 1 ? "Numbers" : "Biomass"; }

// Blocks 1 to 3: the numbers and fishing mortality at age.
void population_at_age(std::ostream& os, const M& m) {
  // The header line opens the file; every block after it is a label line followed by its data
  // lines.
  os << "TERVANE Model: TERVANE Version 1.4" << '\n';
  // Matrices print one row per year.
  os << "Estimated Numbers (000s) of Fish at Age (year,age)" << '\n' << m.natage << '\n';
  os << "Estimated Fishing Mortality (year,age)" << '\n' << m.F << '\n';
}

// Blocks 4 to 9: the fishery CPUE index, only when it is fitted.
void cpue_index(std::ostream& os, const M& m) {
  // When CPUE is not fitted its six blocks are absent, so every later block moves up six places
  // for the desktop program.
  if (m.fit_fishery_cpue != 1) return;
  // kind is the word that names the index as in numbers or in weight within each label.
  const char* kind = index_kind(m.fit_cpue_index_numbers);
  os << "Age classes in CPUE " << kind << " Index (1,nages)" << '\n' << m.ages_in_CPUE << '\n';
  // Two data lines follow: first the year labels, then the observations.
  os << "Observed CPUE " << kind << " Index (year)" << '\n'
     << m.year_labels_CPUE << '\n'
     << m.obs_CPUE << '\n';
  os << "Predicted CPUE " << kind << " Index (year)" << '\n' << m.pred_CPUE << '\n';
  os << "CPUE " << kind << " Index Residuals (year)" << '\n' << m.resid_CPUE << '\n';
  os << "Log-Scale CPUE " << kind << " Index Residuals (year)" << '\n' << m.log_resid_CPUE << '\n';
  os << "Standardized Log-Scale CPUE " << kind << " Index Residuals (year)" << '\n'
     << m.std_log_resid_CPUE << '\n';
}

// Blocks 10 to 15 of every survey, fitted or not.
void survey_indices(std::ostream& os, const M& m) {
  // Written for every survey, fitted or not; an unfitted survey prints whatever its predicted and
  // residual arrays hold.
  for (int k = 1; k <= m.nsurvey; ++k) {
    const char* kind = index_kind(m.fit_survey_index_numbers(k));
    os << "Age classes in Survey " << kind << " Index (1,nages)" << '\n' << m.ages_in_SURVEY(k) << '\n';
    os << "Observed " << kind << " Index (year) for Survey: " << k << '\n'
       << m.year_labels_SURVEY(k) << '\n'
       << m.obs_SURVEY(k) << '\n';
    os << "Predicted " << kind << " Index (year) for Survey: " << k << '\n' << m.pred_SURVEY(k) << '\n';
    os << kind << " Index Residuals (year) for Survey: " << k << '\n' << m.resid_SURVEY(k) << '\n';
    os << "Log-Scale " << kind << " Index Residuals (year) for Survey: " << k << '\n'
       << m.log_resid_SURVEY(k) << '\n';
    os << "Standardized Log-Scale " << kind << " Index Residuals (year) for Survey: " << k << '\n'
       << m.std_log_resid_SURVEY(k) << '\n';
  }
}

// Blocks 16 to 27: fishery and survey age compositions.
void age_compositions(std::ostream& os, const M& m) {
  os << "Fishery age composition input sample size (year)" << '\n'
     << m.year_labels_FISH << '\n'
     << m.nsamples_FISH << '\n';
  // When sizes are estimated and have converged, every row prints the same mean value.
  os << "Fishery age composition estimated effective sample size (year)" << '\n'
     << m.effective_sample_size_FISH << '\n';
  os << "Observed Fishery Proportion at Age (year,age)" << '\n' << m.obs_p_FISH << '\n';
  os << "Predicted Fishery Proportion at Age (year,age)" << '\n' << m.pred_p_FISH << '\n';
  os << "Fishery Proportion Residuals at Age (year,age)" << '\n' << m.resid_p_fish << '\n';
  os << "Standardized Fishery Proportion Residuals at Age (year,age)" << '\n' << m.std_resid_p_fish << '\n';
  // The six survey composition blocks repeat for each survey in turn.
  for (int k = 1; k <= m.nsurvey; ++k) {
    os << "Age composition input sample size (year) for Survey: " << k << '\n'
       << m.year_labels_SURVEY(k) << '\n'
       << m.nsamples_SURVEY(k) << '\n';
    os << "Age composition estimated effective sample size (year) for Survey: " << k << '\n'
       << m.effective_sample_size_SURVEY(k) << '\n';
    os << "Observed Proportion at Age (year,age) for Survey: " << k << '\n' << m.obs_p_SURVEY(k) << '\n';
    os << "Predicted Proportion at Age (year,age) for Survey: " << k << '\n' << m.pred_p_SURVEY(k) << '\n';
    os << "Proportion Residuals at Age (year,age) for Survey: " << k << '\n' << m.resid_p_SURVEY(k) << '\n';
    os << "Standardized Proportion Residuals at Age (year,age) for Survey: " << k << '\n'
       << m.std_resid_p_SURVEY(k) << '\n';
  }
}

// Blocks 28 to 39: biomass, depletion and the numbers at the start of the
// last year and of the year after it.
void biomass(std::ostream& os, const M& m) {
  const int endyr = m.endyr;
  const int depyr = m.depyr;
  // Each by-year series follows its own line of years.
  os << "Population Biomass (mt) by Year" << '\n' << m.years << '\n' << m.popnbiom << '\n';
  os << "Population Biomass in " << endyr << '\n' << m.endpopnbiom << '\n';
  os << "Depletion ratio in " << endyr << " for population biomass" << '\n' << m.deppopnbiom << '\n';
  os << "Depletion ratio in " << endyr << " relative to " << depyr << " population biomass" << '\n'
     << m.deppopnbiom_depyr << '\n';
  os << "Spawning Biomass (mt) by Year" << '\n' << m.years << '\n' << m.spawnbiom << '\n';
  os << "Spawning Biomass in " << endyr << '\n' << m.endspawnbiom << '\n';
  os << "Depletion ratio in " << endyr << " for spawning biomass" << '\n' << m.depspawnbiom << '\n';
  os << "Depletion ratio in " << endyr << " relative to " << depyr << " spawning biomass" << '\n'
     << m.depspawnbiom_depyr << '\n';
  os << "Exploitable Biomass (mt) by Year" << '\n' << m.years << '\n' << m.explbiom << '\n';
  os << "Exploitable Biomass in " << endyr << '\n' << m.endexplbiom << '\n';
  // The year follows the = with no blank between them.
  os << "Population numbers at age (thousands) at the start of terminal year=" << endyr << '\n'
     << m.ages << '\n'
     << m.endN << '\n';
  os << "Population numbers at age (thousands) at the start of terminal year plus one=" << endyr + 1 << '\n'
     << m.ages << '\n'
     << m.projN << '\n';
}

// Blocks 40 to 57: recruitment, catch biomass, surplus production, average
// fishing mortality, its ratios and the status ratios.
void recruitment_catch_and_f(std::ostream& os, const M& m) {
  const int styr = m.styr;
  const int endyr = m.endyr;
  os << "Mean Recruitment (thousands of age-1 recruits)" << '\n' << m.meanR << '\n';
  os << "Recruitment (thousands of age-1 recruits) by Year" << '\n'
     << m.rec_years << '\n'
     << m.recruitment << '\n';
  os << "Standardized Log-Scale Residuals for Recruitment" << '\n' << m.std_resid_REC << '\n';
  os << "Observed Catch Biomass (mt) by Year" << '\n' << m.years << '\n' << m.catch_biomass << '\n';
  os << "Predicted Catch Biomass (mt) by Year" << '\n' << m.pred_catch_biomass << '\n';
  os << "Residuals for Catch Biomass (year)" << '\n';
  // Written value by value with a leading blank, matching the vector line layout. These residuals
  // are on the natural scale, observed minus predicted.
  for (int y = styr; y <= endyr; ++y) os << ' ' << m.catch_biomass(y) - value(m.pred_catch_biomass(y));
  os << '\n';
  os << "Standardized Log-Scale Residuals for Catch Biomass (year)" << '\n' << m.std_resid_catch_biomass << '\n';
  os << "Annual Surplus Production (mt)" << '\n' << m.years << '\n' << m.surplus_production << '\n';
  os << "Estimated Average Annual Fishing Mortality by Year" << '\n' << m.years << '\n' << m.fullF << '\n';
  os << "Standardized Log-Scale Residuals for Fishing Mortality" << '\n' << m.std_resid_F << '\n';
  os << "Fishing Mortality in " << endyr << '\n' << m.endF << '\n';
  os << "Ratio of F in " << endyr << " to F in " << styr << '\n' << m.depF << '\n';
  // The cast makes depyr print as a whole number.
  os << "Ratio of F in " << endyr << " to F in " << int(m.depyr) << '\n' << m.depF_depyr << '\n';
  // This block and the four status blocks appear only under their flags, which shifts the
  // positions of everything after them.
  if (m.estimate_initial_equilibrium_F == 1)
    os << "Initial Equilibrium Fishing Mortality Prior to " << styr << '\n' << m.equilibrium_F << '\n';
  if (m.estimate_status_determination_criteria == 1) {
    os << "Ratio of Annual Fishing Mortality to Target F=" << double(m.target_F) << " by Year" << '\n'
       << m.target_F_ratio << '\n';
    os << "Ratio of Annual Fishing Mortality to Limit F=" << double(m.limit_F) << " by Year" << '\n'
       << m.limit_F_ratio << '\n';
    os << "Ratio of Annual Spawning Biomass to Target SB=" << double(m.target_spawnbiom) << " by Year" << '\n'
       << m.target_spawnbiom_ratio << '\n';
    os << "Ratio of Annual Spawning Biomass to Limit SB=" << double(m.limit_spawnbiom) << " by Year" << '\n'
       << m.limit_spawnbiom_ratio << '\n';
  }
}

// Blocks 58 to 60: fishery selectivity in each period's first year and the
// selectivity of each survey.
void selectivity(std::ostream& os, const M& m) {
  os << "Fishery Selectivity by Age" << '\n';
  // Each period prints the selectivity of its starting year only.
  for (int p = 1; p <= m.nperiod_FISH; ++p) {
    os << "Period: " << p << " Starting Year: " << m.start_FISH(p) << '\n'
       << m.ages << '\n'
       << m.sel_FISH(m.start_FISH(p)) << '\n';
  }
  for (int k = 1; k <= m.nsurvey; ++k)
    os << "Selectivity by Age for Survey: " << k << '\n' << m.ages << '\n' << m.sel_SURVEY(k) << '\n';
}

// Blocks 61 to 66: objective function, emphasis factors, likelihood
// components and root mean square errors. The misspelt " Age Composistion: "
// and the blank in "Fishing Mortality Deviations : " are part of the labels
// the desktop program counts words in.
void likelihood(std::ostream& os, const M& m) {
  const int nsurvey = m.nsurvey;
  const bool cpue = m.fit_fishery_cpue == 1;
  const char* cpue_kind = index_kind(m.fit_cpue_index_numbers);
  os << "OBJECTIVE FUNCTION VALUE: " << m.f << '\n';

  os << "LIKELIHOOD EMPHASIS FACTORS" << '\n';
  os << "Recruitment Deviations: " << double(m.lambda_recruitment) << '\n';
  os << "Fishery Age Composition: " << double(m.lambda_Fishery_age) << '\n';
  // A survey with a single age prints 0 here, the factor preliminary_calculations set.
  for (int k = 1; k <= nsurvey; ++k) os << "Survey " << k << " Age Composistion: " << m.lambda_SURVEY_age(k) << '\n';
  os << "Fishery Selectivity: " << double(m.lambda_Fishery_sel) << '\n';
  os << "Catch Biomass: " << double(m.lambda_catch_biomass) << '\n';
  // CPUE lines appear only when CPUE is fitted, in each of the three sections.
  if (cpue) os << "CPUE " << cpue_kind << " Index: " << double(m.lambda_Fishery_CPUE) << '\n';
  for (int k = 1; k <= nsurvey; ++k)
    os << "Survey " << k << ' ' << index_kind(m.fit_survey_index_numbers(k)) << " Index: " << m.lambda_SURVEY_index(k)
       << '\n';
  os << "Fishing Mortality Deviations : " << double(m.lambda_F) << '\n';

  os << "LIKELIHOOD COMPONENTS" << '\n';
  os << "Recruitment Deviations: " << m.rec_like << '\n';
  os << "Fishery Age Composition: " << m.age_like(1) << '\n';
  for (int k = 1; k <= nsurvey; ++k) os << "Survey " << k << " Age Composistion: " << m.age_like(k + 1) << '\n';
  // Only sel_like(1) is printed; the other components are zeroed on every evaluation.
  os << "Fishery Selectivity: " << m.sel_like(1) << '\n';
  os << "Catch Biomass: " << m.catch_like << '\n';
  if (cpue) os << "CPUE " << cpue_kind << " Index: " << m.CPUE_like << '\n';
  for (int k = 1; k <= nsurvey; ++k)
    os << "Survey " << k << ' ' << index_kind(m.fit_survey_index_numbers(k)) << " Index: " << m.SURVEY_like(k) << '\n';
  os << "Fishing Mortality Deviations : " << m.F_like << '\n';

  os << "ROOT MEAN SQUARE ERRORS" << '\n';
  os << "Recruitment Deviations: " << m.rmse_REC << '\n';
  os << "Catch Biomass: " << m.rmse_catch_biomass << '\n';
  if (cpue) os << "CPUE " << cpue_kind << " Index: " << m.rmse_CPUE << '\n';
  // Unlike the other survey lines, this label carries no survey number.
  for (int k = 1; k <= nsurvey; ++k)
    os << "Survey " << index_kind(m.fit_survey_index_numbers(k)) << " Index: " << m.rmse_SURVEY(k) << '\n';
  os << "Fishing Mortality Deviations: " << m.rmse_F << '\n';

  // Years and per-row RMSEs pair up by position.
  os << "Fishery Years: " << m.year_labels_FISH << '\n';
  os << "Fishery Age Composition: " << m.rmse_p_fish << '\n';
  for (int k = 1; k <= nsurvey; ++k) {
    os << "Survey " << k << " Years: " << m.year_labels_SURVEY(k) << '\n';
    os << "Survey Age Composition: " << m.rmse_p_SURVEY(k) << '\n';
  }
}

// Blocks 67 to 78: selectivity by year, natural mortality, the unfished
// quantities and the biomass at age of every year.
void by_year(std::ostream& os, const M& m) {
  const int styr = m.styr;
  const int endyr = m.endyr;
  // Label, year and values share one line, and the year follows the = directly.
  for (int y = styr; y <= endyr; ++y) os << "Fishery selectivity for year=" << y << ' ' << m.sel_FISH(y) << '\n';
  if (m.estimate_M != 0) {
    os << "M scalar=" << m.M << '\n';
    os << "M multiplier=" << m.mult_M << '\n';
    os << "M at age=" << m.Mage << '\n';
  }
  os << "Unfished mean recruitment (thousands) = " << m.meanR << '\n';
  os << "Unfished mean spawning weight at age = " << m.spawn_wt(styr) << '\n';
  os << "Unfished expected spawnings at age = " << m.unfished_exp_natage_spawn << '\n';
  os << "Unfished spawning biomass per recruit = " << m.unfished_spr(styr) << '\n';
  os << "Unfished spawning biomass = " << m.unfished_spawnbiom(styr) << '\n';
  for (int y = styr; y <= endyr; ++y)
    os << "Fraction of unfished spawning biomass for year=" << y << ' ' << m.fraction_unfished_spawnbiom(y) << '\n';
  for (int y = styr; y <= endyr; ++y)
    os << "Catch biomass at age (1..nages) for year=" << y << ' ' << m.catch_biomass_age(y) << '\n';
  for (int y = styr; y <= endyr; ++y)
    os << "Population biomass at age (1..nages) for year=" << y << ' ' << m.popnbiom_age(y) << '\n';
  for (int y = styr; y <= endyr; ++y)
    os << "Spawning biomass at age (1..nages) for year=" << y << ' ' << m.spawnbiom_age(y) << '\n';
  for (int y = styr; y <= endyr; ++y)
    os << "Exploitable biomass at age (1..nages) for year=" << y << ' ' << m.explbiom_age(y) << '\n';
}

}  // namespace

// This call order is the block layout the desktop program expects, so adding or moving a block
// shifts every later one.
void write_report(std::ostream& os, const model_parameters& m) {
  population_at_age(os, m);
  cpue_index(os, m);
  survey_indices(os, m);
  age_compositions(os, m);
  biomass(os, m);
  recruitment_catch_and_f(os, m);
  selectivity(os, m);
  likelihood(os, m);
  by_year(os, m);
}

bool write_report_file(const std::string& path, const model_parameters& m) {
  // Each of the three OutputStatus outcomes is handled, and only written returns true.
  switch (write_output_file(path, [&](std::ostream& os) { write_report(os, m); })) {
    case OutputStatus::written:
      return true;
    case OutputStatus::not_opened:
      // The name in this message is always the last phase's, whatever the phase.
      std::cerr << "error trying to open report file" << adprogram_name << ".rep" << std::endl;
      return false;
    case OutputStatus::not_written:
      // Falls through to the general message below, which names path.
      break;
  }
  std::cerr << "Error: could not write the report file " << path << std::endl;
  return false;
}

void model_parameters::report(const dvector& /*gradients*/) {
  // The gradients are not used; the path is the program name joined with the report file name.
  write_report_file((adprogram_name + initial_params::get_reportfile_name()).str(), *this);
}
