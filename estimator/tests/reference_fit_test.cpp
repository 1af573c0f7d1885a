// The estimator on a case fitted on ADMB (fixtures/reference_fits/dome): the
// same minimiser path, phase by phase, to the same optimum. ADMB took 10,
// 116 and 111 iterations in the three phases and ended at 1324.77788105.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "estimator/tests/support/test_case.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

TEST(ReferenceFit, DomeFollowsAdmbsIterationsPerPhaseToTheSameObjective) {
  const fs::path fits = fs::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / "reference_fits" / "dome";
  const CaseFiles files(fits / "dome.dat", fits / "dome.pin");
  // The phases only: the final step then finds no .std to read.
  const RunResult run = run_estimator(files, {"-est"});
  const std::vector<PhaseFigures> phases = phase_figures(run.out);
  ASSERT_EQ(phases.size(), 3u) << run.out;
  const int admb[] = {10, 116, 111};
  for (std::size_t k = 0; k < phases.size(); ++k)
    EXPECT_NEAR(phases[k].iterations, admb[k], 0.15 * admb[k]) << "phase " << k + 1;

  double objective = 0.0;
  const std::string par = text_of(files.work() / "tervane.par");
  ASSERT_EQ(std::sscanf(par.c_str(), "# Number of parameters = %*d Objective function value = %lf", &objective), 1)
      << par.substr(0, 200);
  EXPECT_NEAR(objective, 1324.77788105, 5e-7 * 1324.77788105);
}

}  // namespace
