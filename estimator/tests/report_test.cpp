// The report file: its text under every option that changes it, checked
// against golden copies, and read back the way the desktop program reads it.
//
// After a deliberate change of the report or the model, rewrite the golden
// copies with TERVANE_UPDATE_GOLDEN=1 and review the difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/tests/casegen/case_writer.h"
#include "estimator/report.h"
#include "estimator/tests/report_check.h"

using namespace testing_support;
using report_check::dims_of;
using report_check::expected_taken;

namespace {

namespace fs = std::filesystem;
using report_check::lines_of;

// A named option of the report test: configure edits the generated case data and starting
// parameters before the case files are written, and name names both the test instance and its
// golden file under fixtures/report.
struct Variant {
  const char* name;
  void (*configure)(casegen::CaseData&, casegen::CaseParams&);
};

// Lets googletest show a Variant by its name in test names and failure messages instead of its raw
// bytes.
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

// Turns on estimation of M with the given prior code, CV 0.2 and phase 2; the variants below pass
// 1 to 4, matching the prior each variant's name gives.
void estimate_M(casegen::CaseData& d, int prior) {
  d.estimate_M = prior;
  d.cv_M = 0.2;
  d.phase_M = 2;
}

// Each entry is one instance of ReportGolden and one golden report file; the first changes
// nothing, so it reports the tiny case as generated.
const Variant kVariants[] = {
    {"flat_topped_without_cpue", [](casegen::CaseData&, casegen::CaseParams&) {}},
    {"cpue_in_numbers",
     [](casegen::CaseData& d, casegen::CaseParams&) {
       // CPUE is fitted as an index in numbers.
       d.fit_fishery_cpue = 1;
       d.fit_cpue_index_numbers = 1;
     }},
    {"cpue_and_first_survey_in_weight",
     [](casegen::CaseData& d, casegen::CaseParams&) {
       // CPUE is fitted in weight, and so is the first survey's index, so both weight branches of
       // the report are written.
       d.fit_fishery_cpue = 1;
       d.fit_cpue_index_numbers = 0;
       d.surveys[0].fit_index_numbers = 0;
     }},
    {"initial_equilibrium_F",
     [](casegen::CaseData& d, casegen::CaseParams& p) {
       // reshape_params follows the option change, so that the starting parameters take the shape
       // the changed data calls for.
       d.estimate_initial_equilibrium_F = 1;
       d.equil_catch_biomass = 0.5 * d.catch_biomass.front();
       casegen::reshape_params(d, p, 0.1);
     }},
    {"status_criteria",
     [](casegen::CaseData& d, casegen::CaseParams&) {
       d.estimate_status_determination_criteria = 1;
       d.target_F = 0.3;
       d.limit_F = 0.45;
       d.target_spawnbiom = 1.5e6;
       d.limit_spawnbiom = 123456.7;
     }},
    {"M_lognormal_prior", [](casegen::CaseData& d, casegen::CaseParams&) { estimate_M(d, 1); }},
    {"M_normal_prior", [](casegen::CaseData& d, casegen::CaseParams&) { estimate_M(d, 2); }},
    {"M_gamma_prior", [](casegen::CaseData& d, casegen::CaseParams&) { estimate_M(d, 3); }},
    {"M_estimated_without_prior", [](casegen::CaseData& d, casegen::CaseParams&) { estimate_M(d, 4); }},
    {"nonparametric_by_period",
     [](casegen::CaseData& d, casegen::CaseParams& p) {
       // Two fishery selectivity periods start in the first year and two years later, with 3 and 2
       // ages; the rows of log_sel_period_FISH below have 3 and 2 values to match.
       d.start_FISH = {d.styr, d.styr + 2};
       d.nselages_FISH = {3, 2};
       d.use_parametric_sel_FISH = 0;
       d.phase_sel_period_FISH = 2;
       d.use_parametric_sel_SURVEY = 0;
       d.phase_sel_period_SURVEY = 3;
       for (auto& s : d.surveys) s.nselages = 3;
       // The hand-set selectivities come after reshape_params, so its reshaping cannot overwrite
       // them; each survey row has 3 values, one per survey age set above.
       casegen::reshape_params(d, p, 0.0);
       p.log_sel_period_FISH = {{-1.5, -0.6, 0.0}, {-1.0, 0.0}};
       p.log_sel_period_SURVEY = {{-0.8, -0.2, 0.0}, {-0.3, 0.0, -0.1}};
     }},
    {"nonparametric_annual",
     [](casegen::CaseData& d, casegen::CaseParams& p) {
       d.use_parametric_sel_FISH = 0;
       d.estimate_sel_annual_FISH = 1;
       d.phase_sel_annual_FISH = 2;
       casegen::reshape_params(d, p, 0.0);
       // Values repeat in steps of four with a small drift: k = 5 gives -0.25 * 1 + 0.01 * 1 =
       // -0.24, and k = 8 gives 0 + 0.02 = 0.02.
       for (std::size_t k = 0; k < p.log_sel_annual_FISH_vector.size(); ++k)
         p.log_sel_annual_FISH_vector[k] = -0.25 * double(k % 4) + 0.01 * double(k / 4);
     }},
    {"dome_shaped",
     [](casegen::CaseData& d, casegen::CaseParams& p) {
       // Dome-shaped selectivity for fishery and surveys; after reshape_params, one gamma is set
       // for each fishery period and one for each survey.
       d.use_flattopped_fishery_sel = 0;
       d.use_flattopped_survey_sel = 0;
       d.phase_gamma_FISH = 3;
       d.phase_gamma_SURVEY = 3;
       casegen::reshape_params(d, p, 0.0);
       p.log_gamma_FISH.assign(d.nperiod_FISH(), -2.0);
       p.log_gamma_SURVEY.assign(d.nsurvey(), -1.5);
     }},
};

// The first line where two texts differ, for a readable failure.
void expect_same_text(const std::string& actual, const std::string& golden, const std::string& name) {
  // Lines are compared first so a failure names the first differing line; then the line count; and
  // last the whole text, which catches differences the split into lines does not show. An ASSERT
  // here ends only this helper, not the calling test.
  const std::vector<std::string> a = lines_of(actual), g = lines_of(golden);
  for (std::size_t i = 0; i < std::min(a.size(), g.size()); ++i)
    ASSERT_EQ(a[i], g[i]) << name << ": line " << i + 1 << " differs from the golden copy";
  ASSERT_EQ(a.size(), g.size()) << name << ": number of lines";
  ASSERT_EQ(actual, golden) << name << ": line ends";
}

// The golden text is read with dimensions from the model, not from the report; a ReadFailure
// becomes a test failure carrying the message the desktop program would show.
void expect_desktop_reads(const std::string& text, const model_parameters& m) {
  std::vector<report_reading::Taken> taken;
  try {
    taken = report_reading::read_report(text, dims_of(m));
  } catch (const report_reading::ReadFailure& e) {
    FAIL() << "the desktop program would stop: " << e.what();
  }
  const std::vector<report_reading::Taken> expected = expected_taken(m);
  // Names and words are compared block by block over the common prefix, so the first wrong block
  // is named; the count is checked after, so a missing or extra block shows up only once every
  // shared block has matched.
  for (std::size_t i = 0; i < std::min(taken.size(), expected.size()); ++i) {
    ASSERT_EQ(taken[i].what, expected[i].what) << "block " << i;
    ASSERT_EQ(taken[i].words, expected[i].words) << taken[i].what;
  }
  ASSERT_EQ(taken.size(), expected.size());
}

// A golden report with the line after `label` replaced.
std::string with_line_after(const std::string& text, const std::string& label, const std::string& line) {
  // The label must match a whole line exactly. If it is missing, this records a nonfatal failure
  // and returns the text unchanged; it does the same when the label is the last line. The rebuilt
  // text ends every line with a newline.
  std::vector<std::string> lines = lines_of(text);
  const auto at = std::find(lines.begin(), lines.end(), label);
  EXPECT_NE(at, lines.end()) << label;
  if (at == lines.end() || at + 1 == lines.end()) return text;
  *(at + 1) = line;
  std::string out;
  for (const std::string& l : lines) out += l + '\n';
  return out;
}

// The CPUE variant's golden report, to alter as a faulty writer would.
class AlteredReport : public ::testing::Test {
 protected:
  // files_ is declared before model_, so the case files exist before the model loads them; each
  // call to cpue_case builds a fresh tiny case with the same CPUE settings.
  AlteredReport() : files_(cpue_case().data, cpue_case().start), model_(files_) {}
  // The same settings as the cpue_in_numbers variant, so this model's dimensions fit that
  // variant's golden report.
  static SmallCase cpue_case() {
    SmallCase c = report_check::tiny_case();
    c.data.fit_fishery_cpue = 1;
    c.data.fit_cpue_index_numbers = 1;
    return c;
  }
  std::string golden() const {
    return text_of(fs::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / "report" / "cpue_in_numbers.rep");
  }
  std::vector<report_reading::Taken> read(const std::string& text) {
    return report_reading::read_report(text, dims_of(*model_));
  }
  CaseFiles files_;
  LoadedModel model_;
};

// Years place the values of their line in the rows of the desktop program's
// tables: one that is not a year of the case stops the read, as a row
// outside a table does there.
TEST_F(AlteredReport, YearOutsideTheCasesYears_DesktopReaderStops) {
  struct Case {
    const char* name;
    const char* label;
    const char* years;
    const char* message;
  };
  // The third case gives three years where the case has four (1991 to 1994), so the reader's
  // fourth word is empty, as its message shows.
  const Case cases[] = {
      {"CPUE year after the last year", "Observed CPUE Numbers Index (year)", " 1991 1992 1995",
       "\"1995\" of the CPUE index"},
      {"survey 2's years a year late", "Observed Numbers Index (year) for Survey: 2", " 1992 1993 1994 1995",
       "\"1995\" of survey 2's index"},
      {"fishery years one short", "Fishery age composition input sample size (year)", " 1991 1992 1993",
       "\"\" of the fishery age compositions"},
  };
  // The unaltered golden must read, so any failure below comes from the altered line alone.
  ASSERT_NO_THROW(read(golden()));
  // Each case gets its own try, and ADD_FAILURE is nonfatal, so one case's result does not stop
  // the others.
  for (const Case& c : cases) {
    try {
      read(with_line_after(golden(), c.label, c.years));
      ADD_FAILURE() << c.name << ": the desktop program would not read this report";
    } catch (const report_reading::ReadFailure& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// After "=" when the line has one, else the whole line, blanks trimmed.
TEST_F(AlteredReport, LineWithoutEquals_DesktopReaderTakesTheWholeLine) {
  std::string text = golden();
  const std::size_t at = text.find("Unfished mean recruitment (thousands) = ");
  ASSERT_NE(at, std::string::npos);
  // The first " = " from the label's start is the label's own, and it becomes a single blank, so
  // the line has no "=" left.
  text.replace(text.find(" = ", at), 3, " ");
  // The expected single word is the whole altered line, from the label up to the newline.
  const std::string line = text.substr(at, text.find('\n', at) - at);
  const std::vector<report_reading::Taken> taken = read(text);
  const auto unfished = std::find_if(taken.begin(), taken.end(), [](const report_reading::Taken& t) {
    return t.what == "unfished mean recruitment";
  });
  ASSERT_NE(unfished, taken.end());
  EXPECT_EQ(unfished->words, std::vector<std::string>{line});
}

// One instance for each entry of kVariants.
class ReportGolden : public ::testing::TestWithParam<Variant> {};

TEST_P(ReportGolden, MatchesGoldenTextAndDesktopReaderTakesEveryValue) {
  SmallCase c = report_check::tiny_case();
  // The variant is applied before CaseFiles writes the case, so the files and the loaded model
  // both reflect it.
  GetParam().configure(c.data, c.start);
  CaseFiles files(c.data, c.start);
  LoadedModel model(files);
  // The model is evaluated through its phases first, so the report holds the values of a run.
  report_check::evaluate_through_phases(*model);
  std::ostringstream report;
  write_report(report, *model);

  const fs::path golden = fs::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / "report" / (std::string(GetParam().name) + ".rep");
  // Any setting of the variable, even an empty one, rewrites the golden copy from this run before
  // the comparison, so the text then matches by construction; the desktop read below is still
  // checked.
  if (std::getenv("TERVANE_UPDATE_GOLDEN")) {
    fs::create_directories(golden.parent_path());
    casegen::write_text_file(golden, report.str());
  }
  const std::string golden_text = text_of(golden);
  // An empty golden text fails here with its path, instead of a line-by-line mismatch.
  ASSERT_FALSE(golden_text.empty()) << "no golden copy " << golden;
  expect_same_text(report.str(), golden_text, GetParam().name);
  // This still runs after a text mismatch, because the ASSERTs in expect_same_text return only
  // from that helper.
  expect_desktop_reads(golden_text, *model);
}

// Test instances are named after their variants; the names hold only letters, digits and
// underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Options, ReportGolden, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

// A model whose values are set directly, without an evaluation.
class ReportOfSetValues : public ::testing::Test {
 protected:
  // case_ is declared before files_ and model_, so it is set before files_ is built from it.
  ReportOfSetValues() : files_(case_.data, case_.start), model_(files_) {}
  std::vector<std::string> report_lines() {
    std::ostringstream os;
    write_report(os, *model_);
    return lines_of(os.str());
  }
  SmallCase case_ = report_check::tiny_case();
  CaseFiles files_;
  LoadedModel model_;
};

// Six significant digits: 1234567 prints as 1.23457e+06, and 0.000012 switches to exponent form at
// exponent -5; 123456.75 stays fixed as 123457, and -0.0001234564, at exponent -4, stays fixed as
// -0.000123456.
TEST_F(ReportOfSetValues, NumbersKeepSixSignificantDigitsInGeneralNotation) {
  const int styr = model_->styr;
  model_->natage(styr, 1) = 1.5e6;
  model_->natage(styr, 2) = 1234567.0;
  model_->natage(styr, 3) = 0.000012;
  model_->natage(styr, 4) = 0.5;
  model_->F(styr, 1) = 2000.0;
  model_->F(styr, 2) = -0.0001234564;
  model_->F(styr, 3) = 123456.75;
  model_->F(styr, 4) = 1.0 / 3.0;
  const std::vector<std::string> lines = report_lines();
  EXPECT_EQ(lines[2], " 1.5e+06 1.23457e+06 1.2e-05 0.5");
  const int nyears = model_->nyears;
  EXPECT_EQ(lines[3 + nyears], " 2000 -0.000123456 123457 0.333333");
}

TEST_F(ReportOfSetValues, YearsAndAgesPrintAsWholeNumbersAndLabelsTakeValuesDirectly) {
  const std::vector<std::string> lines = report_lines();
  const auto at = [&](const std::string& label) {
    const auto it = std::find(lines.begin(), lines.end(), label);
    return it == lines.end() ? -1 : int(it - lines.begin());
  };
  const int styr = model_->styr;
  const int endyr = model_->endyr;
  const std::string years = " 1990 1991 1992 1993 1994";
  // The tiny case runs from 1990 to 1994, which the literal years and labels below depend on.
  ASSERT_EQ(styr, 1990);
  const int population = at("Population Biomass (mt) by Year");
  ASSERT_GE(population, 0);
  EXPECT_EQ(lines[std::size_t(population) + 1], years);
  EXPECT_EQ(lines[std::size_t(population) + 3], "Population Biomass in " + std::to_string(endyr));
  EXPECT_GE(at("Depletion ratio in 1994 relative to 1992 population biomass"), 0);
  const int terminal = at("Population numbers at age (thousands) at the start of terminal year plus one=1995");
  ASSERT_GE(terminal, 0);
  EXPECT_EQ(lines[std::size_t(terminal) + 1], " 1 2 3 4");
  EXPECT_GE(at("Fishery Years:  1991 1992 1993 1994"), 0);
  EXPECT_GE(at("Survey 2 Years:  1991 1992 1993 1994"), 0);
  EXPECT_GE(at("Ratio of F in 1994 to F in 1990"), 0);
  const int surplus = at("Annual Surplus Production (mt)");
  ASSERT_GE(surplus, 0);
  EXPECT_EQ(lines[std::size_t(surplus) + 1], years);
  // Surplus production has four values for five years.
  EXPECT_EQ(lines[std::size_t(surplus) + 2], " 0 0 0 0") << "one value fewer than years";
  EXPECT_EQ(lines.back(), "Exploitable biomass at age (1..nages) for year=1994  0 0 0 0");
}

// Every emphasis, component and error line carries its own item: values
// that differ from line to line show a line printing another's.
TEST_F(ReportOfSetValues, LikelihoodLinesCarryTheirOwnItems) {
  // Every emphasis, component and error gets its own value, so a line printing a neighbour's item
  // shows up. Survey 2 and CPUE are fitted in weight, which chooses the Biomass labels.
  model_parameters& m = *model_;
  m.fit_fishery_cpue = 1;
  m.fit_cpue_index_numbers = 0;
  m.fit_survey_index_numbers(2) = 0;
  m.f = 3.5;
  m.lambda_recruitment = 0.11;
  m.lambda_Fishery_age = 0.12;
  m.lambda_SURVEY_age(1) = 0.13;
  m.lambda_SURVEY_age(2) = 0.14;
  m.lambda_Fishery_sel = 0.15;
  m.lambda_catch_biomass = 0.16;
  m.lambda_Fishery_CPUE = 0.17;
  m.lambda_SURVEY_index(1) = 0.18;
  m.lambda_SURVEY_index(2) = 0.19;
  m.lambda_F = 0.2;
  m.rec_like = 1.1;
  m.age_like(1) = 1.2;
  m.age_like(2) = 1.3;
  m.age_like(3) = 1.4;
  m.sel_like(1) = 1.5;
  // Only one fishery selectivity line is expected, so the 9.0 set here must not appear in the
  // block.
  m.sel_like(2) = m.sel_like(3) = 9.0;
  m.catch_like = 1.6;
  m.CPUE_like = 1.7;
  m.SURVEY_like(1) = 1.8;
  m.SURVEY_like(2) = 1.9;
  m.F_like = 2.0;
  m.rmse_REC = 2.1;
  m.rmse_catch_biomass = 2.2;
  m.rmse_CPUE = 2.3;
  m.rmse_SURVEY(1) = 2.4;
  m.rmse_SURVEY(2) = 2.5;
  m.rmse_F = 2.6;
  const std::vector<std::string> expected = {
      "OBJECTIVE FUNCTION VALUE: 3.5",
      "LIKELIHOOD EMPHASIS FACTORS",
      "Recruitment Deviations: 0.11",
      "Fishery Age Composition: 0.12",
      "Survey 1 Age Composistion: 0.13",
      "Survey 2 Age Composistion: 0.14",
      "Fishery Selectivity: 0.15",
      "Catch Biomass: 0.16",
      "CPUE Biomass Index: 0.17",
      "Survey 1 Numbers Index: 0.18",
      "Survey 2 Biomass Index: 0.19",
      "Fishing Mortality Deviations : 0.2",
      "LIKELIHOOD COMPONENTS",
      "Recruitment Deviations: 1.1",
      "Fishery Age Composition: 1.2",
      "Survey 1 Age Composistion: 1.3",
      "Survey 2 Age Composistion: 1.4",
      "Fishery Selectivity: 1.5",
      "Catch Biomass: 1.6",
      "CPUE Biomass Index: 1.7",
      "Survey 1 Numbers Index: 1.8",
      "Survey 2 Biomass Index: 1.9",
      "Fishing Mortality Deviations : 2",
      "ROOT MEAN SQUARE ERRORS",
      "Recruitment Deviations: 2.1",
      "Catch Biomass: 2.2",
      "CPUE Biomass Index: 2.3",
      "Survey Numbers Index: 2.4",
      "Survey Biomass Index: 2.5",
      "Fishing Mortality Deviations: 2.6",
  };
  const std::vector<std::string> lines = report_lines();
  const auto at = std::find(lines.begin(), lines.end(), expected.front());
  ASSERT_NE(at, lines.end());
  // The size check comes first, so the slice below cannot run past the end of the report.
  ASSERT_GE(lines.end() - at, std::ptrdiff_t(expected.size()));
  EXPECT_EQ(std::vector<std::string>(at, at + std::ptrdiff_t(expected.size())), expected);
}

TEST_F(ReportOfSetValues, FileIsWrittenWholeUnderTheGivenName) {
  const fs::path path = files_.work() / "tervane.r02";
  { std::ofstream(path) << "an earlier run's report, longer than nothing\n"; }
  ASSERT_TRUE(write_report_file(path.string(), *model_));
  std::ostringstream expected;
  write_report(expected, *model_);
  EXPECT_EQ(text_of(path), expected.str());
  // Only the case files and the new report may remain in the folder.
  EXPECT_EQ(files_.work_files(), (std::vector<std::string>{"case.dat", "case.pin", "tervane.r02"}));
}

TEST_F(ReportOfSetValues, FolderThatCannotHoldTheFile_MessageNamesTheLastPhasesFile) {
  const fs::path path = files_.work() / "missing" / "tervane.r01";
  const report_check::ChildRun run =
      report_check::run_in_child(files_.work(), [&] { std::_Exit(write_report_file(path.string(), *model_) ? 0 : 3); });
  EXPECT_EQ(run.status, 3);
  // The message names tervane.rep, not the path that was asked for.
  EXPECT_EQ(run.err, "error trying to open report filetervane.rep\n");
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ReportOfSetValues, WriteThatFailsPartWay_LeavesNoFileAndSaysSo) {
  const fs::path path = files_.work() / "tervane.rep";
  { std::ofstream(path) << "an earlier run's report\n"; }
  // The write must fail, and both the earlier run's report and any partial file must be gone
  // afterwards.
  const report_check::ChildRun run = report_check::run_in_child(
      files_.work(), [&] { std::_Exit(write_report_file(path.string(), *model_) ? 0 : 3); }, 2000);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "Error: could not write the report file " + path.string() + "\n");
  EXPECT_EQ(files_.work_files(), (std::vector<std::string>{"case.dat", "case.pin"}))
      << "neither a truncated report nor the earlier run's may be left";
}

}  // namespace
