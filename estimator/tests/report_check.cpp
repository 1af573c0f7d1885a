/*
 * Supplies the report tests with a small case, a way to put a model in the state its phased run
 * would leave, and the words the report should yield. Expected walks the model's fields in the
 * order in which the scan in report_reader.cpp reads the report. It writes each value as the
 * report's stream would and labels every entry as the scan does, so the two lists of Taken can be
 * compared entry by entry. dims_of gives the scan the counts of words and rows to take.
 * run_in_child runs a report-writing body in a forked process and captures its output in files.
 */
#include "estimator/tests/report_check.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <sstream>
#include <string>
#include <type_traits>

#include "internal.h"

namespace report_check {

using report_reading::Taken;

testing_support::SmallCase tiny_case() {
  // Dropping the first fishery composition year removes the same position from all four parallel
  // fishery vectors, so they stay aligned.
  testing_support::SmallCase c = testing_support::small_case(5, 4, 2, false);
  casegen::CaseData& d = c.data;
  d.fit_agecomp_FISH.erase(d.fit_agecomp_FISH.begin());
  d.year_labels_FISH.erase(d.year_labels_FISH.begin());
  d.nsamples_FISH.erase(d.nsamples_FISH.begin());
  d.obs_p_FISH.erase(d.obs_p_FISH.begin());
  // Keeps the second to fourth elements. With five CPUE entries that is positions 2, 3 and 4, and
  // the vector needs at least four elements.
  const auto middle = [](auto& v) { v = {v.begin() + 1, v.begin() + 4}; };
  middle(d.fit_year_CPUE);
  middle(d.year_labels_CPUE);
  middle(d.obs_CPUE);
  // The reference year is the third year, so depF_depyr and its report line refer to a year other
  // than the first.
  d.depyr = d.styr + 2;
  d.nboot = 0;
  // These groups start in phases 1, 2 and 3.
  d.phase_mean_log_rec = d.phase_avg_fmort = 1;
  d.phase_rec_dev = d.phase_fmort_dev = 2;
  d.phase_beta_FISH = d.phase_a50_FISH = d.phase_beta_SURVEY = d.phase_a50_SURVEY = 3;
  return c;
}

int last_phase(const model_parameters& m) {
  // The floor of 1 means a model whose listed parameters all start at phase 1 or below still runs
  // one phase.
  int last = 1;
  for (const initial_params* p :
       std::initializer_list<const initial_params*>{&m.M, &m.mean_log_rec, &m.rec_dev, &m.log_avg_fmort, &m.fmort_dev,
                                                    &m.qCPUE, &m.exp_CPUE, &m.log_gamma_FISH, &m.log_beta_FISH,
                                                    &m.log_a50_FISH, &m.log_sel_period_FISH, &m.qSURVEY,
                                                    &m.exp_SURVEY, &m.log_gamma_SURVEY, &m.log_beta_SURVEY,
                                                    &m.log_a50_SURVEY, &m.log_sel_period_SURVEY,
                                                    &m.log_sel_annual_FISH_vector})
    last = std::max(last, p->get_phase_start());
  return last;
}

void evaluate_through_phases(model_parameters& m) {
  const int last = last_phase(m);
  std::vector<double> gradient;
  for (int phase = 1; phase <= last; ++phase) {
    // The phase is set before each gradient call so that the active parameter set matches that
    // phase. The parameters never move, so after the loop the model holds the results of the last
    // phase's evaluation at the start values. The gradient itself is discarded.
    fw::setPhase(phase, last);
    m.gradient_at(m.active_start(), gradient);
  }
}

report_reading::CaseDims dims_of(const model_parameters& m) {
  report_reading::CaseDims d;
  d.first_year = m.styr;
  d.last_year = m.endyr;
  d.num_ages = m.nages;
  d.first_rec_dev_year = m.styr_rec;
  d.num_sel_periods = m.nperiod_FISH;
  d.num_fishery_age_years = m.nobs_FISH;
  for (int k = 1; k <= m.nsurvey; ++k) d.survey_num_years.push_back(m.nobs_SURVEY(k));
  // Kept as text because the scan matches it inside the label "TO F IN <year>"; int() drops any
  // fraction depyr carries.
  d.reference_year = std::to_string(int(m.depyr));
  return d;
}

namespace {

// A number as the report writes it: the stream's default format.
template <class T>
std::string word(const T& x) {
  std::ostringstream os;
  // Values derived from dvariable go through value() so that only the number reaches the stream.
  // The default format keeps six significant digits, so 1324.77788 is written as 1324.78.
  if constexpr (std::is_base_of_v<dvariable, T>)
    os << value(x);
  else
    os << x;
  return os.str();
}

// Elements lo..hi of a vector (all of them by default).
template <class V>
std::vector<std::string> words(const V& v, int count = -1) {
  std::vector<std::string> out;
  // With count of 0 or more, the last index is indexmin+count-1. A vector indexed 1981..2010 with
  // count 3 yields elements 1981, 1982 and 1983, and count 0 yields nothing.
  const int hi = count < 0 ? v.indexmax() : v.indexmin() + count - 1;
  for (int i = v.indexmin(); i <= hi; ++i) out.push_back(word(v(i)));
  return out;
}

// Labels and order must match those of the scan in report_reader.cpp exactly, because the
// comparison pairs entries by position and label. build() moves its result out, so one instance
// serves one build.
class Expected {
 public:
  explicit Expected(const model_parameters& m) : m_(m) {}

