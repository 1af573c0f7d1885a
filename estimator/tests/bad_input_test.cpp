// Cases the model cannot work with: the estimator names the item on one line
// of standard error, ends with status 1 and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "estimator/tests/casegen/case_writer.h"
#include "estimator/tests/support/test_case.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using casegen::CaseData;
using casegen::CaseParams;

// Each entry takes a valid small case, applies one change through spoil, and gives the text
// expected on standard error.
struct BadCase {
  const char* name;
  // spoil may change the data, the starting parameters or both. The year numbers in the messages
  // follow from small_case's years, 1990 to 2004.
  void (*spoil)(CaseData&, CaseParams&);
  // Matched as a substring, so several entries give only the start of the line (e.g.
  // "log_gamma_SURVEY(2) starts at 0;").
  const char* message;  // part of the one line on standard error
};

// Found by GoogleTest through argument-dependent lookup, so a failing case is shown by its name
// instead of a dump of the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

const BadCase kBadCases[] = {
    {"endyr_before_styr", [](CaseData& d, CaseParams&) { d.endyr = d.styr - 1; },
     "Error in input data: endyr (1989) comes before styr (1990)"},
    {"year_beyond_any_record", [](CaseData& d, CaseParams&) { d.endyr = 2000000; },
     "Error in input data: endyr is 2000000; the model years must lie between -1000000 and 1000000"},
    {"one_age", [](CaseData& d, CaseParams&) { d.nages = 1; }, "nages is 1; it must be at least 2"},
    {"recyr_before_styr", [](CaseData& d, CaseParams&) { d.recyr = d.styr - 1; },
     "recyr 1989 is outside the model years 1990-2004"},
    {"depyr_after_endyr", [](CaseData& d, CaseParams&) { d.depyr = d.endyr + 1; },
     "depyr 2005 is outside the model years 1990-2004"},
    {"selectivity_period_before_styr", [](CaseData& d, CaseParams&) { d.start_FISH = {d.styr - 2}; },
     "start_FISH(1) 1988 is outside the model years"},
    {"selectivity_periods_not_increasing",
     [](CaseData& d, CaseParams& p) {
       // Both periods start in 1993, so the second does not come after the first. nselages_FISH
       // also gets two entries, which leaves the start order as the only fault.
       d.start_FISH = {d.styr + 3, d.styr + 3};
       d.nselages_FISH = {4, 4};
       casegen::reshape_params(d, p);
     },
     "start_FISH(2) 1993 does not come after start_FISH(1) 1993"},
    {"no_fishery_ages", [](CaseData& d, CaseParams&) { d.nselages_FISH = {0}; },
     "nselages_FISH(1) is 0; it must be between 1 and nages (6)"},
    {"too_many_survey_ages", [](CaseData& d, CaseParams&) { d.surveys[1].nselages = 7; },
     "nselages_SURVEY(2) is 7; it must be between 1 and nages (6)"},
    {"fishery_model_switch", [](CaseData& d, CaseParams&) { d.use_parametric_sel_FISH = 2; },
     "use_parametric_sel_FISH is 2; it must be 0 or 1"},
    {"flat_topped_fishery_switch", [](CaseData& d, CaseParams&) { d.use_flattopped_fishery_sel = 3; },
     "use_flattopped_fishery_sel is 3; it must be 0 or 1"},
    {"annual_selectivity_switch",
     [](CaseData& d, CaseParams&) {
       d.use_parametric_sel_FISH = 0;
       d.estimate_sel_annual_FISH = -1;
     },
     "estimate_sel_annual_FISH is -1; it must be 0 or 1"},
    {"survey_model_switch", [](CaseData& d, CaseParams&) { d.use_parametric_sel_SURVEY = 5; },
     "use_parametric_sel_SURVEY is 5; it must be 0 or 1"},
    {"flat_topped_survey_switch", [](CaseData& d, CaseParams&) { d.use_flattopped_survey_sel = 2; },
     "use_flattopped_survey_sel is 2; it must be 0 or 1"},
    {"negative_catch", [](CaseData& d, CaseParams&) { d.catch_biomass[3] = -5.0; },
     "catch_biomass(1993) + epsilon is -5; it must be above 0"},
    {"catch_year_without_weight_and_epsilon_zero",
     [](CaseData& d, CaseParams&) {
       // With epsilon 0 nothing lifts the zero weights of 1994 (index 4 from 1990) above 0.
       d.epsilon = 0.0;
       d.catch_wt[4].assign(d.catch_wt[4].size(), 0.0);
     },
     "catch_wt of year 1994 sums to 0 over the ages while epsilon is 0"},
    {"constant_catch_without_cv",
     [](CaseData& d, CaseParams&) {
       // Every year has the same catch and cv_catch_biomass is 0, so the catch biomass spread has
       // nothing to come from.
       std::fill(d.catch_biomass.begin(), d.catch_biomass.end(), 1000.0);
       d.cv_catch_biomass = 0.0;
     },
     "the catch biomass spread is not above 0"},
    {"cpue_fitted_in_no_year",
     [](CaseData& d, CaseParams&) {
       d.fit_fishery_cpue = 1;
       // Every year is marked unfitted, while the CPUE as a whole stays fitted.
       std::fill(d.fit_year_CPUE.begin(), d.fit_year_CPUE.end(), 0);
     },
     "the fishery CPUE is fitted (fit_fishery_cpue) but no year of it is (fit_year_CPUE)"},
    {"cpue_years_not_consecutive",
     [](CaseData& d, CaseParams&) {
       d.fit_fishery_cpue = 1;
       // The fifth label, 1994, becomes 1995, which no longer follows 1993.
       d.year_labels_CPUE[4] += 1;
     },
     "year_labels_CPUE(5) 1995 does not follow the year before it"},
    {"cpue_year_outside",
     [](CaseData& d, CaseParams&) {
       d.fit_fishery_cpue = 1;
       // Shifting every label by one moves the 15th and last label from 2004 to 2005, one past
       // endyr.
       for (int& y : d.year_labels_CPUE) y += 1;
     },
     "year_labels_CPUE(15) 2005 is outside the model years"},
    {"cpue_missing_value_fitted",
     [](CaseData& d, CaseParams&) {
       d.fit_fishery_cpue = 1;
       // Index 2 is the third value, year 1992. Its fitted value plus epsilon is not above 0, so
       // it is refused.
       d.obs_CPUE[2] = -99;
     },
     "obs_CPUE(3) for year 1992 + epsilon is not above 0 in a fitted year"},
    {"cpue_fitted_without_catch_weight_and_epsilon_zero",
     [](CaseData& d, CaseParams&) {
       d.epsilon = 0.0;
       d.fit_fishery_cpue = 1;
       d.fit_cpue_index_numbers = 0;
       // ages_in_CPUE keeps only ages 3 and 4, and the zeroed catch_wt entries are exactly those
       // ages in 1992. With the index by weight and epsilon 0, that year's model index is 0.
       d.ages_in_CPUE = {0, 0, 1, 1, 0, 0};
       d.catch_wt[2][2] = d.catch_wt[2][3] = 0.0;
     },
     "obs_CPUE(3) for year 1992 is fitted, but the model's index of that year is 0 (catch_wt is 0 at every age in "
     "ages_in_CPUE) while epsilon is 0"},
    {"survey_fitted_without_ages_and_epsilon_zero",
     [](CaseData& d, CaseParams&) {
       d.epsilon = 0.0;
       d.surveys[0].fit_index_numbers = 1;
       // With no ages in the survey and no fitted compositions, the index-number fit is the only
       // use of survey 1. Its index is 0 in its first year.
       d.surveys[0].ages_in.assign(d.surveys[0].ages_in.size(), 0);
       d.surveys[0].fit_agecomp.assign(d.surveys[0].fit_agecomp.size(), 0);
     },
     "obs_SURVEY(1,1) of survey 1 for year 1990 is fitted, but the model's index of that year is 0 (ages_in_SURVEY "
     "includes no age) while epsilon is 0"},
    {"fishery_composition_year_outside", [](CaseData& d, CaseParams&) { d.year_labels_FISH[0] = 1980; },
     "year_labels_FISH(1) 1980 is outside the model years"},
    {"fishery_composition_empty",
     [](CaseData& d, CaseParams&) { std::fill(d.obs_p_FISH[6].begin(), d.obs_p_FISH[6].end(), 0.0); },
     "obs_p_FISH for year 1996: the proportions at age of a fitted year sum to 0"},
    {"fishery_sample_size_negative", [](CaseData& d, CaseParams&) { d.nsamples_FISH[2] = -100; },
     "nsamples_FISH(3) for year 1992 is -100; a sample size must not be negative"},
    {"survey_sample_size_negative", [](CaseData& d, CaseParams&) { d.surveys[1].nsamples[0] = -4; },
     "nsamples_SURVEY(2,1) of survey 2 for year 1995 is -4; a sample size must not be negative"},
    {"survey_fitted_in_no_year",
     [](CaseData& d, CaseParams&) {
       std::fill(d.surveys[0].fit_year.begin(), d.surveys[0].fit_year.end(), 0);
     },
     "survey 1 is fitted (fit_survey_index) but none of its years is (fit_year_SURVEY)"},
    {"survey_years_not_consecutive", [](CaseData& d, CaseParams&) { d.surveys[1].year_labels[2] = 2003; },
     "year_labels_SURVEY(2,3) 2003 does not follow the year before it"},
    {"survey_missing_value_fitted", [](CaseData& d, CaseParams&) { d.surveys[1].obs[0] = -99; },
     "obs_SURVEY(2,1) of survey 2 for year 1995 + epsilon is not above 0 in a fitted year"},
    {"survey_composition_of_unfitted_survey", [](CaseData& d, CaseParams&) { d.surveys[1].fit_index = 0; },
     "fit_agecomp_SURVEY(2,1): survey 2 has a fitted age composition in 1995 but its index is not fitted"},
    {"survey_composition_empty_at_its_ages",
     [](CaseData& d, CaseParams&) {
       // Survey 1 keeps ages 1 and 2, and its fourth composition year (1993) is zeroed at exactly
       // those ages.
       d.surveys[0].ages_in = {1, 1, 0, 0, 0, 0};
       d.surveys[0].obs_p[3][0] = d.surveys[0].obs_p[3][1] = 0.0;
     },
     "obs_p_SURVEY of survey 1 for year 1993: the proportions at the survey's ages"},
    {"plus_group_without_natural_mortality", [](CaseData& d, CaseParams&) { d.mult_M.back() = 0.0; },
     "mult_M(6) is 0; the plus group needs a natural mortality multiplier above 0"},
    {"year_without_spawning_biomass",
     [](CaseData& d, CaseParams&) { d.maturity[4].assign(d.maturity[4].size(), 0.0); },
     "maturity times spawn_wt of year 1994 sums to 0 over the ages"},
    {"depletion_year_without_stock_weight",
     [](CaseData& d, CaseParams&) { d.stock_wt[7].assign(d.stock_wt[7].size(), 0.0); },
     "stock_wt of year 1997 sums to 0 over the ages"},
    {"estimated_M_without_cv",
     [](CaseData& d, CaseParams&) {
       d.estimate_M = 1;
       d.phase_M = 3;
       d.cv_M = 0.0;
     },
     "cv_M is 0; it must be above 0 when M is estimated"},
    {"recruitment_without_cv", [](CaseData& d, CaseParams&) { d.cv_recruitment = 0.0; },
     "cv_recruitment is 0; it must be above 0"},
    {"fishing_deviations_without_cv", [](CaseData& d, CaseParams&) { d.cv_F = 0.0; },
     "cv_F is 0; it must be above 0"},
    {"bootstrap_beyond_its_numbers", [](CaseData& d, CaseParams&) { d.nboot = 200000; },
     "nboot is 200000; 200000 bootstrap draws of 6 ages would hold more than 1000000 numbers"},
    {"bootstrap_draws_negative", [](CaseData& d, CaseParams&) { d.nboot = -1; }, "nboot is -1; it must be at least 0"},
    {"shrinkage_longer_than_recruitment", [](CaseData& d, CaseParams&) { d.nshrinkage = 21; },
     "nshrinkage is 21; it must not exceed the 20 recruitment years (1985-2004)"},
    // A run writes a report file after every phase.
    {"phase_beyond_the_last", [](CaseData& d, CaseParams&) { d.phase_rec_dev = 8; },
     "Error in input data: phase_rec_dev is 8; it must be at most 7, the last phase a run may have"},
    {"phase_of_the_largest_integer", [](CaseData& d, CaseParams&) { d.phase_a50_SURVEY = 2147483647; },
     "Error in input data: phase_a50_SURVEY is 2147483647; it must be at most 7"},
    {"effective_sample_size_phase_beyond_the_last_while_iterated",
     [](CaseData& d, CaseParams&) {
       // The estimation switch is turned on so that this phase is actually used.
       d.estimate_effective_sample_size_FISH = 1;
       d.phase_effective_sample_size_FISH = 8;
     },
     "Error in input data: phase_effective_sample_size_FISH is 8; it must be at most 7"},
    {"natural_mortality_zero", [](CaseData&, CaseParams& p) { p.M = 0.0; },
     "Error in parameter input file: M starts at 0; the plus group needs a natural mortality above 0"},
    {"natural_mortality_negative_while_estimated",
     [](CaseData& d, CaseParams& p) {
       d.estimate_M = 1;
       d.phase_M = 3;
       d.cv_M = 0.1;
       // M is estimated with a valid cv_M and phase, so only the negative start value is at fault.
       p.M = -0.1;
     },
     "Error in parameter input file: M starts at -0.1;"},
    {"fishing_deviation_spread_zero", [](CaseData&, CaseParams& p) { p.log_avg_fmort = 0.0; },
     "Error in parameter input file: log_avg_fmort starts at 0"},
    {"fishery_dome_gamma_above_one",
     [](CaseData& d, CaseParams& p) {
       d.use_flattopped_fishery_sel = 0;
       // log gamma 0.5 gives gamma of about 1.65, above the (0, 1) range the dome curve is defined
       // on.
       p.log_gamma_FISH = {0.5};
     },
     "log_gamma_FISH(1) starts at 0.5; a dome-shaped selectivity needs gamma inside (0, 1)"},
    {"survey_dome_gamma_one",
     [](CaseData& d, CaseParams& p) {
       d.use_flattopped_survey_sel = 0;
       // A log gamma of 0 gives gamma exactly 1, where dome_factor's 1 / (1 - gamma) has a zero
       // divisor.
       p.log_gamma_SURVEY = {-1.0, 0.0};
     },
     "log_gamma_SURVEY(2) starts at 0;"},
};

