/*
 * Turns a CaseData and its CaseParams into the text of the three case files and writes them to
 * disk. Each file is built as one string in a Lines buffer: every chained call appends one line
 * ending in CR LF, so the order of the calls is the order of the lines, and the order in which a
 * reader takes the values. Values pass through token, which prints integers with std::to_string
 * and doubles in shortest round-trip form. per_survey and per_survey_flag gather one field across
 * all surveys into a single line. write_case builds the data, parameter and control texts and
 * passes each to write_text_file, and reshape_params sizes the start values to the data's
 * dimensions.
 */
#include "estimator/tests/casegen/case_writer.h"

#include "textio/text_file.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace casegen {

namespace {

// Every line, comments included, ends with CR LF, because Lines::line appends this after each
// text.
const char* const kEol = "\r\n";

std::string token(int value) { return std::to_string(value); }
std::string token(double value) { return number_text(value); }

// The file's separators: "single" puts one blank after every value, "double"
// two; a scalar stands alone on its line.
template <typename T>
std::string spaced(const std::vector<T>& values, const char* separator) {
  // Every value is followed by the separator, including the last, so {1, 0, 0} with " " gives "1 0
  // 0 " with a trailing blank. An empty vector gives an empty string, which is written as a blank
  // line.
  std::string line;
  for (const T& v : values) {
    line += token(v);
    line += separator;
  }
  return line;
}

// Accumulates a whole file in memory. Each method returns *this so that comment and value lines
// can be chained in file order, and nothing reaches disk until text() is taken.
class Lines {
 public:
  Lines& comment(const std::string& text) { return line("# " + text); }
  // This is the only place text is appended, so every other method ends up here and each call
  // yields exactly one CR LF–terminated line.
  Lines& line(const std::string& text) {
    text_ += text;
    text_ += kEol;
    return *this;
  }
  template <typename T>
  Lines& scalar(T value) { return line(token(value)); }
  template <typename T>
  Lines& single(const std::vector<T>& values) { return line(spaced(values, " ")); }
  template <typename T>
  Lines& twice(const std::vector<T>& values) { return line(spaced(values, "  ")); }
  // Writes one line per inner vector, each with two-blank separators; an outer vector with no rows
  // writes nothing at all, not even a blank line.
  template <typename T>
  Lines& rows(const std::vector<std::vector<T>>& rows) {
    for (const auto& r : rows) twice(r);
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// `text` written n times over.
std::string repeated(const char* text, int n) {
  std::string line;
  for (int i = 0; i < n; ++i) line += text;
  return line;
}

// Joins the survey titles with commas and no blanks, e.g. "A,B". It returns an empty string when
// there are no surveys.
std::string joined_titles(const CaseData& d) {
  std::string titles;
  for (int k = 0; k < d.nsurvey(); ++k) {
    if (k > 0) titles += ",";
    titles += d.surveys[k].title;
  }
  return titles;
}

// Each age is preceded by a blank, so nages 3 gives " 1 2 3". The headers then append "+" to mark
// the plus group, giving "... 1 2 3+".
std::string age_list(int nages) {
  std::string ages;
  for (int a = 1; a <= nages; ++a) ages += " " + std::to_string(a);
  return ages;
}

std::string first_year(const std::vector<int>& years) {
  return years.empty() ? std::string() : std::to_string(years.front());
}
std::string last_year(const std::vector<int>& years) {
  return years.empty() ? std::string() : std::to_string(years.back());
}
// Uses only the first and last labels, e.g. {1990, 1992, 1995} gives "1990-1995". An empty vector
// gives "-", and gaps between years are not shown.
std::string year_range(const std::vector<int>& years) {
  return first_year(years) + "-" + last_year(years);
}

// Collects a double-valued survey field, so the values print in double form, e.g. zfrac 0.5 prints
// as "0.5".
template <typename F>
std::vector<double> per_survey(const CaseData& d, F field) {
  std::vector<double> values;
  for (const SurveyData& s : d.surveys) values.push_back(field(s));
  return values;
}

// Same as per_survey but for int-valued fields, so flags and counts print as integers through
// token(int).
template <typename F>
std::vector<int> per_survey_flag(const CaseData& d, F field) {
  std::vector<int> values;
  for (const SurveyData& s : d.surveys) values.push_back(field(s));
  return values;
}

}  // namespace

// With no format argument, std::to_chars writes the shortest text that parses back to the same
// double. 64 bytes is enough for any double, and result.ptr marks the end of the written
// characters.
std::string number_text(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The section order below follows the order in which the fields are read; moving or dropping one
// line would shift every later value by one.
std::string data_file_text(const CaseData& d, const std::string& description,
                           const std::string& path_in_header) {
  // The description goes into the data headers as "(text) " unless it is empty or "None Selected",
  // which control_file_text writes for an empty description. In those two cases the headers read
  // e.g. "Catch Weight at age  1 2 3+".
  const std::string D = (description.empty() || description == "None Selected")
                            ? std::string()
                            : "(" + description + ") ";
  const std::string ages = age_list(d.nages);
  const std::string titles = joined_titles(d);
  Lines out;
  out.line("# Tervane Model: Tervane Version 1.4")
      .line("# Model Description:  " + description)
      .line("# file = " + path_in_header)
      .line("# styr endyr recyr depyr")
      .line(token(d.styr) + " " + token(d.endyr) + " " + token(d.recyr) + " " + token(d.depyr))
      .comment("Number of age classes").scalar(d.nages)
      .comment("Number of surveys").scalar(d.nsurvey())
      .comment("Number of fishery selectivity periods").scalar(d.nperiod_FISH())
      .comment("Starting years of fishery selectivity periods").single(d.start_FISH)
      .comment("Number of ages (1..nselage_FISH) to estimate fishery selectivity by period")
      .single(d.nselages_FISH)
      .comment("Choose fishery selectivity model (set use_parametric_sel_FISH)")
      .comment("use_parametric_sel_FISH=1 implies parametric fishery selectivity")
      .comment("use_parametric_sel_FISH=0 implies nonparametric fishery selectivity")
      .scalar(d.use_parametric_sel_FISH)
      .comment("Apply 1st, 2nd, or 3rd difference smoothers to fishery selectivity")
      .comment("Set use_sel_smooth_FISH(1) = 1 to apply 1st difference")
      .comment("Set use_sel_smooth_FISH(2) = 1 to apply 2nd difference")
      .comment("Set use_sel_smooth_FISH(3) = 1 to apply 3rd difference")
      .single(d.use_sel_smooth_FISH)
      .comment("Catch biomass:" + token(d.styr) + " to " + token(d.endyr) + ", n=" +
               token(d.nyears()))
      .twice(d.catch_biomass);

  // The count written is the number of CPUE year labels, not the size of obs_CPUE or
  // fit_year_CPUE, so those vectors are expected to have the same length.
  const std::string cpue_range = year_range(d.year_labels_CPUE);
  out.comment("Number years of fishery CPUE data " + cpue_range + " (default=nobs_FISH)")
      .scalar(static_cast<int>(d.year_labels_CPUE.size()))
      .comment("Ages in CPUE (1=include age group, 0=exclude age group)")
      .single(d.ages_in_CPUE)
      .comment("Years to fit fishery CPUE data (1=fit CPUE, 0=do not fit CPUE)")
      .comment("Fit FISHERY CPUE data (" + cpue_range + ")")
      .single(d.fit_year_CPUE)
      .comment("Years of fishery CPUE data").twice(d.year_labels_CPUE)
      .comment("Observed fishery CPUE data (nobs_CPUE data points)").twice(d.obs_CPUE)
      .comment("Fraction of Z Prior to CPUE index (default=0.5)").scalar(d.zfrac_CPUE);

  // As with CPUE, the number of fishery age observations is taken from year_labels_FISH, and
  // obs_p_FISH gets one row per label.
  const std::string fish_range = year_range(d.year_labels_FISH);
  out.comment("Number years of fishery age data " + fish_range + " (nobs_FISH)")
      .scalar(static_cast<int>(d.year_labels_FISH.size()))
      .comment("Years to fit fishery age compositions (1=fit agecomp, 0=do not fit agecomp)")
      .comment("Fit FISHERY age composition data (" + fish_range + ")")
      .single(d.fit_agecomp_FISH)
      .comment("Years of fishery age composition data").twice(d.year_labels_FISH)
      .comment("Number of age samples in fishery (nsamples_fish)").twice(d.nsamples_FISH)
      .comment("Fishery age composition data " + D + ages + "+").rows(d.obs_p_FISH);

  // The survey section is laid out item by item: one per-survey line for scalar settings, then for
  // each item a block with one line per survey, in survey order.
  out.comment("Number of ages (1..nselages_SURVEY) to estimate survey selectivity")
      .single(per_survey_flag(d, [](const SurveyData& s) { return s.nselages; }))
      .comment("Choose survey selectivity model (set use_parametric_sel_SURVEY)")
      .comment("use_parametric_sel_SURVEY=1 implies parametric survey selectivity")
      .comment("use_parametric_sel_SURVEY=0 implies nonparametric survey selectivity")
      .scalar(d.use_parametric_sel_SURVEY)
      .comment("Number of years of SURVEY data (" + titles + ")")
      .single(per_survey_flag(d, [](const SurveyData& s) {
        return static_cast<int>(s.year_labels.size());
      }));
  // The header line is written once, followed by each survey's age flags under its own comment.
  out.comment("Ages in SURVEY (1=include age group, 0=exclude age group)");
  for (const SurveyData& s : d.surveys)
    out.comment("Ages in " + s.title + " SURVEY index (1..nages)").single(s.ages_in);
  out.comment("Years to fit SURVEY index values (1=fit annual index, 0=do not fit index)");
  for (const SurveyData& s : d.surveys)
    out.comment("Fit " + s.title + " SURVEY index values (" + year_range(s.year_labels) + ")")
        .single(s.fit_year);
  out.comment("Years to fit SURVEY age compositions (1=fit agecomp, 0=do not fit agecomp)");
  for (const SurveyData& s : d.surveys)
    out.comment("Fit " + s.title + " SURVEY age composition data (" +
                year_range(s.year_labels) + ")")
        .single(s.fit_agecomp);
  // The year labels of each survey are written here, after the fit flags, even though the fit-flag
  // comments above already quote their range.
  for (const SurveyData& s : d.surveys)
    out.comment("Years of " + s.title + " SURVEY index data").twice(s.year_labels);
  out.comment("Fraction of Z Prior to SURVEY (" + titles + ")")
      .twice(per_survey(d, [](const SurveyData& s) { return s.zfrac; }));
  for (const SurveyData& s : d.surveys)
    out.comment("Untransformed " + s.title + " SURVEY biomass index (kg/tow*1000), " +
                year_range(s.year_labels))
        .twice(s.obs);
  for (const SurveyData& s : d.surveys)
    out.comment("Number of age samples in " + s.title + " SURVEY (nsamples_" + s.title + ")")
        .twice(s.nsamples);
  for (const SurveyData& s : d.surveys)
    out.comment(s.title + " SURVEY age composition data, " + year_range(s.year_labels))
        .rows(s.obs_p);

  // The weight and maturity matrices are written one row per year, from the [year][age] layout.
  // Maturity's header never includes the description text.
  out.comment("Catch Weight at age " + D + ages + "+").rows(d.catch_wt)
      .comment("Stock Weight at age " + D + ages + "+").rows(d.stock_wt)
      .comment("Spawning Weight at age " + D + ages + "+").rows(d.spawn_wt)
      .comment("Fraction of Z Prior to Spawning Season (fraction of year)").scalar(d.zfrac_spawn)
      .comment("Maturity at age " + ages + "+").rows(d.maturity)
      .comment("Age-specific multiplier for natural mortality (mult_M)")
      .comment("with convention that mult_M(nages) = 1 for the plus group")
      .single(d.mult_M)
      .comment("Coefficient of variation for natural mortality used only if M is estimated")
      .scalar(d.cv_M)
      .comment("Coefficient of variation for recruitment deviations").scalar(d.cv_recruitment)
      .comment("Coefficient of variation for catch biomass deviations")
      .scalar(d.cv_catch_biomass)
      .comment("Coefficient of variation for fishing mortality deviations").scalar(d.cv_F)
      .comment("Likelihood emphasis: recruitment").scalar(d.lambda_recruitment)
      .comment("Likelihood emphasis: fishery CPUE").scalar(d.lambda_Fishery_CPUE)
      .comment("Likelihood emphasis: fishery age composition").scalar(d.lambda_Fishery_age)
      .comment("Likelihood emphasis: SURVEY age composition (" + titles + ")")
      .single(per_survey(d, [](const SurveyData& s) { return s.lambda_age; }))
      .comment("Likelihood emphasis: SURVEY biomass index (" + titles + ")")
      .single(per_survey(d, [](const SurveyData& s) { return s.lambda_index; }))
      .comment("Likelihood emphasis: catch biomass").scalar(d.lambda_catch_biomass)
      .comment("Likelihood emphasis: fishery selectivity").scalar(d.lambda_Fishery_sel)
      .comment("Likelihood emphasis: F penalty").scalar(d.lambda_F)
      .comment("Number of years for shrinking recruitment to its mean").scalar(d.nshrinkage)
      .comment("Shrinkage coefficient").scalar(d.lambda_shrinkage)
      .comment("Number of bootstrap replicates (nboot)").scalar(d.nboot)
      .comment("Random seed to initialize random number generator (seed)").scalar(d.seed)
      .comment("Small positive constant epsilon to make log(x+epsilon) computations robust")
      .scalar(d.epsilon);

  // The per-survey flags in this block (fit_index, fit_index_numbers,
  // estimate_effective_sample_size) each take one line across all surveys. The fishery flags are
  // single scalars.
  out.comment("Logical flags set by USER (1=true, 0=false)")
      .comment("Logical flag: estimate_M (flag=0 sets M to be constant)").scalar(d.estimate_M)
      .comment("Logical flag: estimate_mean_log_rec (flag=0 sets mean_log_rec to be constant)")
      .scalar(d.estimate_mean_log_rec)
      .comment("Logical flag: estimate_rec_dev (flag=0 sets rec_dev to be constant)")
      .scalar(d.estimate_rec_dev)
      .comment("Logical flag: estimate_log_avg_fmort (flag=0 sets log_avg_fmort to be constant)")
      .scalar(d.estimate_log_avg_fmort)
      .comment("Logical flag: estimate_fmort_dev (flag=0 sets fmort_dev to be constant)")
      .scalar(d.estimate_fmort_dev)
      .comment("Logical flag: estimate_annual_sel_FISH (flag=0 sets fishery selectivity to be "
               "constant by period)")
      .scalar(d.estimate_sel_annual_FISH)
      .comment("Logical flag: fit_fishery_cpue (flag=0 implies no fit to fishery cpue)")
      .scalar(d.fit_fishery_cpue)
      .comment("Logical flag: fit_cpue_index_number_per_tow (flag=1 implies fit to number/tow)")
      .scalar(d.fit_cpue_index_numbers)
      .comment("Logical flag: estimate_cpue_q (flag=0 implies use MLE for cpue q)")
      .scalar(d.estimate_cpue_q)
      .comment("Logical flag: estimate_cpue_exp (flag=0 implies constant cpue exponent)")
      .scalar(d.estimate_cpue_exp)
      .comment("Logical flag: fit_survey_index (flag=0 implies no fit to survey index)")
      .single(per_survey_flag(d, [](const SurveyData& s) { return s.fit_index; }))
      .comment("Logical flag: fit_survey_index_number_per_tow (1=true by survey, otherwise "
               "false)")
      .single(per_survey_flag(d, [](const SurveyData& s) { return s.fit_index_numbers; }))
      .comment("Logical flag: estimate_survey_q (flag=0 implies use MLE for survey q)")
      .scalar(d.estimate_survey_q)
      .comment("Logical flag: estimate_survey_exp (flag=0 implies constant survey exponent)")
      .scalar(d.estimate_survey_exp)
      .comment("Logical flag: use_flattopped_fishery_sel (1=true, otherwise false)")
      .scalar(d.use_flattopped_fishery_sel)
      .comment("Logical flag: use_flattopped_survey_sel (1=true, otherwise false)")
      .scalar(d.use_flattopped_survey_sel)
      .comment("Logical flag: estimate_effective_sample_size_fish")
      .comment("(1=true, otherwise false)")
      .scalar(d.estimate_effective_sample_size_FISH)
      .comment("Logical flag: estimate_effective_sample_size_SURVEY")
      .comment("(1=true by survey, otherwise false)")
      .single(per_survey_flag(
          d, [](const SurveyData& s) { return s.estimate_effective_sample_size; }))
      .comment("Logical flag: estimate_initial_equilibrium_F")
      .comment("(1=true, otherwise false)")
      .scalar(d.estimate_initial_equilibrium_F)
      .comment("Initial equilibrium catch biomass")
      .line(d.estimate_initial_equilibrium_F == 1 ? token(d.equil_catch_biomass) : "0.0")
      .comment("Logical flag: estimate_status_determination_criteria")
      .comment("(1=true, otherwise false)")
      .scalar(d.estimate_status_determination_criteria);
  // The four reference values are written only when the criteria flag is exactly 1. Otherwise each
  // line holds the literal "0.0", whatever the stored values are, just as the equilibrium catch
  // above depends on its flag.
  const bool status = d.estimate_status_determination_criteria == 1;
  out.comment("Target F").line(status ? token(d.target_F) : "0.0")
      .comment("Limit F").line(status ? token(d.limit_F) : "0.0")
      .comment("Target spawning biomass (mt)").line(status ? token(d.target_spawnbiom) : "0.0")
      .comment("Limit spawning biomass (mt)").line(status ? token(d.limit_spawnbiom) : "0.0");

  // The phases are written in the same fixed order as the parameter blocks of the parameter file.
  // A phase of -1 keeps that parameter at its start value.
  out.comment("Optimization phase settings")
      .comment("where phase=-1 indicates no estimation of this parameter.")
      .comment("That is, the parameter value is constant")
      .comment("and is taken directly from the *.pin file)")
      .comment("phase_M (typically M is constant)").scalar(d.phase_M)
      .comment("phase_mean_log_rec (set to early phase, like 1-3)").scalar(d.phase_mean_log_rec)
      .comment("phase_rec_dev (set to early phase, like 1-3)").scalar(d.phase_rec_dev)
      .comment("phase_avg_fmort (set to early phase, like 1-3)").scalar(d.phase_avg_fmort)
      .comment("phase_fmort_dev (set to early phase, like 1-3)").scalar(d.phase_fmort_dev)
      .comment("phase_cpue_q (set to later phase > 3)").scalar(d.phase_cpue_q)
      .comment("phase_cpue_exp (set to later phase > 4)").scalar(d.phase_cpue_exp)
      .comment("phase_gamma_FISH (set to middle phase, like 4-6)").scalar(d.phase_gamma_FISH)
      .comment("phase_beta_FISH (set to middle phase, like 4-6)").scalar(d.phase_beta_FISH)
      .comment("phase_a50_FISH (set to middle phase, like 4-6)").scalar(d.phase_a50_FISH)
      .comment("phase_sel_period_FISH (set to middle phase, like 4-6)")
      .scalar(d.phase_sel_period_FISH)
      .comment("phase_sel_annual_FISH (set to middle phase, like 4-6)")
      .scalar(d.phase_sel_annual_FISH)
      .comment("phase_effective_sample_size_FISH (set to later phase > 4)")
      .scalar(d.phase_effective_sample_size_FISH)
      .comment("phase_survey_q (set to later phase > 1)").scalar(d.phase_survey_q)
      .comment("phase_survey_exp (set to later phase > 4)").scalar(d.phase_survey_exp)
      .comment("phase_gamma_SURVEY (set to middle phase, like 4-6)").scalar(d.phase_gamma_SURVEY)
      .comment("phase_beta_SURVEY (set to middle phase, like 4-6)").scalar(d.phase_beta_SURVEY)
      .comment("phase_a50_SURVEY (set to middle phase, like 4-6)").scalar(d.phase_a50_SURVEY)
      .comment("phase_sel_period_SURVEY (set to middle phase, like 4-6)")
      .scalar(d.phase_sel_period_SURVEY)
      .comment("phase_effective_sample_size_SURVEY (set to later phase > 4)")
      .scalar(d.phase_effective_sample_size_SURVEY);
  return out.text();
}

// The parameter blocks appear in the estimator's parameter order. Only the selectivity blocks
// depend on the model choices; M, recruitment, F, CPUE and the survey q and exponent are always
// written from params.
std::string parameter_file_text(const CaseData& d, const CaseParams& p,
                                const std::string& description,
                                const std::string& path_in_header, UnusedBlocks unused) {
  const std::string titles = joined_titles(d);
  // AsGiven writes every block from params, whether or not the model uses it. AsDesktopWrites
  // replaces unused blocks with placeholder text.
  const bool as_given = unused == UnusedBlocks::AsGiven;
  const bool fishery_parametric = d.use_parametric_sel_FISH == 1;
  // Annual fishery selectivity counts as in use only for the nonparametric model, so an annual
  // flag set under the parametric model still leaves the annual block unused.
  const bool fishery_annual = !fishery_parametric && d.estimate_sel_annual_FISH != 0;
  const bool survey_parametric = d.use_parametric_sel_SURVEY == 1;
  // The number of values per year in the annual block is the first period's nselages_FISH; it is 0
  // when there are no periods.
  const std::size_t per_year = d.nselages_FISH.empty() ? 0 : d.nselages_FISH.front();
  Lines out;
  // A vector block: its values, or the desktop program's text once per value.
  const auto vector_block = [&](bool used, const std::vector<double>& values, int count, const char* placeholder) {
    if (used || as_given) {
      out.single(values);
    } else {
      out.line(repeated(placeholder, count));
    }
  };
  // A matrix block: its rows, or rows of "1 " as long as the ages to estimate.
  const auto matrix_block = [&](bool used, const std::vector<std::vector<double>>& rows, const std::vector<int>& ages) {
    // Placeholder rows follow the ages vector: one row per entry, each with that many "1 " tokens.
    // For example, {4, 6} gives rows of four and of six ones.
    if (used || as_given) {
      for (const auto& row : rows) out.single(row);
    } else {
      for (const int n : ages) out.line(repeated("1 ", n));
    }
  };
  // One entry per survey giving how many ages have estimated selectivity; this sets the size of
  // the placeholder rows of the survey period matrix.
  std::vector<int> survey_ages;
  for (const SurveyData& s : d.surveys) survey_ages.push_back(s.nselages);

  out.line("# Tervane Model: Tervane Version 1.4")
      .line("# Model Description:  " + description)
      .line("# FILE " + path_in_header + " SETS INITIAL PARAMETER VALUES")
      .line("# NATURAL MORTALITY (M)").scalar(p.M)
      .line("# MEAN LOG RECRUITMENT (mean_log_rec) UNITS ARE THOUSANDS OF FISH")
      .scalar(p.mean_log_rec)
      .line("# RECRUITMENT DEVIATIONS (rec_dev) n=endyr-styr_rec+1").single(p.rec_dev)
      .line("# LOG of MEAN FISHING ANNUAL MORTALITY (log_avg_fmort)").scalar(p.log_avg_fmort)
      .line("# FISHING MORTALITY DEVIATIONS (fmort_dev) n=endyr-styr+1").single(p.fmort_dev)
      .line("# FISHERY CPUE PARAMETERS")
      .line("# qCPUE").scalar(p.qCPUE)
      .line("# exp_CPUE").scalar(p.exp_CPUE)
      .line("# FISHERY SELECTIVITY PARAMETERS (1..nperiod)")
      .line("# log_gamma_FISH");
  // Gamma is used only by a parametric curve that is not flat-topped, so a flat-topped parametric
  // fishery still gets "-2.0" placeholders here.
  vector_block(fishery_parametric && d.use_flattopped_fishery_sel != 1, p.log_gamma_FISH, d.nperiod_FISH(), "-2.0 ");
  out.line("# log_beta_FISH");
  vector_block(fishery_parametric, p.log_beta_FISH, d.nperiod_FISH(), "0.0 ");
  out.line("# log_a50_FISH");
  vector_block(fishery_parametric, p.log_a50_FISH, d.nperiod_FISH(), "1.0 ");
  out.line("# log_sel_period_FISH");
  // The period matrix is used only by the nonparametric model without annual selectivity; the
  // annual case uses the block at the end of the file instead.
  matrix_block(!fishery_parametric && !fishery_annual, p.log_sel_period_FISH, d.nselages_FISH);
  out.line("# SURVEY INDEX PARAMETERS")
      .line("# qSURVEY (" + titles + ")").single(p.qSURVEY)
      .line("# exp_SURVEY (" + titles + ")").single(p.exp_SURVEY)
      .line("# log_gamma_SURVEY (" + titles + ")");
  // The survey curves follow the same rules as the fishery. There is no annual survey block, so
  // the period matrix below depends only on the parametric flag.
  vector_block(survey_parametric && d.use_flattopped_survey_sel != 1, p.log_gamma_SURVEY, d.nsurvey(), "-2.0 ");
  out.line("# log_beta_SURVEY (" + titles + ")");
  vector_block(survey_parametric, p.log_beta_SURVEY, d.nsurvey(), "0.0 ");
  out.line("# log_a50_SURVEY (" + titles + ")");
  vector_block(survey_parametric, p.log_a50_SURVEY, d.nsurvey(), "1.0 ");
  out.line("# log_sel_period_SURVEY");
  matrix_block(!survey_parametric, p.log_sel_period_SURVEY, survey_ages);
  out.line("# log_sel_annual_FISH");
  // The annual block is always written last, even when it is a placeholder.
  if (fishery_annual || as_given) {
    // The flat vector is split into lines of per_year values, and a short last chunk becomes a
    // shorter line. For example, per_year 3 with 7 values gives lines of 3, 3 and 1. When per_year
    // is 0 nothing is written.
    for (std::size_t k = 0; per_year > 0 && k < p.log_sel_annual_FISH_vector.size(); k += per_year) {
      std::vector<double> year(p.log_sel_annual_FISH_vector.begin() + k,
                               p.log_sel_annual_FISH_vector.begin() +
                                   std::min(k + per_year, p.log_sel_annual_FISH_vector.size()));
      out.single(year);
    }
  } else {
    // The placeholder writes one line per model year, each with per_year "1 " tokens, e.g. 11
    // years and 5 ages give eleven lines of "1 1 1 1 1 ".
    for (int y = 0; y < d.nyears(); ++y) out.line(repeated("1 ", static_cast<int>(per_year)));
  }
  return out.text();
}

// Writes the description, the parameter file name and the data file name, each after its comment
// line. An empty description becomes "None Selected".
std::string control_file_text(const std::string& description, const std::string& pin_name,
                              const std::string& dat_name) {
  Lines out;
  out.line("# Model Description")
      .line(description.empty() ? "None Selected" : description)
      .line("# Parameter Input File")
      .line(pin_name)
      .line("# Input Data File")
      .line(dat_name);
  return out.text();
}

void write_text_file(const std::filesystem::path& path, const std::string& text) {
  textio::writeFileAtomically(path.string(), text);
}

// The header of each file names that file itself, e.g. "case.dat" in the data file, and the
// control file refers to the other two by bare name.
void write_case(const std::filesystem::path& folder, const std::string& name,
                const CaseData& data, const CaseParams& params,
                const std::string& description, UnusedBlocks unused) {
  // Creates the folder and any missing parents first; nothing happens if it already exists. The
  // three files are then written one after another, so a failure partway through leaves the
  // earlier ones on disk.
  std::filesystem::create_directories(folder);
  const std::string dat = name + ".dat";
  const std::string pin = name + ".pin";
  write_text_file(folder / dat, data_file_text(data, description, dat));
  write_text_file(folder / pin, parameter_file_text(data, params, description, pin, unused));
  write_text_file(folder / (name + ".ctl"), control_file_text(description, pin, dat));
}

// Vectors are resized, not rebuilt, so the leading values are kept, extra values are dropped and
// new slots get fill.
void reshape_params(const CaseData& d, CaseParams& p, double fill) {
  // A negative target length is clamped to zero, so inconsistent years produce an empty vector
  // rather than a huge resize.
  const auto fit = [fill](std::vector<double>& v, int n) { v.resize(std::max(n, 0), fill); };
  // The length follows styr_rec. For example, with styr 1990, endyr 2000, nages 10 and initial
  // equilibrium F on, styr_rec is 1981 and rec_dev gets 20 entries.
  fit(p.rec_dev, d.endyr - d.styr_rec() + 1);
  fit(p.fmort_dev, d.nyears());
  const int NP = d.nperiod_FISH();
  fit(p.log_gamma_FISH, NP);
  fit(p.log_beta_FISH, NP);
  fit(p.log_a50_FISH, NP);
  p.log_sel_period_FISH.resize(NP);
  // Each period's row is sized to that period's number of estimated ages, so the rows can differ
  // in length.
  for (int q = 0; q < NP; ++q) fit(p.log_sel_period_FISH[q], d.nselages_FISH[q]);
  const int NS = d.nsurvey();
  fit(p.qSURVEY, NS);
  fit(p.exp_SURVEY, NS);
  fit(p.log_gamma_SURVEY, NS);
  fit(p.log_beta_SURVEY, NS);
  fit(p.log_a50_SURVEY, NS);
  p.log_sel_period_SURVEY.resize(NS);
  for (int k = 0; k < NS; ++k) fit(p.log_sel_period_SURVEY[k], d.surveys[k].nselages);
  // The annual vector has per-year blocks of the first period's age count; for example, 5 ages
  // over 11 years gives 55 values, which parameter_file_text then splits back into rows of 5.
  fit(p.log_sel_annual_FISH_vector, NP > 0 ? d.nselages_FISH[0] * d.nyears() : 0);
}

}  // namespace casegen
