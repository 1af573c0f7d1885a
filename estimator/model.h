// The age-structured assessment model: the data part (what the input data file
// holds) and the parameter part (what is estimated and computed from it).
#pragma once

#include <iosfwd>
#include <string>

#include <admodel.h>

namespace bootstrap {
// Only declared here; the private final_calcs steps take them by reference, so their definitions
// are not needed to compile this header.
struct Draws;
struct ProjNCorrelation;
struct ProjNStdDev;
}  // namespace bootstrap

// The case's input data: 102 items read in file order, the integers derived
// from them and the phase switches that turn the user's estimate flags into
// parameter phases.
class model_data : public ad_comm {
 public:
  // Reads every item in the order of the fields below, checking counts as they arrive, then
  // derives the integers, applies the phase switches and checks the items as a whole.
  model_data(int argc, char* argv[]);

  // styr and endyr bound every yearly array, so check_year_span runs right after endyr is read,
  // before any of them is sized.
  data_int styr;
  data_int endyr;
  data_int recyr;
  data_int depyr;
  data_int nages;
  data_int nsurvey;
  // Number of fishery selectivity periods; sizes start_FISH, nselages_FISH and the per-period
  // fishery parameters.
  data_int nperiod_FISH;
  // First model year of each fishery selectivity period, read by fishery_period.
  data_ivector start_FISH;
  // Selected ages per period; row p of log_sel_period_FISH has nselages_FISH(p) entries, and the
  // first entry alone also sizes the annual selectivities.
  data_ivector nselages_FISH;
  // 1 switches off the period and annual selectivity phases, any other value the gamma, beta and
  // a50 phases.
  data_int use_parametric_sel_FISH;
  data_ivector use_sel_smooth_FISH;
  data_vector catch_biomass;
  data_int nobs_CPUE;
  data_ivector ages_in_CPUE;
  data_ivector fit_year_CPUE;
  data_ivector year_labels_CPUE;
  data_vector obs_CPUE;
  data_number zfrac_CPUE;
  data_int nobs_FISH;
  data_ivector fit_agecomp_FISH;
  data_ivector year_labels_FISH;
  data_vector nsamples_FISH;
  // Rows are indexed by fishery observation, 1 to nobs_FISH, not by year.
  data_matrix obs_p_FISH;
  data_ivector nselages_SURVEY;
  data_int use_parametric_sel_SURVEY;
  // One count per survey; each is checked on its own and gives the row length of the survey
  // matrices below, so row k of those has nobs_SURVEY(k) entries.
  data_ivector nobs_SURVEY;
  data_imatrix ages_in_SURVEY;
  data_imatrix fit_year_SURVEY;
  data_imatrix fit_agecomp_SURVEY;
  data_imatrix year_labels_SURVEY;
  data_vector zfrac_SURVEY;
  data_matrix obs_SURVEY;
  data_imatrix nsamples_SURVEY;
  data_3array obs_p_SURVEY;
  // catch_wt, stock_wt, spawn_wt and maturity are all year by age, styr to endyr by 1 to nages.
  data_matrix catch_wt;
  data_matrix stock_wt;
  data_matrix spawn_wt;
  data_number zfrac_spawn;
  data_matrix maturity;
  data_vector mult_M;
  data_number cv_M;
  data_number cv_recruitment;
  data_number cv_catch_biomass;
  data_number cv_F;
  data_number lambda_recruitment;
  data_number lambda_Fishery_CPUE;
  data_number lambda_Fishery_age;
  data_vector lambda_SURVEY_age;
  data_vector lambda_SURVEY_index;
  data_number lambda_catch_biomass;
  data_number lambda_Fishery_sel;
  data_number lambda_F;
  data_int nshrinkage;
  data_number lambda_shrinkage;
  // Number of rows of bootN; zero leaves it empty.
  data_int nboot;
  data_int seed;
  data_number epsilon;
  // For the M, recruitment, fishing mortality, annual selectivity, CPUE and survey q and exp
  // flags, 0 sets the matching phase to -1 in apply_phase_switches; any other value leaves the
  // phase read from the file.
  data_int estimate_M;
  data_int estimate_mean_log_rec;
  data_int estimate_rec_dev;
  data_int estimate_log_avg_fmort;
  data_int estimate_fmort_dev;
  data_int estimate_sel_annual_FISH;
  data_int fit_fishery_cpue;
  data_int fit_cpue_index_numbers;
  data_int estimate_cpue_q;
  data_int estimate_cpue_exp;
  data_ivector fit_survey_index;
  data_ivector fit_survey_index_numbers;
  data_int estimate_survey_q;
  data_int estimate_survey_exp;
  data_int use_flattopped_fishery_sel;
  data_int use_flattopped_survey_sel;
  data_int estimate_effective_sample_size_FISH;
  data_ivector estimate_effective_sample_size_SURVEY;
  // 1 also moves the start of recruitment to styr - nages + 1, whatever recyr is.
  data_int estimate_initial_equilibrium_F;
  data_number equil_catch_biomass;
  data_int estimate_status_determination_criteria;
  data_number target_F;
  data_number limit_F;
  data_number target_spawnbiom;
  data_number limit_spawnbiom;
  // The phase_ items are read as given and then possibly overwritten with -1 by
  // apply_phase_switches, so after construction they hold the phases the parameters are allocated
  // with.
  data_int phase_M;
  data_int phase_mean_log_rec;
  data_int phase_rec_dev;
  data_int phase_avg_fmort;
  data_int phase_fmort_dev;
  data_int phase_cpue_q;
  data_int phase_cpue_exp;
  data_int phase_gamma_FISH;
  data_int phase_beta_FISH;
  data_int phase_a50_FISH;
  data_int phase_sel_period_FISH;
  data_int phase_sel_annual_FISH;
  data_int phase_effective_sample_size_FISH;
  data_int phase_survey_q;
  data_int phase_survey_exp;
  data_int phase_gamma_SURVEY;
  data_int phase_beta_SURVEY;
  data_int phase_a50_SURVEY;
  data_int phase_sel_period_SURVEY;
  data_int phase_effective_sample_size_SURVEY;