// A refused case ends before it estimates; a run still going after this is
// one that was not refused.
constexpr std::chrono::seconds kRefusedWithin{60};

// The empty fixture only carries the BadCase parameter for TEST_P.
class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, NamesTheItemAndEndsWithStatusOneWritingNothing) {
  // 15 years from 1990, 6 ages and 2 surveys: the numbers every message in kBadCases is written
  // against.
  SmallCase c = small_case(15, 6, 2, true);
  GetParam().spoil(c.data, c.start);
  // Writes case.dat and case.pin into a fresh working directory.
  CaseFiles files(c.data, c.start);
  // No extra arguments. The time limit turns a case that is wrongly accepted and starts estimating
  // into a timed-out run, not a hang.
  const RunResult run = run_estimator(files, {}, kRefusedWithin);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  // Exactly one newline: the refusal is one line and nothing else reaches standard error.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.out, "");
  // Only the two input files remain, so a refused case leaves no report or any other file behind.
  EXPECT_EQ(files.work_files(), (std::vector<std::string>{"case.dat", "case.pin"}));
}

// The name generator uses each case's name, giving test names such as
// Cases/BadInput.NamesTheItemAndEndsWithStatusOneWritingNothing/one_age. So the names must stay
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Case files that never end, or beyond any case's size: the reading ends
// within its bounds, naming the item it was reading, the line and the file.
struct EndlessFile {
  const char* name;
  // A path relative to the working directory, passed to the estimator as given.
  const char* data;  // after -ind; "../big.dat" is made larger than any case
  const char* parameters;
  const char* message;
};