  std::vector<Taken> build() {
    population_and_indices();
    compositions_and_biomass();
    recruitment_catch_and_f();
    status_selectivity_and_likelihood();
    by_year();
    return std::move(out_);
  }

 private:
  void keep(const std::string& what, std::vector<std::string> w) { out_.push_back({what, std::move(w)}); }
  template <class Rows>
  void keep_rows(const std::string& what, const Rows& rows) {
    // Rows are numbered from 1 whatever the matrix's first index is, as the scan numbers the lines
    // it reads.
    int r = 0;
    for (int i = rows.indexmin(); i <= rows.indexmax(); ++i) keep(what + ", row " + std::to_string(++r), words(rows(i)));
  }
  // Any value other than 1 counts as biomass.
  static const char* kind(int numbers) { return numbers == 1 ? "Numbers" : "Biomass"; }

  void population_and_indices() {
    keep_rows("numbers at age", m_.natage);
    keep_rows("fishing mortality at age", m_.F);
    if (m_.fit_fishery_cpue == 1) {
      keep("CPUE caption", {std::string("CPUE ") + kind(m_.fit_cpue_index_numbers) + " Index"});
      // The count is capped at nyears, because the scan takes at most one word per case year. The
      // predicted CPUE is kept whole because the scan takes a full year row for it.
      const int n = std::min(int(m_.nobs_CPUE), int(m_.nyears));
      if (n > 0) {
        keep("CPUE years", words(m_.year_labels_CPUE, n));
        keep("CPUE observed", words(m_.obs_CPUE, n));
        keep("CPUE predicted", words(m_.pred_CPUE));
        keep("CPUE residuals", words(m_.resid_CPUE, n));
        keep("CPUE log-scale residuals", words(m_.log_resid_CPUE, n));
        keep("CPUE standardized log-scale residuals", words(m_.std_log_resid_CPUE, n));
      }
    }
    for (int k = 1; k <= m_.nsurvey; ++k) {
      const std::string sk = "survey " + std::to_string(k);
      // Compared with the second word that the scan takes from the survey caption line.
      keep(sk + " index kind", {kind(m_.fit_survey_index_numbers(k))});
      keep(sk + " index years", words(m_.year_labels_SURVEY(k)));
      keep(sk + " observed index", words(m_.obs_SURVEY(k)));
      keep(sk + " predicted index", words(m_.pred_SURVEY(k)));
      keep(sk + " index residuals", words(m_.resid_SURVEY(k)));
      keep(sk + " log-scale index residuals", words(m_.log_resid_SURVEY(k)));
      keep(sk + " standardized log-scale index residuals", words(m_.std_log_resid_SURVEY(k)));
    }
  }

  void compositions_and_biomass() {
    keep("fishery composition years", words(m_.year_labels_FISH));
    keep("fishery input sample size", words(m_.nsamples_FISH));
    keep("fishery effective sample size", words(m_.effective_sample_size_FISH));
    keep_rows("fishery observed proportions", m_.obs_p_FISH);
    keep_rows("fishery predicted proportions", m_.pred_p_FISH);
    keep_rows("fishery proportion residuals", m_.resid_p_fish);
    keep_rows("fishery standardized proportion residuals", m_.std_resid_p_fish);
    for (int k = 1; k <= m_.nsurvey; ++k) {
      const std::string sk = "survey " + std::to_string(k);
      keep(sk + " input sample size", words(m_.nsamples_SURVEY(k)));
      keep(sk + " effective sample size", words(m_.effective_sample_size_SURVEY(k)));
      keep_rows(sk + " observed proportions", m_.obs_p_SURVEY(k));
      keep_rows(sk + " predicted proportions", m_.pred_p_SURVEY(k));
      keep_rows(sk + " proportion residuals", m_.resid_p_SURVEY(k));
      keep_rows(sk + " standardized proportion residuals", m_.std_resid_p_SURVEY(k));
    }
    keep("population biomass", words(m_.popnbiom));
    keep("population biomass depletion", {word(m_.deppopnbiom)});
    keep("population biomass depletion relative to the reference year", {word(m_.deppopnbiom_depyr)});
    keep("spawning biomass", words(m_.spawnbiom));
    keep("spawning biomass depletion", {word(m_.depspawnbiom)});
    keep("spawning biomass depletion relative to the reference year", {word(m_.depspawnbiom_depyr)});
    keep("exploitable biomass", words(m_.explbiom));
  }