  // Derived integers.
  int styr_rec = 0;
  // Set by derive_integers: nyears counts styr to endyr, nyears_rec counts styr_rec to endyr.
  int nyears = 0;
  int nyears_rec = 0;
  // nsurvey + 1; sizes offset, age_like and sel_like.
  int ncomp = 0;
  int nsel_annual_FISH = 0;
  int nselages_annual_FISH = 0;
  // derive_integers sets this and the done counters again, to 50 and 0.
  int max_iter_effN = 50;
  int effN_done_FISH = 0;
  // One counter per survey, allocated and zeroed in derive_integers; empty when nsurvey is 0.
  ivector effN_done_SURVEY;
  int projN_first_index = 0;

  // Period of the fishery selectivity that year `y` belongs to.
  int fishery_period(int y) const;

 private:
  void derive_integers();
  void apply_phase_switches();
  // Ends the run with one line on standard error at the first value the model
  // cannot work with (checks.cpp).
  void check_year_span() const;
  // Called with least 2 for nages, 1 for nperiod_FISH and 0 for the other counts; item names the
  // value in the message, as in nobs_SURVEY(2).
  void check_count(const std::string& item, int value, int least) const;
  // Checked as soon as they are read: the derived counts multiply them.
  void check_selectivity_ages(const char* item, const ivector& counts) const;
  void check_data_items() const;
  // The steps of check_data_items; span ends the message of a year outside
  // the model years, negative_samples that of a negative sample size.
  bool in_years(int y) const;
  void check_catch() const;
  void check_cpue_years(const std::string& span) const;
  void check_fishery_compositions(const std::string& span, const std::string& negative_samples) const;
  void check_surveys(const std::string& span, const std::string& negative_samples) const;
  void check_phases() const;

 public:
  // The spread of the log catch biomass the catch likelihood uses: its
  // standard deviation over the years, or, when that is below
  // cv_catch_biomass, cv_catch_biomass times the mean log catch biomass.
  double catch_biomass_spread() const;
};

