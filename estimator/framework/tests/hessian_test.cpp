// How many threads share the Hessian's rows (the cores the machine leaves
// free, never fewer than the calling thread, never more than a thread for
// every 4 rows), read from /proc/loadavg; and the same Hessian on any number.
#include <gtest/gtest.h>

#include "copyable_model.h"
#include "hessian.h"
#include "internal.h"

namespace {

// The rows are computed the same way on whichever thread takes them.
TEST(Hessian, SameOnOneThreadAndOnSeveral) {
  fw::setPhase(2, 2);  // a(1..3) and b
  fwtest::Swapped model(3, fwtest::programArgs);
  ASSERT_EQ(model.active_start().size(), 4u);
  const std::vector<double> y = {0.3, -0.4, 0.8, 0.6};
  int alongside = 0;
  const Eigen::MatrixXd one = fw::hessian(model, y, [&] { ++alongside; }, 1);
  const Eigen::MatrixXd three = fw::hessian(model, y, [&] { ++alongside; }, 3);
  EXPECT_EQ(alongside, 2);
  EXPECT_TRUE(one.allFinite());
  EXPECT_GT(one(2, 2), 0.0);
  EXPECT_NE(one(2, 3), 0.0);
  EXPECT_EQ(three, one);
  fw::setPhase(0, 1);
}

struct ThreadsCase {
  const char* name;
  std::size_t rows;
  unsigned cores, othersRunning;
  std::size_t threads;
};

TEST(HessianThreads, TakesTheCoresOthersLeaveFree) {
  const ThreadsCase cases[] = {
      {"idle machine: every core", 94, 8, 0, 8},
      {"three other tasks running: the five cores left", 94, 8, 3, 5},
      {"as many busy tasks as cores: the calling thread alone", 94, 8, 8, 1},
      {"more busy tasks than cores: the calling thread alone", 94, 8, 20, 1},
      {"few rows: a thread for every 4 rows", 10, 8, 0, 2},
      {"fewer than 4 rows: the calling thread alone", 3, 8, 0, 1},
      {"one core", 94, 1, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fw::hessianThreads(c.rows, c.cores, c.othersRunning), c.threads) << c.name;
}

TEST(HessianThreads, CountsTheOtherRunnableTasksOfTheMachine) {
  const struct {
    const char* name;
    const char* loadavg;
    unsigned others;
  } cases[] = {
      {"idle: the reading thread alone", "0.00 0.01 0.05 1/180 10298\n", 0},
      {"eight busy processes", "8.12 7.90 5.31 9/212 20311", 8},
      {"no runnable count: none assumed", "0.52 0.58 0.59", 0},
      {"not a load line", "garbage", 0},
      {"empty", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::othersRunning(c.loadavg), c.others) << c.name;
}

}  // namespace
