// Checks of the case before estimation. The model's formulas hold only for
// some values (a year range, a positive catch, a spread above 0, ...); a case
// outside them would end the run in an index check or fit a meaningless,
// NaN-poisoned objective. Each check names the item, and the year, age or
// survey, on one line of standard error and ends the run with status 1
// before anything is written.
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include "estimator/case_rules.h"
#include "estimator/model.h"

namespace {

[[noreturn]] void reject(const std::string& where, const std::string& message) {
  std::cerr << "Error in " << where << ": " << message << std::endl;
  ad_exit(1);
}

[[noreturn]] void reject_data(const std::string& message) { reject("input data", message); }

template <typename... T>
std::string text(const T&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

// Years beyond these are no record of a fishery, and the model's year
// arithmetic (the first recruitment year styr - nages + 1, the year endyr + 1
// after the last) must stay within its integers.
constexpr int kEarliestYear = -1000000;
constexpr int kLatestYear = 1000000;

// The model's index of a year is its numbers at the ages the index includes,
// times their weights for an index in weight: without an included age, or
// without a weight above 0 at one, it is 0.
template <class Ages>
bool index_has_weight(const Ages& ages_in, const dvector* weights) {
  double included = 0.0;
  for (int a = ages_in.indexmin(); a <= ages_in.indexmax(); ++a)
    included += ages_in(a) * (weights ? (*weights)(a) : 1.0);
  return included > 0;
}

// What leaves the index of a fitted year at 0: its log, with an epsilon of
// 0, is not a number.
std::string index_without_weight(bool numbers, const char* ages_in, const char* weights) {
  return text(" is fitted, but the model's index of that year is 0 (",
              numbers ? text(ages_in, " includes no age") : text(weights, " is 0 at every age in ", ages_in),
              ") while epsilon is 0: its log is not a number");
}

}  // namespace

void model_data::check_year_span() const {
  if (endyr < styr) reject_data(text("endyr (", int(endyr), ") comes before styr (", int(styr), ")"));
  for (const int year : {int(styr), int(endyr)}) {
    if (year < kEarliestYear || year > kLatestYear)
      reject_data(text(year == styr ? "styr" : "endyr", " is ", year, "; the model years must lie between ",
                       kEarliestYear, " and ", kLatestYear));
  }
}

void model_data::check_count(const std::string& item, int value, int least) const {
  if (value < least) reject_data(text(item, " is ", value, "; it must be at least ", least));
}

void model_data::check_selectivity_ages(const char* item, const ivector& counts) const {
  for (int i = counts.indexmin(); i <= counts.indexmax(); ++i) {
    if (counts(i) < 1 || counts(i) > nages)
      reject_data(text(item, "(", i, ") is ", counts(i), "; it must be between 1 and nages (", int(nages), ")"));
  }
}

double model_data::catch_biomass_spread() const {
  std::vector<double> catches;
  for (int y = styr; y <= endyr; ++y) catches.push_back(catch_biomass(y));
  return case_rules::catchBiomassSpread(catches, epsilon, cv_catch_biomass);
}

void model_data::check_data_items() const {
  const std::string span = text(" is outside the model years ", int(styr), "-", int(endyr));

  if (nyears < 2) reject_data(text("the model needs at least 2 years; styr and endyr are both ", int(styr)));
  if (!in_years(recyr)) reject_data(text("recyr ", int(recyr), span));
  if (!in_years(depyr)) reject_data(text("depyr ", int(depyr), span));
  for (int p = 1; p <= nperiod_FISH; ++p) {
    if (!in_years(start_FISH(p))) reject_data(text("start_FISH(", p, ") ", start_FISH(p), span));
    if (p > 1 && start_FISH(p) <= start_FISH(p - 1))
      reject_data(text("start_FISH(", p, ") ", start_FISH(p), " does not come after start_FISH(", p - 1,
                       ") ", start_FISH(p - 1)));
  }

  const auto switch_01 = [&](const char* item, int value) {
    if (value != 0 && value != 1) reject_data(text(item, " is ", value, "; it must be 0 or 1"));
  };
  switch_01("use_parametric_sel_FISH", use_parametric_sel_FISH);
  if (use_parametric_sel_FISH == 1) switch_01("use_flattopped_fishery_sel", use_flattopped_fishery_sel);
  if (use_parametric_sel_FISH == 0) switch_01("estimate_sel_annual_FISH", estimate_sel_annual_FISH);
  switch_01("use_parametric_sel_SURVEY", use_parametric_sel_SURVEY);
  if (use_parametric_sel_SURVEY == 1) switch_01("use_flattopped_survey_sel", use_flattopped_survey_sel);

  check_catch();
  check_cpue_years(span);

  // A sample size weights its year's composition term; a negative one would
  // turn that term round (a worse fit lowering the objective).
  const std::string negative_samples = "; a sample size must not be negative";
  check_fishery_compositions(span, negative_samples);
  check_surveys(span, negative_samples);

  if (!(mult_M(nages) > 0))
    reject_data(text("mult_M(", int(nages), ") is ", mult_M(nages),
                     "; the plus group needs a natural mortality multiplier above 0"));
  // The depletion ratios divide by the biomass of styr and depyr, and each
  // year's fraction of unfished spawning biomass by that year's unfished
  // spawning biomass (mature spawning weight per recruit): none may be 0.
  for (int y = styr; y <= endyr; ++y) {
    double mature_weight = 0.0;
    for (int a = 1; a <= nages; ++a) mature_weight += maturity(y, a) * spawn_wt(y, a);
    if (!(mature_weight > 0))
      reject_data(text("maturity times spawn_wt of year ", y, " sums to ", mature_weight,
                       " over the ages; every year needs a spawning biomass above 0"));
  }
  for (const int y : {int(styr), int(depyr)}) {
    if (!(sum(stock_wt(y)) > 0))
      reject_data(text("stock_wt of year ", y, " sums to ", sum(stock_wt(y)), " over the ages; the population ",
                       "biomass of styr and depyr, which the depletion ratios divide by, must be above 0"));
  }
  if (estimate_M != 0 && !(cv_M > 0))
    reject_data(text("cv_M is ", double(cv_M), "; it must be above 0 when M is estimated (estimate_M)"));
  if (estimate_rec_dev != 0 && !(cv_recruitment > 0))
    reject_data(text("cv_recruitment is ", double(cv_recruitment),
                     "; it must be above 0 when recruitment deviations are estimated (estimate_rec_dev)"));
  if (estimate_fmort_dev != 0 && phase_fmort_dev >= 0 && !(cv_F > 0))
    reject_data(text("cv_F is ", double(cv_F),
                     "; it must be above 0 when fishing mortality deviations are estimated (estimate_fmort_dev)"));
  // A negative count would run no draw and still name the empty bootstrap
  // file as holding the results.
  check_count("nboot", nboot, 0);
  if ((long long)nboot * nages > case_rules::kMostBootstrapNumbers)
    reject_data(text("nboot is ", int(nboot), "; ", int(nboot), " bootstrap draws of ", int(nages),
                     " ages would hold more than ", case_rules::kMostBootstrapNumbers, " numbers"));
  if (nshrinkage > nyears_rec)
    reject_data(text("nshrinkage is ", int(nshrinkage), "; it must not exceed the ", nyears_rec,
                     " recruitment years (", styr_rec, "-", int(endyr), ")"));
  check_phases();
}

// The phases in use once the switches have run: a run estimates phase by
// phase up to the highest phase of its parameters and writes a report file
// after each, so a phase beyond the last one a case may have would run
// phases (and leave files) without end in sight. The effective sample
// sizes are iterated in their phase only while asked for.
void model_data::check_phases() const {
  bool survey_sample_sizes = false;
  for (int k = 1; k <= nsurvey; ++k) survey_sample_sizes |= estimate_effective_sample_size_SURVEY(k) == 1;
  const struct {
    const char* item;
    int phase;
    bool used;
  } phases[] = {{"phase_M", phase_M, true},
                {"phase_mean_log_rec", phase_mean_log_rec, true},
                {"phase_rec_dev", phase_rec_dev, true},
                {"phase_avg_fmort", phase_avg_fmort, true},
                {"phase_fmort_dev", phase_fmort_dev, true},
                {"phase_cpue_q", phase_cpue_q, true},
                {"phase_cpue_exp", phase_cpue_exp, true},
                {"phase_gamma_FISH", phase_gamma_FISH, true},
                {"phase_beta_FISH", phase_beta_FISH, true},
                {"phase_a50_FISH", phase_a50_FISH, true},
                {"phase_sel_period_FISH", phase_sel_period_FISH, true},
                {"phase_sel_annual_FISH", phase_sel_annual_FISH, true},
                {"phase_effective_sample_size_FISH", phase_effective_sample_size_FISH,
                 estimate_effective_sample_size_FISH == 1},
                {"phase_survey_q", phase_survey_q, true},
                {"phase_survey_exp", phase_survey_exp, true},
                {"phase_gamma_SURVEY", phase_gamma_SURVEY, true},
                {"phase_beta_SURVEY", phase_beta_SURVEY, true},
                {"phase_a50_SURVEY", phase_a50_SURVEY, true},
                {"phase_sel_period_SURVEY", phase_sel_period_SURVEY, true},
                {"phase_effective_sample_size_SURVEY", phase_effective_sample_size_SURVEY, survey_sample_sizes}};
  for (const auto& p : phases) {
    if (p.used && p.phase > case_rules::kLastPhase)
      reject_data(text(p.item, " is ", p.phase, "; it must be at most ", case_rules::kLastPhase,
                       ", the last phase a run may have"));
  }
}

// The catch biomass, whose log (plus epsilon) the catch likelihood takes of
// the observed and the predicted catch, and its spread.
void model_data::check_catch() const {
  for (int y = styr; y <= endyr; ++y) {
    if (!(catch_biomass(y) + epsilon > 0))
      reject_data(text("catch_biomass(", y, ") + epsilon is ", catch_biomass(y) + epsilon,
                       "; it must be above 0"));
  }
  // The catch likelihood takes the log of each year's predicted catch
  // biomass (the numbers caught times catch_wt) plus epsilon: with epsilon 0
  // a year whose catch weights are all 0 would make it log(0).
  for (int y = styr; y <= endyr; ++y) {
    if (!(sum(catch_wt(y)) > 0) && !(epsilon > 0))
      reject_data(text("catch_wt of year ", y, " sums to ", sum(catch_wt(y)), " over the ages while epsilon is ",
                       double(epsilon), "; the log of the predicted catch biomass needs one of them above 0"));
  }
  if (!(catch_biomass_spread() > 0))
    reject_data("the catch biomass spread is not above 0: with a constant catch biomass, cv_catch_biomass "
                "and the mean log catch biomass must both be above 0");
}

bool model_data::in_years(int y) const { return y >= styr && y <= endyr; }

// Fishery CPUE, when fitted: the year walk pairs observation t with year
// year_labels_CPUE(1) + t - 1.
void model_data::check_cpue_years(const std::string& span) const {
  if (fit_fishery_cpue == 1) {
    int fitted = 0;
    for (int t = 1; t <= nobs_CPUE; ++t) {
      if (!in_years(year_labels_CPUE(t)))
        reject_data(text("year_labels_CPUE(", t, ") ", year_labels_CPUE(t), span));
      if (t > 1 && year_labels_CPUE(t) != year_labels_CPUE(t - 1) + 1)
        reject_data(text("year_labels_CPUE(", t, ") ", year_labels_CPUE(t),
                         " does not follow the year before it: fitted CPUE years must be consecutive"));
      if (fit_year_CPUE(t) == 1) {
        ++fitted;
        if (!(obs_CPUE(t) + epsilon > 0))
          reject_data(text("obs_CPUE(", t, ") for year ", year_labels_CPUE(t),
                           " + epsilon is not above 0 in a fitted year"));
        const bool numbers = fit_cpue_index_numbers == 1;
        if (!(epsilon > 0) && !index_has_weight(ages_in_CPUE, numbers ? nullptr : &catch_wt(year_labels_CPUE(t))))
          reject_data(text("obs_CPUE(", t, ") for year ", year_labels_CPUE(t),
                           index_without_weight(numbers, "ages_in_CPUE", "catch_wt")));
      }
    }
    if (fitted == 0) reject_data("the fishery CPUE is fitted (fit_fishery_cpue) but no year of it is (fit_year_CPUE)");
  }
}

// The fishery's sample sizes, and the years and proportions of its fitted
// compositions.
void model_data::check_fishery_compositions(const std::string& span, const std::string& negative_samples) const {
  for (int i = 1; i <= nobs_FISH; ++i) {
    if (!(nsamples_FISH(i) >= 0))
      reject_data(text("nsamples_FISH(", i, ") for year ", year_labels_FISH(i), " is ", nsamples_FISH(i),
                       negative_samples));
    if (fit_agecomp_FISH(i) != 1) continue;
    const int y = year_labels_FISH(i);
    if (!in_years(y)) reject_data(text("year_labels_FISH(", i, ") ", y, span));
    if (!(sum(obs_p_FISH(i)) > 0))
      reject_data(text("obs_p_FISH for year ", y, ": the proportions at age of a fitted year sum to ",
                       sum(obs_p_FISH(i)), "; they must sum to more than 0"));
  }
}

// Each survey's index years, when fitted, and its compositions.
void model_data::check_surveys(const std::string& span, const std::string& negative_samples) const {
  for (int k = 1; k <= nsurvey; ++k) {
    if (fit_survey_index(k) == 1) {
      int fitted = 0;
      for (int t = 1; t <= nobs_SURVEY(k); ++t) {
        const int y = year_labels_SURVEY(k, t);
        if (!in_years(y)) reject_data(text("year_labels_SURVEY(", k, ",", t, ") ", y, " of survey ", k, span));
        if (t > 1 && y != year_labels_SURVEY(k, t - 1) + 1)
          reject_data(text("year_labels_SURVEY(", k, ",", t, ") ", y, " does not follow the year before it: ",
                           "the years of survey ", k, " must be consecutive"));
        if (fit_year_SURVEY(k, t) == 1) {
          ++fitted;
          if (!(obs_SURVEY(k, t) + epsilon > 0))
            reject_data(text("obs_SURVEY(", k, ",", t, ") of survey ", k, " for year ", y,
                             " + epsilon is not above 0 in a fitted year"));
          const bool numbers = fit_survey_index_numbers(k) == 1;
          if (!(epsilon > 0) && !index_has_weight(ages_in_SURVEY(k), numbers ? nullptr : &stock_wt(y)))
            reject_data(text("obs_SURVEY(", k, ",", t, ") of survey ", k, " for year ", y,
                             index_without_weight(numbers, "ages_in_SURVEY", "stock_wt")));
        }
      }
      if (fitted == 0)
        reject_data(text("survey ", k, " is fitted (fit_survey_index) but none of its years is (fit_year_SURVEY)"));
    }
    for (int t = 1; t <= nobs_SURVEY(k); ++t) {
      if (nsamples_SURVEY(k, t) < 0)
        reject_data(text("nsamples_SURVEY(", k, ",", t, ") of survey ", k, " for year ", year_labels_SURVEY(k, t),
                         " is ", nsamples_SURVEY(k, t), negative_samples));
      if (fit_agecomp_SURVEY(k, t) != 1) continue;
      const int y = year_labels_SURVEY(k, t);
      if (fit_survey_index(k) != 1)
        reject_data(text("fit_agecomp_SURVEY(", k, ",", t, "): survey ", k, " has a fitted age composition in ",
                         y, " but its index is not fitted (fit_survey_index), so the model predicts none"));
      if (!in_years(y)) reject_data(text("year_labels_SURVEY(", k, ",", t, ") ", y, " of survey ", k, span));
      double included = 0.0;
      for (int a = 1; a <= nages; ++a) included += obs_p_SURVEY(k, t, a) * ages_in_SURVEY(k, a);
      if (!(included > 0))
        reject_data(text("obs_p_SURVEY of survey ", k, " for year ", y, ": the proportions at the survey's ages ",
                         "(ages_in_SURVEY) of a fitted year sum to ", included, "; they must sum to more than 0"));
    }
  }
}

void model_parameters::check_start_values() const {
  const auto reject_pin = [](const std::string& message) { reject("parameter input file", message); };
  // Also when M is estimated: the phases before phase_M run at the start
  // value, and the prior's spread is cv_M times it.
  if (!(value(M) > 0))
    reject_pin(text("M starts at ", value(M), "; the plus group needs a natural mortality above 0"));
  if (use_parametric_sel_FISH == 1 && use_flattopped_fishery_sel == 0) {
    for (int p = 1; p <= nperiod_FISH; ++p) {
      if (!(value(log_gamma_FISH(p)) < 0))
        reject_pin(text("log_gamma_FISH(", p, ") starts at ", value(log_gamma_FISH(p)),
                        "; a dome-shaped selectivity needs gamma inside (0, 1), that is log_gamma below 0"));
    }
  }
  if (use_parametric_sel_SURVEY == 1 && use_flattopped_survey_sel == 0) {
    for (int k = 1; k <= nsurvey; ++k) {
      if (!(value(log_gamma_SURVEY(k)) < 0))
        reject_pin(text("log_gamma_SURVEY(", k, ") starts at ", value(log_gamma_SURVEY(k)),
                        "; a dome-shaped selectivity needs gamma inside (0, 1), that is log_gamma below 0"));
    }
  }
  if (estimate_fmort_dev != 0 && phase_fmort_dev >= 0 && !(cv_F * std::fabs(value(log_avg_fmort)) > 0))
    reject_pin("log_avg_fmort starts at 0, which makes the spread of the fishing mortality deviations "
               "(cv_F times |log_avg_fmort|) 0; start it away from 0");
}