// Bases are built in declaration order, so every data item, derived integer and switched phase
// exists before the constructor body sizes and phases the parameters.
class model_parameters : public model_data, public function_minimizer {
 public:
  model_parameters(long sz, int argc, char* argv[]);
  ~model_parameters() override;

  void set_runtime() override;
  void* mycast() override { return static_cast<void*>(this); }
  // The Hessian's rows are computed on copies of the model in worker threads.
  FW_PARALLEL_HESSIAN(model_parameters)
  void userfunction() override;
  void report(const dvector& gradients) override;
  void final_calcs() override;
  // Empty, so the call at the top of the constructor does nothing here.
  void initializationfunction() override {}

  // main calls it after construction and before computations.
  void preliminary_calculations();

  // The six steps userfunction runs, in this order.
  void get_fishery_selectivity();
  void get_survey_selectivity();
  void get_mortality();
  void get_population();
  void get_catch_at_age();
  void evaluate_objective_function();
  dvariable get_index_likelihood(const dvariable& obs, const dvariable& pred,
                                 const dvariable& variance, int error_type);

  // Estimated parameters, in the order of the parameter input file.
  param_init_bounded_number M;
  param_init_bounded_number mean_log_rec;
  param_init_bounded_dev_vector rec_dev;
  param_init_bounded_number log_avg_fmort;
  param_init_bounded_dev_vector fmort_dev;
  param_init_bounded_number qCPUE;
  param_init_bounded_number exp_CPUE;
  param_init_bounded_vector log_gamma_FISH;
  param_init_bounded_vector log_beta_FISH;
  param_init_bounded_vector log_a50_FISH;
  param_init_matrix log_sel_period_FISH;
  param_init_bounded_vector qSURVEY;
  param_init_bounded_vector exp_SURVEY;
  param_init_bounded_vector log_gamma_SURVEY;
  param_init_bounded_vector log_beta_SURVEY;
  param_init_bounded_vector log_a50_SURVEY;
  param_init_matrix log_sel_period_SURVEY;
  param_init_bounded_vector log_sel_annual_FISH_vector;

