// A case as plain values: the 102 input data items and the 18 parameter start
// values, in the order the estimator reads them. Vectors are 0-based here; the
// writer turns them into the files' index ranges (years styr..endyr, ages
// 1..nages, surveys 1..nsurvey).
#pragma once

#include <string>
#include <vector>

namespace casegen {

struct SurveyData {
  std::string title;
  int nselages = 1;                      // item 24
  std::vector<int> ages_in;              // item 27, one flag per age
  std::vector<int> fit_year;             // item 28
  std::vector<int> fit_agecomp;          // item 29
  std::vector<int> year_labels;          // item 30
  double zfrac = 0.5;                    // item 31
  std::vector<double> obs;               // item 32
  std::vector<int> nsamples;             // item 33
  std::vector<std::vector<double>> obs_p;  // item 34, [observation][age]
  double lambda_age = 1.0;               // item 48
  double lambda_index = 1.0;             // item 49
  int fit_index = 1;                     // item 68
  int fit_index_numbers = 1;             // item 69
  int estimate_effective_sample_size = 0;  // item 75
};

struct CaseData {
  int styr = 0, endyr = 0, recyr = 0, depyr = 0;
  int nages = 0;
  std::vector<int> start_FISH;           // one per fishery selectivity period
  std::vector<int> nselages_FISH;
  int use_parametric_sel_FISH = 1;
  std::vector<int> use_sel_smooth_FISH = {0, 0, 0};
  std::vector<double> catch_biomass;     // one per year

  std::vector<int> ages_in_CPUE;
  std::vector<int> fit_year_CPUE;
  std::vector<int> year_labels_CPUE;
  std::vector<double> obs_CPUE;
  double zfrac_CPUE = 0.5;

  std::vector<int> fit_agecomp_FISH;
  std::vector<int> year_labels_FISH;
  std::vector<double> nsamples_FISH;
  std::vector<std::vector<double>> obs_p_FISH;  // [observation][age]

  int use_parametric_sel_SURVEY = 1;
  std::vector<SurveyData> surveys;

  std::vector<std::vector<double>> catch_wt, stock_wt, spawn_wt;  // [year][age]
  double zfrac_spawn = 0.0;
  std::vector<std::vector<double>> maturity;
  std::vector<double> mult_M;
  double cv_M = 0.0;
  double cv_recruitment = 0.5;
  double cv_catch_biomass = 0.1;
  double cv_F = 0.5;
  double lambda_recruitment = 1.0;
  double lambda_Fishery_CPUE = 1.0;
  double lambda_Fishery_age = 1.0;
  double lambda_catch_biomass = 1.0;
  double lambda_Fishery_sel = 0.0;
  double lambda_F = 1.0;
  int nshrinkage = 0;
  double lambda_shrinkage = 1.0;
  int nboot = 0;
  int seed = 123456;
  double epsilon = 1.0e-6;

  int estimate_M = 0;
  int estimate_mean_log_rec = 1;
  int estimate_rec_dev = 1;
  int estimate_log_avg_fmort = 1;
  int estimate_fmort_dev = 1;
  int estimate_sel_annual_FISH = 0;
  int fit_fishery_cpue = 0;
  int fit_cpue_index_numbers = 1;
  int estimate_cpue_q = 0;
  int estimate_cpue_exp = 0;
  int estimate_survey_q = 0;
  int estimate_survey_exp = 0;
  int use_flattopped_fishery_sel = 1;
  int use_flattopped_survey_sel = 1;
  int estimate_effective_sample_size_FISH = 0;
  int estimate_initial_equilibrium_F = 0;
  double equil_catch_biomass = 0.0;
  int estimate_status_determination_criteria = 0;
  double target_F = 0.0, limit_F = 0.0, target_spawnbiom = 0.0, limit_spawnbiom = 0.0;

  int phase_M = -1;
  int phase_mean_log_rec = 1;
  int phase_rec_dev = 2;
  int phase_avg_fmort = 1;
  int phase_fmort_dev = 2;
  int phase_cpue_q = -1;
  int phase_cpue_exp = -1;
  int phase_gamma_FISH = -1;
  int phase_beta_FISH = 3;
  int phase_a50_FISH = 3;
  int phase_sel_period_FISH = -1;
  int phase_sel_annual_FISH = -1;
  int phase_effective_sample_size_FISH = -1;
  int phase_survey_q = -1;
  int phase_survey_exp = -1;
  int phase_gamma_SURVEY = -1;
  int phase_beta_SURVEY = 3;
  int phase_a50_SURVEY = 3;
  int phase_sel_period_SURVEY = -1;
  int phase_effective_sample_size_SURVEY = -1;

  int nyears() const { return endyr - styr + 1; }
  int nsurvey() const { return static_cast<int>(surveys.size()); }
  int nperiod_FISH() const { return static_cast<int>(start_FISH.size()); }
  // First year of the recruitment deviations, as the estimator derives it.
  int styr_rec() const {
    return (estimate_initial_equilibrium_F == 1 || recyr == styr) ? styr - nages + 1 : recyr;
  }
};

// Start values of the 18 estimated parameters.
struct CaseParams {
  double M = 0.2;
  double mean_log_rec = 10.0;
  std::vector<double> rec_dev;           // styr_rec..endyr
  double log_avg_fmort = -1.0;
  std::vector<double> fmort_dev;         // styr..endyr
  double qCPUE = 1.0;
  double exp_CPUE = 1.0;
  std::vector<double> log_gamma_FISH, log_beta_FISH, log_a50_FISH;  // per period
  std::vector<std::vector<double>> log_sel_period_FISH;             // [period][age]
  std::vector<double> qSURVEY, exp_SURVEY;
  std::vector<double> log_gamma_SURVEY, log_beta_SURVEY, log_a50_SURVEY;
  std::vector<std::vector<double>> log_sel_period_SURVEY;           // [survey][age]
  std::vector<double> log_sel_annual_FISH_vector;                   // year by year
};

// Sizes the start values to the data's dimensions (recruitment years, model
// years, periods, surveys, ages to estimate), keeping the values that fit and
// filling new places with the given value.
void reshape_params(const CaseData& data, CaseParams& params, double fill = 0.0);

}  // namespace casegen
