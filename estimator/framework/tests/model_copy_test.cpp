// Copies of a model for the Hessian's worker threads: each copy registers its
// own parameters, report variables and objective, in the places of the
// originals (declaration order, not member order), and evaluates exactly as
// the original; a copy made any other way, or a declaration outside a
// model, ends the run with a message.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "admodel.h"
#include "copyable_model.h"
#include "internal.h"

namespace {

using fwtest::programArgs;
using fwtest::Swapped;

class ModelCopy : public ::testing::Test {
 protected:
  void SetUp() override { fw::setPhase(2, 2); }
  void TearDown() override { fw::setPhase(0, 1); }
};

TEST_F(ModelCopy, CopyTakesEachDeclaredItemsPlaceAndEvaluatesAsTheOriginal) {
  Swapped model(3, programArgs);
  const std::unique_ptr<function_minimizer> copy(model.clone_for_thread());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(model.active_start().size(), 4u);  // a(1..3), then b
  for (const std::vector<double>& y : {std::vector<double>{0.1, -0.2, 0.3, 0.4}, {1.0, 0.0, -1.0, -0.7}}) {
    std::vector<double> g, gc;
    const double f = model.gradient_at(y, g);
    EXPECT_EQ(copy->gradient_at(y, gc), f);
    EXPECT_EQ(gc, g);
    // The copy's own members moved, the original's stayed where it was put.
    const auto& c = static_cast<const Swapped&>(*copy);
    EXPECT_EQ(c.b.v, model.b.v);
    EXPECT_EQ(c.a(3).v, model.a(3).v);
  }
}

TEST_F(ModelCopy, CopiesMadeSideBySideOnThreadsAreEachComplete) {
  Swapped model(3, programArgs);
  std::vector<double> g;
  const double f = model.gradient_at({0.1, -0.2, 0.3, 0.4}, g);
  std::vector<double> values(4);
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < values.size(); ++k)
    threads.emplace_back([&, k] {
      fw::Tape tape;
      fw::TapeScope scope(tape);
      const std::unique_ptr<function_minimizer> copy(model.clone_for_thread());
      std::vector<double> gc;
      values[k] = copy ? copy->gradient_at({0.1, -0.2, 0.3, 0.4}, gc) : -1.0;
    });
  for (auto& t : threads) t.join();
  for (double v : values) EXPECT_EQ(v, f);
}

using ModelCopyDeathTest = ModelCopy;

TEST_F(ModelCopyDeathTest, CopyMadeOutsideTheFrameworksCopyIsNeverEvaluated) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Swapped model(3, programArgs);
  EXPECT_EXIT(
      {
        Swapped plain(model);
        std::vector<double> g;
        plain.gradient_at({0.0, 0.0, 0.0, 0.0}, g);
      },
      ::testing::ExitedWithCode(1), "a copy of a model made outside the framework's copy cannot be estimated");
}

TEST_F(ModelCopyDeathTest, ParameterDeclaredOutsideAModelEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::thread t([] {
          param_init_number x;
          x.allocate("x");
        });
        t.join();
      },
      ::testing::ExitedWithCode(1), "a parameter was declared outside a model's constructor");
}

}  // namespace
