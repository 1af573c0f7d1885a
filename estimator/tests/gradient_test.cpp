// The derivatives the minimiser follows: in every phase, the gradient of the
// minimised value with respect to the phase's active variables must match
// central finite differences, for each model variant.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "internal.h"
#include "estimator/tests/casegen/rng.h"
#include "estimator/tests/support/test_case.h"
#include "estimator/tests/support/variants.h"

using namespace testing_support;

namespace {

class Gradient : public ::testing::TestWithParam<Variant> {};

TEST_P(Gradient, MatchesFiniteDifferencesInEveryPhase) {
  SmallCase c = small_case(14, 6, 2, true);
  GetParam().configure(c.data, c.start);
  CaseFiles files(c.data, c.start);
  LoadedModel model(files);
  const int last = last_phase(*model);
  ASSERT_GE(last, 2);
  casegen::Rng rng(7);
  for (int phase = 1; phase <= last; ++phase) {
    fw::setPhase(phase, last);
    std::vector<double> y = model->active_start();
    ASSERT_FALSE(y.empty()) << "phase " << phase;
    for (double& v : y) v += 0.002 * rng.normal();
    std::vector<double> g, unused;
    model->gradient_at(y, g);  // the first evaluation of the phase
    std::vector<double> again;
    model->gradient_at(y, again);
    for (std::size_t i = 0; i < y.size(); ++i) {
      ASSERT_NEAR(g[i], again[i], 1e-9 * (1.0 + std::fabs(g[i])))
          << "phase " << phase << ": the first evaluation's gradient differs from the next at " << i;
    }
    int switches = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      // Central differences, Richardson-extrapolated: the sine transform of
      // a parameter near its bound is strongly curved.
      double initial_F = -1.0;
      bool jumped = false;
      const auto central = [&](double h) {
        std::vector<double> up = y, down = y;
        up[i] += h;
        down[i] -= h;
        const double f_up = model->gradient_at(up, unused);
        jumped |= initial_F >= 0 && value(model->equilibrium_F) != initial_F;
        initial_F = value(model->equilibrium_F);
        const double f_down = model->gradient_at(down, unused);
        jumped |= value(model->equilibrium_F) != initial_F;
        return (f_up - f_down) / (2 * h);
      };
      const double h = 1e-6;
      const double fd = (4 * central(h / 2) - central(h)) / 3;
      if (jumped) {
        // The grid search of the initial equilibrium F picked another value
        // between the trial points: the objective steps there.
        ++switches;
        continue;
      }
      EXPECT_NEAR(g[i], fd, 1e-5 * (1.0 + std::fabs(fd)))
          << "phase " << phase << ", variable " << i << " of " << y.size();
    }
    EXPECT_LE(switches, 2) << "phase " << phase;
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, Gradient, ::testing::ValuesIn(variants()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The Hessian's rows are evaluated on copies of the model in worker threads:
// a copy made after the effective sample sizes have been iterated must give
// exactly the original's value and gradient, so that the standard deviations
// do not depend on the threads.
TEST(ModelCopy, EvaluatesExactlyAsTheOriginal) {
  SmallCase c = small_case(14, 6, 2, true);
  nonparametric_by_period(c.data, c.start);
  CaseFiles files(c.data, c.start);
  LoadedModel model(files);
  const int last = last_phase(*model);
  std::vector<double> g, copy_g;
  for (int phase = 1; phase <= last; ++phase) {
    fw::setPhase(phase, last);
    model->gradient_at(model->active_start(), g);
  }
  ASSERT_EQ(model->effN_done_FISH, 1);
  std::unique_ptr<function_minimizer> copy(model->clone_for_thread());
  ASSERT_NE(copy, nullptr);
  casegen::Rng rng(3);
  const std::vector<double> start = model->active_start();
  for (int trial = 0; trial < 3; ++trial) {
    std::vector<double> y = start;
    for (double& v : y) v += 0.01 * rng.normal();
    const double f = model->gradient_at(y, g);
    EXPECT_EQ(copy->gradient_at(y, copy_g), f);
    EXPECT_EQ(copy_g, g);
  }
  EXPECT_EQ(static_cast<model_parameters&>(*copy).effN_done_FISH, 1);
  fw::setPhase(0, 1);
}

}  // namespace

namespace {

// The model's tape, as the minimiser's evaluations record it, swept by the
// reverse sweep and by the plain one: the same gradient to the last bit, in
// every phase of the example and of the cases fitted on ADMB. (The reverse
// sweep adds the same terms in the same order as the plain one; what it
// does faster, blocks taken two elements at a time, a scalar's terms summed
// in a register, a reduction's four to a turn, changes no sum. A build with
// fused multiply-adds would round the two differently; the project's has
// none.) The minimised value is the last node of the tape.
TEST(ModelTape, TheReverseSweepGivesThePlainSweepsGradientInEveryPhase) {
  namespace fs = std::filesystem;
  const fs::path example = fs::path(TERVANE_SOURCE_DIR) / "examples" / "ns_cod";
  const fs::path fits = fs::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / "reference_fits";
  const struct {
    const char* name;
    fs::path dat, pin;
  } cases[] = {
      {"the example", example / "ns_cod.dat", example / "ns_cod.pin"},
      {"dome", fits / "dome" / "dome.dat", fits / "dome" / "dome.pin"},
      {"initf", fits / "initf" / "initf.dat", fits / "initf" / "initf.pin"},
  };
  for (const auto& c : cases) {
    CaseFiles files(c.dat, c.pin);
    LoadedModel model(files);
    const int last = last_phase(*model);
    casegen::Rng rng(11);
    for (int phase = 1; phase <= last; ++phase) {
      fw::setPhase(phase, last);
      std::vector<double> y = model->active_start();
      for (double& v : y) v += 0.01 * rng.normal();
      std::vector<double> g;
      model->gradient_at(y, g);
      const fw::Tape& tape = *fw::g_tape;
      const std::vector<double> plain = fw::plainReverse(tape, tape.nodes() - 1);
      ASSERT_GE(plain.size(), y.size()) << c.name;
      // The independent variables are the first nodes of the tape.
      EXPECT_EQ(g, std::vector<double>(plain.begin(), plain.begin() + std::ptrdiff_t(y.size())))
          << c.name << ", phase " << phase << " of " << last;
    }
  }
  fw::setPhase(0, 1);
}

}  // namespace
