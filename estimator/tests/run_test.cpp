// The estimator run as the desktop program runs it, on a simulated case and
// on the bundled North Sea cod case: exit status 0, the console texts in
// order, and the parameter, standard-deviation and correlation files left in
// the working folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "estimator/tests/support/test_case.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

struct RunCase {
  const char* name;
  const char* dat;  // relative to the source tree
  const char* pin;
  int nages;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Run : public ::testing::TestWithParam<RunCase> {};

TEST_P(Run, LeavesParStdAndCorWithStandardInputClosed) {
  const fs::path source = TERVANE_SOURCE_DIR;
  CaseFiles files(source / GetParam().dat, source / GetParam().pin);
  const RunResult run = run_estimator(files);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Input data have been successfully read\n"
                          "Press enter to begin estimation phase\n"
                          "TERVANE 1.4 is estimating model parameters\n",
                          0),
            0u)
      << run.out.substr(0, 300);
  for (const char* name : {"tervane.par", "tervane.std", "tervane.cor"})
    EXPECT_TRUE(fs::is_regular_file(files.work() / name)) << name;

  // The report variables follow the parameters in their declaration order.
  const auto rows = read_std_file(files.work() / "tervane.std");
  std::vector<std::string> reported;
  for (const StdRow& r : rows) {
    if (reported.empty() || reported.back() != r.name) reported.push_back(r.name);
  }
  const std::vector<std::string> tail = {"meanR",        "popnbiom",       "spawnbiom",         "recruitment",
                                         "explbiom",     "surplus_production", "deppopnbiom",  "deppopnbiom_depyr",
                                         "depspawnbiom", "depspawnbiom_depyr", "depF",          "depF_depyr",
                                         "endpopnbiom",  "endexplbiom",    "endspawnbiom",      "endF",
                                         "endN",         "projN",          "fullF"};
  ASSERT_GE(reported.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(reported.end() - tail.size(), reported.end()), tail);
  EXPECT_EQ(rows_named(rows, "projN").size(), std::size_t(GetParam().nages));
}

INSTANTIATE_TEST_SUITE_P(Cases, Run,
                         ::testing::Values(RunCase{"simulated", "estimator/tests/fixtures/small.dat",
                                                   "estimator/tests/fixtures/small.pin", 6},
                                           RunCase{"north_sea_cod", "examples/ns_cod/ns_cod.dat",
                                                   "examples/ns_cod/ns_cod.pin", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Start values the field checks let through can make every evaluation not a
// number (a fishing mortality of e^10 leaves no fish beyond age 1 for the
// surveys; a survey a50 of e^10 leaves its index no selected fish). No phase
// can minimise from there: the run ends with an error, and neither the .par
// file nor the report is left to be read as its results.
struct NotANumberStart {
  const char* name;
  void (*spoil)(casegen::CaseParams&);
};
void PrintTo(const NotANumberStart& c, std::ostream* os) { *os << c.name; }

class NotANumber : public ::testing::TestWithParam<NotANumberStart> {};

TEST_P(NotANumber, EndsWithAnErrorLeavingNoEstimatesOrReport) {
  SmallCase c = small_case(15, 6, 2, true);
  GetParam().spoil(c.start);
  CaseFiles files(c.data, c.start);
  const RunResult run = run_estimator(files);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Error: the objective function value at the end of phase "), std::string::npos) << run.err;
  for (const char* name : {"tervane.rep", "tervane.par", "tervane.std", "tervane.cor", "tervane.boot"})
    EXPECT_FALSE(fs::exists(files.work() / name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NotANumber,
    ::testing::Values(NotANumberStart{"log_avg_fmort_10", [](casegen::CaseParams& p) { p.log_avg_fmort = 10.0; }},
                      NotANumberStart{"survey_log_a50_10",
                                      [](casegen::CaseParams& p) { p.log_a50_SURVEY.back() = 10.0; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