  void recruitment_catch_and_f() {
    keep("numbers at age in the year after the last", words(m_.projN));
    keep("mean recruitment", {word(m_.meanR)});
    keep("recruitment years", words(m_.rec_years));
    keep("recruitment", words(m_.recruitment));
    keep("recruitment standardized residuals", words(m_.std_resid_REC));
    keep("observed catch biomass", words(m_.catch_biomass));
    keep("predicted catch biomass", words(m_.pred_catch_biomass));
    std::vector<std::string> residuals;
    // Observed minus predicted catch, computed here for each year from styr to endyr.
    for (int y = m_.styr; y <= m_.endyr; ++y)
      residuals.push_back(word(m_.catch_biomass(y) - value(m_.pred_catch_biomass(y))));
    keep("catch biomass residuals", residuals);
    keep("catch biomass standardized residuals", words(m_.std_resid_catch_biomass));
    keep("surplus production", words(m_.surplus_production));
    keep("average fishing mortality", words(m_.fullF));
    keep("fishing mortality standardized residuals", words(m_.std_resid_F));
    keep("ratio of F to the first year", {word(m_.depF)});
    keep("ratio of F to the reference year", {word(m_.depF_depyr)});
    keep("initial equilibrium fishing mortality",
         {m_.estimate_initial_equilibrium_F == 1 ? word(m_.equilibrium_F) : "N/A"});
  }

  void status_selectivity_and_likelihood() {
    // The captions exist only when the criteria are estimated, and the scan keeps them only when
    // their lines appear. The reference points are cast to double before formatting.
    if (m_.estimate_status_determination_criteria == 1) {
      keep("F to target F caption", {word(double(m_.target_F))});
      keep("F to target F ratios", words(m_.target_F_ratio));
      keep("F to limit F caption", {word(double(m_.limit_F))});
      keep("F to limit F ratios", words(m_.limit_F_ratio));
      keep("spawning biomass to target caption", {word(double(m_.target_spawnbiom))});
      keep("spawning biomass to target ratios", words(m_.target_spawnbiom_ratio));
      keep("spawning biomass to limit caption", {word(double(m_.limit_spawnbiom))});
      keep("spawning biomass to limit ratios", words(m_.limit_spawnbiom_ratio));
    }
    for (int p = 1; p <= m_.nperiod_FISH; ++p) {
      keep("period " + std::to_string(p) + " starting year", {word(m_.start_FISH(p))});
      // Each period's selectivity is the row of sel_FISH at that period's starting year.
      keep("period " + std::to_string(p) + " fishery selectivity", words(m_.sel_FISH(m_.start_FISH(p))));
    }
    for (int k = 1; k <= m_.nsurvey; ++k) keep("survey " + std::to_string(k) + " selectivity", words(m_.sel_SURVEY(k)));
    keep("objective function value", {word(m_.f)});

    const bool cpue = m_.fit_fishery_cpue == 1;
    const std::string cpue_caption = std::string("CPUE ") + kind(m_.fit_cpue_index_numbers) + " Index";
    keep("recruitment likelihood", {word(m_.rec_like)});
    // age_like and sel_like put the fishery at index 1, and survey k sits at age_like(k+1).
    keep("fishery age composition likelihood", {word(m_.age_like(1))});
    for (int k = 1; k <= m_.nsurvey; ++k)
      keep("survey " + std::to_string(k) + " age composition likelihood", {word(m_.age_like(k + 1))});
    keep("fishery selectivity likelihood", {word(m_.sel_like(1))});
    keep("catch biomass likelihood", {word(m_.catch_like)});
    // With CPUE fitted, the entry is the caption and the value, as cpue_line in the scan produces;
    // otherwise it is the single word "N/A".
    keep("CPUE likelihood", cpue ? std::vector<std::string>{cpue_caption, word(m_.CPUE_like)}
                                 : std::vector<std::string>{"N/A"});
    for (int k = 1; k <= m_.nsurvey; ++k)
      keep("survey " + std::to_string(k) + " index likelihood", {word(m_.SURVEY_like(k))});
    keep("fishing mortality likelihood", {word(m_.F_like)});

    keep("recruitment error", {word(m_.rmse_REC)});
    keep("catch biomass error", {word(m_.rmse_catch_biomass)});
    keep("CPUE error", cpue ? std::vector<std::string>{cpue_caption, word(m_.rmse_CPUE)}
                            : std::vector<std::string>{"N/A"});
    for (int k = 1; k <= m_.nsurvey; ++k) keep("survey " + std::to_string(k) + " index error", {word(m_.rmse_SURVEY(k))});
    keep("fishing mortality error", {word(m_.rmse_F)});
  }