void PrintTo(const EndlessFile& c, std::ostream* os) { *os << c.name; }

// /dev/zero yields zero bytes with no newline ever, so only a limit on line length can end the
// reading.
const EndlessFile kEndlessFiles[] = {
    {"data_file_of_zero_bytes_without_end", "/dev/zero", "case.pin",
     "Error reading data item styr from file /dev/zero at line 1: the line is longer than 16 MB, far more than any "
     "case holds"},
    {"parameter_file_of_zero_bytes_without_end", "case.dat", "/dev/zero",
     "Error reading parameter M from file /dev/zero at line 1: the line is longer than 16 MB"},
    {"data_file_larger_than_any_case", "../big.dat", "case.pin",
     "Error reading data item styr from file ../big.dat at line 1: the file is larger than 256 MB, far more than "
     "any case holds"},
};

class EndlessInput : public ::testing::TestWithParam<EndlessFile> {};

TEST_P(EndlessInput, EndsWithTheReadingErrorWritingNothing) {
  SmallCase c = small_case(15, 6, 2, true);
  CaseFiles files(c.data, c.start);
  // Only the oversized case needs a file made. The other two read /dev/zero or the written
  // case.dat.
  if (std::string(GetParam().data) == "../big.dat") {
    // Beyond its first line, a hole of no disk blocks.
    const fs::path big = files.console() / "big.dat";
    // The first line is a comment line, so the file starts like a case file.
    casegen::write_text_file(big, "# styr\n");
    // 256 << 20 is 268435456 bytes, so the file is one byte over the 256 MB limit named in the
    // message.
    fs::resize_file(big, (256 << 20) + 1);
  }
  // -ind names the data file and -ainp the parameter file, each taken from the table entry.
  const RunResult run =
      run_estimator_command(files, {"-ind", GetParam().data, "-ainp", GetParam().parameters}, kRefusedWithin);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 1);
  // Standard error is cut to 500 characters in the failure output in case the reading echoes a
  // huge line.
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err.substr(0, 500);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err.substr(0, 500);
  EXPECT_EQ(files.work_files(), (std::vector<std::string>{"case.dat", "case.pin"}));
}

INSTANTIATE_TEST_SUITE_P(Files, EndlessInput, ::testing::ValuesIn(kEndlessFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// No spoil and the default run limits: a one-year case is refused on its own before any other
// check is reached.
TEST(BadInput, OneYearCaseNamesTheYearSpan) {
  SmallCase c = small_case(1, 6, 2, true);
  CaseFiles files(c.data, c.start);
  const RunResult run = run_estimator(files);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the model needs at least 2 years"), std::string::npos) << run.err;
}

}  // namespace
