// A stock simulated with little observation noise is recovered: the
// estimator's spawning biomass, recruitment and fully selected F lie within
// a few percent of the truth, and the Hessian is positive definite.
#include <gtest/gtest.h>

#include <cmath>

#include "estimator/tests/casegen/operating_model.h"
#include "estimator/tests/support/test_case.h"

using namespace testing_support;

namespace {

void expect_close(const std::vector<StdRow>& rows, const std::string& name, const std::vector<double>& truth,
                  double tolerance) {
  const auto estimates = rows_named(rows, name);
  ASSERT_EQ(estimates.size(), truth.size()) << name;
  for (std::size_t i = 0; i < truth.size(); ++i) {
    EXPECT_NEAR(estimates[i].value / truth[i], 1.0, tolerance) << name << " element " << i + 1;
    EXPECT_TRUE(std::isfinite(estimates[i].sd) && estimates[i].sd > 0) << name << " element " << i + 1;
  }
}

class Recovery : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Recovery, SpawningBiomassRecruitmentAndFullFWithinFivePercent) {
  casegen::StockSettings settings;
  settings.seed = GetParam();
  settings.styr = 1981;
  settings.endyr = 2010;
  settings.nages = 8;
  for (auto& survey : settings.surveys) {
    survey.first_year_offset = 0;
    survey.nsamples = 20000;
  }
  settings.nsamples_FISH = 20000;
  settings.cv_catch = 0.01;
  settings.cv_index = 0.03;
  // The model's catch spread is that of the log catch over the years, which
  // leaves a catch known to 1% nearly unweighted; the emphasis restores it.
  settings.lambda_catch_biomass = 100.0;
  const casegen::SimulatedCase sim = casegen::simulate(settings);

  CaseFiles files(sim.data, sim.start);
  const RunResult run = run_estimator(files);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("positive definite"), std::string::npos) << run.err;
  const auto rows = read_std_file(files.work() / "tervane.std");
  expect_close(rows, "spawnbiom", sim.spawnbiom, 0.05);
  expect_close(rows, "recruitment", sim.recruitment, 0.05);
  expect_close(rows, "fullF", sim.fullF, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Recovery, ::testing::Values(1u, 2u, 3u));

}  // namespace