  // Working variables and standard-deviation report variables.
  param_matrix log_sel_FISH;
  param_matrix sel_FISH;
  param_vector avgsel_FISH;
  param_matrix log_sel_annual_FISH;
  param_matrix log_sel_SURVEY;
  param_matrix sel_SURVEY;
  param_vector rec_years;
  param_vector years;
  param_vector ages;
  param_number qMLE_CPUE;
  param_vector qMLE_SURVEY;
  param_matrix totn_SURVEY;
  param_stddev_number meanR;
  param_stddev_vector popnbiom;
  param_stddev_vector spawnbiom;
  param_stddev_vector recruitment;
  param_stddev_vector explbiom;
  param_stddev_vector surplus_production;
  param_vector pred_CPUE;
  param_vector cpue_index;
  param_number nobs_missing_index_CPUE;
  param_vector effective_sample_size_FISH;
  param_matrix pred_p_FISH;
  param_vector natage_CPUE;
  param_vector pred_catch_biomass;
  param_vector nobs_missing_index_SURVEY;
  param_vector nage_SURVEY;
  param_matrix pred_SURVEY;
  param_matrix survey_index;
  param_matrix effective_sample_size_SURVEY;
  param_3array pred_p_SURVEY;
  param_matrix natage_SURVEY;
  param_vector natage_spawn;
  param_matrix natage;
  param_matrix catage;
  param_vector unfished_exp_natage;
  param_vector unfished_exp_natage_spawn;
  param_vector unfished_spr;
  param_vector unfished_spawnbiom;
  param_vector fraction_unfished_spawnbiom;
  param_matrix catch_biomass_age;
  param_matrix spawnbiom_age;
  param_matrix popnbiom_age;
  param_matrix explbiom_age;
  param_matrix Z;
  param_matrix F;
  param_matrix S;
  param_vector beta_FISH;
  param_vector gamma_FISH;
  param_vector a50_FISH;
  param_vector beta_SURVEY;
  param_vector gamma_SURVEY;
  param_vector a50_SURVEY;
  param_vector Mage;
  param_number mean_M;
  param_number var_M;
  param_number sigma_R;
  param_number var_R;
  param_number sigma_C;
  param_number var_C;
  param_number sigma_F;
  param_number PI;
  param_number tmp;
  param_number tmp1;
  param_number tmp2;
  param_number tmp3;
  param_vector tmp_natage;
  param_vector catage_at_F;
  param_vector equil_F_at_age;
  param_number catch_biomass_at_F;
  param_number tmp_F;
  param_number tmp_Z;
  param_number diff;
  param_number best_diff;
  param_vector offset;
  param_number rec_like;
  param_number catch_like;
  param_vector age_like;
  param_vector sel_like;
  param_number F_like;
  param_number CPUE_like;
  param_vector SURVEY_like;
  param_vector rmse_p_fish;
  param_matrix rmse_p_SURVEY;
  param_number rmse_catch_biomass;
  param_number rmse_CPUE;
  param_vector rmse_SURVEY;
  param_number rmse_REC;
  param_number rmse_F;
  param_number new_effN_FISH;
  param_number old_effN_FISH;
  param_vector new_effN_SURVEY;
  param_vector old_effN_SURVEY;
  param_number equilibrium_F;
  param_matrix resid_p_fish;
  param_matrix std_resid_p_fish;
  param_3array resid_p_SURVEY;
  param_3array std_resid_p_SURVEY;
  param_vector std_resid_catch_biomass;
  param_vector resid_CPUE;
  param_vector log_resid_CPUE;
  param_vector std_log_resid_CPUE;
  param_matrix resid_SURVEY;
  param_matrix log_resid_SURVEY;
  param_matrix std_log_resid_SURVEY;
  param_vector std_resid_REC;
  param_vector std_resid_F;
  objective_function_value f;
  // Like the other param_stddev_ members, a derived value reported with its standard deviation.
  param_stddev_number deppopnbiom;
  param_stddev_number deppopnbiom_depyr;
  param_stddev_number depspawnbiom;
  param_stddev_number depspawnbiom_depyr;
  param_stddev_number depF;
  param_stddev_number depF_depyr;
  param_stddev_number endpopnbiom;
  param_stddev_number endexplbiom;
  param_stddev_number endspawnbiom;
  param_stddev_number endF;
  param_stddev_vector endN;
  param_stddev_vector projN;
  param_vector projN_stdev;
  param_vector zscore;
  // One row per bootstrap draw, nboot rows by nages.
  param_matrix bootN;
  param_matrix projN_correlation;
  param_matrix projN_covariance;
  param_matrix projN_choleski;
  param_stddev_vector fullF;
  param_vector target_F_ratio;
  param_vector limit_F_ratio;
  param_vector target_spawnbiom_ratio;
  param_vector limit_spawnbiom_ratio;

 private:
  // The steps of get_population (population.cpp).
  void first_year_numbers();
  void first_year_biomass();
  void biomass_by_year();
  void projected_numbers();
  void equilibrium_F_search();
  void spawning_biomass_at_age(int y);
  void predict_survey(int k);
  void predict_cpue();
  void fishery_composition_terms();
  void fishery_composition_residuals(bool estimated_N);
  void fishery_effective_sample_sizes();
  void survey_composition_terms();
  void survey_composition_residuals(int k, bool estimated_N);
  void survey_effective_sample_sizes(int k);
  void index_terms();
  void catch_term();
  void selectivity_terms();
  void fishing_mortality_term();
  void check_start_values() const;
  // The steps of final_calcs (final_calcs.cpp).
  bool draw_bootstrap(bootstrap::Draws& draws, std::ostream& drawn, const std::string& boot_file);
  void end_if_unread(const bootstrap::ProjNStdDev& sd, const bootstrap::ProjNCorrelation& cor,
                     const std::string& std_file, const std::string& cor_file) const;
};