  void by_year() {
    keep("fishery composition error years", words(m_.year_labels_FISH));
    keep("fishery composition errors", words(m_.rmse_p_fish));
    for (int k = 1; k <= m_.nsurvey; ++k)
      keep("survey " + std::to_string(k) + " composition errors", words(m_.rmse_p_SURVEY(k)));
    int i = 0;
    // Years are numbered 1..ny in the labels, matching the scan's row counter.
    for (int y = m_.styr; y <= m_.endyr; ++y)
      keep("fishery selectivity, year " + std::to_string(++i), words(m_.sel_FISH(y)));
    // The three M entries appear only when M is estimated, and the scan keeps each one only when
    // its line is present.
    if (m_.estimate_M != 0) {
      keep("M scalar", {word(m_.M)});
      keep("M multiplier", words(m_.mult_M));
      keep("M at age", words(m_.Mage));
    }
    keep("unfished mean recruitment", {word(m_.meanR)});
    // The unfished values are taken at the first year.
    keep("unfished mean spawning weight", words(m_.spawn_wt(m_.styr)));
    keep("unfished expected spawnings", words(m_.unfished_exp_natage_spawn));
    keep("unfished spawning biomass per recruit", {word(m_.unfished_spr(m_.styr))});
    keep("unfished spawning biomass", {word(m_.unfished_spawnbiom(m_.styr))});
    i = 0;
    for (int y = m_.styr; y <= m_.endyr; ++y)
      keep("fraction of unfished spawning biomass, year " + std::to_string(++i),
           {word(m_.fraction_unfished_spawnbiom(y))});
    struct Member {
      const char* label;
      const param_matrix* values;
    };
    // Each matrix yields one entry per year, labelled by a year count from 1.
    for (const Member& b : {Member{"catch biomass at age", &m_.catch_biomass_age},
                            Member{"population biomass at age", &m_.popnbiom_age},
                            Member{"spawning biomass at age", &m_.spawnbiom_age},
                            Member{"exploitable biomass at age", &m_.explbiom_age}}) {
      i = 0;
      for (int y = m_.styr; y <= m_.endyr; ++y)
        keep(std::string(b.label) + ", year " + std::to_string(++i), words((*b.values)(y)));
    }
  }

  // A reference: the model must outlive the Expected built on it.
  const model_parameters& m_;
  std::vector<Taken> out_;
};

}  // namespace

// Built on a temporary, so build moving its result out loses nothing.
std::vector<Taken> expected_taken(const model_parameters& m) { return Expected(m).build(); }

std::vector<std::string> lines_of(const std::string& text) {
  // A trailing line end adds no empty last line, and an empty text gives no lines. Carriage
  // returns stay in the lines, unlike in the scan.
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

ChildRun run_in_child(const std::filesystem::path& folder, const std::function<void()>& body, long file_size_limit) {
  testing_support::TempFolder console;
  const std::filesystem::path out = console.path() / "stdout.txt";
  const std::filesystem::path err = console.path() / "stderr.txt";
  // Flushing before fork keeps buffered parent output from being written a second time by the
  // child.
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = fork();
  // A failed fork returns the default ChildRun: status -1 and no output.
  if (child < 0) return {};
  if (child == 0) {
    // The files are opened before chdir, so a relative console path still resolves against the
    // parent's working folder. Any failure ends the child with 127 before body runs.
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out_fd < 0 || err_fd < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    if (file_size_limit > 0) {
      // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
      // child. The soft and hard limits are both set to the given size.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{rlim_t(file_size_limit), rlim_t(file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    body();
    std::cout.flush();
    std::cerr.flush();
    // _exit skips destructors and exit handlers, so the copied parent state, including the console
    // TempFolder, is not torn down in the child. If body exits on its own, its status is kept.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal reports -1. The output files are read once the child has ended,
  // whatever its status.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing_support::text_of(out), testing_support::text_of(err)};
}

}  // namespace report_check
